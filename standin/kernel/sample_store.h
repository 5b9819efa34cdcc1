// A document's samples on storage: a list of extents, each a run of samples
// that is silence, a stretch of the document's temporary file (inserted and
// rendered audio), or a stretch of a source the host opened (an input file's
// data, read in place). Inserting or cutting changes the list, never copies
// the samples around it; writing a stretch that is not yet in the temporary
// file appends it there. Memory holds the list and one small read block.
//
// Units: samples (16-bit, interleaved as the document has them); byte offsets
// in the temporary file and in sources.
#pragma once

#include "standin/kernel/storage_file.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace standin {

// Samples that a host reads in place: 16-bit values at byte offsets.
class SampleSource {
  public:
    virtual ~SampleSource() = default;
    // Reads `count` samples from byte `byteOffset`; throws StorageError.
    virtual void Read(int64_t byteOffset, int16_t* samples, size_t count) const = 0;
};

struct Extent {
    enum class Kind : uint8_t { Silence, Temporary, Source };
    Kind kind;
    int32_t source;     // index into the store's sources (Kind::Source)
    int64_t byteOffset; // of the first sample in the temporary file or the source
    int64_t count;      // samples
};

class SampleStore {
  public:
    class const_iterator;
    using iterator = const_iterator;
    using value_type = int16_t;

    SampleStore() = default;
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    size_t size() const { return static_cast<size_t>(count_); }
    bool empty() const { return count_ == 0; }
    // One sample, read through a small block cache; 0 out of range.
    int16_t operator[](size_t index) const;
    const_iterator begin() const;
    const_iterator end() const;
    operator std::vector<int16_t>() const; // all of it, for tests and small documents

    // Every call below throws StorageError when the storage fails; the
    // message is kept (Failure) so that a host that swallowed it still knows.
    void Assign(const int16_t* samples, int64_t count);
    void Append(const int16_t* samples, int64_t count);
    void AppendSource(std::shared_ptr<const SampleSource> source, int64_t byteOffset,
                      int64_t count);
    void Read(int64_t first, int64_t count, int16_t* samples) const;
    void Write(int64_t first, int64_t count, const int16_t* samples);
    void InsertSilence(int64_t at, int64_t count); // at <= size()
    void Erase(int64_t first, int64_t count);      // within size()
    void Resize(int64_t count);                    // cuts, or extends with silence

    const std::vector<Extent>& Extents() const { return extents_; }
    const StorageFile& Temporary() const { return temporary_; }
    // Whether `count` more samples can go into the temporary file (which is
    // created now if it is not there yet).
    bool HasRoomFor(int64_t count) { return temporary_.HasRoomFor(count * 2); }
#if !defined(_WIN32)
    // While the store is empty and nothing was written: its samples go into
    // `fd` (StorageFile::UseFile) from byte `firstByte` on, so that a host
    // may lay a file's header out before them.
    void UseTemporaryFile(int fd, int64_t firstByte, bool memory);
#endif
    int64_t TemporaryBytes() const {
        return temporaryEnd_;
    }
    // The first storage failure's message; empty while there was none.
    const std::string& Failure() const {
        return failure_;
    }

  private:
    size_t SplitAt(int64_t index);
    void Coalesce();
    void Forget() const {
        cacheFirst_ = -1;
    }
    [[noreturn]] void Fail(const StorageError& error) const;

    std::vector<Extent> extents_;
    std::vector<std::shared_ptr<const SampleSource>> sources_;
    int64_t count_ = 0;
    StorageFile temporary_;
    int64_t temporaryStart_ = 0; // the first byte samples go to
    int64_t temporaryEnd_ = 0;
    mutable std::string failure_;
    mutable std::vector<int16_t> cache_;
    mutable int64_t cacheFirst_ = -1;
};

class SampleStore::const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = int16_t;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = int16_t;

    const_iterator() = default;
    const_iterator(const SampleStore* store, std::ptrdiff_t index) : store_(store), index_(index) {}
    int16_t operator*() const { return (*store_)[static_cast<size_t>(index_)]; }
    int16_t operator[](std::ptrdiff_t n) const { return *(*this + n); }
    const_iterator& operator++() { return ++index_, *this; }
    const_iterator operator++(int) { return {store_, index_++}; }
    const_iterator& operator--() { return --index_, *this; }
    const_iterator operator--(int) { return {store_, index_--}; }
    const_iterator& operator+=(std::ptrdiff_t n) { return index_ += n, *this; }
    const_iterator& operator-=(std::ptrdiff_t n) { return index_ -= n, *this; }
    friend const_iterator operator+(const_iterator it, std::ptrdiff_t n) { return it += n; }
    friend const_iterator operator+(std::ptrdiff_t n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, std::ptrdiff_t n) { return it -= n; }
    friend std::ptrdiff_t operator-(const_iterator a, const_iterator b) {
        return a.index_ - b.index_;
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.index_ == b.index_; }
    friend bool operator!=(const_iterator a, const_iterator b) { return a.index_ != b.index_; }
    friend bool operator<(const_iterator a, const_iterator b) { return a.index_ < b.index_; }
    friend bool operator>(const_iterator a, const_iterator b) { return a.index_ > b.index_; }
    friend bool operator<=(const_iterator a, const_iterator b) { return a.index_ <= b.index_; }
    friend bool operator>=(const_iterator a, const_iterator b) { return a.index_ >= b.index_; }

  private:
    const SampleStore* store_ = nullptr;
    std::ptrdiff_t index_ = 0;
};

bool operator==(const SampleStore& store, const std::vector<int16_t>& samples);
inline bool operator==(const std::vector<int16_t>& samples, const SampleStore& store) {
    return store == samples;
}
inline bool operator!=(const SampleStore& store, const std::vector<int16_t>& samples) {
    return !(store == samples);
}
inline bool operator!=(const std::vector<int16_t>& samples, const SampleStore& store) {
    return !(store == samples);
}

} // namespace standin
