#pragma once
// Prefs: the player's persistent key-value store (coins, progress, settings), kept in
// one SQLite file. There is no save step to forget: a write is on disk before it returns
// or, when the store commits in the background (the game's own run does), a moment
// later, in the order the writes were made.
//
// Background commits keep the disk out of the frame: reads and writes see the new value
// at once, and a writer thread commits each transaction (or single write) whole, in order.
// A kill can only lose the latest writes not yet committed (a few milliseconds' worth),
// never a part of a transaction, never a later one without an earlier one. Flush waits
// until everything written so far is on disk; the game flushes before it writes any other
// durable file (so files never get ahead of the store), when the window goes away, and at
// the end of the run.
//
// Reading a key as another type than it was stored with:
//   GetInt    of a float or string key  -> the default
//   GetFloat  of an int key             -> the int converted to float
//   GetFloat  of a string key           -> the default
//   GetString of an int or float key    -> the default
// Setting a key with another type replaces both its type and value. An int stored
// beyond the int range (by another program) reads as the nearest end of the range.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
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

// When writes reach the file: before the call returns, or soon after on the store's
// writer thread (see the top of this file).
enum class PrefsCommits { Immediate, Background };

// One open store on one file. Reads come from an in-memory copy. With immediate commits
// writes go through to the file first and update the copy only once they succeeded; with
// background commits they update the copy at once and queue the file's change.
class PrefsStore {
public:
    // Opens (or creates) the store at `path`. A file that is not a database or fails
    // its integrity check is renamed to `<path>.damaged-<n>` with an error log line,
    // and a fresh store takes its place. Returns null (with a log line) when the file
    // cannot be opened at all, e.g. its folder is missing or not writable.
    static std::unique_ptr<PrefsStore> Open(const std::string& path,
                                            PrefsCommits commits = PrefsCommits::Immediate);
    // Commits whatever is queued first.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Return false (with an error log line) when the write did not reach the file;
    // the previous value then stays in place. With background commits they return true
    // once queued, and a commit that fails later logs its error and makes Flush false
    // (the run keeps the value it was given).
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
    // Waits until every write made so far is in the file. False when a background commit
    // failed since the last Flush. Any thread; immediate at once.
    bool Flush();
    PrefsCommits commits() const { return writer_.joinable() ? PrefsCommits::Background : PrefsCommits::Immediate; }

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    // Sorted by key, so dumps are stable.
    std::vector<PrefEntry> AllEntries() const;
    const std::string& Path() const { return path_; }

private:
    // One change to the file, as the writer thread makes it.
    struct Change {
        enum class Kind { Set, Delete, DeleteAll } kind;
        std::string key;
        PrefValue value;
    };
    using Batch = std::vector<Change>;

    PrefsStore(std::string path, sqlite3* db);
    static std::unique_ptr<PrefsStore> OpenFile(const std::string& path);
    bool Prepare();
    bool Load();
    bool Write(std::string_view key, const PrefValue& value);
    void Committed();
    // Background commits: queue a change (into the open transaction, or as a commit of its own).
    void Queue(Change change);
    void WriterLoop();
    // Runs the changes in the file (no transaction of its own); false with a log line.
    bool Apply(const Batch& batch);
    bool Exec(const char* sql);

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

    // Background commits (all under mutex_): the open transaction's changes, the commits
    // queued in order, whether the writer is busy with some it took, and whether one failed.
    Batch transaction_;
    std::deque<Batch> queued_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::condition_variable wake_;     // the writer: something queued, or stop
    std::condition_variable written_;  // Flush: the queue ran dry
    std::thread writer_;
};

// The facade game code uses: static calls on the current run's store, which closes with
// the run. Open replaces (and closes) whatever store the run had open before.
// Without an open store, getters return their defaults and setters log an error.
class Prefs {
public:
    static bool Open(const std::string& path, PrefsCommits commits = PrefsCommits::Immediate);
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
    // Every write made so far on disk (see PrefsStore::Flush); true without a store or a run.
    static bool Flush();
    // Kept so game code reads naturally: the same as Flush.
    static void Save() { Flush(); }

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
