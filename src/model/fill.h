#pragma once
// Fills by code: what the program fills into the model on its own (a screen's
// load completing a hood's missing dimensions, an edit of the duct tables
// giving every duct its missing inputs) is no change of the user's. Every
// copy of the project kept aside to compare the model with (the project its
// file holds, the one the error trap told its error on) gets the same fill,
// so that what the user changed before or after it still counts, the fill
// itself never. The engine's own fills run through here as the screens' do.
#include <functional>
#include <utility>

namespace tml {

// A copy of the project kept aside that every fill by code reaches too.
// Listed while it lives.
class FilledAlongside {
public:
    FilledAlongside();
    virtual ~FilledAlongside();
    FilledAlongside(const FilledAlongside&) = delete;
    FilledAlongside& operator=(const FilledAlongside&) = delete;

    // Whether the copy is the model as it stands (before a fill).
    virtual bool IsTheModel() const = 0;
    // After fill has run on the model, gives the copy the same fill: the
    // copy is taken anew when it was the model before the fill.
    virtual void FillToo(const std::function<void()>& fill, bool wasTheModel) = 0;
};

// Runs a fill by code on the model and on every copy listed. The fill works
// on the model alone (no message, no screen), and it runs again on each copy
// that the user's changes since made another than the model; a fill that
// finds everything filled already costs no copy. A run-time error it raises
// leaves the model and every copy as far as it came. Inside work whose model
// is put back (WithModelUnchanged), the fill runs on the model alone.
void FillByCode(const std::function<void()>& fill);

// FillByCode of a fill that also gives what the screen is to show: the
// value of its run on the model (the runs on the copies give none).
template <class Fill>
auto FillByCodeGiving(Fill fill) -> decltype(fill()) {
    decltype(fill()) onModel{};
    bool first = true;
    FillByCode([&] {
        auto value = fill();
        if (first) onModel = std::move(value);
        first = false;
    });
    return onModel;
}

}  // namespace tml
