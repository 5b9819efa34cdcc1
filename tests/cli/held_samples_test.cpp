// A new WAV result whose document keeps its samples in the output's own file:
// the header and the chunks are written around them where they lie in order,
// and the file is written whole where they do not, byte for byte the file a
// document with storage of its own gives.
#include "cli/cli_harness.h"
#include "cli/host/audio_output.h"
#include "standin/kernel/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_tests::Scratch;

std::vector<int16_t> Numbered(size_t count, int seed) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(seed + 37 * static_cast<int>(i));
    }
    return samples;
}

struct Edits {
    const char* name;
    bool memory;     // the document keeps its first bytes in memory
    bool outOfOrder; // a later stretch goes in ahead of the first
};

// The same edits into `path`, on storage of the output's (held) or of its own.
void WriteEdited(const std::string& path, const Edits& edits, bool held) {
    standin::Document* document = standin::CreateDocument(48000, 2);
    cli::OutputFile output(path);
    output.Open(48000, 2);
    if (held) {
        output.HoldSamplesOf(document, edits.memory);
    }
    const std::vector<int16_t> first = Numbered(10000, 1);
    document->samples.Append(first.data(), static_cast<int64_t>(first.size()));
    const std::vector<int16_t> second = Numbered(600, 9);
    if (edits.outOfOrder) {
        document->samples.InsertSilence(200, static_cast<int64_t>(second.size()));
        document->samples.Write(200, static_cast<int64_t>(second.size()), second.data());
    } else {
        document->samples.Write(4000, static_cast<int64_t>(second.size()), second.data());
    }
    standin::SamplesReplaced(document);
    document->markers.push_back({100, "one", 0});
    document->markers.push_back({3000, "two", 0});
    output.Write(*document);
    output.Commit();
    standin::DestroyDocument(document);
}

TEST(HeldSamples, TheResultIsTheFileOfADocumentWithItsOwnStorage) {
    const Edits cases[] = {
        {"in order, in the file", false, false},
        {"out of order, in the file", false, true},
        {"in order, in memory", true, false},
        {"out of order, in memory", true, true},
    };
    for (const Edits& edits : cases) {
        SCOPED_TRACE(edits.name);
        Scratch scratch;
        WriteEdited(scratch.Path("own.wav"), edits, false);
        WriteEdited(scratch.Path("held.wav"), edits, true);
        const std::string own = cli_tests::ReadBytes(scratch.Path("own.wav"));
        ASSERT_GT(own.size(), 44u + 20000u);
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("held.wav")), own);
        EXPECT_EQ(scratch.Files().size(), 2u); // nothing else left behind
    }
}

} // namespace
