#pragma once
// A thin RAII layer over one SQLite connection: statements are prepared and values bound, never spliced.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Local {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    class Statement {
    public:
        Statement(sqlite3* db, std::string_view sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Parameters are numbered from 1, as SQLite numbers them.
        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, std::int64_t value);
        // True while a row is available.
        bool Step();
        void Run(); // steps to the end
        std::string Text(int column) const;
        std::int64_t Int(int column) const;
        bool IsNull(int column) const;

    private:
        sqlite3* _db;
        sqlite3_stmt* _stmt = nullptr;
    };

    // Throws DatabaseError when the file cannot be opened.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Execute(std::string_view sql); // for fixed statements without values only
    Statement Prepare(std::string_view sql) { return Statement(_db, sql); }

    // Commits when Commit is called, rolls back when left without it.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void Commit();

    private:
        Database& _db;
        bool _done = false;
    };

private:
    sqlite3* _db = nullptr;
};

} // namespace Local
