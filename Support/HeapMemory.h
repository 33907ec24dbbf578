#pragma once

// How the C library's allocator hands freed memory back to the system.
//
// glibc starts by returning freed memory at the top of its heap as soon as
// more than 128 KiB lie free there, and by serving every block above 128 KiB
// with a mapping of its own that goes back on free; it raises both thresholds
// only after it has seen such a block freed, up to 32 MiB and 64 MiB. Until
// then, decoding a large answer faults in afresh the tens of megabytes of
// records (one QString per text) that the previous decode built and freed:
// four to eight times the cost of the parse itself. No arena can hold that
// memory, since it belongs to the records and outlives the decode; the
// allocator has to keep it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace talvo {

// Starts the allocator where glibc's own thresholds end up after the first
// large free: blocks up to 32 MiB come from the heap, and up to 64 MiB of free
// memory at its top stay for reuse. Call once at the start of main, before any
// other thread runs.
void keepFreedHeapForReuse();

// Hands back to the system the free memory that every arena holds, once a
// step that leaves much of it free is over (the app's start: its windows'
// first building and drawing leave megabytes free that an idle app would keep
// for nothing; a recording's speech decoders, a hundred megabytes and more).
// Later work grows the heap again and keeps what it frees, as above. The top
// of a thread's arena stays with it: only a thread that lives on uses it again.
void releaseFreedHeap();

// The anonymous memory a step maps, put on huge pages once the step is over:
// for large tables that are then read at random, over and over. A speech
// model is one: its decoder looks up the language model and the acoustic
// scores across some 150 MB for every frame, and on 4 KiB pages most of
// those lookups miss the processor's cache of page translations (its TLB),
// which costs a tenth of the decoding's CPU and more (the most in a virtual
// machine, whose page walks are twice as long). Many desktops back memory
// with huge pages only where a program asks (transparent huge pages in
// "madvise" mode), so it is asked for, and what is already resident is
// collapsed onto huge pages at once.
//
//     const NewMemoryOnHugePages tables; // notes what is mapped now
//     decoder = std::make_unique<Decoder>(files);
//     tables.advise();
//
// Memory that other threads map meanwhile is advised too, which does no
// harm. A system without huge pages, or set to "never", is left alone.
class NewMemoryOnHugePages {
public:
    NewMemoryOnHugePages();

    // Advises the anonymous writable memory mapped since construction, in
    // the 2 MiB extents it holds whole, and collapses the pages already
    // resident there at once (kernels since 6.1; on older ones the kernel's
    // own thread collapses them in time). Returns the bytes advised: 0 where
    // the system does not use huge pages.
    std::size_t advise() const;

private:
    bool inUse_;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> before_;
};

} // namespace talvo
