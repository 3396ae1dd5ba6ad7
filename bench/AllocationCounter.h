#pragma once

// Counts heap allocations where they are made: at malloc, calloc and realloc (Box2D, SDL and the C
// library allocate there directly) and, of those, the ones made through operator new, with their
// bytes. Include it in exactly one source file of a benchmark program: the replacements are
// definitions, not declarations. The C allocator is reached through the GNU C library's own entry
// points, which every Debian system has.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

// Every allocation, and the bytes asked for.
inline std::atomic<long> g_mallocs{0};
inline std::atomic<long> g_mallocBytes{0};
// Those made through operator new.
inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_newBytes{0};

namespace benchsupport {

inline void CountMalloc(std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    g_mallocBytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
}

// Allocations since it was made, per `per` of something (frames, steps).
struct AllocationSpan {
    long mallocs = g_mallocs.load();
    long mallocBytes = g_mallocBytes.load();
    long news = g_allocations.load();
    long newBytes = g_newBytes.load();

    template <typename Counters> void Report(Counters& counters, double per, const char* unit) const {
        const std::string u(unit);
        counters["mallocs_per_" + u] = static_cast<double>(g_mallocs.load() - mallocs) / per;
        counters["malloc_bytes_per_" + u] = static_cast<double>(g_mallocBytes.load() - mallocBytes) / per;
        counters["news_per_" + u] = static_cast<double>(g_allocations.load() - news) / per;
        counters["new_bytes_per_" + u] = static_cast<double>(g_newBytes.load() - newBytes) / per;
    }
};

// Allocations added up over spans, for work timed in turns with other work: what the engine's frames
// allocate, apart from what the bare world's steps between them do.
struct AllocationTally {
    long mallocs = 0;
    long mallocBytes = 0;
    long news = 0;
    long newBytes = 0;

    void Add(const AllocationSpan& since) {
        mallocs += g_mallocs.load() - since.mallocs;
        mallocBytes += g_mallocBytes.load() - since.mallocBytes;
        news += g_allocations.load() - since.news;
        newBytes += g_newBytes.load() - since.newBytes;
    }
    template <typename Counters>
    void Report(Counters& counters, double per, const std::string& prefix, const char* unit) const {
        const auto name = [&](const char* what) { return prefix + what + "_per_" + unit; };
        counters[name("mallocs")] = static_cast<double>(mallocs) / per;
        counters[name("malloc_bytes")] = static_cast<double>(mallocBytes) / per;
        counters[name("news")] = static_cast<double>(news) / per;
        counters[name("new_bytes")] = static_cast<double>(newBytes) / per;
    }
};

} // namespace benchsupport

extern "C" void* malloc(std::size_t size) noexcept {
    benchsupport::CountMalloc(size);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    benchsupport::CountMalloc(count * size);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) noexcept {
    benchsupport::CountMalloc(size);
    return __libc_realloc(p, size);
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_newBytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
