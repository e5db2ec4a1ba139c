// The data folder and the preference store, including what they leave behind when the process is
// killed in the middle of a write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, made the data folder while the test runs.
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "pincut-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        DataFolder::SetPath(dir_);
    }
    void TearDown() override {
        DataFolder::SetPath({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path PrefsFile() const { return dir_ / PreferenceStore::FileName; }

    fs::path dir_;
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit normally).
// The child leaves with _exit, so no destructor of this process runs there.
template <class F>
int RunInChild(F body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last int the child wrote before its end of the pipe closed, or `last` when there was none.
std::optional<int> LastNumberFrom(int fd, std::optional<int> last) {
    int value;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    return last;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Data folder

TEST(DataFolderDefaultTest, FollowsXdgDataHomeThenHome) {
    std::optional<std::string> savedXdg, savedHome;
    if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg = v;
    if (const char* v = std::getenv("HOME")) savedHome = v;

    struct Case {
        const char* xdg;  // nullptr: unset
        fs::path expected;
    };
    ::setenv("HOME", "/home/player", 1);
    for (const Case& c :
         {Case{"/data/xdg", "/data/xdg/pincut"}, Case{nullptr, "/home/player/.local/share/pincut"},
          Case{"", "/home/player/.local/share/pincut"},
          Case{"relative/dir", "/home/player/.local/share/pincut"}}) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
        EXPECT_EQ(DataFolder::Path(), c.expected);
    }

    DataFolder::SetPath("/srv/elsewhere");
    EXPECT_EQ(DataFolder::Path(), fs::path("/srv/elsewhere"));
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), fs::path("/home/player/.local/share/pincut"));

    savedXdg ? (void)::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1) : (void)::unsetenv("XDG_DATA_HOME");
    savedHome ? (void)::setenv("HOME", savedHome->c_str(), 1) : (void)::unsetenv("HOME");
}

TEST_F(StorageTest, WritesAndReadsFilesInSubFolders) {
    std::string binary("head\0\xFF\x01tail", 11);
    EXPECT_TRUE(DataFolder::WriteFile("ObjectStorage/Mabble::StageScore", binary));
    EXPECT_TRUE(DataFolder::WriteFile("top.json", "{}"));
    EXPECT_EQ(DataFolder::ReadFile("ObjectStorage/Mabble::StageScore"), binary);
    EXPECT_EQ(ReadWhole(dir_ / "ObjectStorage" / "Mabble::StageScore"), binary);

    EXPECT_TRUE(DataFolder::WriteFile("top.json", "{\"replaced\":true}"));
    EXPECT_EQ(DataFolder::ReadFile("top.json"), "{\"replaced\":true}");
    // No temporary files stay behind after a write.
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"ObjectStorage", "top.json"}));
    EXPECT_EQ(DataFolder::List(), (std::vector<std::string>{"ObjectStorage", "top.json"}));
    EXPECT_EQ(DataFolder::List("ObjectStorage"), (std::vector<std::string>{"Mabble::StageScore"}));

    EXPECT_TRUE(DataFolder::WriteFile("empty", ""));
    EXPECT_EQ(DataFolder::ReadFile("empty"), "");
}

TEST_F(StorageTest, MissingFilesReadAsNothingWithoutAnError) {
    Log::Capture log;
    EXPECT_FALSE(DataFolder::ReadFile("never-written").has_value());
    EXPECT_FALSE(DataFolder::Exists("never-written"));
    EXPECT_FALSE(DataFolder::Delete("never-written"));
    EXPECT_TRUE(DataFolder::List("no-such-folder").empty());
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
}

TEST_F(StorageTest, DeletesFilesAndWholeFolders) {
    ASSERT_TRUE(DataFolder::WriteFile("ObjectStorage/a", "1"));
    ASSERT_TRUE(DataFolder::WriteFile("ObjectStorage/b", "2"));
    ASSERT_TRUE(DataFolder::WriteFile("keep", "3"));

    EXPECT_TRUE(DataFolder::Delete("ObjectStorage/a"));
    EXPECT_FALSE(DataFolder::Exists("ObjectStorage/a"));
    EXPECT_TRUE(DataFolder::Exists("ObjectStorage/b"));

    EXPECT_TRUE(DataFolder::Delete("ObjectStorage"));
    EXPECT_FALSE(DataFolder::Exists("ObjectStorage"));
    EXPECT_TRUE(DataFolder::CreateFolder("ObjectStorage"));
    EXPECT_TRUE(DataFolder::Exists("ObjectStorage"));
    EXPECT_TRUE(DataFolder::List("ObjectStorage").empty());
    EXPECT_EQ(DataFolder::ReadFile("keep"), "3");
}

TEST_F(StorageTest, RefusesNamesThatLeaveTheFolder) {
    // A file beside the data folder that the bad names aim at.
    fs::path outside = dir_ / "outside.txt";
    fs::create_directories(dir_ / "data");
    DataFolder::SetPath(dir_ / "data");
    { std::ofstream(outside) << "untouched"; }

    for (std::string_view name :
         {"", ".", "./", "../outside.txt", "a/../../outside.txt", "..", "a/..", "/etc/passwd", "/tmp/x"}) {
        SCOPED_TRACE(std::string(name));
        Log::Capture log;
        EXPECT_FALSE(DataFolder::Resolve(name).has_value());
        EXPECT_FALSE(DataFolder::WriteFile(name, "overwritten"));
        EXPECT_FALSE(DataFolder::ReadFile(name).has_value());
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_FALSE(DataFolder::Delete(name));
        EXPECT_TRUE(log.Contains("refused the file name", Log::Level::Error));
    }
    Log::Capture log;
    EXPECT_FALSE(DataFolder::WriteFile(std::string_view("a\0b", 3), "x"));
    EXPECT_TRUE(log.Contains("NUL", Log::Level::Error));

    EXPECT_EQ(ReadWhole(outside), "untouched");
    EXPECT_TRUE(fs::exists(dir_ / "data"));
    EXPECT_TRUE(fs::is_empty(dir_ / "data"));
    // Dots inside names are fine.
    EXPECT_TRUE(DataFolder::WriteFile("a..b/c.d", "ok"));
    EXPECT_EQ(DataFolder::ReadFile("a..b/./c.d"), "ok");
}

// A writer replacing a file over and over, killed at random moments: the file always holds one of
// the complete versions, never a mix or a truncation.
TEST_F(StorageTest, KilledWriterLeavesACompleteFile) {
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::string a(300000, 'a'), b(200000, 'b');
    ASSERT_TRUE(DataFolder::WriteFile("record", a));

    for (int round = 0; round < 6; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                if (!DataFolder::WriteFile("record", i % 2 ? a : b)) ::_exit(2);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        auto contents = DataFolder::ReadFile("record");
        ASSERT_TRUE(contents.has_value());
        EXPECT_TRUE(*contents == a || *contents == b)
            << "round " << round << ": " << contents->size() << " bytes";
        // The temporary file of the interrupted write may remain, but is not listed.
        EXPECT_EQ(DataFolder::List(), (std::vector<std::string>{"record"}));
    }
}

// ---------------------------------------------------------------------------------------------------
// Preference store

TEST_F(StorageTest, KeepsTypedEntriesWithDefaults) {
    PreferenceStore store(PrefsFile());
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_FALSE(store.HasKey("absent"));

    EXPECT_TRUE(store.SetString("name", "pin"));
    EXPECT_TRUE(store.SetInt("level", 41));
    EXPECT_TRUE(store.SetInt("negative", -2147483647 - 1));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_EQ(store.GetString("name"), "pin");
    EXPECT_EQ(store.GetInt("level"), 41);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    // An empty string is an entry, not an absence.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");

    // Asking for the other type gives the default; writing the other type replaces the entry.
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_TRUE(store.SetString("level", "42"));
    EXPECT_EQ(store.GetString("level"), "42");
    EXPECT_EQ(store.GetInt("level", -1), -1);

    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"empty", "level", "negative"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(StorageTest, KeepsChangesInMemoryUntilFlush) {
    PreferenceStore store(PrefsFile());
    store.SetInt("level", 3);
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_EQ(RunInChild([&] { return PreferenceStore(PrefsFile()).HasKey("level") ? 1 : 0; }), 0);

    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_EQ(RunInChild([&] { return PreferenceStore(PrefsFile()).GetInt("level"); }), 3);
}

// Flushes asked for inside a transaction (as every Save of the facade asks) write nothing: a process
// that ends inside it leaves neither change, its commit leaves both.
TEST_F(StorageTest, TransactionWritesItsChangesTogetherOrNotAtAll) {
    auto payAndLevel = [&](bool commit) {
        PreferenceStore store(PrefsFile());
        PreferenceStore::Transaction outer(store);
        store.SetInt("coins", 40);
        if (!store.Flush()) return 1;
        {
            PreferenceStore::Transaction inner(store);
            store.SetInt("level", 5);
            if (!inner.Commit() || !store.HasUnflushedChanges()) return 2;  // only the outermost writes
        }
        if (commit && (!outer.Commit() || store.HasUnflushedChanges())) return 3;
        ::_exit(0);
    };
    auto onDisk = [&] {
        PreferenceStore store(PrefsFile());
        return static_cast<int>(store.HasKey("coins")) + static_cast<int>(store.HasKey("level")) * 2;
    };
    ASSERT_EQ(RunInChild([&] { return payAndLevel(false); }), 0);
    EXPECT_EQ(RunInChild(onDisk), 0);
    ASSERT_EQ(RunInChild([&] { return payAndLevel(true); }), 0);
    EXPECT_EQ(RunInChild(onDisk), 3);

    // Outside a transaction a flush writes at once again.
    PreferenceStore store(PrefsFile());
    { PreferenceStore::Transaction t(store); }
    store.SetInt("later", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
}

// Keys and values go to SQLite as bound parameters, so any text is just a key.
TEST_F(StorageTest, StoresAnyKeyTextVerbatim) {
    std::vector<std::string> keys = {
        "plain",
        "'; DROP TABLE entries; --",
        "quote\"s and 'apostrophes'",
        "",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        std::string(5000, 'k'),
        "kzqV3X/6Ow+Y9p1LxN0a8g==",
    };
    {
        PreferenceStore store(PrefsFile());
        for (size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], "value " + keys[i]);
        store.SetInt("?1", 1);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore reopened(PrefsFile());
    for (const auto& key : keys) {
        SCOPED_TRACE(key.substr(0, 40));
        EXPECT_EQ(reopened.GetString(key, "<missing>"), "value " + key);
    }
    EXPECT_EQ(reopened.GetInt("?1"), 1);
    EXPECT_EQ(reopened.Keys().size(), keys.size() + 1);
}

TEST_F(StorageTest, FlushedEntriesAreReadByANewProcess) {
    {
        PreferenceStore store(PrefsFile());
        store.SetString("old", "to be deleted");
        store.SetInt("replaced", 1);
        ASSERT_TRUE(store.Flush());
    }
    int exitCode = RunInChild([&] {
        PreferenceStore store(PrefsFile());
        store.SetString("Skin", "red");
        store.SetInt("CurrentLevel", 12);
        store.SetInt("replaced", 2);
        store.DeleteKey("old");
        if (!store.Flush()) return 1;
        // Written after the flush: the process ends at once, without saving it.
        store.SetInt("unsaved", 5);
        ::_exit(0);
    });
    ASSERT_EQ(exitCode, 0);

    PreferenceStore store(PrefsFile());
    EXPECT_EQ(store.GetString("Skin"), "red");
    EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
    EXPECT_EQ(store.GetInt("replaced"), 2);
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(StorageTest, DestructionFlushes) {
    {
        PreferenceStore store(PrefsFile());
        store.SetInt("BestScore", 900);
    }
    EXPECT_EQ(PreferenceStore(PrefsFile()).GetInt("BestScore"), 900);
}

TEST_F(StorageTest, DeleteAllReachesTheDisk) {
    {
        PreferenceStore store(PrefsFile());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
        store.DeleteAll();
        store.SetInt("c", 3);  // written after the clear, so it stays
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(PreferenceStore(PrefsFile()).Keys(), (std::vector<std::string>{"c"}));
}

TEST_F(StorageTest, RefusesOversizedEntries) {
    PreferenceStore store(PrefsFile());
    Log::Capture log;
    EXPECT_FALSE(store.SetString("huge", std::string(PreferenceStore::MaxEntrySize, 'x')));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_TRUE(log.Contains("huge", Log::Level::Error));
    EXPECT_TRUE(store.SetString("large", std::string(PreferenceStore::MaxEntrySize - 5, 'x')));
    EXPECT_TRUE(store.Flush());
}

TEST_F(StorageTest, IsSafeToUseFromSeveralThreads) {
    PreferenceStore store(PrefsFile());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i) {
                std::string key = "t" + std::to_string(t) + "/" + std::to_string(i);
                store.SetInt(key, i);
                EXPECT_EQ(store.GetInt(key, -1), i);
                if (i % 50 == 0) {
                    EXPECT_TRUE(store.Flush());
                }
            }
        });
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(PrefsFile()).Keys().size(), 800u);
}

// A writer flushing in a loop is killed at random moments, several times over the same file. After
// each kill the store opens without an error and holds every entry the writer had reported flushed,
// from this round and all earlier ones, with its whole value.
TEST_F(StorageTest, KilledWriterLeavesEveryFlushedEntry) {
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    auto key = [](int round, int i) { return "round" + std::to_string(round) + "/" + std::to_string(i); };
    // Values of a few pages, so that each flush writes several pages and checkpoints come often.
    auto value = [](int round, int i) {
        std::string text = std::to_string(round * 100000 + i) + ":";
        while (text.size() < 20000) text += static_cast<char>('a' + (text.size() * 7 + i) % 26);
        return text;
    };

    std::map<int, int> flushedPerRound;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            PreferenceStore store(PrefsFile());
            for (int i = 0;; ++i) {
                store.SetString(key(round, i), value(round, i));
                store.SetInt("progress/" + std::to_string(round), i);
                // Replace and delete too, so every kind of change is in flight.
                store.SetInt("scratch", i);
                if (i > 0) store.DeleteKey(key(round, i - 1) + "/shadow");
                store.SetString(key(round, i) + "/shadow", "x");
                if (!store.Flush()) ::_exit(2);
                if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
            }
        }
        ::close(pipeFds[1]);

        // Let at least one flush complete, then kill at a random moment.
        int first;
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 150000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
        int last = *LastNumberFrom(pipeFds[0], first);
        ::close(pipeFds[0]);
        flushedPerRound[round] = last;

        Log::Capture log;
        PreferenceStore store(PrefsFile());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(log.Count(Log::Level::Error), 0u);
        for (const auto& [r, flushed] : flushedPerRound) {
            // A flush may have finished without its number being sent, so later entries may be there too.
            int progress = store.GetInt("progress/" + std::to_string(r), -1);
            EXPECT_GE(progress, flushed);
            for (int i = 0; i <= flushed; ++i) {
                ASSERT_EQ(store.GetString(key(r, i)), value(r, i)) << key(r, i);
                // Only the newest shadow of a round is left; each flush deleted the one before.
                ASSERT_EQ(store.HasKey(key(r, i) + "/shadow"), i == progress) << key(r, i);
            }
        }
    }
}

// Whatever a damaged database still gives up is kept; the file itself is moved aside untouched, the
// error names both files, and the store goes on working.
TEST_F(StorageTest, DamagedDatabaseIsMovedAsideAndTheStoreCarriesOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        size_t minKept;  // of the 300 entries written: what the undamaged pages hold
    };
    std::vector<Case> cases = {
        {"not a database",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "this is no database";
         },
         0},
        {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, 120},
        {"cut inside the last page", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 2000); },
         270},
        {"header overwritten",
         [](const fs::path& file) {
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(0);
             f << std::string(100, '\xA5');
         },
         300},
        {"pages scrambled",
         [](const fs::path& file) {
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             auto size = fs::file_size(file);
             for (size_t at = 4096 * 3; at + 512 < size; at += 4096 * 5) {
                 f.seekp(static_cast<std::streamoff>(at));
                 f << std::string(512, '\x5A');
             }
         },
         200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path(), ec);

        std::map<std::string, std::string> written;
        {
            PreferenceStore store(PrefsFile());
            for (int i = 0; i < 300; ++i) {
                std::string key = "key" + std::to_string(i);
                written[key] = std::string(200 + i, static_cast<char>('a' + i % 26));
                store.SetString(key, written[key]);
            }
            ASSERT_TRUE(store.Flush());
        }
        c.damage(PrefsFile());
        std::string damagedBytes = ReadWhole(PrefsFile());

        Log::Capture log;
        std::vector<std::string> salvaged;
        {
            PreferenceStore store(PrefsFile());
            EXPECT_TRUE(store.persistent());
            ASSERT_TRUE(log.Contains(PrefsFile().string(), Log::Level::Error));
            ASSERT_TRUE(log.Contains("damaged", Log::Level::Error));
            // Every entry that came back carries its own value.
            salvaged = store.Keys();
            for (const auto& key : salvaged) EXPECT_EQ(store.GetString(key), written[key]) << key;
            EXPECT_GE(salvaged.size(), c.minKept);
            // The error says how much was kept and how much was not.
            EXPECT_TRUE(log.Contains("kept " + std::to_string(salvaged.size()) + " entries", Log::Level::Error));
            EXPECT_TRUE(log.Contains("could not be read", Log::Level::Error));
            store.SetInt("after", 1);
        }

        // The damaged file is kept, byte for byte, under a name the error gives.
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
                !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadWhole(aside[0]), damagedBytes);
        EXPECT_TRUE(log.Contains(aside[0].string(), Log::Level::Error));

        // The new file holds the salvaged entries and later writes, and opens cleanly.
        Log::Capture reopenLog;
        PreferenceStore reopened(PrefsFile());
        EXPECT_EQ(reopenLog.Count(Log::Level::Error), 0u);
        EXPECT_EQ(reopened.GetInt("after"), 1);
        EXPECT_EQ(reopened.Keys().size(), salvaged.size() + 1);
    }
}

// A crash, or a cleaner, may take the write-ahead log: every save is in the database file itself.
TEST_F(StorageTest, EverySaveIsInTheDatabaseFileWithoutItsLog) {
    PreferenceStore store(PrefsFile());
    for (int level = 1; level <= 3; ++level) {
        store.SetInt("CurrentLevel", level);
        ASSERT_TRUE(store.Flush());
        // The database file alone, copied while the store is open, as a kill would leave it.
        fs::path copy = dir_ / ("copy" + std::to_string(level)) / PreferenceStore::FileName;
        fs::create_directories(copy.parent_path());
        fs::copy_file(PrefsFile(), copy);
        PreferenceStore fromFileAlone(copy);
        EXPECT_EQ(fromFileAlone.GetInt("CurrentLevel", -1), level);
    }
}

// A store nothing can be written to (a full disk; here a file size limit of zero in a child
// process) is read as it stands: the progress is there, the game plays on, one error says it is not
// being saved, and the file is left as it was.
TEST_F(StorageTest, AStoreThatCannotBeWrittenIsReadAndSaysOnceThatNothingIsSaved) {
    {
        PreferenceStore store(PrefsFile());
        store.SetInt("CurrentLevel", 7);
        store.SetString("UserData", "coins");
        ASSERT_TRUE(store.Flush());
    }
    std::string before = ReadWhole(PrefsFile());
    int status = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return 10;
        Log::Capture log;
        PreferenceStore store(PrefsFile());
        if (store.GetInt("CurrentLevel") != 7 || store.GetString("UserData") != "coins") return 1;
        for (int level = 8; level < 12; ++level) {
            store.SetInt("CurrentLevel", level);
            if (store.Flush()) return 2;
        }
        if (store.saving() || store.GetInt("CurrentLevel") != 11) return 3;
        if (log.Count(Log::Level::Error) != 1 || !log.Contains("progress is not being saved", Log::Level::Error))
            return 4;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWhole(PrefsFile()), before);
    PreferenceStore after(PrefsFile());
    EXPECT_EQ(after.GetInt("CurrentLevel"), 7);
}

// A save that fails says so once; the next one that works says saving goes on.
TEST_F(StorageTest, ASaveThatFailsIsReportedOnceUntilSavingWorksAgain) {
    fs::create_directories(PrefsFile() / "in-the-way");
    Log::Capture log;
    PreferenceStore store(PrefsFile());
    for (int i = 0; i < 3; ++i) {
        store.SetInt("CurrentLevel", i);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("progress is not being saved", Log::Level::Error));
}

// A read-only file is read, and never written (permissions do not stop root, so this needs a user).
TEST_F(StorageTest, AReadOnlyStoreIsReadAndLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not apply to root";
    {
        PreferenceStore store(PrefsFile());
        store.SetInt("CurrentLevel", 5);
        ASSERT_TRUE(store.Flush());
    }
    std::string before = ReadWhole(PrefsFile());
    fs::permissions(PrefsFile(), fs::perms::owner_read);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        Log::Capture log;
        PreferenceStore store(PrefsFile());
        EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
        EXPECT_FALSE(store.persistent());
        store.SetInt("CurrentLevel", 6);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    }
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(PrefsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWhole(PrefsFile()), before);
}

// Something that cannot be opened says nothing about its contents, so it is not moved or touched:
// the session runs from memory and says so.
TEST_F(StorageTest, UnopenableDatabaseIsLeftAloneAndTheStoreRunsFromMemory) {
    fs::create_directories(PrefsFile() / "in-the-way");
    Log::Capture log;
    PreferenceStore store(PrefsFile());
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.Contains(PrefsFile().string(), Log::Level::Error));

    EXPECT_TRUE(store.SetInt("CurrentLevel", 4));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("kept in memory", Log::Level::Error));
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_TRUE(fs::is_directory(PrefsFile() / "in-the-way"));
}

TEST_F(StorageTest, CurrentStoreFollowsTheDataFolder) {
    fs::path first = dir_ / "first", second = dir_ / "second";
    DataFolder::SetPath(first);
    PreferenceStore& store = PreferenceStore::Current();
    EXPECT_EQ(store.file(), first / PreferenceStore::FileName);
    store.SetString("LangSettingByUser", "ja");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(fs::exists(first / PreferenceStore::FileName));

    // Moving the folder flushes what is pending and opens the other file; the reference stays valid.
    store.SetInt("pending", 1);
    DataFolder::SetPath(second);
    EXPECT_EQ(&PreferenceStore::Current(), &store);
    EXPECT_EQ(store.file(), second / PreferenceStore::FileName);
    EXPECT_FALSE(store.HasKey("LangSettingByUser"));

    DataFolder::SetPath(first);
    EXPECT_EQ(PreferenceStore::Current().GetString("LangSettingByUser"), "ja");
    EXPECT_EQ(PreferenceStore::Current().GetInt("pending"), 1);
}
