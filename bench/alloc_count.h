#pragma once
// The number of calls of the global operator new so far (alloc_count.cpp replaces it), so
// that a benchmark can report how many allocations one iteration makes.

#include <atomic>

extern std::atomic<long long> g_nAllocations;
