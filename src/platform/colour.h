#pragma once
// Colours as the program keeps them: numbers written &H00BBGGRR& (blue in
// the high byte), as the model's colour values and the verdict colours are.
#include <QColor>
#include <cstdint>
#include <string>

namespace tml::platform {

inline QColor ColourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

// A colour number written as decimal text, as GetWarningColors gives the
// verdict colours.
inline QColor ColourFromBgrText(const std::string& text) {
    return ColourFromBgr(static_cast<std::uint32_t>(std::stoul(text)));
}

}  // namespace tml::platform
