#include "Support/HeapMemory.h"

#include <malloc.h>

namespace talvo {

void keepFreedHeapForReuse()
{
    // Setting a threshold also stops glibc from moving either on its own.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void releaseFreedHeap() { malloc_trim(0); }

} // namespace talvo
