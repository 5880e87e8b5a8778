/*
 * Loads the whole prefs table into _values when constructed and answers lookups from there;
 * setters and deletes change _values and mark the key in _changed. Save turns the marks into SQL:
 * WriteChanges looks each marked key up in _values again and writes its row if it is there, or
 * deletes the row if it is not, so several changes to one key cost one statement. TryOpen has to
 * succeed first, as it creates the table and prepares the statements Save uses. A null _db is what
 * marks the memory-only mode.
 */
#include "Platform/Storage/PlayerPrefs.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>

#include "Platform/Log/Log.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Files.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Stored in the kind column, so a value keeps its type whatever SQLite's column affinity does.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Extended result codes carry the primary code in their low byte, so the mask lets one test cover
// a whole family: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Runs a statement to its end and makes it ready for the next use; on failure keeps SQLite's message.
bool Step(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    // The message is read before the reset, as later calls on the connection may replace it.
    if (!done) error = sqlite3_errmsg(sqlite3_db_handle(statement));
    sqlite3_reset(statement);
    // Values are bound with SQLITE_STATIC, so SQLite holds bare pointers to the caller's strings;
    // this drops them before those strings change or go.
    sqlite3_clear_bindings(statement);
    return done;
}

} // namespace

void PlayerPrefs::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void PlayerPrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PlayerPrefs::PlayerPrefs(fs::path file) : _file(std::move(file)) {
    Open();
}

PlayerPrefs::PlayerPrefs(const DataFolder& folder) : PlayerPrefs(folder.Path() / FileName) {}

// A save that fails here is logged and its changes are lost, since no later Save can retry them.
PlayerPrefs::~PlayerPrefs() {
    if (_db) Save();
}

// Gives a corrupt store one second try, on the new file that takes its place after MoveAside. A
// second Corrupt result ends like Failed, with no further move. When the move itself fails, error
// still holds the reason from the first try for the last log line.
void PlayerPrefs::Open() {
    if (_file.has_parent_path()) Files::CreateDirectories(_file.parent_path());
    std::string error;
    OpenResult result = TryOpen(error);
    if (result == OpenResult::Corrupt) {
        Log::Error("The preferences store {} is unreadable ({})", _file.string(), error);
        // The connection must be closed before the files it has open are renamed.
        Close();
        if (MoveAside()) {
            error.clear();
            result = TryOpen(error);
        } else {
            result = OpenResult::Failed;
        }
    }
    if (result != OpenResult::Opened) {
        Log::Error("Cannot open the preferences store {} ({}); keeping preferences in memory only",
                   _file.string(), error);
        Close();
        // A try that failed midway may have loaded some rows; dropping them avoids serving half a
        // store.
        _values.clear();
    }
}

PlayerPrefs::OpenResult PlayerPrefs::TryOpen(std::string& error) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw); // a failed open still gives a handle to close
    if (opened != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
        return IsCorruption(opened) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3* db = _db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 500);

    auto fail = [&](int code) {
        error = sqlite3_errmsg(db);
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    auto prepare = [&](const char* sql, Statement& into) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        into.reset(statement);
        return rc;
    };

    // WAL with NORMAL sync: a commit is one append, and a crash loses at most the last commits, whole.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"})
        if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);

    // A truncated or damaged file may open fine and only fail on the pages it lost.
    Statement check;
    if (const int rc = prepare("PRAGMA quick_check", check); rc != SQLITE_OK) return fail(rc);
    const int checked = sqlite3_step(check.get());
    if (checked != SQLITE_ROW) return fail(checked);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        error = std::string("integrity check: ") + (verdict ? verdict : "no answer");
        return OpenResult::Corrupt;
    }
    // Only one row was stepped, so the statement still counts as running and would keep its read
    // transaction open.
    check.reset();

    const char* schema =
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
    if (const int rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);

    Statement select;
    if (const int rc = prepare("SELECT key, kind, value FROM prefs", select); rc != SQLITE_OK)
        return fail(rc);
    _values.clear();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        // Keys are read by length, so one with a NUL inside survives. SQLite gives a null pointer
        // for an empty key, hence the fallback to "".
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(row, 0));
        std::string key =
            keyBytes ? std::string(keyBytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))) : "";
        switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
        case Kind::Int:
            _values.emplace(std::move(key), static_cast<int>(sqlite3_column_int64(row, 2)));
            break;
        case Kind::Float:
            // SQLite keeps a NaN as NULL.
            _values.emplace(std::move(key), sqlite3_column_type(row, 2) == SQLITE_NULL
                                                ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(row, 2)));
            break;
        case Kind::String: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            _values.emplace(std::move(key), std::string(text ? text : "", static_cast<std::size_t>(
                                                                              sqlite3_column_bytes(row, 2))));
            break;
        }
        // The row itself stays in the table until its key is set again or everything is deleted.
        default:
            Log::Warning("Preferences: skipped key \"{}\" of unknown kind", key);
            break;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    select.reset();

    // These name the prefs table, so they can be prepared only after the schema has run. BEGIN
    // IMMEDIATE takes the write lock at the start, so a busy file stops a Save before its first
    // change and not midway.
    for (auto [sql, into] :
         {std::pair{"BEGIN IMMEDIATE", &_begin}, std::pair{"COMMIT", &_commit},
          std::pair{"ROLLBACK", &_rollback},
          std::pair{"INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &_upsert},
          std::pair{"DELETE FROM prefs WHERE key = ?1", &_delete},
          std::pair{"DELETE FROM prefs", &_deleteAll}})
        if (const int rc = prepare(sql, *into); rc != SQLITE_OK) return fail(rc);
    return OpenResult::Opened;
}

// sqlite3_close refuses while a statement is still alive and would leave the connection open, so
// the statements go first.
void PlayerPrefs::Close() {
    for (Statement* statement : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_deleteAll})
        statement->reset();
    _db.reset();
}

bool PlayerPrefs::MoveAside() {
    const std::string aside = _file.string() + ".corrupt-" + UtcStamp();
    // The stamp has one-second steps, so a second move within the same second gets "-1" added and
    // the next "-2". Without the search the rename would replace the earlier copy.
    fs::path target = aside;
    for (int n = 1; Files::Exists(target); ++n)
        target = aside + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(_file, target, error);
    if (error) {
        Log::Error("Cannot move the unreadable preferences store {} aside: {}", _file.string(),
                   error.message());
        return false;
    }
    // The journal files belong to the old file; left in place they would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path journal = _file.string() + suffix;
        if (!Files::Exists(journal)) continue;
        // The journal takes the moved file's full name plus its suffix, the pairing SQLite looks
        // for, so the old store stays complete.
        fs::rename(journal, target.string() + suffix, error);
        if (error && !Files::Delete(journal)) return false;
    }
    Log::Error("Moved the unreadable preferences store to {}; starting with empty preferences",
               target.string());
    return true;
}

// A value of another type is not converted: after SetFloat(key, 2) this gives the default, not 2.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Marks the key even when the value equals the old one, so the next Save writes the row again.
void PlayerPrefs::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _changed.emplace(key);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return _values.contains(key);
}

// Deleting an absent key leaves no mark, so it causes no write.
void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _changed.emplace(key);
}

// Earlier marks can go because WriteChanges empties the table before it writes marked keys.
// DeleteAll followed by SetInt("a", 1) leaves _cleared true and _changed holding "a": Save deletes
// every row, then inserts one.
void PlayerPrefs::DeleteAll() {
    _values.clear();
    _changed.clear();
    _cleared = true;
}

bool PlayerPrefs::Save() {
    if (!_db) return false;
    if (!_cleared && _changed.empty()) return true;
    std::string error;
    if (!WriteChanges(error)) {
        Log::Error("Cannot save the preferences store {}: {}", _file.string(), error);
        return false;
    }
    _changed.clear();
    _cleared = false;
    return true;
}

bool PlayerPrefs::WriteChanges(std::string& error) {
    // Rolls back only while a transaction is open: a failed BEGIN started none, and some errors
    // make SQLite roll back by itself. A transaction left open would make the next BEGIN fail. The
    // rollback's own message goes to ignored, so error keeps the first cause.
    auto failed = [&] {
        std::string ignored;
        if (!sqlite3_get_autocommit(_db.get())) Step(_rollback.get(), ignored);
        return false;
    };
    if (!Step(_begin.get(), error)) return failed();
    if (_cleared && !Step(_deleteAll.get(), error)) return failed();
    for (const std::string& key : _changed) {
        const auto it = _values.find(key);
        // Marked but absent from _values means the key was deleted since the last Save.
        if (it == _values.end()) {
            sqlite3_bind_text(_delete.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!Step(_delete.get(), error)) return failed();
            continue;
        }
        sqlite3_stmt* upsert = _upsert.get();
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& value = it->second;
        if (const auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::String));
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (!Step(upsert, error)) return failed();
    }
    if (!Step(_commit.get(), error)) return failed();
    return true;
}

} // namespace Platform
