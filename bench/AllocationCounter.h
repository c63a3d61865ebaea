#ifndef VELMARK_BENCH_ALLOCATIONCOUNTER_H
#define VELMARK_BENCH_ALLOCATIONCOUNTER_H

#include <cstddef>

/// The number of heap allocations (operator new) of the program so far. The
/// benchmark program replaces the global operator new to count them.
std::size_t heapAllocations();

#endif
