#pragma once
// The engine's persistent key/value preference store: string and integer entries kept in an SQLite
// database ("prefs.sqlite3" in the data folder).
//
// Reads are served from memory. Changes stay in memory until Flush (or the store's destruction),
// which writes all of them in one transaction, so an entry is either fully on disk or not at all.
// The database runs with a write-ahead log and full syncs: once Flush has returned true, the entries
// survive the process being killed at any moment, and a kill in the middle of a flush leaves the
// store readable with everything flushed before.
//
// A database file that turns out to be damaged is moved aside (its name gets ".damaged-" and the
// time), whatever could still be read from it is kept, and the store carries on; the error log names
// both files. A database that cannot be opened at all (permissions, full disk) is left untouched and
// the store runs from memory for the session, logging the failure.
//
// Thread-safe: every operation takes the store's lock.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class PreferenceStore {
  public:
    static constexpr std::string_view FileName = "prefs.sqlite3";
    // A preference is a small value; anything bigger is refused rather than bloating every flush.
    static constexpr std::size_t MaxEntrySize = 4u << 20;

    // Opens (or creates) the database file; its folder is created when missing.
    explicit PreferenceStore(const std::filesystem::path& file);
    // Flushes what is left.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the data folder, opened on first use. When DataFolder::SetPath has pointed the
    // folder elsewhere since, the store flushes and moves to the new folder's file on the next call;
    // the reference stays valid for the life of the process. A thread with a data folder of its own
    // (DataFolder::SetThreadPath) has a store of its own, flushed when the thread ends.
    static PreferenceStore& Current();

    const std::filesystem::path& file() const { return file_; }
    // False when the database could not be opened for writing: the entries then live in memory only.
    bool persistent() const;
    // False from a save that failed (or a store that cannot be written) until one succeeds.
    bool saving() const;
    // True once for each stretch of failed saves, to the first caller after saving stopped: the
    // game's on-screen notice, so the player hears it once however often it asks or reloads.
    bool TakeNotSavingNotice();

    // Replaces the entry, whatever its type. False (and logged) when the entry is refused because
    // key and value together are larger than MaxEntrySize.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    // The default when the key is absent or holds the other type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes every change since the last flush. False (and logged) when the disk refused; the changes
    // are then kept for the next attempt. While a Transaction is open it writes nothing and returns
    // true: the changes reach the disk with the transaction.
    bool Flush();
    bool HasUnflushedChanges() const;

    // Changes that must reach the disk together or not at all (coins paid and the level they pay
    // for): flushes asked for while it is open are held back, and its end writes everything in one
    // flush. Transactions nest; the outermost one writes. Keep one open only across plain code,
    // never across a wait.
    class Transaction {
      public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();  // commits when Commit was not called
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the transaction; the result of its flush (true for an inner one).
        bool Commit();

      private:
        PreferenceStore* store_;
    };

  private:
    class Database;
    using Value = std::variant<std::string, std::int64_t>;
    using Entries = std::map<std::string, Value, std::less<>>;
    // A key mapped to nothing is a deletion.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

    void OpenLocked(const std::filesystem::path& file);
    void NotSaving(const std::string& why);
    bool FlushLocked();
    bool Set(std::string_view key, Value value, std::size_t valueSize);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    Entries entries_;
    Changes changes_;
    bool clearAll_ = false;
    int openTransactions_ = 0;
    bool saving_ = true;
    bool notSavingNoticeDue_ = false;
};

}  // namespace platform
