// The allocator's handling of freed memory: kept for reuse from the start,
// handed back when told, as the resident memory of this very process shows.

#include "Support/HeapMemory.h"
#include "TestSupport/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
