/*
 * Maps sample positions to where the samples lie, by way of an ordered extent list whose counts
 * add up to count_. Read walks that list and sends each overlapping stretch to silence, the
 * temporary file or a source. Edits split extents at their boundaries, change the list, then
 * coalesce it again. Single-sample reads go through one cached block, which calls that move
 * positions must forget first. Temporary space is handed out only at temporaryEnd_, so no two
 * extents share bytes there.
 */
#include "standin/kernel/sample_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace standin {

namespace {

// Samples per read block of the single-sample reads (8 KiB).
constexpr int64_t kCacheSamples = 4096;
// Samples compared per block when a store is compared with a vector.
constexpr int64_t kCompareSamples = 64 * 1024;

// Whether one extent could simply be made longer to cover the next. Silence has no position, so
// any two runs join; the others must also meet in bytes: 10 samples at byte 100 are followed only
// by an extent at byte 120.
bool Follows(const Extent& before, const Extent& after) {
    if (before.kind != after.kind) {
        return false;
    }
    switch (before.kind) {
    case Extent::Kind::Silence:
        return true;
    case Extent::Kind::Temporary:
        return before.byteOffset + before.count * 2 == after.byteOffset;
    case Extent::Kind::Source:
        return before.source == after.source &&
               before.byteOffset + before.count * 2 == after.byteOffset;
    }
    return false;
}

} // namespace

int16_t SampleStore::operator[](size_t index) const {
    const int64_t at = static_cast<int64_t>(index);
    if (at >= count_) {
        return 0;
    }
    if (cacheFirst_ < 0 || at < cacheFirst_ ||
        at >= cacheFirst_ + static_cast<int64_t>(cache_.size())) {
        // Blocks are aligned and the last one is cut short: with 6000 samples, index 5000 loads
        // 1904 samples from 4096 on.
        const int64_t first = at - at % kCacheSamples;
        cache_.resize(static_cast<size_t>(std::min(kCacheSamples, count_ - first)));
        // Marked invalid until the read succeeds; if Read throws, the half-filled block is not
        // taken for a good one later.
        cacheFirst_ = -1;
        Read(first, static_cast<int64_t>(cache_.size()), cache_.data());
        cacheFirst_ = first;
    }
    return cache_[static_cast<size_t>(at - cacheFirst_)];
}

SampleStore::const_iterator SampleStore::begin() const {
    return {this, 0};
}

SampleStore::const_iterator SampleStore::end() const {
    return {this, static_cast<std::ptrdiff_t>(count_)};
}

SampleStore::operator std::vector<int16_t>() const {
    std::vector<int16_t> samples(static_cast<size_t>(count_));
    Read(0, count_, samples.data());
    return samples;
}

bool operator==(const SampleStore& store, const std::vector<int16_t>& samples) {
    const int64_t count = static_cast<int64_t>(samples.size());
    if (static_cast<int64_t>(store.size()) != count) {
        return false;
    }
    std::vector<int16_t> block;
    for (int64_t first = 0; first < count; first += kCompareSamples) {
        const int64_t n = std::min(kCompareSamples, count - first);
        block.resize(static_cast<size_t>(n));
        // Goes straight to Read, so a comparison leaves the single-sample block as it was.
        store.Read(first, n, block.data());
        if (!std::equal(block.begin(), block.end(), samples.begin() + first)) {
            return false;
        }
    }
    return true;
}

void SampleStore::Fail(const StorageError& error) const {
    // Only the first failure is kept; later ones are still thrown but don't replace its message.
    if (failure_.empty()) {
        failure_ = error.what();
    }
    throw error;
}

void SampleStore::Assign(const int16_t* samples, int64_t count) {
    extents_.clear();
    sources_.clear();
    count_ = 0;
    temporaryEnd_ = temporaryStart_; // nothing refers to the old contents any more
    Forget();
    Append(samples, count);
}

#if !defined(_WIN32)
void SampleStore::UseTemporaryFile(int fd, int64_t firstByte, bool memory) {
    temporary_.UseFile(fd, memory);
    temporaryStart_ = firstByte;
    temporaryEnd_ = firstByte;
}
#endif

void SampleStore::Append(const int16_t* samples, int64_t count) {
    if (count <= 0) {
        return;
    }
    Forget();
    const int64_t offset = temporaryEnd_;
    try {
        // Written before the list, the count or temporaryEnd_ change, so a failure leaves the
        // contents as they were and the next append reuses the same offset.
        temporary_.Write(offset, samples, static_cast<size_t>(count) * 2);
    } catch (const StorageError& error) {
        Fail(error);
    }
    temporaryEnd_ += count * 2;
    extents_.push_back({Extent::Kind::Temporary, 0, offset, count});
    count_ += count;
    Coalesce();
}

void SampleStore::AppendSource(std::shared_ptr<const SampleSource> source, int64_t byteOffset,
                               int64_t count) {
    if (count <= 0) {
        return;
    }
    Forget();
    // Only the latest source is compared. Successive pieces of one source thus share an index,
    // which Follows needs in order to join them.
    if (sources_.empty() || sources_.back() != source) {
        sources_.push_back(std::move(source));
    }
    extents_.push_back(
        {Extent::Kind::Source, static_cast<int32_t>(sources_.size() - 1), byteOffset, count});
    count_ += count;
    Coalesce();
}

// The range must lie within the store, as nothing is filled in past the last extent. With extents
// of 100 and 50 samples, Read(90, 20) takes 10 samples from byte 180 of the first stretch, then 10
// from the start of the second into samples + 10.
void SampleStore::Read(int64_t first, int64_t count, int16_t* samples) const {
    const int64_t last = first + count; // exclusive
    int64_t position = 0;
    try {
        for (const Extent& extent : extents_) {
            const int64_t end = position + extent.count;
            if (end > first && position < last) {
                const int64_t from = std::max(first, position);
                const size_t n = static_cast<size_t>(std::min(last, end) - from);
                int16_t* to = samples + (from - first);
                const int64_t byteOffset = extent.byteOffset + (from - position) * 2;
                switch (extent.kind) {
                case Extent::Kind::Silence:
                    std::fill(to, to + n, int16_t{0});
                    break;
                case Extent::Kind::Temporary:
                    temporary_.Read(byteOffset, to, n * 2);
                    break;
                case Extent::Kind::Source:
                    sources_[static_cast<size_t>(extent.source)]->Read(byteOffset, to, n);
                    break;
                }
            }
            if (end >= last) {
                break;
            }
            position = end;
        }
    } catch (const StorageError& error) {
        Fail(error);
    }
}

// Replaces samples without changing the count. After a failure part way, the extents already
// handled keep their new values.
void SampleStore::Write(int64_t first, int64_t count, const int16_t* samples) {
    if (count <= 0) {
        return;
    }
    const size_t from = SplitAt(first);
    // This second split lies at or after the first, so `from` stays a valid index.
    const size_t to = SplitAt(first + count);
    const int16_t* next = samples;
    try {
        for (size_t i = from; i < to; ++i) {
            Extent& extent = extents_[i];
            const size_t bytes = static_cast<size_t>(extent.count) * 2;
            if (extent.kind == Extent::Kind::Temporary) {
                // Overwritten in place, since no other extent refers to these bytes.
                temporary_.Write(extent.byteOffset, next, bytes);
            } else {
                // First written: its samples move to the end of the temporary file.
                const int64_t offset = temporaryEnd_;
                temporary_.Write(offset, next, bytes);
                temporaryEnd_ += extent.count * 2;
                // Switched only once the write has succeeded; until then the extent still
                // describes its old silence or source data.
                extent = {Extent::Kind::Temporary, 0, offset, extent.count};
            }
            next += extent.count;
        }
    } catch (const StorageError& error) {
        // The block may hold values that were already overwritten, and the splits made above still
        // need joining.
        Forget();
        Coalesce();
        Fail(error);
    }
    Coalesce();
    // The positions stand: the read block takes the new values in.
    if (cacheFirst_ >= 0) {
        const int64_t cacheEnd = cacheFirst_ + static_cast<int64_t>(cache_.size());
        const int64_t a = std::max(first, cacheFirst_);
        const int64_t b = std::min(first + count, cacheEnd);
        // Only the overlap is copied: for a block of 4096 to 8191, writing 400 samples at 8000
        // updates its last 192.
        if (a < b) {
            std::memcpy(cache_.data() + (a - cacheFirst_), samples + (a - first),
                        static_cast<size_t>(b - a) * 2);
        }
    }
}

void SampleStore::InsertSilence(int64_t at, int64_t count) {
    if (count <= 0) {
        return;
    }
    Forget();
    const size_t index = SplitAt(at);
    extents_.insert(extents_.begin() + static_cast<std::ptrdiff_t>(index),
                    Extent{Extent::Kind::Silence, 0, 0, count});
    count_ += count;
    Coalesce();
}

void SampleStore::Erase(int64_t first, int64_t count) {
    if (count <= 0) {
        return;
    }
    Forget();
    const size_t from = SplitAt(first);
    const size_t to = SplitAt(first + count);
    // Only the list shrinks; the temporary bytes behind the cut are not reused, and sources stay
    // held until Assign.
    extents_.erase(extents_.begin() + static_cast<std::ptrdiff_t>(from),
                   extents_.begin() + static_cast<std::ptrdiff_t>(to));
    count_ -= count;
    Coalesce();
}

void SampleStore::Resize(int64_t count) {
    if (count < count_) {
        Erase(count, count_ - count);
    } else {
        // An unchanged length also comes here, where a count of zero does nothing.
        InsertSilence(count_, count - count_);
    }
}

// Makes an extent start at `index` (0 <= index <= size()) and returns its
// position in the list (the list's size for the end).
size_t SampleStore::SplitAt(int64_t index) {
    int64_t position = 0;
    for (size_t i = 0; i < extents_.size(); ++i) {
        if (position == index) {
            return i;
        }
        // A copy, because the insert below may move the list's storage.
        const Extent extent = extents_[i];
        if (index < position + extent.count) {
            // Never zero, as a boundary has returned above. Splitting 10 samples at byte 100 at
            // position 4 leaves 4 there and puts 6 at byte 108.
            const int64_t head = index - position;
            Extent tail = extent;
            tail.count = extent.count - head;
            if (tail.kind != Extent::Kind::Silence) {
                tail.byteOffset += head * 2;
            }
            extents_[i].count = head;
            extents_.insert(extents_.begin() + static_cast<std::ptrdiff_t>(i + 1), tail);
            return i + 1;
        }
        position += extent.count;
    }
    return extents_.size();
}

// Joins neighbours that continue each other and drops empty extents, so that
// the list stays as short as the document's history of edits.
void SampleStore::Coalesce() {
    size_t kept = 0;
    for (size_t i = 0; i < extents_.size(); ++i) {
        if (extents_[i].count == 0) {
            continue;
        }
        if (kept > 0 && Follows(extents_[kept - 1], extents_[i])) {
            extents_[kept - 1].count += extents_[i].count;
        } else {
            // Compacts in place: `kept` never passes `i`, so no unread extent is overwritten.
            // Silence of 5 and 3, then temporary runs of 10 at byte 100 and 4 at byte 120, become
            // silence of 8 and one run of 14.
            extents_[kept++] = extents_[i];
        }
    }
    extents_.resize(kept);
}

} // namespace standin
