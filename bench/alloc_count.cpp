// The global operator new, counting. Kept in a file of its own so that no caller sees the
// malloc behind it.

#include "alloc_count.h"

#include <cstdlib>
#include <new>

std::atomic<long long> g_nAllocations{0};

void* operator new(std::size_t size)
{
    g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
