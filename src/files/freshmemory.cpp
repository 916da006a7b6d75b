#include "files/freshmemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tml {

void MakePagesPresent(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page == 0 || bytes < page) return;
    // Only whole pages inside the buffer: the pages at its ends may hold
    // other data, which the request would not change but need not cover.
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace tml
