/*
 * Holds captured audio in reference-counted blocks and recycles those blocks through lock-free
 * free lists, one per power-of-two size. PcmBufferPool::copy() pops a block from the list of the
 * right size, or allocates one, and fills it from the view. PcmBuffer copies then share that
 * block, and the release of the last one hands it to the core it came from, or frees it if it was
 * a heap copy. A pooled block owns a reference to its core, so buffers can outlive the pool
 * object; closing a core drains its list, which breaks the cycle between the core and its listed
 * blocks.
 */
#include "Platform/Audio/PcmBuffer.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace talvo::platform {

namespace detail {

// Header and samples in one allocation; the samples follow the header.
struct PcmStorage {
    // Starts at 1 for the PcmBuffer that will adopt the block: its private constructor does not
    // count up.
    std::atomic<int> references{1};
    std::shared_ptr<PcmPoolCore> pool; // null for heap copies
    qint64 capacity = 0;               // in samples
    AudioFormat format;
    qint64 frameLength = 0;
    Duration capturedAt{};

    // Points just past the header, where create() reserved room for `capacity` floats; its
    // assertion keeps that address aligned for them.
    float* data() { return reinterpret_cast<float*>(this + 1); }

    // Returns null instead of throwing, so that the noexcept copy() of the pool can report the
    // failure.
    static PcmStorage* create(qint64 capacity)
    {
        static_assert(sizeof(PcmStorage) % alignof(float) == 0);
        void* memory = ::operator new(sizeof(PcmStorage) + std::size_t(capacity) * sizeof(float), std::nothrow);
        if (!memory)
            return nullptr;
        auto* storage = new (memory) PcmStorage;
        storage->capacity = capacity;
        return storage;
    }
    static void destroy(PcmStorage* storage)
    {
        // The header was built by placement new, so its destructor is called by hand before the
        // raw memory is freed.
        storage->~PcmStorage();
        ::operator delete(storage);
    }
};

// The free list: a bounded queue of storage blocks that many threads may push
// to and pop from without a lock (after Dmitry Vyukov's bounded MPMC queue).
class PcmPoolCore {
public:
    // `capacity` must be a power of two, because the mask replaces a modulo: with 256 cells,
    // position 257 lands in cell 1.
    explicit PcmPoolCore(std::size_t capacity) : cells_(capacity), mask_(capacity - 1)
    {
        for (std::size_t i = 0; i < capacity; ++i)
            cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
    ~PcmPoolCore() { drain(); }

    // Claims the next position if its cell is free. A sequence behind the position means the cell
    // still holds a block from the previous lap; one ahead means another thread took the position
    // first. On false the caller still owns the block.
    bool push(PcmStorage* block)
    {
        std::size_t position = enqueue_.load(std::memory_order_relaxed);
        Cell* cell = nullptr;
        for (;;) {
            cell = &cells_[position & mask_];
            const std::size_t sequence = cell->sequence.load(std::memory_order_acquire);
            const auto difference = std::intptr_t(sequence) - std::intptr_t(position);
            if (difference == 0) {
                // A failed exchange loads the current counter into `position`, so the loop retries
                // without reading it again.
                if (enqueue_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
                    break;
            } else if (difference < 0) {
                return false; // full
            } else {
                position = enqueue_.load(std::memory_order_relaxed);
            }
        }
        cell->block = block;
        // Publishes the block: pop() at this position waits for exactly this value, and its
        // acquire load then sees the pointer written above.
        cell->sequence.store(position + 1, std::memory_order_release);
        return true;
    }

    PcmStorage* pop()
    {
        std::size_t position = dequeue_.load(std::memory_order_relaxed);
        Cell* cell = nullptr;
        for (;;) {
            cell = &cells_[position & mask_];
            const std::size_t sequence = cell->sequence.load(std::memory_order_acquire);
            const auto difference = std::intptr_t(sequence) - std::intptr_t(position + 1);
            if (difference == 0) {
                if (dequeue_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
                    break;
            } else if (difference < 0) {
                return nullptr; // empty
            } else {
                position = dequeue_.load(std::memory_order_relaxed);
            }
        }
        PcmStorage* block = cell->block;
        // Frees the cell for the next lap. With 4 cells, a push at position 1 stores 2, the pop
        // stores 1 + 3 + 1 = 5, and the push at position 5 finds cell 1 ready.
        cell->sequence.store(position + mask_ + 1, std::memory_order_release);
        return block;
    }

    // A released block goes back to the free list unless the pool is closed
    // or full. Pushing and then finding the pool closed drains the list, so
    // that a block pushed while the pool was closing is not left behind.
    void recycle(PcmStorage* block)
    {
        if (closed_.load(std::memory_order_acquire) || !push(block)) {
            block->pool.reset();
            PcmStorage::destroy(block);
            return;
        }
        if (closed_.load(std::memory_order_acquire))
            drain();
    }

    void close()
    {
        closed_.store(true, std::memory_order_release);
        drain();
    }

    void drain()
    {
        while (PcmStorage* block = pop()) {
            // The block's reference to this core may be the last one: take it
            // out before destroying the block.
            auto keep = std::move(block->pool);
            PcmStorage::destroy(block);
        }
    }

    std::atomic<qint64> allocations{0};

private:
    struct Cell {
        std::atomic<std::size_t> sequence{0};
        PcmStorage* block = nullptr;
    };
    std::vector<Cell> cells_;
    const std::size_t mask_;
    // The two counters are kept on separate cache lines, so pushing threads and popping threads do
    // not slow each other down.
    alignas(64) std::atomic<std::size_t> enqueue_{0};
    alignas(64) std::atomic<std::size_t> dequeue_{0};
    std::atomic<bool> closed_{false};
};

} // namespace detail

namespace {

// Does not check the capacity: the caller must supply a block with room for the view's samples.
void fill(detail::PcmStorage* storage, const PcmView& view)
{
    storage->format = view.format;
    storage->frameLength = view.frameLength;
    storage->capturedAt = view.capturedAt;
    const std::size_t bytes = std::size_t(view.sampleCount()) * sizeof(float);
    if (bytes == 0)
        return;
    // A recycled block still contains earlier audio, so missing data has to be overwritten with
    // zeros to become silence.
    if (view.samples)
        std::memcpy(storage->data(), view.samples, bytes);
    else
        std::memset(storage->data(), 0, bytes);
}

} // namespace

PcmBuffer::PcmBuffer(const PcmBuffer& other) noexcept : storage_(other.storage_)
{
    // Relaxed is enough here, because `other` holds a reference and the count cannot reach zero
    // meanwhile.
    if (storage_)
        storage_->references.fetch_add(1, std::memory_order_relaxed);
}

PcmBuffer::PcmBuffer(PcmBuffer&& other) noexcept : storage_(std::exchange(other.storage_, nullptr)) {}

PcmBuffer& PcmBuffer::operator=(const PcmBuffer& other) noexcept
{
    if (this != &other) {
        if (other.storage_)
            other.storage_->references.fetch_add(1, std::memory_order_relaxed);
        release();
        storage_ = other.storage_;
    }
    return *this;
}

PcmBuffer& PcmBuffer::operator=(PcmBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        storage_ = std::exchange(other.storage_, nullptr);
    }
    return *this;
}

PcmBuffer::~PcmBuffer() { release(); }

void PcmBuffer::release() noexcept
{
    detail::PcmStorage* storage = std::exchange(storage_, nullptr);
    // fetch_sub returns the count before the decrement, so 1 means this was the last owner. The
    // acquire-release order makes the other owners' use of the block happen before its reuse.
    if (!storage || storage->references.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (storage->pool) {
        // Must come before recycling: once pushed, the block can be popped by another thread at
        // once, and copy() does not set the count.
        storage->references.store(1, std::memory_order_relaxed);
        // Keeps the pool's core alive while it takes the block back, even
        // when the block held the last reference to it.
        const std::shared_ptr<detail::PcmPoolCore> pool = storage->pool;
        pool->recycle(storage);
    } else {
        detail::PcmStorage::destroy(storage);
    }
}

PcmBuffer PcmBuffer::copyOf(const PcmView& view)
{
    auto* storage = detail::PcmStorage::create(std::max<qint64>(view.sampleCount(), 0));
    if (!storage)
        throw std::bad_alloc();
    fill(storage, view);
    return PcmBuffer(storage);
}

PcmBuffer PcmBuffer::fromSamples(AudioFormat format, const std::vector<float>& interleaved, Duration capturedAt)
{
    // At least 1, to avoid dividing by zero. Samples that do not fill a frame are dropped: 7
    // samples in 2 channels give 3 frames.
    const qint64 channels = std::max(format.channelCount, 1);
    return copyOf(PcmView{interleaved.data(), qint64(interleaved.size()) / channels, format, capturedAt});
}

// The view borrows the block's memory and is valid only while some PcmBuffer still holds that
// block.
PcmView PcmBuffer::view() const
{
    if (!storage_)
        return {};
    return PcmView{storage_->data(), storage_->frameLength, storage_->format, storage_->capturedAt};
}

const AudioFormat& PcmBuffer::format() const
{
    static const AudioFormat none;
    return storage_ ? storage_->format : none;
}

qint64 PcmBuffer::frameLength() const { return storage_ ? storage_->frameLength : 0; }

Duration PcmBuffer::capturedAt() const { return storage_ ? storage_->capturedAt : Duration{}; }

const float* PcmBuffer::samples() const { return storage_ ? storage_->data() : nullptr; }

// 100 becomes 128. The minimum is 2 because with a single cell the sequence of a filled cell would
// equal the one the next push takes for free, and the block would be overwritten.
PcmBufferPool::PcmBufferPool(int retained) : retained_(std::bit_ceil(std::size_t(std::max(retained, 2)))) {}

PcmBufferPool::~PcmBufferPool()
{
    for (const std::shared_ptr<detail::PcmPoolCore>& core : owners_)
        if (core)
            core->close();
}

detail::PcmPoolCore* PcmBufferPool::sizeClass(int k)
{
    // Pairs with the release store below, so a caller that gets the core can also read its owners_
    // entry without the lock.
    detail::PcmPoolCore* core = classes_[std::size_t(k)].load(std::memory_order_acquire);
    if (core)
        return core;
    // The first buffer of its size: made under the lock, once.
    std::lock_guard lock(classesMade_);
    // Another thread may have made the core while this one waited for the lock.
    core = classes_[std::size_t(k)].load(std::memory_order_relaxed);
    if (!core) {
        owners_[std::size_t(k)] = std::make_shared<detail::PcmPoolCore>(retained_);
        core = owners_[std::size_t(k)].get();
        classes_[std::size_t(k)].store(core, std::memory_order_release);
    }
    return core;
}

std::optional<PcmBuffer> PcmBufferPool::copy(const PcmView& view) noexcept
{
    // For example, 960 and 1024 samples both give k = 10, while 1025 gives 11.
    const qint64 needed = std::max<qint64>(view.sampleCount(), 0);
    // The class whose buffers hold 2^k samples, the fewest that hold these.
    const int k = needed <= 1 ? 0 : int(std::bit_width(quint64(needed - 1)));
    if (k >= classCount) {
        detail::PcmStorage* storage = detail::PcmStorage::create(needed);
        if (!storage)
            return std::nullopt;
        fill(storage, view);
        return PcmBuffer(storage);
    }
    detail::PcmPoolCore* core = nullptr;
    try {
        // Making a class can throw, which must not leave this noexcept function.
        core = sizeClass(k);
    } catch (...) {
        return std::nullopt;
    }
    detail::PcmStorage* storage = core->pop();
    if (!storage) {
        // Sized for the whole class, not for this view, so the block can later serve any view of
        // the class.
        storage = detail::PcmStorage::create(qint64(1) << k);
        if (!storage)
            return std::nullopt;
        storage->pool = owners_[std::size_t(k)];
        core->allocations.fetch_add(1, std::memory_order_relaxed);
    }
    fill(storage, view);
    return PcmBuffer(storage);
}

// Sums the blocks created for the size classes; buffers too large for a class are not counted.
qint64 PcmBufferPool::allocations() const
{
    qint64 total = 0;
    for (const auto& core : classes_)
        if (const detail::PcmPoolCore* made = core.load(std::memory_order_acquire))
            total += made->allocations.load(std::memory_order_relaxed);
    return total;
}

} // namespace talvo::platform
