// Documents on storage against the same edits on a plain vector: the samples
// and markers must agree whatever the extents and the window's placement.
#include "kernel_fixture.h"

#include "host/cvnkrn32.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using standin::Document;
using standin::Extent;
using standin::SampleSource;
using standin::SampleStore;

// Samples read in place from memory, at byte offsets past a header, as an
// input file's data chunk is.
class MemorySource : public SampleSource {
  public:
    MemorySource(std::vector<int16_t> samples, int64_t headerBytes)
        : samples_(std::move(samples)), headerBytes_(headerBytes) {}
    void Read(int64_t byteOffset, int16_t* samples, size_t count) const override {
        // Turns the byte offset back into a sample index: with a 44-byte header, offset 64 is (64
        // - 44) / 2 = sample 10.
        const int64_t first = (byteOffset - headerBytes_) / 2;
        // The range is checked before the copy, so an extent that points past the samples shows up
        // as a StorageError; `failing` gives the same error for any read.
        if (failing || first < 0 ||
            first + static_cast<int64_t>(count) > static_cast<int64_t>(samples_.size())) {
            throw standin::StorageError("source read out of range");
        }
        std::copy(samples_.begin() + first, samples_.begin() + first + count, samples);
    }
    bool failing = false;

  private:
    std::vector<int16_t> samples_;
    int64_t headerBytes_;
};

std::vector<int16_t> Numbered(size_t count, int16_t first) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(first + static_cast<int16_t>(i));
    }
    return samples;
}

// The store holds `samples` as two sources and a stretch of the temporary file.
void FillInThreeExtents(SampleStore& store, const std::vector<int16_t>& samples) {
    // 300 samples give three stretches of 100. The division rounds down and the last stretch takes
    // what is left over, so 301 would give 100, 100 and 101. The offsets 44 and 0 bring in one
    // source with a header and one without.
    const size_t third = samples.size() / 3;
    auto head = std::make_shared<MemorySource>(
        std::vector<int16_t>(samples.begin(), samples.begin() + third), 44);
    auto middle = std::make_shared<MemorySource>(
        std::vector<int16_t>(samples.begin() + third, samples.begin() + 2 * third), 0);
    store.AppendSource(head, 44, static_cast<int64_t>(third));
    store.AppendSource(middle, 0, static_cast<int64_t>(third));
    store.Append(samples.data() + 2 * third, static_cast<int64_t>(samples.size() - 2 * third));
}

class DocumentStorageTest : public KernelTest {};

TEST_F(DocumentStorageTest, RandomEditsAgreeWithAVector) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // Fixed seeds and one generator for all choices make a run repeatable, so the traced seed
        // and the step number are enough to reach a failure again.
        std::mt19937 random(seed);
        // Gives 0 to n - 1, and 0 for an empty range, which keeps the modulo from dividing by
        // zero.
        auto below = [&](int64_t n) {
            return n <= 0 ? int64_t{0} : static_cast<int64_t>(random() % static_cast<uint32_t>(n));
        };
        std::vector<int16_t> model = Numbered(300, 1);
        SampleStore store;
        FillInThreeExtents(store, model);
        for (int step = 0; step < 200; ++step) {
            const int64_t size = static_cast<int64_t>(model.size());
            const int64_t at = below(size + 1);
            // `at` may equal the size, but the count is cut to what follows it and to 40, so
            // writes and erasures stay inside the model: size 300 and at 290 allow 0 to 10.
            const int64_t count = below(std::min<int64_t>(size - at, 40) + 1);
            switch (random() % 5) {
            case 0:
            case 1: {
                // From step 33 on the start no longer fits 16 bits and wraps, -33000 becoming
                // 32536. Store and model get the same values, so the comparison still holds.
                const std::vector<int16_t> values =
                    Numbered(static_cast<size_t>(count), static_cast<int16_t>(-1000 * step));
                store.Write(at, count, values.data());
                std::copy(values.begin(), values.end(), model.begin() + at);
                break;
            }
            case 2:
                store.InsertSilence(at, count);
                model.insert(model.begin() + at, static_cast<size_t>(count), int16_t{0});
                break;
            case 3:
                store.Erase(at, count);
                model.erase(model.begin() + at, model.begin() + at + count);
                break;
            case 4: {
                // Shrinks or grows around the current size: size 300 and count 40 give 280 to 320.
                // The count never exceeds the size, so the length cannot go below zero.
                const int64_t length = size - count / 2 + below(count + 1);
                store.Resize(length);
                model.resize(static_cast<size_t>(length), 0);
                break;
            }
            }
            ASSERT_EQ(store.size(), model.size()) << "step " << step;
            if (!model.empty()) {
                const int64_t probe = below(static_cast<int64_t>(model.size()));
                ASSERT_EQ(store[static_cast<size_t>(probe)], model[static_cast<size_t>(probe)])
                    << "step " << step;
            }
        }
        EXPECT_EQ(store, model);
        // Neighbours that continue each other are one extent.
        for (size_t i = 1; i < store.Extents().size(); ++i) {
            const Extent& a = store.Extents()[i - 1];
            const Extent& b = store.Extents()[i];
            // Only silence is checked, since two runs of zeros side by side always continue each
            // other, while two stretches of a source or of the temporary file may meet here
            // without being contiguous there.
            EXPECT_FALSE(a.kind == b.kind && a.kind == Extent::Kind::Silence);
        }
    }
}

// What the plug-in does for a render into an existing document: record the
// insertion for undo, insert space, move the markers, write the new audio
// sample by sample (the window moving with it) and flush.
TEST_F(DocumentStorageTest, InsertionsMatchTheInMemoryDocument) {
    struct Case {
        int32_t channels, startFrame, countFrames, windowBytes;
    };
    constexpr int32_t kFrames = 90;
    // The starts fall at different places of the extents, which hold a third of the samples each:
    // mono frame 37 lies inside the middle one (30 to 59), and stereo frame 30 is sample 60,
    // exactly where the middle one begins. A window of 6 bytes has room for three samples, so it
    // splits a stereo frame.
    const Case cases[] = {
        {1, 0, 25, 64},  {1, 37, 25, 64},        {1, kFrames, 25, 64}, {2, 0, 25, 64},
        {2, 37, 25, 64}, {2, kFrames, 25, 64},   {2, 30, 7, 6},        {1, 59, 3, 2},
        {2, 60, 40, 0},  {2, kFrames + 5, 4, 6}, // beyond the end: silence up to the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.channels << " channels, " << c.countFrames << " frames at "
                     << c.startFrame << ", window " << c.windowBytes);
        const std::vector<int16_t> original =
            Numbered(static_cast<size_t>(kFrames * c.channels), 1);
        Document* document = standin::CreateDocument(44100, c.channels);
        FillInThreeExtents(document->samples, original);
        standin::SamplesReplaced(document);
        document->policy = {c.windowBytes, true};
        const std::vector<standin::Marker> markers = {{0, "first"},
                                                      {c.startFrame - 1, "before"},
                                                      {c.startFrame, "at"},
                                                      {kFrames - 1, "last"}};
        document->markers = markers;
        DocumentContext* context = &document->context;

        EditRange open = {1, 0, 0};
        EditRange insertion = {4, c.startFrame, c.countFrames};
        ASSERT_EQ(AddUndoOperation(context, &open, 0, nullptr), 0);
        ASSERT_EQ(AddUndoOperation(context, &insertion, 0, nullptr), 0);
        // Positions here count samples, while EditRange and SetSampleValue16 count frames: stereo
        // frame 37 with 25 frames is passed as 74 and 50.
        ASSERT_EQ(InsertSpaceInTmpFile(context, c.startFrame * c.channels,
                                       c.countFrames * c.channels, nullptr),
                  0);
        EditRange moved = {0, c.startFrame, c.countFrames};
        FixListsAndLoops(context, &moved, 0);
        std::vector<int16_t> rendered;
        for (int32_t frame = 0; frame < c.countFrames; ++frame) {
            for (int32_t channel = 0; channel < c.channels; ++channel) {
                // Negative values cannot be taken for the original samples, which run from 1 to at
                // most 180, and the channel term tells the samples of one frame apart.
                rendered.push_back(static_cast<int16_t>(-100 * (frame + 1) - channel));
                ASSERT_EQ(SetSampleValue16(context, c.startFrame + frame, channel, rendered.back()),
                          0);
            }
        }
        // Written samples may still sit in the window until the flush, so the store is compared
        // only after it.
        ASSERT_EQ(FlushBuffer(context), 0);

        std::vector<int16_t> model = original;
        // For stereo frame 95 the 180 original samples are first padded with zeros to 190, then
        // the 8 new ones go in, which makes 198.
        model.resize(
            std::max<size_t>(model.size(), static_cast<size_t>(c.startFrame * c.channels)));
        model.insert(model.begin() + c.startFrame * c.channels, rendered.begin(), rendered.end());
        EXPECT_EQ(document->samples, model);
        EXPECT_EQ(context->dataLength, static_cast<int32_t>(model.size()));
        for (size_t i = 0; i < markers.size(); ++i) {
            const int32_t frame = markers[i].frame;
            EXPECT_EQ(document->markers[i].frame,
                      frame >= c.startFrame ? frame + c.countFrames : frame);
        }
        // The audio after the insertion stayed where it was: only the new
        // frames and what the window carried with them reached the temporary file.
        const int64_t tail =
            static_cast<int64_t>(original.size()) - (2 * static_cast<int64_t>(original.size()) / 3);
        // The bound is in bytes: stereo with 25 frames and a 64-byte window allows 60 * 2 + 25 * 2
        // * 2 + 2 * 64 = 348.
        EXPECT_LE(document->samples.TemporaryBytes(),
                  tail * 2 + int64_t{c.countFrames} * c.channels * 2 + 2 * c.windowBytes);

        ASSERT_TRUE(standin::UndoLastStep(document));
        EXPECT_EQ(document->samples, original);
        EXPECT_EQ(document->markers.size(), markers.size());
        EXPECT_EQ(document->markers[2].frame, c.startFrame);
        standin::DestroyDocument(document);
    }
}

// Within its memory the file is never written (passes over a document cost
// no storage); a write past it moves everything into the file, and rewrites
// and reads on either side of the boundary keep every byte.
TEST_F(DocumentStorageTest, TheStorageFileKeepsItsFirstBytesInMemoryThenSpills) {
    constexpr int64_t kMemory = standin::StorageFile::kMemoryBytes;
    standin::StorageFile file;
    std::vector<unsigned char> model;
    const auto write = [&](int64_t at, size_t count, unsigned char seed) {
        std::vector<unsigned char> bytes(count);
        for (size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<unsigned char>(seed + i * 7);
        }
        file.Write(at, bytes.data(), count);
        model.resize(std::max(model.size(), static_cast<size_t>(at) + count));
        std::copy(bytes.begin(), bytes.end(), model.begin() + at);
    };
    const auto fileBytes = [&] {
        struct stat status;
        EXPECT_EQ(fstat(file.Descriptor(), &status), 0);
        return static_cast<int64_t>(status.st_size);
    };
    const auto agrees = [&](int64_t at, size_t count) {
        std::vector<unsigned char> bytes(count);
        file.Read(at, bytes.data(), count);
        return std::equal(bytes.begin(), bytes.end(), model.begin() + at);
    };
    write(0, 1 << 20, 1);
    write(kMemory - 4096, 4096, 2); // the last bytes memory takes
    write(4096, 8192, 3);           // a second pass over the first
    EXPECT_TRUE(file.InMemory());
    EXPECT_EQ(fileBytes(), 0);
    EXPECT_TRUE(agrees(0, 1 << 20));
    EXPECT_TRUE(agrees(kMemory - 4096, 4096));
    std::vector<unsigned char> past(16);
    EXPECT_THROW(file.Read(kMemory - 8, past.data(), past.size()), standin::StorageError);

    write(kMemory - 100, 200, 4); // across the boundary
    EXPECT_FALSE(file.InMemory());
    EXPECT_EQ(fileBytes(), kMemory + 100);
    write(10, 100, 5);
    EXPECT_TRUE(agrees(0, 1 << 20));
    EXPECT_TRUE(agrees(kMemory - 4096, 4196));
}

TEST_F(DocumentStorageTest, TheStorageFileHasNoNameAndLeavesNothingBehind) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cvn-storage-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("TMPDIR", folder.c_str(), 1);
    {
        Document* document = MakeDocument(2, 1000);
        const int fd = document->samples.Temporary().Descriptor();
        ASSERT_GE(fd, 0);
        struct stat status;
        ASSERT_EQ(fstat(fd, &status), 0);
        EXPECT_EQ(status.st_nlink, 0u);
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
    // A folder where no file can be made: no space can be inserted, a write
    // fails, the host calls say so, and the document keeps the reason.
    setenv("TMPDIR", (folder / "missing").c_str(), 1);
    Document* failing = standin::CreateDocument(44100, 1);
    auto source = std::make_shared<MemorySource>(Numbered(100, 1), 0);
    failing->samples.AppendSource(source, 0, 100);
    standin::SamplesReplaced(failing);
    EXPECT_EQ(InsertSpaceInTmpFile(&failing->context, 10, 5, nullptr), -1);
    EXPECT_EQ(standin::FrameCount(failing), 100);
    failing->policy = {16, true};
    EXPECT_EQ(SetSampleValue16(&failing->context, 40, 0, 7), 0); // into the window's cache
    EXPECT_EQ(FlushBuffer(&failing->context), -1);
    EXPECT_NE(failing->samples.Failure(), "");
    // A source that cannot be read is kept as a failure as well.
    Document* unreadable = standin::CreateDocument(44100, 1);
    source->failing = true;
    unreadable->samples.AppendSource(source, 0, 100);
    standin::SamplesReplaced(unreadable);
    EXPECT_EQ(GetSampleValue16(&unreadable->context, 3, 0, 1), 0);
    EXPECT_NE(unreadable->samples.Failure(), "");
    standin::DestroyDocument(failing);
    standin::DestroyDocument(unreadable);

    if (saved != nullptr) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

} // namespace
