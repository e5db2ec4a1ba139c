// Encrypted object files and the named key-value stores kept in them.
#include <gtest/gtest.h>

#include <fstream>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/storage/DataFolder.h"
#include "sdk/storage/KeyValueStore.h"
#include "sdk/storage/KeyValueStoreRepository.h"
#include "sdk/storage/ObjectStorage.h"
#include "support/PrefsFolder.h"

using Mabble::KeyValueStore;
using Mabble::KeyValueStoreRepository;
using Mabble::ObjectStorage;

namespace {

// StorageName is the key used by the Save, Load and Remove overloads that take none, so it becomes
// the file name.
struct Progress {
    static constexpr const char* StorageName = "Game::Progress";
    int level = 0;
    std::string name;
    // The same function serves saving and loading: the visitor gets references, which it reads
    // from or assigns to.
    void Fields(platform::FieldVisitor& v) {
        v("level", level);
        v("name", name);
    }
};

// Reads the raw bytes without decrypting them. A file that can't be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ObjectStorageTest : public PrefsFolderTest {
  protected:
    void TearDown() override {
        // The repository is static and keeps its opened stores, so it is emptied before the folder
        // they belong to goes away. Otherwise the next test would get this test's contents.
        KeyValueStore::Repo().Clear();
        PrefsFolderTest::TearDown();
    }
    std::filesystem::path FileOf(const std::string& key) { return folder_.path() / "ObjectStorage" / key; }
};

TEST_F(ObjectStorageTest, AnObjectRoundTripsEncryptedAndMissingKeysAreLoggedNotErrors) {
    ObjectStorage storage("ObjectStorage");
    Progress p{7, "ケーキ"};
    ASSERT_TRUE(storage.Save("progress", p));
    std::string onDisk = ReadFile(FileOf("progress"));
    EXPECT_EQ(onDisk.find("level"), std::string::npos) << "the file shows its contents: " << onDisk;

    auto back = storage.Load<Progress>("progress");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->name, "ケーキ");

    EXPECT_EQ(storage.Load<Progress>("nothing"), nullptr);
    EXPECT_TRUE(log_.Contains("Key:nothing not found"));
    Progress target{1, "x"};
    // A missing key returns false and leaves the target's members as they were.
    EXPECT_FALSE(storage.Overwrite("nothing", target));
    EXPECT_EQ(target.level, 1);

    // By type name, and unencrypted.
    storage.SetEncryptData(false);
    ASSERT_TRUE(storage.Save(p));
    EXPECT_NE(ReadFile(FileOf("Game::Progress")).find("\"level\":7"), std::string::npos);
    EXPECT_TRUE(storage.Remove<Progress>());
    // The second call finds no file, and false tells the caller so.
    EXPECT_FALSE(storage.Remove<Progress>());
}

TEST_F(ObjectStorageTest, TheFolderIsTheSaltSoTwoStoragesEncryptDifferently) {
    ObjectStorage a("A"), b("B");
    // Object and key are the same in both storages, so only the folder name can make the files
    // differ.
    Progress p{3, "same"};
    a.Save("k", p);
    b.Save("k", p);
    EXPECT_NE(ReadFile(folder_.path() / "A" / "k"), ReadFile(folder_.path() / "B" / "k"));
    ObjectStorage wrongFolder("B");
    // Puts A's file where B expects its own. The key derived from "B" can't decrypt it, and Load
    // throws instead of returning null, so callers can tell an unreadable file from a missing one.
    std::filesystem::copy_file(folder_.path() / "A" / "k", folder_.path() / "B" / "k",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_THROW(wrongFolder.Load<Progress>("k"), platform::LoadError);
}

TEST_F(ObjectStorageTest, KeysThatAreNotPlainFileNamesReachNoFile) {
    ObjectStorage storage("ObjectStorage");
    Progress p;
    // Both kinds of slash are refused. From inside ObjectStorage, "../escape" would land at
    // "escape" in the data folder, which is what the last check looks for.
    for (const char* bad : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        EXPECT_FALSE(storage.Save(bad, p)) << bad;
        EXPECT_FALSE(storage.GetPath(bad).has_value()) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "escape"));
}

TEST_F(ObjectStorageTest, RemoveAllEmptiesTheFolderButKeepsIt) {
    // The default storage works in the "ObjectStorage" folder, the same one the key-value stores
    // use.
    ObjectStorage& storage = ObjectStorage::Default();
    Progress p;
    storage.Save("one", p);
    storage.Save("two", p);
    EXPECT_TRUE(storage.RemoveAll());
    EXPECT_TRUE(log_.Contains("Remove all object in "));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "ObjectStorage"));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "ObjectStorage"));
}

TEST_F(ObjectStorageTest, TypedGettersDefaultsAndTolerantReaders) {
    KeyValueStore& kvs = KeyValueStore::Get("scores");
    kvs.Set("i", 42);
    kvs.Set("big", 9000000000LL);
    kvs.Set("f", 1.5f);
    kvs.Set("d", 0.25);
    kvs.Set("b", true);
    kvs.Set("s", "abc");
    kvs.Set("obj", Progress{4, "four"});
    EXPECT_EQ(kvs.Get<int>("i"), 42);
    EXPECT_EQ(kvs.Get<long long>("big"), 9000000000LL);
    EXPECT_FLOAT_EQ(kvs.Get<float>("f"), 1.5f);
    EXPECT_DOUBLE_EQ(kvs.Get<double>("d"), 0.25);
    EXPECT_TRUE(kvs.Get<bool>("b"));
    EXPECT_EQ(kvs.Get<std::string>("s"), "abc");
    EXPECT_EQ(kvs.Get<Progress>("obj").name, "four");

    // An absent key gives the type's zero value without an exception; only a stored text that
    // doesn't parse makes Get throw.
    EXPECT_EQ(kvs.Get<int>("x"), 0);
    EXPECT_EQ(kvs.GetInt("x", 7), 7);
    EXPECT_EQ(kvs.GetInt("s", 7), 7) << "a stored \"abc\" is not a number";
    // The two readers differ on purpose: Get<int> throws ParseError on "abc", while GetInt above
    // falls back to its default.
    EXPECT_THROW(kvs.Get<int>("s"), KeyValueStore::ParseError);
    EXPECT_FLOAT_EQ(kvs.GetFloat("s", 2.5f), 2.5f);
    EXPECT_TRUE(kvs.GetBool("i", true));
    EXPECT_EQ(kvs.GetString("x", "dflt"), "dflt");
    // The key exists and holds 42, but short is not among the supported types, so the result is 0
    // and a log entry.
    EXPECT_EQ(kvs.Get<short>("i"), 0);
    EXPECT_TRUE(log_.Contains("Unsupported primitive type:"));
}

TEST_F(ObjectStorageTest, AStoreOpenedTwiceIsOneObjectAndSurvivesARestart) {
    KeyValueStore& a = KeyValueStore::Get("stage_0");
    EXPECT_EQ(&a, &KeyValueStore::Get("stage_0"));
    a.Set("best", 12);
    a.Set("name", "first");

    KeyValueStore::Repo().Clear();  // a new run
    // Nothing was saved explicitly, so finding the values here shows that Set writes the file by
    // itself while auto-save is on.
    KeyValueStore& again = KeyValueStore::Get("stage_0");
    EXPECT_NE(&again, &a);
    EXPECT_EQ(again.GetInt("best"), 12);
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"best", "name"}));

    // The file holds two parallel arrays, where keys[i] belongs to values[i]. Numbers are kept as
    // text, so 12 is stored as "12".
    auto stored = nlohmann::json::parse(*ObjectStorage::Default().LoadText("stage_0"));
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"keys":["best","name"],"values":["12","first"]})"));
}

TEST_F(ObjectStorageTest, SetMultiKeysScopeWritesOnceAndLoadDropsUnsavedChanges) {
    KeyValueStore& kvs = KeyValueStore::Get("multi");
    auto file = FileOf("multi");
    // The scope holds back auto-save while the action runs, writes the file once at its end and
    // turns auto-save on again.
    kvs.SetMultiKeysScope([&] {
        kvs.Set("a", 1);
        EXPECT_FALSE(std::filesystem::exists(file)) << "written inside the scope";
        kvs.Set("b", 2);
    });
    EXPECT_TRUE(kvs.AutoSave());
    EXPECT_FALSE(kvs.IsDirty());
    EXPECT_TRUE(std::filesystem::exists(file));

    // With auto-save off, "c" exists only in memory. Load goes back to the file, so it logs the
    // dirty state and drops the change.
    kvs.SetAutoSave(false);
    kvs.Set("c", 3);
    kvs.Load();
    EXPECT_TRUE(log_.Contains("KVS:multi is marked dirty"));
    EXPECT_FALSE(kvs.HasKey("c"));
    EXPECT_EQ(kvs.GetInt("b"), 2);

    EXPECT_TRUE(kvs.Remove("a"));
    EXPECT_FALSE(kvs.Remove("a"));
    kvs.RemoveAll();
    EXPECT_TRUE(log_.Contains("Remove all keys of KVS:multi"));
    // The file itself is deleted, not rewritten as an empty store.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(kvs.Keys().empty());
}

TEST_F(ObjectStorageTest, ADamagedStoreFileIsKeptAsideAndTheStoreStartsEmpty) {
    KeyValueStore::Get("damaged").Set("coins", 500);
    // Without this the next Get would return the store already in memory and never read the
    // damaged file.
    KeyValueStore::Repo().Clear();
    {
        std::ofstream out(FileOf("damaged"), std::ios::binary | std::ios::trunc);
        out << "not base64 at all";
    }
    KeyValueStore& kvs = KeyValueStore::Get("damaged");
    EXPECT_FALSE(kvs.HasKey("coins"));
    EXPECT_TRUE(log_.Contains("kept as damaged.damaged-", platform::Log::Level::Error));
    int backups = 0;
    // The backup's name has a variable ending, so it is searched for by its prefix. Its bytes must
    // be exactly the damaged ones.
    for (auto& e : std::filesystem::directory_iterator(folder_.path() / "ObjectStorage"))
        if (e.path().filename().string().rfind("damaged.damaged-", 0) == 0) {
            ++backups;
            EXPECT_EQ(ReadFile(e.path()), "not base64 at all");
        }
    EXPECT_EQ(backups, 1);
}

}  // namespace

namespace {

// The test keeps items.size() equal to 50 * n, so an object mixed from two writes gives itself
// away.
struct Growing {
    int n = 0;
    std::vector<int> items;
    void Fields(platform::FieldVisitor& v) {
        v("n", n);
        v("items", items);
    }
};

// A writer process killed in the middle of its writes leaves the previous or the new whole object.
TEST_F(ObjectStorageTest, AKilledWriterLeavesThePreviousOrTheNewWholeObject) {
    for (int round = 0; round < 6; ++round) {
        // The child sends one byte through this pipe after each finished save, which tells the
        // parent how many writes must have survived.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            ObjectStorage storage("ObjectStorage");
            Growing g;
            for (int i = 1; i <= 200; ++i) {
                g.n = i;
                for (int k = 0; k < 50; ++k) g.items.push_back(i);
                storage.Save("growing", g);
                char tick = 1;
                if (write(pipeFds[1], &tick, 1) != 1) _exit(3);
            }
            // _exit ends the child at once; returning would let it carry on with the test
            // program's remaining tests.
            _exit(0);
        }
        // The parent must give up its own write end, or the draining loop below would never see
        // the end of the pipe and would hang.
        close(pipeFds[1]);
        // Let it finish some writes, then kill it in the middle of the next ones.
        int wanted = 5 + round * 17, seen = 0;
        char tick;
        while (seen < wanted && read(pipeFds[0], &tick, 1) == 1) ++seen;
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so no write can still be under way. The bytes left
        // in the pipe are then counted as finished saves as well.
        waitpid(child, &status, 0);
        while (read(pipeFds[0], &tick, 1) == 1) ++seen;
        close(pipeFds[0]);

        ObjectStorage reader("ObjectStorage");
        std::unique_ptr<Growing> back;
        ASSERT_NO_THROW(back = reader.Load<Growing>("growing")) << "round " << round;
        ASSERT_TRUE(back) << "round " << round;
        EXPECT_EQ(back->items.size(), static_cast<size_t>(back->n) * 50) << "a torn object in round " << round;
        // The file holds save number `seen` or the one after it. The child can die after a save is
        // complete but before its byte is sent, hence the + 1 below.
        EXPECT_GE(back->n, seen) << "an acknowledged write was lost";
        EXPECT_LE(back->n, seen + 1);
        for (int v : back->items) ASSERT_LE(v, back->n);
        // The next round starts without a file, so an object from this round can't pass for one of
        // its own.
        reader.Remove("growing");
    }
}

}  // namespace
