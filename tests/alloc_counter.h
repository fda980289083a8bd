#pragma once
// Counts every heap allocation of a test program, to show that a hot path allocates nothing.
// Include it in exactly one file of the program: it replaces the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};

// Out of line, so that the compiler pairs no inlined malloc with a delete.
[[gnu::noinline]] void* Take(std::size_t n) {
    ++gAllocations;
    return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void Give(void* p) { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Take(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
