/*
 * Keeps named ints, floats and strings in one SQLite table and answers reads from an in-memory
 * copy loaded when the store opens. A write is compared with that copy first. A changed value then
 * goes to the database at once, or, when a writer thread runs, into a queue that the thread
 * commits in order. Transactions group writes into one commit in either mode. One mutex per store
 * guards the copy, the queue and the counters. The static functions at the end forward to the
 * current run's open store under a second mutex, which is taken before the store's own.
 */
#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Damaged lets the caller move the file away and start afresh; Failed leaves the file where it is
// and gives up.
enum class OpenOutcome { Ok, Damaged, Failed };

// Codes that mean "this file is not a healthy store"; anything else (busy, I/O,
// permissions) is a problem of the moment and must never cost the player the file.
bool IsDamageCode(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 (a kind of SQLITE_CORRUPT)
    // & 0xff is 11, SQLITE_CORRUPT itself.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a pragma and returns its first text result, or the error code.
int PragmaText(sqlite3* db, const char* sql, std::string* result) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // result before that.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *result = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        result->clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// db is set only with Ok, and the receiver then has to close it. With the other outcomes the
// connection is closed already and why holds the reason.
struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    sqlite3* db = nullptr;
    std::string why;
};

// Opens the file, or creates it, and brings it to a usable state: check, journal mode, sync level,
// table. Each step that fails closes the connection and sorts the error into damage or a passing
// problem.
OpenAttempt OpenDatabase(const std::string& path) {
    OpenAttempt attempt;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The message arrives as a std::string, copied from sqlite3_errmsg before the close frees the
    // connection that owns it. Closing a null handle does nothing.
    auto fail = [&](OpenOutcome outcome, std::string why) {
        attempt.outcome = outcome;
        attempt.why = std::move(why);
        sqlite3_close(db);
        return attempt;
    };
    // SQLite usually hands back a connection even when opening fails, and it must still be closed;
    // with none there is just the code to describe. SQLite reads the file's content later, so
    // damage normally shows in the check below.
    if (rc != SQLITE_OK) return fail(OpenOutcome::Failed, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    // Another process (a second game instance) may hold the lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    std::string result;
    // Runs before the journal mode is changed or the table created, so a damaged file is noticed
    // before this code alters it.
    rc = PragmaText(db, "PRAGMA quick_check", &result);
    if (rc != SQLITE_OK) {
        return fail(IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed, sqlite3_errmsg(db));
    }
    // A healthy database yields the single row "ok"; other text describes the first problem found.
    if (result != "ok") return fail(OpenOutcome::Damaged, "integrity check: " + result);

    // WAL with synchronous=FULL: each write is one append to the log plus one fsync,
    // far cheaper than the rollback journal's create/fsync/delete cycle when the game
    // writes keys many times a frame, and a commit that returned survives a kill or a
    // power cut. A half-written log frame after a crash is simply ignored on open.
    rc = PragmaText(db, "PRAGMA journal_mode=WAL", &result);
    if (rc != SQLITE_OK) {
        return fail(IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed, sqlite3_errmsg(db));
    }
    if (result != "wal") {
        // Some file systems cannot share the log's memory index; the rollback journal
        // with FULL sync is slower but just as safe.
        Log::Warningf("Prefs: ", path, ": write-ahead log unavailable, using journal mode '", result, "'");
    }
    // The sync level belongs to the connection, not the file, so it is set on every open.
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // value has no declared type, so SQLite stores the int, double or text as it was bound. An
        // existing prefs table with other columns passes here and is caught later, when the
        // statements are prepared.
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS prefs ("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        return fail(IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed, sqlite3_errmsg(db));
    }
    attempt.outcome = OpenOutcome::Ok;
    attempt.db = db;
    return attempt;
}

// Moves a damaged store (and its log, which belongs to it) out of the way so it can
// still be inspected or recovered by hand. Returns the new name, or empty on failure.
std::string SetAside(const std::string& path) {
    std::error_code ec;
    std::string target;
    // Takes the first free number: with .damaged-1 present the store becomes .damaged-2. A lone
    // "-wal" file also blocks a number, because SQLite would take it for the log of the file moved
    // there.
    for (int n = 1;; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec) && !fs::exists(target + "-wal", ec)) break;
    }
    // The database moves first. If that fails, its companions have not been touched and the store
    // is still whole under its old name.
    fs::rename(path, target, ec);
    if (ec) {
        Log::Errorf("Prefs: cannot move damaged store ", path, " aside: ", ec.message());
        return {};
    }
    // SQLite finds these files by the database's name plus the suffix, so they have to follow the
    // rename. Left behind, they would sit beside the fresh store created at the old path.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    // The shared-memory index is rebuilt from the log; a stale one must not meet the new file.
    fs::remove(path + "-shm", ec);
    return target;
}

// Decides whether a write can be skipped. The type counts too: int 1 and float 1.0 differ, so
// changing a key's type is written even when the number is the same.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so NaN equals NaN and -0 differs from 0.
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

// Opening and loading happen on the calling thread; the writer starts only once the cache is full.
// Its raw pointer stays valid because the destructor joins the thread before the members go.
std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, PrefsCommits commits) {
    auto store = OpenFile(path);
    // The writer thread owns the connection from here on.
    if (store && commits == PrefsCommits::Background) store->writer_ = std::thread([s = store.get()] { s->WriterLoop(); });
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path) {
    // Two rounds at most: the first may find damage and move the file away, the second works on
    // the empty path. Damage in the second round, or a plain failure in either, ends with null.
    for (int attemptNo = 0; attemptNo < 2; ++attemptNo) {
        OpenAttempt attempt = OpenDatabase(path);
        std::unique_ptr<PrefsStore> store;
        if (attempt.outcome == OpenOutcome::Ok) {
            store.reset(new PrefsStore(path, attempt.db));
            if (!store->Prepare() || !store->Load()) {
                // A database, but not one holding our table the way we wrote it.
                attempt.outcome = OpenOutcome::Damaged;
                // The message is taken while the connection still exists. The reset then closes
                // it, so the file is no longer open here when SetAside renames it.
                attempt.why = sqlite3_errmsg(store->db_);
                store.reset();
            }
        }
        if (attempt.outcome == OpenOutcome::Ok) return store;
        if (attempt.outcome == OpenOutcome::Failed || attemptNo > 0) {
            Log::Errorf("Prefs: cannot open store ", path, ": ", attempt.why);
            return nullptr;
        }
        Log::Errorf("Prefs: store ", path, " is damaged (", attempt.why, ")");
        std::string aside = SetAside(path);
        // With the damaged file still in place a second round would meet it again, so stop here.
        if (aside.empty()) return nullptr;
        Log::Errorf("Prefs: damaged store moved to ", aside, "; starting a fresh store");
    }
    return nullptr;
}

// Takes over the connection; the destructor closes it.
PrefsStore::PrefsStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

// The writer must be finished before the statements and the connection it uses are released.
PrefsStore::~PrefsStore() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            if (transactionDepth_ > 0 && !transaction_.empty()) {
                // A transaction never ended is never committed, as with immediate commits.
                Log::Error("Prefs: the store closed inside a transaction; its writes are not kept");
            }
            // Set under the mutex, so the writer cannot check its wait condition, miss the change
            // and then sleep through the notify.
            stopping_ = true;
        }
        wake_.notify_one();
        writer_.join();  // commits what is queued first
    }
    // Statements go first, since sqlite3_close refuses to close a connection that still has any.
    // Finalizing null does nothing, which covers a store whose Prepare stopped halfway.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
}

// Compiles the three write statements once, for reuse through reset. This also checks the table: a
// missing column makes the compile fail, and OpenFile then treats the store as damaged.
bool PrefsStore::Prepare() {
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                              &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &removeAll_, nullptr) == SQLITE_OK;
}

// Fills the cache from the file and takes no lock itself: OpenFile calls it before the store is
// shared, EndTransaction with the mutex held. It does not empty the cache first, so a reload has
// to clear it beforehand.
bool PrefsStore::Load() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Text is asked for before its byte count, so the count is that of the UTF-8 form. Passing
        // the length keeps zero bytes inside a key.
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
        // The number is the index of the value's alternative in PrefValue, as the write paths
        // store it.
        int type = sqlite3_column_int(stmt, 1);
        switch (type) {
            case static_cast<int>(PrefType::Int): {
                // Another program may have stored more than an int holds; cutting the
                // high bits would turn 99999999999 into 1215752191, so hold it at the end.
                sqlite3_int64 wide = sqlite3_column_int64(stmt, 2);
                // A stored 99999999999 is read as 2147483647. The row in the file keeps its wide
                // value until the key is written again.
                int value = static_cast<int>(std::clamp<sqlite3_int64>(wide, std::numeric_limits<int>::min(),
                                                                       std::numeric_limits<int>::max()));
                if (value != wide)
                    Log::Warningf("Prefs: key '", key, "' holds ", static_cast<long long>(wide),
                                  ", beyond an int; read as ", value);
                cache_[key] = value;
                break;
            }
            case static_cast<int>(PrefType::Float):
                // SQLite keeps NaN as NULL.
                cache_[key] = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                                  ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            case static_cast<int>(PrefType::String): {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                // A null column gives a null pointer and length 0, hence an empty string.
                cache_[key] = std::string(text ? text : "", sqlite3_column_bytes(stmt, 2));
                break;
            }
            default:
                // Left in the file untouched, in case a newer build wrote it.
                Log::Warningf("Prefs: key '", key, "' has unknown type ", type, "; ignored");
                break;
        }
    }
    sqlite3_finalize(stmt);
    // After a read error the rows seen so far are dropped, since a partial cache would make stored
    // keys look absent.
    if (rc != SQLITE_DONE) cache_.clear();
    return rc == SQLITE_DONE;
}

// With a writer thread, true means accepted and visible to reads, not yet on disk; Flush tells
// whether it got there. Without one, true means the statement ran, and outside a transaction that
// it is committed.
bool PrefsStore::Write(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(std::string(key));
    // Already on disk: the game sets the same keys every frame, skip the fsync.
    if (it != cache_.end() && SameValue(it->second, value)) return true;
    if (writer_.joinable()) {
        // The cache changes before the file does, so a read straight after the call sees the new
        // value while the commit is still queued.
        if (it != cache_.end()) {
            it->second = value;
        } else {
            cache_.emplace(std::string(key), value);
        }
        Queue({Change::Kind::Set, std::string(key), value});
        return true;
    }

    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. They have to live until
    // the step is done, and the bindings are cleared afterwards so no pointer lingers.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Files depend on this number: reordering the alternatives of PrefValue would make existing
    // rows load as the wrong type.
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Widening a float to double is exact, so a finite value comes back unchanged on load.
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    // The cache is still untouched here, so a failed write leaves reads at the old value and a
    // repeat of the same call tries again.
    if (rc != SQLITE_DONE) {
        Log::Errorf("Prefs: writing '", key, "' to ", path_, " failed: ", sqlite3_errmsg(db_));
        return false;
    }
    if (it != cache_.end()) {
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
    Committed();
    return true;
}

// Inside an open transaction single writes do not count; EndTransaction adds one for the whole
// group. If BEGIN failed, transactionOpen_ is false and each write counts for itself.
void PrefsStore::Committed() {
    if (!transactionOpen_) ++commits_;
}

// Called with the mutex held. Inside a transaction changes collect unseen by the writer; outside,
// each change becomes a batch of its own and wakes it.
void PrefsStore::Queue(Change change) {
    if (transactionDepth_ > 0) {
        transaction_.push_back(std::move(change));
        return;
    }
    queued_.push_back(Batch{std::move(change)});
    wake_.notify_one();
}

bool PrefsStore::Exec(const char* sql) {
    char* error = nullptr;
    bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) Log::Errorf("Prefs: ", sql, " on ", path_, " failed: ", error ? error : "?");
    sqlite3_free(error);
    return ok;
}

// Runs on the writer thread without the mutex. That works because, once the thread exists, the
// other methods leave the statements and the connection to it. It stops at the first failed change
// and leaves the rollback to the caller.
bool PrefsStore::Apply(const Batch& batch) {
    for (const Change& change : batch) {
        sqlite3_stmt* stmt = change.kind == Change::Kind::Set      ? upsert_
                             : change.kind == Change::Kind::Delete ? remove_
                                                                   : removeAll_;
        // The statement that clears the table has no parameters, so it gets no key.
        if (change.kind != Change::Kind::DeleteAll)
            sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        if (change.kind == Change::Kind::Set) {
            const PrefValue& value = change.value;
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        // Reset makes the statement ready for the next change, after a failed step as well.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            Log::Errorf("Prefs: writing '", change.key, "' to ", path_, " failed: ", sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

// Sleeps until there is work, takes the whole queue, commits it with the mutex released, then
// records the result. Game threads can go on reading and queueing during the disk sync.
void PrefsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, and everything queued is in the file
        // All that is queued goes in one commit: a kill keeps all of it or none, and what
        // was queued before it is in the file already, so the file always holds the
        // writes up to some point, in order.
        std::vector<Batch> take(std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
        // Moving the batches out leaves emptied elements behind; clearing removes them, so they
        // are not taken again.
        queued_.clear();
        // Tells Flush that work is still under way although the queue looks empty.
        writing_ = true;
        lock.unlock();
        auto commit = [this](const Batch* first, const Batch* last) {
            // IMMEDIATE takes the write lock at the start, so a lock held by another process shows
            // here and not halfway through the changes.
            if (!Exec("BEGIN IMMEDIATE")) return false;
            for (const Batch* b = first; b != last; ++b)
                if (!Apply(*b)) {
                    Exec("ROLLBACK");
                    return false;
                }
            if (Exec("COMMIT")) return true;
            // A failed COMMIT can leave the transaction open, and the next BEGIN would then be
            // refused.
            Exec("ROLLBACK");
            return false;
        };
        bool ok = commit(take.data(), take.data() + take.size());
        // Counts batches, not SQLite commits: three separate writes taken together share one
        // COMMIT but add 3.
        uint64_t done = ok ? take.size() : 0;
        bool failed = false;
        if (!ok) {
            // One at a time, so one bad commit costs only its own writes.
            for (const Batch& b : take) {
                // A range of one batch. With three batches of which the second fails, done ends at
                // 2 and failed is true.
                if (commit(&b, &b + 1)) {
                    ++done;
                } else {
                    failed = true;
                    Log::Errorf("Prefs: a commit to ", path_, " failed; its writes hold for this run only");
                }
            }
        }
        lock.lock();
        commits_ += done;
        // Stays set through later successful rounds until a Flush reports it.
        failed_ = failed_ || failed;
        writing_ = false;
        // Batches queued during the commit keep waiters asleep; the next round takes those first.
        // Several threads may be flushing, hence notify_all.
        if (queued_.empty()) written_.notify_all();
    }
}

// Waits until the queue is empty and no commit is running, then says whether a batch was lost
// since the last Flush, and forgets it. Changes in a transaction that has not ended are not in the
// queue and are not waited for.
bool PrefsStore::Flush() {
    std::unique_lock lock(mutex_);
    if (!writer_.joinable()) return true;
    written_.wait(lock, [this] { return queued_.empty() && !writing_; });
    bool ok = !failed_;
    failed_ = false;
    return ok;
}

// Transactions nest by counting, and just the outermost begin has an effect. Each call needs its
// EndTransaction, or later writes stay in the open group.
void PrefsStore::BeginTransaction() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_++ > 0) return;
    if (writer_.joinable()) return;  // the writer makes the transaction when it ends
    char* error = nullptr;
    transactionOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &error) == SQLITE_OK;
    if (!transactionOpen_) {
        // Still better than refusing the writes: each one then commits on its own.
        Log::Errorf("Prefs: cannot start a transaction on ", path_, ": ", error ? error : "?");
    }
    sqlite3_free(error);
}

bool PrefsStore::EndTransaction() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ == 0) {
        Log::Error("Prefs: a transaction ended that never began");
        return false;
    }
    // An inner end returns true without a commit; the outcome belongs to the outermost end.
    if (--transactionDepth_ > 0) return true;
    if (writer_.joinable()) {
        if (!transaction_.empty()) {
            // The whole group becomes one batch, so the writer commits or rolls it back as a unit.
            // The clear puts the moved-from vector into a known empty state for the next
            // transaction.
            queued_.push_back(std::move(transaction_));
            transaction_.clear();
            wake_.notify_one();
        }
        return true;
    }
    // BEGIN had failed, so the writes already committed one by one and nothing is left to commit.
    if (!transactionOpen_) return true;
    transactionOpen_ = false;
    char* error = nullptr;
    bool ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &error) == SQLITE_OK;
    if (ok) {
        ++commits_;
    } else {
        Log::Errorf("Prefs: a transaction on ", path_, " failed: ", error ? error : "?", "; its writes are undone");
        // The rollback comes before the reload, so Load reads the state from before the
        // transaction.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // The reads showed the writes already; take them back from the file.
        cache_.clear();
        Load();
    }
    sqlite3_free(error);
    return ok;
}

uint64_t PrefsStore::Commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Write(key, value);
}
bool PrefsStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}
bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    // Copied into a std::string, the form in which PrefValue holds text.
    return Write(key, std::string(value));
}

// A key that is not in the cache counts as deleted: the result is true, with no disk write and no
// commit counted.
bool PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) return true;
    if (writer_.joinable()) {
        cache_.erase(it);
        // The 0 just fills the value field; Apply reads it for Set changes alone.
        Queue({Change::Kind::Delete, std::string(key), 0});
        return true;
    }
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (rc != SQLITE_DONE) {
        Log::Errorf("Prefs: deleting '", key, "' from ", path_, " failed: ", sqlite3_errmsg(db_));
        return false;
    }
    cache_.erase(it);
    Committed();
    return true;
}

// Empties the whole table, including rows of unknown type that Load skipped and DeleteKey
// therefore cannot find.
bool PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (writer_.joinable()) {
        cache_.clear();
        Queue({Change::Kind::DeleteAll, {}, 0});
        return true;
    }
    int rc = sqlite3_step(removeAll_);
    sqlite3_reset(removeAll_);
    if (rc != SQLITE_DONE) {
        Log::Errorf("Prefs: clearing ", path_, " failed: ", sqlite3_errmsg(db_));
        return false;
    }
    cache_.clear();
    Committed();
    return true;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) return def;
    const int* i = std::get_if<int>(&it->second);
    // A key that holds another type gives the default: a stored float is not cut down to an int.
    return i ? *i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) return def;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    // An int is accepted where a float is asked for. Beyond 16777216 it may be rounded: 16777217
    // reads as 16777216.
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return def;
}

// Returns a copy, which stays valid after the lock is released and the cache changes.
std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) return std::string(def);
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return cache_.count(std::string(key)) > 0;
}

std::vector<PrefEntry> PrefsStore::AllEntries() const {
    std::vector<PrefEntry> entries;
    {
        // The lock covers just the copying; sorting works on the private copy and holds up no
        // writer.
        std::lock_guard lock(mutex_);
        entries.reserve(cache_.size());
        for (const auto& [key, value] : cache_) {
            entries.push_back({key, static_cast<PrefType>(value.index()), value});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

// Turns one value into JSON: numbers stay numbers, and text is escaped where its bytes would not
// be valid JSON.
nlohmann::json PrefValueToJson(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) {
        // JSON has no NaN or infinity, so these become null.
        if (!std::isfinite(*f)) return nullptr;
        // Through the shortest text of the float, so 0.1f prints as 0.1 rather than
        // as the double 0.10000000149011612.
        char buf[32];
        // The shortest form of a float takes at most 15 characters, such as -1.17549435e-38, so
        // the 32 bytes leave room for the terminator that strtod needs.
        auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), *f);
        if (ec != std::errc()) return static_cast<double>(*f);
        *end = '\0';
        return std::strtod(buf, nullptr);
    }
    // Stored strings are bytes (a path may hold any); JSON needs UTF-8.
    return Utf8::Escape(std::get<std::string>(value));
}

// ---- facade -------------------------------------------------------------------

namespace {

// The run's open store; it closes when the run ends.
struct Current : Service {
    // Held for the length of each call into the store, so Open or Close on another thread cannot
    // destroy it in the middle of one.
    std::mutex mutex;
    std::unique_ptr<PrefsStore> store;
};

Current& Cur() { return Runtime::Current().Service<Current>(); }

// Returns false so that a setter can log and leave in one statement.
bool NotOpen(std::string_view what, std::string_view key) {
    Log::Errorf("Prefs: no store open; ", what, " '", key, "' not done");
    return false;
}

}  // namespace

// The old store is closed before the new one is tried, so a failed open leaves no store open at
// all.
bool Prefs::Open(const std::string& path, PrefsCommits commits) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    c.store.reset();  // Close first: the same file may be opened again.
    c.store = PrefsStore::Open(path, commits);
    return c.store != nullptr;
}

void Prefs::Close() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    // Destroying the store waits for its writer to work through the queue, so this call can take
    // as long as those commits.
    c.store.reset();
}

bool Prefs::IsOpen() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store != nullptr;
}

bool Prefs::SetInt(std::string_view key, int value) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    if (!c.store) return NotOpen("set", key);
    return c.store->SetInt(key, value);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    if (!c.store) return NotOpen("set", key);
    return c.store->SetFloat(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    if (!c.store) return NotOpen("set", key);
    return c.store->SetString(key, value);
}

int Prefs::GetInt(std::string_view key, int def) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    // Reads without an open store quietly give the default, while sets and deletes log an error.
    return c.store ? c.store->GetInt(key, def) : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store ? c.store->GetFloat(key, def) : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store ? c.store->GetString(key, def) : std::string(def);
}

bool Prefs::HasKey(std::string_view key) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store && c.store->HasKey(key);
}

bool Prefs::DeleteKey(std::string_view key) {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    if (!c.store) return NotOpen("delete", key);
    return c.store->DeleteKey(key);
}

bool Prefs::DeleteAll() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    // The "*" stands in for a key in the log message.
    if (!c.store) return NotOpen("delete", "*");
    return c.store->DeleteAll();
}

void Prefs::BeginTransaction() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    // Without a store this does nothing and logs nothing; the matching EndTransaction then returns
    // false.
    if (c.store) c.store->BeginTransaction();
}

bool Prefs::EndTransaction() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store && c.store->EndTransaction();
}

bool Prefs::Flush() {
    // May be called when no run exists; asking for the service would need one, and there is
    // nothing to write then.
    if (!Runtime::HasCurrent()) return true;
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    // No open store counts as success. The facade's mutex stays held during the wait, so other
    // Prefs calls block until the writer is done.
    return !c.store || c.store->Flush();
}

uint64_t Prefs::Commits() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store ? c.store->Commits() : 0;
}

std::vector<PrefEntry> Prefs::AllEntries() {
    auto& c = Cur();
    std::lock_guard lock(c.mutex);
    return c.store ? c.store->AllEntries() : std::vector<PrefEntry>{};
}

// Builds an object with one member per key, from a snapshot, so no lock is held during the
// conversion. Keys are escaped like text values, since they too may hold arbitrary bytes. An empty
// or closed store gives an empty object.
nlohmann::json Prefs::ToJson() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : AllEntries()) out[Utf8::Escape(entry.key)] = PrefValueToJson(entry.value);
    return out;
}

}  // namespace engine
