#include "files/savedproject.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/psychro.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/shown_model.h"
#include "model/store.h"

namespace tml {

namespace {

// The items of a project file's text one after the other: a quoted text
// whole, with its quotes; anything else up to the next comma or line end.
class Items {
public:
    explicit Items(std::string_view text) : text_(text) {}
    // The next item, or false at the end of the text.
    bool Next(std::string_view& item) {
        while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
        if (pos_ >= text_.size()) return false;
        const std::size_t start = pos_;
        if (text_[pos_] == '"') {
            const std::size_t close = text_.find('"', pos_ + 1);
            pos_ = close == std::string_view::npos ? text_.size() : close + 1;
        }
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        item = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool Number(std::string_view item, double& value) {
    if (item.empty() || item.front() == '"') return false;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    return ec == std::errc() && end == item.data() + item.size();
}

// A recompute settles to 1E-05 of each airflow and pressure: the results
// written after two recomputes differ by about 1E-06 of their size.
bool SameDerivedItem(std::string_view a, std::string_view b) {
    if (a == b) return true;
    double x = 0, y = 0;
    if (!Number(a, x) || !Number(b, y)) return false;
    return std::fabs(x - y) <= 1e-4 * std::max(std::fabs(x), std::fabs(y)) + 1e-5;
}

}  // namespace

bool FnSameProjectText(const ProjectFileWritten& a, const ProjectFileWritten& b) {
    Items left(a.text), right(b.text);
    std::string_view x, y;
    // An item is compared within the settling only where both projects
    // derive it: a value one of them was given is the user's, exactly as
    // the file writes it.
    // An item both mark as the file's own structure (the moment of saving
    // above all) is no value of the project: two saves of one project a
    // second apart are one project.
    auto nextA = a.derived.begin(), nextB = b.derived.begin();
    auto fixedA = a.fixed.begin(), fixedB = b.fixed.begin();
    for (std::uint32_t item = 0;; ++item) {
        const bool more = left.Next(x);
        if (more != right.Next(y)) return false;
        if (!more) return true;
        if (x == y) continue;
        double u = 0, v = 0;
        if (Number(x, u) && Number(y, v) && u == v) continue;  // one number written two ways
        while (fixedA != a.fixed.end() && *fixedA < item) ++fixedA;
        while (fixedB != b.fixed.end() && *fixedB < item) ++fixedB;
        if (fixedA != a.fixed.end() && *fixedA == item && fixedB != b.fixed.end() && *fixedB == item) continue;
        while (nextA != a.derived.end() && *nextA < item) ++nextA;
        while (nextB != b.derived.end() && *nextB < item) ++nextB;
        const bool derived = nextA != a.derived.end() && *nextA == item && nextB != b.derived.end() && *nextB == item;
        if (!derived || !SameDerivedItem(x, y)) return false;
    }
}

// A model saved or left before its last recompute (a measured value typed,
// then saved) and the same model recomputed by a screen since are one
// project. So are a model whose psychrometric values were derived by a
// screen's load or timer (a relative humidity the file held as 0 shown as
// 51) and the same model before: the state of the air is derived from each
// duct's dry bulb and given second value, before the recompute (which reads
// it) and after (which gives the ducts downstream their air). When the
// project was last saved is no part of it: a save changes that and nothing
// else, whenever it runs.
ProjectFileWritten ComputedProjectText() {
    ProjectFileWritten text;
    WithModelUnchanged([&] {
        g.LastSavedDate.clear();
        try {
            ComputePsychValuesForAllIds();
            ComputeSystem();
            ComputePsychValuesForAllIds();
        } catch (const RuntimeError&) {
            // A model that cannot be computed is compared as it stands.
        }
        text = ProjectFileItems();
    });
    return text;
}

NotedProject::NotedProject() = default;

NotedProject::~NotedProject() = default;

void NotedProject::Note() {
    if (model_)
        *model_ = g;  // the copy's own storage is reused
    else
        model_ = SnapshotStore();
    hasText_ = false;
    sameVersion_ = FnModelValueVersion();
}

void NotedProject::Forget() {
    model_.reset();
    text_ = ProjectFileWritten();
    hasText_ = false;
}

bool NotedProject::ChangedSinceNoted() {
    // Nothing noted yet: there is no project the model could differ from.
    if (!model_) return false;
    const std::uint64_t version = FnModelValueVersion();
    if (version == sameVersion_) return false;
    if (!hasText_) {
        WithModelUnchanged([this] {
            RestoreStore(*model_);
            text_ = ComputedProjectText();
        });
        hasText_ = true;
    }
    if (!FnSameProjectText(ComputedProjectText(), text_)) return true;
    sameVersion_ = version;
    return false;
}

bool NotedProject::IsTheModel() const { return model_ && FnModelValueVersion() == sameVersion_; }

void NotedProject::FillToo(const std::function<void()>& fill, bool wasTheModel) {
    if (!model_) return;
    // Still the project noted: filled, it is the project to note.
    if (wasTheModel) {
        Note();
        return;
    }
    WithModelUnchanged([&] {
        RestoreStore(*model_);
        try {
            fill();
        } catch (const RuntimeError&) {
            // Filled as far as it came, as the model is.
        }
        *model_ = g;
    });
    hasText_ = false;
}

namespace {

// The project its file holds.
NotedProject& TheNoted() {
    static NotedProject noted;
    return noted;
}

}  // namespace

void NoteProjectMatchesItsFile() { TheNoted().Note(); }

void ForgetNotedProject() { TheNoted().Forget(); }

bool FnProjectChangedSinceNoted() { return TheNoted().ChangedSinceNoted(); }

}  // namespace tml
