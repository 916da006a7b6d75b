#pragma once
// The window of a screen whose own class is not built yet: its caption, its
// Return item and a note, so that every switch to it works.
#include "shell/screen.h"

namespace tml {

class PlaceholderScreen final : public Screen {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const ScreenRow& row, QWidget* parent = nullptr);
};

}  // namespace tml
