#pragma once
// The key-value preferences store: ints, floats and strings by key (any UTF-8 text), kept in one
// SQLite file.
//
// Reads and writes go to memory at once; Save writes the changes since the last Save in one
// transaction, so the file always holds the state of some Save and a crash never leaves half of one.
// The destructor saves. A corrupt file is moved aside (".corrupt-<time>") and the store starts empty;
// a file that cannot be opened for another reason is left alone and the store runs in memory only.
// Main thread only; one instance per file, injected where needed.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class DataFolder;

class PlayerPrefs {
public:
    static constexpr std::string_view FileName = "PlayerPrefs.sqlite";

    explicit PlayerPrefs(std::filesystem::path file);
    // FileName in the data folder.
    explicit PlayerPrefs(const DataFolder& folder);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The default when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A key holds one value; setting another type replaces it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False when the changes could not be written (they are kept for the next Save) or when the store
    // runs in memory only.
    bool Save();

    // True when something was set or deleted since the last successful Save.
    bool HasUnsavedChanges() const { return _cleared || !_changed.empty(); }

    // False when the file could not be opened and the store keeps its values in memory only.
    bool IsPersistent() const { return _db != nullptr; }
    const std::filesystem::path& FilePath() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Opened, Corrupt, Failed };

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void Open();
    OpenResult TryOpen(std::string& error);
    void Close();
    bool MoveAside();
    void Set(std::string_view key, Value value);
    bool WriteChanges(std::string& error);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    std::set<std::string, std::less<>> _changed; // set or deleted since the last Save
    bool _cleared = false;                       // DeleteAll since the last Save

    std::unique_ptr<sqlite3, CloseDatabase> _db;
    Statement _begin, _commit, _rollback, _upsert, _delete, _deleteAll;
};

} // namespace Platform
