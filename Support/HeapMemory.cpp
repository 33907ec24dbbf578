#include "Support/HeapMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25 // Linux 6.1; older headers lack it
#endif

namespace talvo {

void keepFreedHeapForReuse()
{
    // Setting a threshold also stops glibc from moving either on its own.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void releaseFreedHeap() { malloc_trim(0); }

namespace {

using Extents = std::vector<std::pair<std::uintptr_t, std::uintptr_t>>;

constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;

// Whether the kernel backs memory with transparent huge pages, where asked
// at least; the administrator's "never" is kept.
bool hugePagesInUse()
{
    std::FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!file)
        return false;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read && std::strstr(line, "[never]") == nullptr;
}

// The process's private, writable, anonymous mappings (the heaps, the
// allocator's own mappings), in address order.
Extents anonymousWritable()
{
    Extents extents;
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return extents;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        const bool whole = std::strchr(line, '\n') != nullptr;
        unsigned long start = 0;
        unsigned long end = 0;
        char permissions[5] = {};
        unsigned long inode = 0;
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %lu %n", &start, &end, permissions, &inode, &pathAt) >= 4) {
            const char* path = line + pathAt;
            const bool anonymous = inode == 0
                && (*path == '\n' || *path == '\0' || std::strncmp(path, "[heap]", 6) == 0
                    || std::strncmp(path, "[anon:", 6) == 0);
            if (anonymous && std::strcmp(permissions, "rw-p") == 0)
                extents.emplace_back(start, end);
        }
        // A path longer than the line's buffer: skip the rest of it.
        for (int c = 0; !whole && c != '\n' && c != EOF;)
            c = std::fgetc(maps);
    }
    std::fclose(maps);
    std::sort(extents.begin(), extents.end());
    return extents;
}

// `now` less `before`: both sorted, neither overlapping itself.
Extents without(const Extents& now, const Extents& before)
{
    Extents left;
    auto old = before.begin();
    for (auto [start, end] : now) {
        while (old != before.end() && old->second <= start)
            ++old;
        for (auto it = old; it != before.end() && it->first < end; ++it) {
            if (it->first > start)
                left.emplace_back(start, it->first);
            start = std::max(start, it->second);
        }
        if (start < end)
            left.emplace_back(start, end);
    }
    return left;
}

} // namespace

NewMemoryOnHugePages::NewMemoryOnHugePages() : inUse_(hugePagesInUse())
{
    if (inUse_)
        before_ = anonymousWritable();
}

std::size_t NewMemoryOnHugePages::advise() const
{
    if (!inUse_)
        return 0;
    std::size_t advised = 0;
    for (const auto& [start, end] : without(anonymousWritable(), before_)) {
        const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
        const std::uintptr_t last = end & ~(hugePage - 1);
        if (last <= first)
            continue;
        void* at = reinterpret_cast<void*>(first);
        if (madvise(at, last - first, MADV_HUGEPAGE) != 0)
            continue;
        advised += last - first;
        // Fails on kernels before 6.1, or where no huge page is free now:
        // the kernel's own collapsing thread then gets to it in time.
        madvise(at, last - first, MADV_COLLAPSE);
    }
    return advised;
}

} // namespace talvo
