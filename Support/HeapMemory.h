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

namespace talvo {

// Starts the allocator where glibc's own thresholds end up after the first
// large free: blocks up to 32 MiB come from the heap, and up to 64 MiB of free
// memory at its top stay for reuse. Call once at the start of main, before any
// other thread runs.
void keepFreedHeapForReuse();

// Hands back to the system the free memory that every arena holds, once a
// one-time step is over (the app's start: its windows' first building and
// drawing leave megabytes free that an idle app would keep for nothing).
// Later work grows the heap again and keeps what it frees, as above.
void releaseFreedHeap();

} // namespace talvo
