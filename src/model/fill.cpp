#include "model/fill.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/shown_model.h"
#include "model/store.h"

namespace tml {

namespace {

std::vector<FilledAlongside*>& Copies() {
    static std::vector<FilledAlongside*> copies;
    return copies;
}

}  // namespace

FilledAlongside::FilledAlongside() { Copies().push_back(this); }

FilledAlongside::~FilledAlongside() { std::erase(Copies(), this); }

void FillByCode(const std::function<void()>& fill) {
    // A model that will be put back (a table shown as computed, a copy
    // being filled) keeps no fill.
    if (FnModelWillBePutBack()) {
        fill();
        return;
    }
    const std::uint64_t before = FnModelValueVersion();
    std::vector<std::pair<FilledAlongside*, bool>> copies;
    for (FilledAlongside* c : Copies()) copies.emplace_back(c, c->IsTheModel());
    const auto fillCopiesToo = [&] {
        for (const auto& [c, wasTheModel] : copies) c->FillToo(fill, wasTheModel);
    };
    // A fill that finds everything filled already (a screen's refresh, once
    // its load has filled) leaves the copies as they are: no copies of the
    // model on every refresh.
    try {
        fill();
    } catch (...) {
        if (FnModelValueVersion() != before) fillCopiesToo();
        throw;
    }
    if (FnModelValueVersion() != before) fillCopiesToo();
}

}  // namespace tml
