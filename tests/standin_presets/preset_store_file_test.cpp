// The preset store's file as a shared database: saves of many processes at
// once, symbolic links at the file's and the temporary file's places, a write
// that fails half-way, and the store's size limit.
#include "outfile/file_lock.h"
#include "standin/presets/preset_store.h"
#include "tools/simple/simple_ids.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using standin::PresetGroup;
using Bytes = std::vector<unsigned char>;

PresetGroup SimpleGroup() {
    return {"cvnsyn", kSimpleFieldFormat, 20};
}

Bytes Record(uint32_t lengthMs) {
    Bytes record(20, 0);
    std::memcpy(record.data() + 8, &lengthMs, 4);
    return record;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class PresetStoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/cvn_store_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        standin::SetPresetStoreDirectory(folder_ + "/config");
        fs::create_directory(folder_ + "/config");
    }
    void TearDown() override {
        standin::SetPresetStoreDirectory("");
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string File() const { return folder_ + "/config/presets.txt"; }
    // The names in the folder besides the store's file and its lock.
    std::vector<std::string> Strays(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "presets.txt" && name != "presets.txt.lock") {
                names.push_back(name);
            }
        }
        return names;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        EXPECT_EQ(standin::StoredPresetNames(SimpleGroup(), &names), "");
        return names;
    }

    std::string folder_;
};

// Forty processes save five presets each at the same moment: every save
// reports success and every one is kept, whole.
TEST_F(PresetStoreFile, ConcurrentSavesAreAllKept) {
    constexpr int kProcesses = 40;
    constexpr int kSavesEach = 5;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[1]);
            char go;
            const bool started = read(ready[0], &go, 1) == 0; // all start at the close
            int failures = started ? 0 : 100;
            for (int s = 0; s < kSavesEach; ++s) {
                const std::string name = "p" + std::to_string(p) + "s" + std::to_string(s);
                failures +=
                    standin::SaveStoredPreset(SimpleGroup(), name,
                                              Record(static_cast<uint32_t>(p * 10 + s)).data())
                            .empty()
                        ? 0
                        : 1;
            }
            _exit(failures);
        }
        children.push_back(child);
    }
    close(ready[0]);
    close(ready[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::vector<std::string> names = Names();
    EXPECT_EQ(names.size(), static_cast<size_t>(kProcesses * kSavesEach));
    for (int p = 0; p < kProcesses; ++p) {
        for (int s = 0; s < kSavesEach; ++s) {
            Bytes loaded(20, 0xAB);
            EXPECT_EQ(standin::LoadStoredPreset(SimpleGroup(),
                                                "p" + std::to_string(p) + "s" + std::to_string(s),
                                                loaded.data()),
                      "");
            EXPECT_EQ(loaded, Record(static_cast<uint32_t>(p * 10 + s)));
        }
    }
    EXPECT_TRUE(Strays(folder_ + "/config").empty());
}

// A rename is one edit of the store: a save of the old name made while the
// rename waits for the lock is renamed with it, not lost under the old name's
// removal (the rename reads the preset only once it holds the lock).
TEST_F(PresetStoreFile, ARenameReadsThePresetUnderTheLock) {
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "old", Record(1).data()), "");
    const std::string before = ReadText(File());
    // The child starts once the lock is held here (forked before it, so that
    // it holds no copy of the lock).
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(held[1]);
        char go;
        const bool started = read(held[0], &go, 1) == 0;
        _exit(started && standin::RenameStoredPreset(SimpleGroup(), "old", "new").empty() ? 0 : 1);
    }
    close(held[0]);
    auto lock = std::make_unique<outfile::FileLock>();
    ASSERT_TRUE(lock->Acquire(File() + ".lock").Ok());
    close(held[1]);
    // Long enough for the rename to reach the lock; a rename that read the
    // preset before taking it would now hold the old record.
    usleep(300 * 1000);
    std::string line;
    ASSERT_EQ(standin::FormatPresetLine(SimpleGroup(), "old", Record(2).data(), &line), "");
    const std::string first = before.substr(0, before.find('\n') + 1); // the file's header
    WriteText(File(), first + line + "\n");                            // a save, under the lock
    lock.reset();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"new"});
    Bytes loaded(20, 0xAB);
    ASSERT_EQ(standin::LoadStoredPreset(SimpleGroup(), "new", loaded.data()), "");
    EXPECT_EQ(loaded, Record(2));
}

// In its place, keeping the line's break; refused onto another stored name
// or one the store does not take, the store left as it was.
TEST_F(PresetStoreFile, ARenameKeepsThePlaceOrChangesNothing) {
    WriteText(File(), "# presets\r\n");
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), name, Record(name[0]).data()), "");
    }
    ASSERT_EQ(standin::RenameStoredPreset(SimpleGroup(), "b", "B"), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "B", "c"}));
    const std::string text = ReadText(File());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4) << text;
    Bytes loaded(20, 0xAB);
    ASSERT_EQ(standin::LoadStoredPreset(SimpleGroup(), "B", loaded.data()), "");
    EXPECT_EQ(loaded, Record('b'));
    const struct {
        const char* from;
        std::string to;
        const char* error;
    } kRefused[] = {
        {"a", "c", "a preset named \"c\" is stored already"},
        {"missing", "d", "no stored preset named \"missing\""},
        {"a", std::string(81, 'x'), "name"},
    };
    for (const auto& r : kRefused) {
        SCOPED_TRACE(r.to);
        EXPECT_NE(standin::RenameStoredPreset(SimpleGroup(), r.from, r.to).find(r.error),
                  std::string::npos);
        EXPECT_EQ(ReadText(File()), text);
    }
}

// Presets saved together are saved in one edit: all of them, or, when the
// store cannot take them all (each alone would fit), none; a name stored
// already is kept unless replaced, in its place.
TEST_F(PresetStoreFile, PresetsSavedTogetherAreAllSavedOrNone) {
    const PresetGroup group = SimpleGroup();
    ASSERT_EQ(standin::SaveStoredPreset(group, "A", Record(1).data()), "");
    ASSERT_EQ(standin::SaveStoredPreset(group, "B", Record(2).data()), "");
    const Bytes nine = Record(9);
    const Bytes eight = Record(8);
    std::vector<size_t> kept;
    ASSERT_EQ(standin::SaveStoredPresets({{&group, "C", nine.data()}, {&group, "A", eight.data()}},
                                         false, &kept),
              "");
    EXPECT_EQ(kept, std::vector<size_t>{1});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    Bytes loaded(20, 0xAB);
    ASSERT_EQ(standin::LoadStoredPreset(group, "A", loaded.data()), "");
    EXPECT_EQ(loaded, Record(1));
    ASSERT_EQ(standin::SaveStoredPresets({{&group, "D", nine.data()}, {&group, "A", eight.data()}},
                                         true, &kept),
              "");
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    ASSERT_EQ(standin::LoadStoredPreset(group, "A", loaded.data()), "");
    EXPECT_EQ(loaded, Record(8));

    // Room for one more line and not two.
    std::string line;
    ASSERT_EQ(standin::FormatPresetLine(group, "E", nine.data(), &line), "");
    std::string text = ReadText(File());
    text += std::string((8u << 20) - text.size() - line.size() - 3, '#') + "\n";
    WriteText(File(), text);
    ASSERT_EQ(standin::CheckPresetSave(group, "E", nine.data()), "");
    ASSERT_EQ(standin::CheckPresetSave(group, "F", nine.data()), "");
    const std::string error = standin::SaveStoredPresets(
        {{&group, "E", nine.data()}, {&group, "F", nine.data()}}, false, &kept);
    EXPECT_NE(error.find("would grow past 8 MiB"), std::string::npos) << error;
    EXPECT_TRUE(ReadText(File()) == text); // unchanged
}

// A store reached through links (relative, then absolute) is rewritten at
// its target: the links stay links, the target keeps its permissions.
TEST_F(PresetStoreFile, WritesThroughLinksToTheTarget) {
    fs::create_directory(folder_ + "/real");
    WriteText(folder_ + "/real/store.txt", "# mine\n");
    ASSERT_EQ(chmod((folder_ + "/real/store.txt").c_str(), 0640), 0);
    fs::create_symlink(folder_ + "/real/store.txt", folder_ + "/real/hop");
    fs::create_symlink("../real/hop", File());

    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", Record(1).data()), "");
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "B", Record(2).data()), "");
    ASSERT_EQ(standin::DeleteStoredPreset(SimpleGroup(), "A"), "");
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_TRUE(fs::is_symlink(folder_ + "/real/hop"));
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(ReadText(folder_ + "/real/store.txt").rfind("# mine\n", 0), 0u);
    struct stat status;
    ASSERT_EQ(stat((folder_ + "/real/store.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    std::vector<std::string> real = Strays(folder_ + "/real");
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<std::string>{"hop", "store.txt", "store.txt.lock"}));
}

// Links left where a temporary file could go lead nowhere: the files they
// point at stay as they were, and a link at the lock's place stops the save.
TEST_F(PresetStoreFile, NeverFollowsALeftoverLink) {
    WriteText(folder_ + "/victim", "victim\n");
    for (const char* name : {"presets.txt.tmp", ".presets.txt.tmp", ".presets.txt.XXXXXX"}) {
        fs::create_symlink(folder_ + "/victim", folder_ + "/config/" + name);
    }
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", Record(1).data()), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_FALSE(fs::is_symlink(File()));
    EXPECT_EQ(ReadText(folder_ + "/victim"), "victim\n");

    const std::string before = ReadText(File());
    fs::remove(File() + ".lock");
    fs::create_symlink(folder_ + "/victim", File() + ".lock");
    EXPECT_NE(standin::SaveStoredPreset(SimpleGroup(), "B", Record(2).data()), "");
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_EQ(ReadText(folder_ + "/victim"), "victim\n");
}

// A write that the file-size limit cuts short (as a full disk would) leaves
// the store as it was and no temporary file behind.
TEST_F(PresetStoreFile, AWriteCutShortLeavesTheStoreAsItWas) {
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", Record(1).data()), "");
    WriteText(File(), ReadText(File()) + "# " + std::string(3000, 'n') + "\n");
    const std::string before = ReadText(File());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(
            standin::SaveStoredPreset(SimpleGroup(), "B", Record(2).data()).find("cannot write") !=
                    std::string::npos
                ? 0
                : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_TRUE(Strays(folder_ + "/config").empty());
}

// The store reads at most 8 MiB: a save that would pass that is refused (and
// told so beforehand by CheckPresetSave), and the store stays readable.
TEST_F(PresetStoreFile, RefusesASaveThatWouldPassTheReadLimit) {
    ASSERT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", Record(1).data()), "");
    const std::string line = "# " + std::string(1000, 'n') + "\n";
    std::string text = ReadText(File());
    while (text.size() + line.size() <= (8u << 20)) {
        text += line;
    }
    text += std::string((8u << 20) - text.size() - 1, '#') + "\n"; // exactly 8 MiB
    WriteText(File(), text);

    for (const std::string& error :
         {standin::CheckPresetSave(SimpleGroup(), "B", Record(2).data()),
          standin::SaveStoredPreset(SimpleGroup(), "B", Record(2).data())}) {
        EXPECT_NE(error.find("would grow past 8 MiB"), std::string::npos) << error;
    }
    EXPECT_EQ(ReadText(File()), text);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // A replacement of the same size still fits.
    EXPECT_EQ(standin::CheckPresetSave(SimpleGroup(), "A", Record(2).data()), "");
    EXPECT_EQ(standin::SaveStoredPreset(SimpleGroup(), "A", Record(2).data()), "");
}

} // namespace
