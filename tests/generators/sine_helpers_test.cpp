// The helper threads that take a long render's sines: every one the thread
// count asks for is started, though the render thread starts one at most, and
// once the renders end they sleep instead of looking for work.
#include "generator_fixture.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace generator_tests {
namespace {

constexpr int32_t G = 1000000000;

// The threads of this process.
int32_t ProcessThreads() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return -1;
    }
    int32_t count = 0;
    while (const dirent* entry = readdir(tasks)) {
        count += entry->d_name[0] != '.';
    }
    closedir(tasks);
    return count;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CVN_THREADS set for the test's time.
class ThreadCount {
  public:
    explicit ThreadCount(const char* count) {
        const char* old = std::getenv("CVN_THREADS");
        had_ = old != nullptr;
        if (had_) {
            old_ = old;
        }
        setenv("CVN_THREADS", count, 1);
    }
    ~ThreadCount() {
        if (had_) {
            setenv("CVN_THREADS", old_.c_str(), 1);
        } else {
            unsetenv("CVN_THREADS");
        }
    }

  private:
    bool had_ = false;
    std::string old_;
};

TEST(SineHelpers, AllStartAndSleepOnceTheRendersEnd) {
    const ThreadCount threads("4");
    const int32_t before = ProcessThreads();
    Target target;
    target.sampleRate = 96000;
    target.frames = 300000;
    const Operator op = MakeOperator(kShapeSine, 44000, 0, {{0, G}, {target.frames - 1, G}});
    const Rendered first = RenderOscillatorInto(target, 0, target.frames, op, 0);
    const Rendered second = RenderOscillatorInto(target, 0, target.frames, op, 0);
    EXPECT_EQ(first.channel0, second.channel0);

    // Three helpers beside this thread, started one by another.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ProcessThreads() < 4 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(ProcessThreads(), 4) << "threads before the renders: " << before;

    // Past the helpers' short look for more work, the process idles: helpers
    // that kept looking would use a processor's time each.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double cpu = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(ProcessCpuSeconds() - cpu, 0.05);
}

} // namespace
} // namespace generator_tests
