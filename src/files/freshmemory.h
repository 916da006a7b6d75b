#pragma once
// Fresh memory for the large buffers of a file operation (the text of a
// project, the copy of the model kept to undo a failed read), made present in
// one request to the system. Touched page by page, each 4 kB page of a fresh
// buffer is a page fault of its own, and on a virtual machine a page fault
// costs about 10 us: a large project spans hundreds of pages, which made the
// first open and save of a session several milliseconds slower than the next.
#include <cstddef>

namespace tml {

// Asks the system to make the pages of [begin, begin + bytes) present and
// writable at once. Changes no byte; where the system cannot do it, the
// pages come one fault at a time as before.
void MakePagesPresent(void* begin, std::size_t bytes);

}  // namespace tml
