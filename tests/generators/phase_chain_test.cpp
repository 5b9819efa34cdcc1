// The hand-over of the modulated walk's phases between the threads that
// compute consecutive batches: a phase is read once written, a second
// computation of a batch leaves the first one's entry, a reader whose entry
// has been written again for a later batch is told so, and nobody waits once
// the render ends.
#include "generators/phase_chain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(PhaseChain, HandsEachBatchsPhaseToTheNext) {
    PhaseChain chain;
    ClearPhaseChain(chain);
    double phase = -1.0;
    for (int64_t batch = 0; batch < 3 * kPhaseChainEntries; ++batch) {
        PublishPhase(chain, batch, 0.5 * static_cast<double>(batch));
        ASSERT_TRUE(AwaitPhase(chain, batch, phase));
        EXPECT_EQ(phase, 0.5 * static_cast<double>(batch));
    }
    // A later computation of a batch already written writes nothing, nor
    // does one of a batch whose entry has moved on.
    const int64_t last = 3 * kPhaseChainEntries - 1;
    PublishPhase(chain, last, 99.0);
    PublishPhase(chain, last - kPhaseChainEntries, 98.0);
    ASSERT_TRUE(AwaitPhase(chain, last, phase));
    EXPECT_EQ(phase, 0.5 * static_cast<double>(last));
    // Written again for a later batch: the earlier batch's reader is told.
    EXPECT_FALSE(AwaitPhase(chain, last - kPhaseChainEntries, phase));
}

TEST(PhaseChain, AReaderWaitsForTheWriterAndNotPastTheEnd) {
    PhaseChain chain;
    ClearPhaseChain(chain);
    std::atomic<bool> read{false};
    double phase = 0.0;
    std::thread reader([&] { read.store(AwaitPhase(chain, 4, phase)); });
    PublishPhase(chain, 4, 3.25);
    reader.join();
    EXPECT_TRUE(read.load());
    EXPECT_EQ(phase, 3.25);

    std::thread waiting([&] { read.store(AwaitPhase(chain, 5, phase)); });
    chain.ending.store(true);
    waiting.join();
    EXPECT_FALSE(read.load());
}

} // namespace
