// The bench program's own count of the heap: it replaces operator new and delete, so every C++ allocation made by
// the client's code passes through here. What C libraries take with malloc (the GL driver, SDL) is not counted.
#pragma once

#include <cstddef>

namespace bench {

// Bytes held by live C++ allocations.
std::size_t heapBytes();
// Allocations made since the program started.
std::size_t heapAllocations();

}  // namespace bench
