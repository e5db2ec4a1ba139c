#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PageSalvage.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 1;

// Damage is the only failure that moves the file aside; anything else (locks, permissions, a full
// disk) says nothing about the data in it.
bool IsDamage(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file path as the path of an SQLite "file:" URI.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the database and its write-ahead log and shared-memory index together, so the damaged
// set stays whole for whoever looks at it later. Returns the new name of the database file.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    std::string base = file.string() + ".damaged-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path sidecar = file.string() + suffix;
        if (fs::exists(sidecar, ec)) fs::rename(sidecar, aside + suffix, ec);
    }
    return fs::path(aside);
}

// The integrity report lists every bad page under a heading; its first finding is enough for the log.
std::string FirstFinding(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        std::string line = report.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.starts_with("***")) return line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return report;
}

}  // namespace

// One SQLite connection with its prepared statements. Keys and values only ever reach SQLite as
// bound parameters.
class PreferenceStore::Database {
  public:
    enum class Status { Ok, Damaged, Failed };

    ~Database() {
        for (sqlite3_stmt* stmt : {selectAll_, upsert_, deleteOne_, deleteAll_}) sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
    }

    // Opens the file and reads every entry into `rows`. On damage, `rows` holds what could be read.
    static Status Open(const fs::path& file, std::unique_ptr<Database>& out, Entries& rows,
                       std::string& error) {
        auto db = std::unique_ptr<Database>(new Database());
        int rc = sqlite3_open_v2(file.c_str(), &db->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return db->Fail(rc, error);
        sqlite3_extended_result_codes(db->db_, 1);
        sqlite3_busy_timeout(db->db_, BusyTimeoutMs);
        // SQLite quietly opens a write-protected file for reading only; this store must know.
        if (sqlite3_db_readonly(db->db_, "main") == 1) {
            error = "the file is read-only";
            return Status::Failed;
        }

        Status status = db->Prepare(error);
        if (status == Status::Ok || status == Status::Damaged) {
            std::string readError;
            Status read = db->ReadAll(rows, readError);
            if (status == Status::Ok) {
                status = read;
                error = readError;
            }
        }
        if (status == Status::Ok) out = std::move(db);
        return status;
    }

    // Reads every entry of a file this process cannot write (a read-only file or folder, a full
    // disk): the player's progress is there even if nothing can be saved.
    static Status ReadOnly(const fs::path& file, Entries& rows, std::string& error) {
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            error = "no file";
            return Status::Failed;
        }
        // Without write access to the folder SQLite cannot set up the log's index; reading the
        // database file as it stands ("immutable") is then the way, and after the checkpoint of
        // every save the file holds everything saved.
        Status status = Status::Failed;
        for (const char* mode : {"mode=ro", "immutable=1"}) {
            auto db = std::unique_ptr<Database>(new Database());
            std::string uri = "file:" + UriPath(file) + "?" + mode;
            int rc = sqlite3_open_v2(uri.c_str(), &db->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc != SQLITE_OK) {
                status = db->Fail(rc, error);
                continue;
            }
            sqlite3_extended_result_codes(db->db_, 1);
            if (!db->PrepareStatement("SELECT key, value FROM entries", db->selectAll_, error)) {
                status = db->Fail(sqlite3_errcode(db->db_), error);
                continue;
            }
            Entries read;
            status = db->ReadAll(read, error);
            if (status == Status::Ok) {
                rows = std::move(read);
                return status;
            }
        }
        return status;
    }

    // Applies the changes in one transaction; all or nothing.
    bool Write(bool clearAll, const Changes& changes, std::string& error) {
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        bool ok = !clearAll || Step(deleteAll_, error);
        for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* stmt = value ? upsert_ : deleteOne_;
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                if (auto* number = std::get_if<std::int64_t>(&*value))
                    sqlite3_bind_int64(stmt, 2, *number);
                else {
                    const auto& text = std::get<std::string>(*value);
                    sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
            }
            ok = Step(stmt, error);
        }
        if (ok && Exec("COMMIT", error)) {
            Checkpoint();
            return true;
        }
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", ignored);
        return false;
    }

  private:
    Database() = default;

    // Copies the committed pages from the write-ahead log into the database file, so the saved
    // progress does not depend on the log surviving (it is the part a crash or a cleaner is most
    // likely to take). The commit stands whether or not this completes.
    void Checkpoint() {
        int logFrames = 0;
        int copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        if (rc != SQLITE_OK || copied < logFrames)
            Log::Warningf("Preference store: the saved entries stay in the write-ahead log for now ({})",
                          rc != SQLITE_OK ? sqlite3_errmsg(db_) : "the log is in use");
    }

    Status Fail(int rc, std::string& error) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? Status::Damaged : Status::Failed;
    }

    Status Prepare(std::string& error) {
        // The first statement reads the header: a file that is not a database fails here.
        if (int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(rc, error);
        if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(rc, error);
        // Deleted and replaced entries are zeroed on disk, so reading a damaged file page by page
        // can never bring an old value back.
        if (int rc = sqlite3_exec(db_, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(rc, error);

        Status status = Status::Ok;
        std::string check = QuickCheck(status, error);
        if (status == Status::Failed) return status;
        if (check != "ok") {
            error = "integrity check: " + FirstFinding(check);
            status = Status::Damaged;
        }
        if (status == Status::Ok) {
            const char* schema =
                "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
                "ROWID";
            if (int rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
                return Fail(rc, error);
            if (UserVersion() != SchemaVersion) {
                std::string version = "PRAGMA user_version=" + std::to_string(SchemaVersion);
                if (int rc = sqlite3_exec(db_, version.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
                    return Fail(rc, error);
            }
        }
        // Reading is tried on a damaged file too, to save what can be saved.
        if (!PrepareStatement("SELECT key, value FROM entries", selectAll_, error))
            return status == Status::Damaged ? status : Fail(sqlite3_errcode(db_), error);
        if (status == Status::Damaged) return status;
        if (!PrepareStatement("INSERT INTO entries (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              upsert_, error) ||
            !PrepareStatement("DELETE FROM entries WHERE key = ?1", deleteOne_, error) ||
            !PrepareStatement("DELETE FROM entries", deleteAll_, error))
            return Fail(sqlite3_errcode(db_), error);
        return Status::Ok;
    }

    int UserVersion() {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) != SQLITE_OK) return -1;
        int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return version;
    }

    std::string QuickCheck(Status& status, std::string& error) {
        sqlite3_stmt* stmt = nullptr;
        if (!PrepareStatement("PRAGMA quick_check", stmt, error)) {
            status = Fail(sqlite3_errcode(db_), error);
            return {};
        }
        std::string result;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? text : "";
        } else {
            status = Fail(rc, error);
        }
        sqlite3_finalize(stmt);
        return result;
    }

    Status ReadAll(Entries& rows, std::string& error) {
        if (!selectAll_) return Status::Damaged;
        int rc;
        while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
            auto* keyData = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
            std::string key(keyData ? keyData : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
            if (sqlite3_column_type(selectAll_, 1) == SQLITE_INTEGER) {
                rows[std::move(key)] = static_cast<std::int64_t>(sqlite3_column_int64(selectAll_, 1));
            } else {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 1));
                rows[std::move(key)] =
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 1)));
            }
        }
        sqlite3_reset(selectAll_);
        if (rc == SQLITE_DONE) return Status::Ok;
        return Fail(rc, error);
    }

    bool PrepareStatement(const char* sql, sqlite3_stmt*& stmt, std::string& error) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK)
            return true;
        error = sqlite3_errmsg(db_);
        return false;
    }

    bool Exec(const char* sql, std::string& error) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(db_);
        return false;
    }

    bool Step(sqlite3_stmt* stmt, std::string& error) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

PreferenceStore::PreferenceStore(const fs::path& file) {
    std::lock_guard lock(mutex_);
    OpenLocked(file);
}

PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(mutex_);
    FlushLocked();
}

PreferenceStore& PreferenceStore::Current() {
    if (DataFolder::HasThreadPath()) {
        thread_local std::unique_ptr<PreferenceStore> own;
        fs::path wanted = DataFolder::Path() / FileName;
        if (!own) {
            own = std::make_unique<PreferenceStore>(wanted);
            return *own;
        }
        std::lock_guard lock(own->mutex_);
        if (own->file_ != wanted) {
            own->FlushLocked();
            own->OpenLocked(wanted);
        }
        return *own;
    }
    static PreferenceStore store(DataFolder::Path() / FileName);
    fs::path wanted = DataFolder::Path() / FileName;
    std::lock_guard lock(store.mutex_);
    if (store.file_ != wanted) {
        store.FlushLocked();
        store.OpenLocked(wanted);
    }
    return store;
}

void PreferenceStore::OpenLocked(const fs::path& file) {
    db_.reset();
    saving_ = true;
    notSavingNoticeDue_ = false;
    file_ = file;
    entries_.clear();
    changes_.clear();
    clearAll_ = false;

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    std::string error;
    Entries rows;
    auto status = Database::Open(file, db_, rows, error);
    if (status == Database::Status::Ok) {
        entries_ = std::move(rows);
        return;
    }
    if (status == Database::Status::Failed) {
        std::string readError;
        if (Database::ReadOnly(file, rows, readError) == Database::Status::Ok) {
            entries_ = std::move(rows);
            NotSaving(error);
            Log::Infof("Preference store {}: read the {} entries it holds", file.string(), entries_.size());
            return;
        }
        NotSaving(error);
        return;
    }

    // Damaged: keep what SQLite could read and what the pages still hold, start a new file with it,
    // and leave the old one for inspection.
    // The page-by-page reading reaches every entry SQLite can, and it checks each entry against the
    // bytes that are there, where SQLite fills a cut-off page with zeros: its entries are the ones
    // kept, and one SQLite gives that the pages do not is not trusted.
    SalvagedEntries salvaged = SalvageEntries(file);
    std::size_t unreadable = salvaged.unreadable;
    for (const auto& [key, value] : rows)
        if (!salvaged.entries.contains(key)) ++unreadable;
    rows.clear();
    for (auto& [key, value] : salvaged.entries) rows.emplace(key, std::move(value));
    std::string kept = fmt::format("kept {} entries, {} could not be read", rows.size(), unreadable);
    std::string moveError;
    auto aside = MoveAside(file, moveError);
    if (!aside) {
        Log::Errorf("Preference store {} is damaged ({}) and cannot be moved aside ({}); {}", file.string(), error,
                    moveError, kept);
        entries_ = std::move(rows);
        NotSaving("the damaged file is in the way");
        return;
    }
    Log::Errorf("Preference store {} is damaged ({}); moved it to {}; {}", file.string(), error, aside->string(),
                kept);

    Entries none;
    std::string freshError;
    if (Database::Open(file, db_, none, freshError) != Database::Status::Ok) {
        entries_ = std::move(rows);
        NotSaving("cannot create a new file: " + freshError);
        return;
    }
    entries_ = std::move(rows);
    for (const auto& [key, value] : entries_) changes_[key] = value;
    FlushLocked();
}

void PreferenceStore::NotSaving(const std::string& why) {
    // Once per stretch of failures: the player needs to hear it, not to have it on every save.
    if (!saving_) return;
    saving_ = false;
    notSavingNoticeDue_ = true;
    Log::Errorf("Preference store {}: cannot save ({}); progress is not being saved, the changes are kept "
                "in memory",
                file_.string(), why);
}

bool PreferenceStore::saving() const {
    std::lock_guard lock(mutex_);
    return saving_;
}

bool PreferenceStore::TakeNotSavingNotice() {
    std::lock_guard lock(mutex_);
    bool due = notSavingNoticeDue_ && !saving_;
    notSavingNoticeDue_ = false;
    return due;
}

bool PreferenceStore::persistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

bool PreferenceStore::Set(std::string_view key, Value value, std::size_t valueSize) {
    if (key.size() + valueSize > MaxEntrySize) {
        Log::Errorf("Preference store {}: refused the entry \"{}\": {} bytes is more than the {} allowed",
                    file_.string(), key.substr(0, 64), key.size() + valueSize, MaxEntrySize);
        return false;
    }
    std::string k(key);
    entries_[k] = value;
    changes_[std::move(k)] = std::move(value);
    return true;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    return Set(key, std::string(value), value.size());
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    return Set(key, static_cast<std::int64_t>(value), sizeof(std::int64_t));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end())
        if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end())
        if (auto* number = std::get_if<std::int64_t>(&it->second);
            number && *number >= INT_MIN && *number <= INT_MAX)
            return static_cast<int>(*number);
    return defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return entries_.find(key) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    changes_[std::string(key)] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    changes_.clear();
    clearAll_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

bool PreferenceStore::Flush() {
    std::lock_guard lock(mutex_);
    if (openTransactions_ > 0) return true;
    return FlushLocked();
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(&store) {
    std::lock_guard lock(store_->mutex_);
    ++store_->openTransactions_;
}

PreferenceStore::Transaction::~Transaction() {
    Commit();
}

bool PreferenceStore::Transaction::Commit() {
    if (!store_) return true;
    PreferenceStore& store = *std::exchange(store_, nullptr);
    std::lock_guard lock(store.mutex_);
    if (--store.openTransactions_ > 0) return true;
    return store.FlushLocked();
}

bool PreferenceStore::HasUnflushedChanges() const {
    std::lock_guard lock(mutex_);
    return clearAll_ || !changes_.empty();
}

bool PreferenceStore::FlushLocked() {
    if (!clearAll_ && changes_.empty()) return true;
    if (!db_) {
        NotSaving("it is not open");
        return false;
    }
    std::string error;
    if (!db_->Write(clearAll_, changes_, error)) {
        NotSaving(error);
        return false;
    }
    changes_.clear();
    clearAll_ = false;
    if (!saving_) {
        saving_ = true;
        Log::Infof("Preference store {}: saving again", file_.string());
    }
    return true;
}

}  // namespace platform
