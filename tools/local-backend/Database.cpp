/*
 * Wraps a SQLite connection, its prepared statements and its transactions in objects that release
 * them on destruction, and turns SQLite's error codes into DatabaseError. A statement is prepared,
 * bound, stepped and then read column by column while Step has just returned true. Statements must
 * be gone before their Database, because sqlite3_close refuses to close a connection that still
 * has some.
 */
#include "Database.h"

#include <sqlite3.h>

#include "Platform/Log/Log.h"

namespace Local {

Database::Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(std::string("prepare failed: ") + sqlite3_errmsg(db));
}

Database::Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

Database::Statement& Database::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before Step.
    if (sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw DatabaseError(std::string("bind failed: ") + sqlite3_errmsg(_db));
    return *this;
}

Database::Statement& Database::Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK)
        throw DatabaseError(std::string("bind failed: ") + sqlite3_errmsg(_db));
    return *this;
}

bool Database::Statement::Step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("step failed: ") + sqlite3_errmsg(_db));
}

void Database::Statement::Run() {
    while (Step()) {
    }
}

// A NULL column reads as empty text; IsNull tells the two apart. The length comes from SQLite, so
// text with a zero byte inside is copied whole.
std::string Database::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                : std::string();
}

std::int64_t Database::Statement::Int(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

bool Database::Statement::IsNull(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still leaves a handle. It holds the message, so the text is copied
        // before the handle is closed, and closing is done here because the destructor does not
        // run after a throwing constructor.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    // Waits up to 5000 milliseconds for another connection's lock before a statement fails as
    // busy.
    sqlite3_busy_timeout(_db, 5000);
}

Database::~Database() {
    sqlite3_close(_db);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

Database::Transaction::Transaction(Database& db) : _db(db) {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the work. SQLite does not nest BEGIN, so one transaction must end before the next
    // starts.
    _db.Execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (_done) return;
    try {
        _db.Execute("ROLLBACK");
    } catch (const DatabaseError& e) {
        // Logged and not rethrown, since an exception leaving a destructor ends the program.
        Platform::Log::Error("Rollback failed: {}", e.what());
    }
}

void Database::Transaction::Commit() {
    _db.Execute("COMMIT");
    // Set only after COMMIT succeeded; when it throws, the destructor still rolls back.
    _done = true;
}

} // namespace Local
