#include "standin_kernel/kernel_fixture.h"

#include "host/cvnusr32.h"

#include <csignal>

namespace {

using ProgressDisplayTest = KernelTest;

TEST_F(ProgressDisplayTest, UpdatesStoreThePositionAndCancelAtTheNthUpdate) {
    ProgressRecord record{};
    ASSERT_EQ(ProgressPrepare(nullptr, &record, 0, 0, 0), 0);
    ASSERT_EQ(ProgressInitEx(0, &record, "Simple Synthesis", 5000), 0);
    standin::CancelProgressAtUpdate(3);
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 0, 1), 1);
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 1000, 1), 1);
    EXPECT_EQ(record.position, 1000);
    // A cancelling update still stores its position, and only this one is refused: the fourth
    // returns 1 again.
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 2000, 1), 0); // the third: cancelled
    EXPECT_EQ(record.position, 2000);
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 3000, 1), 1);
    EXPECT_EQ(standin::ProgressUpdateCount(), 4);
    ProgressEnd(&record);
    ProgressUnprepare(&record);

    // 0 asks for no cancel at all, so none of the five updates returns 0.
    standin::CancelProgressAtUpdate(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ProgressUpdateEx(&record, 0, i, 1), 1);
    }
}

TEST_F(ProgressDisplayTest, ANewDisplayStartsAtPositionZeroAndLeavesTheFlags) {
    ProgressRecord record{};
    ProgressPrepare(nullptr, &record, 0, 0, 0);
    record.flags = 1u << 2;
    ProgressInitEx(0, &record, "Inserting", 0);
    ProgressUpdateEx(&record, 0, 7, 1);
    ProgressInitEx(0, &record, nullptr, 3); // the callback's stage 0
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(record.flags, 1u << 2);
}

TEST_F(ProgressDisplayTest, CtrlCCancelsEveryLaterUpdate) {
    ProgressRecord record{};
    // Must come before the raise: by default SIGINT would end the test program.
    standin::CancelProgressOnInterrupt();
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 1, 1), 1);
    std::raise(SIGINT);
    EXPECT_TRUE(standin::ProgressInterrupted());
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 2, 1), 0);
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 3, 1), 0);
    // Unlike a cancel at the nth update, an interrupt refuses updates until this reset.
    standin::ResetProgressDisplay();
    EXPECT_FALSE(standin::ProgressInterrupted());
    EXPECT_EQ(ProgressUpdateEx(&record, 0, 4, 1), 1);
}

TEST_F(ProgressDisplayTest, EveryCallIsLoggedWithItsArguments) {
    ProgressRecord record{};
    ProgressPrepare(nullptr, &record, 0, 0, 18);
    ProgressInitEx(0, &record, "Creating Undo", 0);
    ProgressInitEx(0, &record, nullptr, 4);
    ProgressUpdateEx(&record, 0, 1, 1);
    ProgressEnd(&record);
    ProgressUnprepare(&record);
    const std::vector<standin::HostCall>& log = standin::HostLog();
    EXPECT_EQ(standin::HostCallNames(),
              (std::vector<std::string>{"ProgressPrepare", "ProgressInitEx", "ProgressInitEx",
                                        "ProgressUpdateEx", "ProgressEnd", "ProgressUnprepare"}));
    ASSERT_EQ(log.size(), 6u);
    // The integer arguments in call order; the record pointer and the text are left out.
    EXPECT_EQ(log[0].args, (std::vector<int64_t>{0, 0, 18}));
    EXPECT_EQ(log[1].args, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(log[1].text, "Creating Undo");
    // textSet tells a null text from a given one.
    EXPECT_FALSE(log[2].textSet);
    EXPECT_EQ(log[2].args, (std::vector<int64_t>{0, 4}));
    EXPECT_EQ(log[3].args, (std::vector<int64_t>{0, 1, 1}));
    EXPECT_TRUE(log[4].args.empty());
}

TEST_F(ProgressDisplayTest, TerminalLine) {
    // 42 of 100 over ten cells is 4.2, drawn as four.
    EXPECT_EQ(standin::ProgressLine("Simple Synthesis", 42, 100, 10),
              "Simple Synthesis [####......] 42%");
    EXPECT_EQ(standin::ProgressLine("FM", 0, 100, 4), "FM [....] 0%");
    EXPECT_EQ(standin::ProgressLine("FM", 250, 100, 4), "FM [####] 100%");
    // With a maximum of 0 there is no percentage, just one mark; positions 2 and 7 both put it in
    // the third of five cells.
    EXPECT_EQ(standin::ProgressLine("Inserting", 2, 0, 5), "Inserting [..#..]");
    EXPECT_EQ(standin::ProgressLine(nullptr, 7, 0, 5), " [..#..]");
}

} // namespace
