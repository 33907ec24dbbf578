// The allocator's handling of freed memory: kept for reuse from the start,
// handed back when told, as the resident memory of this very process shows;
// and the memory a step maps put on huge pages, as the kernel's flags of this
// process's mappings show.

#include "Support/HeapMemory.h"
#include "TestSupport/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#if !defined(TALVO_ADDRESS_SANITIZER)
namespace {

// The process's resident memory, from the kernel's count of its pages.
long residentKiB()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long size = 0;
    long resident = -1;
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
        resident = -1;
    std::fclose(statm);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace
#endif

// 48 MiB in small blocks, each written, then freed: glibc's own thresholds
// would give most of it back at once; kept for reuse, it stays resident
// until the one-time step is declared over.
TEST(HeapMemory, FreedBlocksStayUntilReleased)
{
#if defined(TALVO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer's allocator has neither threshold";
#else
    talvo::keepFreedHeapForReuse();
    talvo::releaseFreedHeap();
    const long before = residentKiB();
    ASSERT_GT(before, 0);

    constexpr std::size_t blockSize = 16 << 10;
    constexpr std::size_t blockCount = (48 << 20) / blockSize;
    std::vector<char*> blocks;
    blocks.reserve(blockCount);
    for (std::size_t i = 0; i < blockCount; ++i) {
        auto* block = static_cast<char*>(std::malloc(blockSize));
        ASSERT_NE(block, nullptr);
        std::memset(block, int(i), blockSize);
        blocks.push_back(block);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    blocks.clear();
    blocks.shrink_to_fit();

    const long kept = residentKiB();
    EXPECT_GT(kept - before, 40L << 10) << "the freed blocks stayed for reuse";

    talvo::releaseFreedHeap();
    const long released = residentKiB();
    EXPECT_LT(released - before, 8L << 10) << "the freed blocks went back to the system";
#endif
}

namespace {

// Whether the mapping that holds `address` is advised for huge pages (its
// kernel flag "hg" in this process's smaps).
bool advisedForHugePages(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        unsigned long start = 0;
        unsigned long end = 0;
        char dash = 0;
        if (std::sscanf(line.c_str(), "%lx%c%lx ", &start, &dash, &end) == 3 && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream flags(line.substr(8));
            std::string flag;
            while (flags >> flag) {
                if (flag == "hg")
                    return true;
            }
            return false;
        }
    }
    return false;
}

// Whether this machine's kernel hands out transparent huge pages at all.
bool hugePagesOffered()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(file, line) && line.find("[never]") == std::string::npos;
}

} // namespace

// A heap grows as the allocator's do: a reserve made writable piece by
// piece, the pieces one mapping in the kernel's list. The piece made
// writable after the note is advised, in whole 2 MiB extents; the piece
// before it is not, nor is a mapping of its own made before the note.
TEST(HeapMemory, OnlyMemoryMappedAfterTheNoteGoesOnHugePages)
{
    constexpr std::size_t hugePage = 2 << 20;
    constexpr std::size_t piece = 4 * hugePage;
    const std::size_t reserved = 2 * piece + hugePage;
    void* reserve = mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(reserve, MAP_FAILED);
    char* heap = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(reserve) + hugePage - 1) & ~(hugePage - 1));
    const std::size_t other = piece;
    void* separate = mmap(nullptr, other, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(separate, MAP_FAILED);
    std::memset(separate, 1, other);
    ASSERT_EQ(mprotect(heap, piece, PROT_READ | PROT_WRITE), 0);
    std::memset(heap, 1, piece);

    const talvo::NewMemoryOnHugePages note;
    ASSERT_EQ(mprotect(heap + piece, piece, PROT_READ | PROT_WRITE), 0);
    std::memset(heap + piece, 2, piece);
    const std::size_t advised = note.advise();

    const bool offered = hugePagesOffered();
    const bool grown = advisedForHugePages(heap + piece + piece / 2);
    const bool old = advisedForHugePages(heap + piece / 2);
    const bool mappedBefore = advisedForHugePages(static_cast<char*>(separate) + other / 2);
    munmap(separate, other);
    munmap(reserve, reserved);
    if (!offered) {
        EXPECT_EQ(advised, 0u);
        GTEST_SKIP() << "this kernel offers no transparent huge pages";
    }
    EXPECT_GE(advised, piece);
    EXPECT_TRUE(grown) << "the heap's new piece is advised";
    EXPECT_FALSE(old) << "the heap's piece from before the note is not";
    EXPECT_FALSE(mappedBefore) << "nor is a mapping made before the note";
}
