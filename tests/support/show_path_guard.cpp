#include "support/show_path_guard.h"

#include <QTest>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "model/programsown.h"
#include "shell/screen.h"
#include "support/store_difference.h"

namespace tml::testing {

namespace {
CaughtShowPathWrites* caught = nullptr;

// The texts of the store whose characters lie outside it (too long to be
// kept inside the text itself), by where each lies in the store.
bool InStore(const char* p) {
    const char* store = reinterpret_cast<const char*>(&g);
    return p >= store && p < store + sizeof(Store);
}
std::size_t PlaceInStore(const void* member) {
    return static_cast<std::size_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&g));
}
void NoteTextOutside(std::vector<std::size_t>& out, const std::string& text) {
    if (!InStore(text.data())) out.push_back(PlaceInStore(&text));
}
template <class T>
void NoteTextsOutside(std::vector<std::size_t>&, const T&) {}
inline void NoteTextsOutside(std::vector<std::size_t>& out, const std::string& text) { NoteTextOutside(out, text); }
template <int Lo, int Hi>
void NoteTextsOutside(std::vector<std::size_t>& out, const Arr<std::string, Lo, Hi>& texts) {
    for (int i = Lo; i <= Hi; ++i) NoteTextOutside(out, texts[i]);
}
template <int R0, int R1, int C0, int C1>
void NoteTextsOutside(std::vector<std::size_t>& out, const Arr2<std::string, R0, R1, C0, C1>& texts) {
    for (int r = R0; r <= R1; ++r)
        for (int c = C0; c <= C1; ++c) NoteTextOutside(out, texts(r, c));
}

// Whether the store was written since it was last seen equal to the guard's
// copy, found without comparing a megabyte: the store's whole pages are
// made read-only while it stands for the copy, and the first write into
// them (any value, the same one too) is trapped once, marks the store
// written and makes the pages writable again. The bytes before the first
// and after the last whole page, which other objects share, are kept aside
// and compared. What the store holds outside itself, the characters of its
// longer texts, is compared with the copy's.
class StoreWriteWatch {
public:
    // The store, as it is now, is what the guard's copy holds.
    void Arm() {
        if (!begin_) Place();
        InstallHandler();
        std::memcpy(head_.data(), StoreBytes(), head_.size());
        std::memcpy(tail_.data(), reinterpret_cast<const char*>(end_), tail_.size());
        // Which texts lie outside is a matter of the store's own bytes,
        // unchanged while it is not written.
        textsOutside_.clear();
#define F(name) NoteTextsOutside(textsOutside_, g.name);
        TARMELO_STORE_MEMBERS(F)
#undef F
        written_ = 0;
        armed_ = true;
        Protect(PROT_READ);
    }
    void Disarm() {
        if (!armed_) return;
        if (!written_) Protect(PROT_READ | PROT_WRITE);
        armed_ = false;
    }
    // The store equals copy, which it equalled when armed: none of its bytes
    // was written since, nor a character of its texts outside it.
    bool UnwrittenSince(const Store& copy) const {
        if (!armed_ || written_ || std::memcmp(head_.data(), StoreBytes(), head_.size()) != 0 ||
            std::memcmp(tail_.data(), reinterpret_cast<const char*>(end_), tail_.size()) != 0)
            return false;
        for (const std::size_t at : textsOutside_) {
            const auto& now = *reinterpret_cast<const std::string*>(StoreBytes() + at);
            const auto& was = *reinterpret_cast<const std::string*>(reinterpret_cast<const char*>(&copy) + at);
            if (std::memcmp(now.data(), was.data(), now.size()) != 0) return false;
        }
        return true;
    }

private:
    static const char* StoreBytes() { return reinterpret_cast<const char*>(&g); }

    void Place() {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto first = reinterpret_cast<std::uintptr_t>(&g);
        const std::uintptr_t last = first + sizeof(Store);
        begin_ = (first + page - 1) / page * page;
        end_ = last / page * page;
        head_.resize(begin_ - first);
        tail_.resize(last - end_);
    }

    void Protect(int access) const {
        if (end_ > begin_ && mprotect(reinterpret_cast<void*>(begin_), end_ - begin_, access) != 0)
            qFatal("the show-path guard cannot protect the store: %s", std::strerror(errno));
    }

    // Qt Test puts its own crash handler in place when the tests start:
    // ours goes in front of whatever is there, and passes on every fault
    // that is not a write into the watched store.
    void InstallHandler() {
        struct sigaction now {};
        sigaction(SIGSEGV, nullptr, &now);
        if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == &OnFault) return;
        struct sigaction ours {};
        ours.sa_sigaction = &OnFault;
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK;  // Qt Test's own stack for a stack overflow
        sigemptyset(&ours.sa_mask);
        previous_ = now;
        sigaction(SIGSEGV, &ours, nullptr);
    }

    static void OnFault(int signal, siginfo_t* info, void* context);

    std::uintptr_t begin_ = 0, end_ = 0;  // the store's whole pages
    std::vector<char> head_, tail_;
    std::vector<std::size_t> textsOutside_;
    volatile std::sig_atomic_t written_ = 0;
    volatile std::sig_atomic_t armed_ = false;
    struct sigaction previous_ {};

    friend StoreWriteWatch& Watch();
};

StoreWriteWatch& Watch() {
    static StoreWriteWatch watch;
    return watch;
}

void StoreWriteWatch::OnFault(int signal, siginfo_t* info, void* context) {
    StoreWriteWatch& w = Watch();
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (w.armed_ && !w.written_ && at >= w.begin_ && at < w.end_) {
        w.written_ = 1;
        mprotect(reinterpret_cast<void*>(w.begin_), w.end_ - w.begin_, PROT_READ | PROT_WRITE);
        return;  // the write is made again, now allowed
    }
    if ((w.previous_.sa_flags & SA_SIGINFO) && w.previous_.sa_sigaction) {
        w.previous_.sa_sigaction(signal, info, context);
        return;
    }
    if (w.previous_.sa_handler != SIG_DFL && w.previous_.sa_handler != SIG_IGN && w.previous_.sa_handler) {
        w.previous_.sa_handler(signal);
        return;
    }
    std::signal(SIGSEGV, SIG_DFL);  // the fault comes again and ends the program as it would have
}

bool UnwrittenSince(const Store& copy) { return Watch().UnwrittenSince(copy); }

}  // namespace

CaughtShowPathWrites::CaughtShowPathWrites() : outer_(caught) { caught = this; }
CaughtShowPathWrites::~CaughtShowPathWrites() { caught = outer_; }

class ShowPathGuard final : public ShowPathWatch {
public:
    // Only the outermost path copies the store: what a path nested in it
    // writes is a write of the outer path too, found at its end, so a nested
    // path (a paint inside a load) checks no more than the active duct its
    // outer path may change and it may not. Copying the store at every
    // paint and move of every widget made the walks of the screens several
    // times slower.
    // The copy the last outermost path ended with stands for the store as
    // long as the store equals it (most paths write nothing at all): a
    // comparison costs less than a copy.
    // The store's pages are watched while it equals that copy, so a path
    // that begins or ends with nothing written since needs no comparison.
    void Begin(const std::string& screen, const char* path, bool activeDuct) override {
        Open open{screen, path, activeDuct, g.CurrentId, nullptr};
        if (open_.empty()) {
            if (lastSeen_ && UnwrittenSince(*lastSeen_)) {
                open.before = std::move(lastSeen_);
            } else {
                Watch().Disarm();
                open.before = (lastSeen_ && *lastSeen_ == g) ? std::move(lastSeen_) : SnapshotStore();
                Watch().Arm();
            }
        }
        open_.push_back(std::move(open));
    }

    void End() override {
        if (open_.empty()) return;
        Open path = std::move(open_.back());
        open_.pop_back();
        if (!path.before) {
            if (!path.activeDuct && g.CurrentId != path.currentId)
                Fail(path, "CurrentId: " + std::to_string(path.currentId) + " / " + std::to_string(g.CurrentId));
            return;
        }
        if (UnwrittenSince(*path.before)) {
            lastSeen_ = std::move(path.before);
            return;
        }
        Watch().Disarm();
        if (*path.before == g) {
            lastSeen_ = std::move(path.before);
            Watch().Arm();
            return;
        }
        lastSeen_.reset();
        const std::unique_ptr<Store> now = SnapshotStore();
        TakeProgramsOwn(*now, *path.before);
        if (path.activeDuct) now->CurrentId = path.before->CurrentId;
        if (*now == *path.before) return;
        const std::vector<std::string> changed = StoreDifferences(*path.before, *now);
        Fail(path, changed.empty() ? std::string("?") : changed.front());
    }

private:
    struct Open {
        std::string screen;
        const char* path;
        bool activeDuct;
        Int currentId;
        std::unique_ptr<Store> before;  // the outermost path's alone
    };

    static void Fail(const Open& path, const std::string& changed) {
        const std::string message = "a show path wrote into the project: " +
                                    (path.screen.empty() ? std::string("(no screen)") : path.screen) + ", " +
                                    path.path + ", " + changed + " (before / after)";
        if (caught) {
            caught->found_.push_back(message);
            return;
        }
        if (QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(message.c_str(), __FILE__, __LINE__);
        else if (!QTest::currentTestFunction())
            std::fprintf(stderr, "FAIL! %s\n", message.c_str());
    }

    std::vector<Open> open_;
    std::unique_ptr<Store> lastSeen_;
};

void WatchShowPaths() {
    static ShowPathGuard guard;
    InstallShowPathWatch(&guard);
}

std::string ScreenNameOf(QObject* receiver) {
    if (!receiver || !receiver->isWidgetType()) return {};
    if (auto* s = qobject_cast<Screen*>(static_cast<QWidget*>(receiver)->window())) return s->name();
    return {};
}

bool IsLookingEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::ShowToParent:
        case QEvent::Hide:
        case QEvent::HideToParent:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange: return true;
        default: return false;
    }
}

}  // namespace tml::testing
