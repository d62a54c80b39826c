#pragma once
// Prefs: the player's persistent key-value store (coins, progress, settings), kept in
// one SQLite file. Every write is on disk before it returns, so there is no save step
// to forget and a killed process loses nothing it was told was stored.
//
// Reading a key as another type than it was stored with:
//   GetInt    of a float or string key  -> the default
//   GetFloat  of an int key             -> the int converted to float
//   GetFloat  of a string key           -> the default
//   GetString of an int or float key    -> the default
// Setting a key with another type replaces both its type and value. An int stored
// beyond the int range (by another program) reads as the nearest end of the range.
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored as the `type` column; the numbers are part of the file format.
enum class PrefType { Int = 0, Float = 1, String = 2 };

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefType type;
    PrefValue value;
};

// One open store on one file. Reads come from an in-memory copy; writes go through
// to the file first and update the copy only once they succeeded.
class PrefsStore {
public:
    // Opens (or creates) the store at `path`. A file that is not a database or fails
    // its integrity check is renamed to `<path>.damaged-<n>` with an error log line,
    // and a fresh store takes its place. Returns null (with a log line) when the file
    // cannot be opened at all, e.g. its folder is missing or not writable.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Return false (with an error log line) when the write did not reach the file;
    // the previous value then stays in place.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes between Begin and the matching End reach the file in one transaction when
    // the outermost End runs: a kill in between loses all of them, never a part. Ends
    // false (with a log line) when the commit failed; the writes are then undone in the
    // file and in the reads alike. Nesting is counted.
    void BeginTransaction();
    bool EndTransaction();
    // Transactions (and single writes outside one) that reached the file so far.
    uint64_t Commits() const;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    // Sorted by key, so dumps are stable.
    std::vector<PrefEntry> AllEntries() const;
    const std::string& Path() const { return path_; }

private:
    PrefsStore(std::string path, sqlite3* db);
    bool Prepare();
    bool Load();
    bool Write(std::string_view key, const PrefValue& value);
    void Committed();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, PrefValue> cache_;
    int transactionDepth_ = 0;
    bool transactionOpen_ = false;  // BEGIN succeeded; without it writes commit one by one
    uint64_t commits_ = 0;
};

// The facade game code uses: static calls on the current run's store, which closes with
// the run. Open replaces (and closes) whatever store the run had open before.
// Without an open store, getters return their defaults and setters log an error.
class Prefs {
public:
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();

    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int def = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Nothing to do: every write is already durable. Kept so game code reads naturally.
    static void Save() {}

    // The current store's transactions (PrefsStore); PrefsTransaction is the usual way.
    static void BeginTransaction();
    static bool EndTransaction();
    static uint64_t Commits();

    static std::vector<PrefEntry> AllEntries();
    // key -> int / float / string value. Bytes of keys and strings that are not UTF-8
    // come out escaped as "\xNN", so the result can always be printed.
    static nlohmann::json ToJson();
};

// What one event changes, written together: every write to the current store while one
// lives goes into one transaction, committed when the outermost one ends.
class PrefsTransaction {
public:
    PrefsTransaction() { Prefs::BeginTransaction(); }
    ~PrefsTransaction() { Prefs::EndTransaction(); }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;
};

// Shared by the facade and the game binary's dump: one entry as a JSON value (strings
// escaped as ToJson says).
nlohmann::json PrefValueToJson(const PrefValue& value);

}  // namespace engine
