/*
 * Tests the preferences store, both as a PrefsStore object and through the static Prefs calls,
 * which act on one currently open store. The cases cover typed reads, awkward keys, reopening,
 * damaged files and use without a store. Durability tests let a child process write and report
 * over a pipe, kill it, then reopen the file and compare it with what was reported. Where the file
 * itself matters, the tests read or change it through a separate SQLite connection, so the store's
 * in-memory view cannot hide a missing write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Files.h"
#include "engine/store/Prefs.h"
#include "support/ChildProcess.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder and run per test, so no case sees another's store. The run closes
// its store before the folder goes.
class PrefsFixture : public ::testing::Test {
protected:
    // Reads raw bytes; a file that cannot be opened gives an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteFile(const std::string& path, const std::string& data) {
        // The stream is a temporary, so the data is flushed and the file closed by the end of this
        // statement.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    }
    // Gives "ok" for a sound database, otherwise the first problem found or the SQLite error. The
    // file is opened for writing, since recovery after a killed writer may need to change it, but
    // without the create flag, so a missing file is reported and not made. The text is copied into
    // result before the statement that owns it is finalized.
    static std::string IntegrityCheck(const std::string& path) {
        sqlite3* db = nullptr;
        std::string result = "cannot open";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            } else {
                result = sqlite3_errmsg(db);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return result;
    }

    // What the file itself holds for `key`, through a connection of its own.
    static std::optional<int> FileInt(const std::string& path, const std::string& key) {
        sqlite3* db = nullptr;
        std::optional<int> value;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    // Order matters here: dir_ and path_ are computed from scratch_, so they must come after it.
    // Members are destroyed in reverse, which ends rt_ before the folder.
    restest::ScratchDir scratch_;
    Runtime rt_;
    fs::path dir_ = scratch_.path();
    std::string path_ = (dir_ / "prefs.db").string();
};

using PrefsTypes = PrefsFixture;
using PrefsKeys = PrefsFixture;
using PrefsPersistence = PrefsFixture;
using PrefsDurability = PrefsFixture;
using PrefsDamage = PrefsFixture;
using PrefsFacade = PrefsFixture;

// The suite names are aliases of one fixture, so they group the tests in reports and filters
// without changing the setup.
TEST_F(PrefsTypes, MissingKeysGiveTheDefault) {
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("nope"), 0);
    EXPECT_EQ(Prefs::GetInt("nope", -7), -7);
    EXPECT_EQ(Prefs::GetFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("nope"), "");
    EXPECT_EQ(Prefs::GetString("nope", "fallback"), "fallback");
    EXPECT_FALSE(Prefs::HasKey("nope"));
}

TEST_F(PrefsTypes, ReadsFollowTheStoredType) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("i", 42);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "12");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults used below: int -1, float -2, string "def".
    const Case cases[] = {
        {"i", 42, 42.0f, "def"},  // an int reads as float, never as string
        {"f", -1, 1.5f, "def"},   // a float never reads as int (no silent truncation)
        {"s", -1, -2.0f, "12"},   // a numeric-looking string stays a string
    };
    // Each key is read through three getters whose defaults differ from the stored values, so a
    // fallback is easy to tell from a conversion. For "f", holding 1.5, GetInt gives its default
    // -1 and not 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Prefs::GetFloat(c.key, -2.0f), c.asFloat);
        EXPECT_EQ(Prefs::GetString(c.key, "def"), c.asString);
    }
}

TEST_F(PrefsTypes, SettingAnotherTypeReplacesTheType) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("k", 5);
    Prefs::SetString("k", "five");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "five");
    // Opening again without a Close replaces the open store, so what follows is read back from the
    // file. One entry of type String shows that the int was replaced and not kept beside it.
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetString("k"), "five");
    ASSERT_EQ(Prefs::AllEntries().size(), 1u);
    EXPECT_EQ(Prefs::AllEntries()[0].type, PrefType::String);
}

TEST_F(PrefsKeys, HasAndDelete) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "x");
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    // Deleting an absent key still returns true: the result tells whether the operation worked,
    // not whether something was there.
    EXPECT_TRUE(Prefs::DeleteKey("never-set"));
    EXPECT_TRUE(Prefs::HasKey("b"));

    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_FALSE(Prefs::HasKey("a")) << "a deleted key came back after reopening";
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_TRUE(Prefs::AllEntries().empty());
}

TEST_F(PrefsKeys, SqlAndQuotesAreStoredVerbatim) {
    // Some keys would break or widen a statement built by pasting text together, and % and _ are
    // wildcards in an SQL LIKE. The last key passes its length, 10, because building it from the
    // literal alone would stop at the zero byte and leave "nul".
    const std::string keys[] = {
        "it's",
        "\"double\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "",
        "Tutorial Step",
        "Date 12/22/2026 09:00:00",
        "ключ 鍵 🔑",
        std::string("nul\0inside", 10),
    };
    ASSERT_TRUE(Prefs::Open(path_));
    for (const auto& key : keys) ASSERT_TRUE(Prefs::SetString(key, "value of " + key));
    // A pattern-like key must delete only itself.
    ASSERT_TRUE(Prefs::DeleteKey("%"));

    ASSERT_TRUE(Prefs::Open(path_));
    // Eleven keys go in and one is deleted, so ten must remain. Had % acted as a pattern, the
    // others would have gone with it.
    EXPECT_EQ(Prefs::AllEntries().size(), std::size(keys) - 1);
    for (const auto& key : keys) {
        if (key == "%") continue;
        EXPECT_EQ(Prefs::GetString(key), "value of " + key) << key;
    }
    EXPECT_FALSE(Prefs::HasKey("%"));
}

TEST_F(PrefsPersistence, ValuesSurviveCloseAndReopen) {
    // Four bytes with a zero inside and a last byte that is not valid UTF-8, so neither C string
    // handling nor text conversion may touch the value.
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("coins", 1250);
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetString("name", "Zoë");
    Prefs::SetString("blob", binary);
    Prefs::SetString("empty", "");
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("coins"), 1250);
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);  // exact, not merely near
    EXPECT_EQ(Prefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // SQLite turns a NaN bound as a floating-point value into NULL, so NaN needs care in storage.
    // The default is 1.0 so that a lost value cannot pass for a kept one.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(Prefs::GetString("name"), "Zoë");
    EXPECT_EQ(Prefs::GetString("blob"), binary);
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "def"), "");
}

TEST_F(PrefsPersistence, ToJsonListsEveryKeyWithItsValue) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("coins", 7);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("lang", "Spanish");
    // Keys come out sorted, not in the order they were set. The float prints as 0.1 and not as
    // 0.10000000149011612, its value once widened to double.
    EXPECT_EQ(Prefs::ToJson().dump(), R"({"coins":7,"lang":"Spanish","volume":0.1})");

    auto entries = Prefs::AllEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "coins");
    EXPECT_EQ(entries[0].type, PrefType::Int);
    EXPECT_EQ(entries[2].key, "volume");
    EXPECT_EQ(entries[2].type, PrefType::Float);
}

// A stored string is bytes (a save's path may hold anything); the dump shows them escaped
// instead of failing.
TEST_F(PrefsPersistence, ToJsonEscapesBytesThatAreNotText) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetString("saveFile-English3", "/data-\xFF/save-English3.json");
    Prefs::SetInt("key-\xFE", 1);
    std::string dumped;
    // Byte 0xFF becomes the four characters \xFF, and JSON then doubles the backslash, so the dump
    // shows \\xFF. Keys get the same treatment as values.
    ASSERT_NO_THROW(dumped = Prefs::ToJson().dump());
    EXPECT_EQ(dumped, R"({"key-\\xFE":1,"saveFile-English3":"/data-\\xFF/save-English3.json"})");
    EXPECT_EQ(Prefs::GetString("saveFile-English3"), "/data-\xFF/save-English3.json") << "the store keeps the bytes";
}

// The child writes keys and acknowledges each one on a pipe; the parent kills it
// mid-stream. Every acknowledged write must be in the file afterwards, intact.
TEST_F(PrefsDurability, KillDuringWritesLosesNothingAcknowledged) {
    auto child = ChildProcess::Start([&](int toParent) {
        Log::SetQuiet(true);
        auto store = PrefsStore::Open(path_);
        if (!store) _exit(2);
        // The loop is long enough never to finish before the kill. The count is written after the
        // other two keys, and the number goes down the pipe once all three writes have returned
        // true, so an acknowledgement of i covers everything up to i.
        for (int32_t i = 1; i < 10'000'000; ++i) {
            std::string n = std::to_string(i);
            if (!store->SetInt("key" + n, i) || !store->SetString("name" + n, "player " + n) ||
                !store->SetInt("count", i)) {
                _exit(3);
            }
            if (write(toParent, &i, sizeof i) != sizeof i) _exit(4);
        }
    });
    int32_t acked = 0;
    bool killed = false;
    int32_t value;
    // Reading goes on after the kill until the pipe ends, because acknowledgements already sent
    // are still waiting in it and count as promises too.
    while (child.Read(value)) {
        acked = value;
        if (!killed && acked >= 200) {
            child.Kill();
            killed = true;
        }
    }
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
    ASSERT_GE(acked, 200);

    EXPECT_EQ(IntegrityCheck(path_), "ok");
    auto store = PrefsStore::Open(path_);
    ASSERT_TRUE(store);
    // The file may be ahead of the last report: a child killed between committing count 201 and
    // sending it leaves acked at 200. It must not be behind.
    EXPECT_GE(store->GetInt("count"), acked);
    for (int32_t i = 1; i <= acked; ++i) {
        std::string n = std::to_string(i);
        ASSERT_EQ(store->GetInt("key" + n, -1), i) << "acknowledged write " << i << " lost";
        ASSERT_EQ(store->GetString("name" + n), "player " + n);
    }
}

// A process killed inside a transaction leaves none of its writes; one that ended it
// leaves all of them, in one commit.
TEST_F(PrefsDurability, AKillInsideATransactionLosesAllOfItAndNoneBefore) {
    {
        auto store = PrefsStore::Open(path_);
        ASSERT_TRUE(store);
        store->SetInt("Bonus Count", 4);
        store->SetInt("EnglishLevel", 5);
    }
    auto child = ChildProcess::Start([&](int toParent) {
        Log::SetQuiet(true);
        auto store = PrefsStore::Open(path_);
        if (!store) _exit(2);
        store->BeginTransaction();
        store->SetInt("Bonus Count", 5);
        store->SetInt("EnglishPlayingLevel", 6);
        store->BeginTransaction();  // nested: still the same transaction
        store->SetInt("EnglishLevel", 6);
        // Two begins and one end leave the outer transaction open, so nothing has been committed
        // when the parent hears from the child. The byte means that the writes were made, not that
        // they were kept.
        store->EndTransaction();
        char done = 1;
        if (write(toParent, &done, 1) != 1) _exit(4);
        for (;;) pause();
    });
    char done = 0;
    ASSERT_TRUE(child.Read(done));
    child.Kill();
    child.Wait();

    auto store = PrefsStore::Open(path_);
    ASSERT_TRUE(store);
    // The old values 4 and 5 are back and the new key is missing: the killed transaction left no
    // part of itself behind.
    EXPECT_EQ(store->GetInt("Bonus Count"), 4);
    EXPECT_EQ(store->GetInt("EnglishLevel"), 5);
    EXPECT_FALSE(store->HasKey("EnglishPlayingLevel"));

    // Three changes are made below, yet the counter may move by just one, and not before
    // EndTransaction.
    uint64_t before = store->Commits();
    store->BeginTransaction();
    store->SetInt("Bonus Count", 5);
    store->SetInt("EnglishPlayingLevel", 6);
    store->DeleteKey("EnglishLevel");
    EXPECT_EQ(store->GetInt("Bonus Count"), 5) << "reads see the transaction's writes at once";
    EXPECT_EQ(store->Commits(), before);
    EXPECT_TRUE(store->EndTransaction());
    EXPECT_EQ(store->Commits(), before + 1);
    // Resetting first closes the old store before the new one opens; a plain assignment would have
    // both open for a moment.
    store.reset();
    store = PrefsStore::Open(path_);
    EXPECT_EQ(store->GetInt("Bonus Count"), 5);
    EXPECT_EQ(store->GetInt("EnglishPlayingLevel"), 6);
    EXPECT_FALSE(store->HasKey("EnglishLevel"));
}

// Background commits: a child pays reward after reward, each one transaction of the coins,
// the paid count and the reward's own mark, flushing now and then and telling the parent
// what it flushed. Killed mid-stream, the file must hold the rewards up to some point, each
// whole and in order: never coins without their mark, never a reward without those before
// it, never less than was flushed.
TEST_F(PrefsDurability, BackgroundCommitsKeepWholeRewardsInOrderAcrossAKill) {
    auto child = ChildProcess::Start([&](int toParent) {
        Log::SetQuiet(true);
        auto store = PrefsStore::Open(path_, PrefsCommits::Background);
        if (!store || store->commits() != PrefsCommits::Background) _exit(2);
        for (int32_t i = 1; i < 10'000'000; ++i) {
            store->BeginTransaction();
            // The coins are tied to the paid count by a factor of ten, so a mix of two rewards
            // shows up as a mismatch.
            store->SetInt("Total Coin", 10 * i);
            store->SetInt("paid", i);
            store->SetInt("reward" + std::to_string(i), 1);
            store->EndTransaction();
            if (store->GetInt("paid") != i) _exit(3);  // reads see the write at once
            // Reports follow successful flushes, so the parent sees 16, 32, 48 and so on. Its
            // threshold of 160 is the tenth report.
            if (i % 16 == 0) {
                if (!store->Flush()) _exit(4);
                if (write(toParent, &i, sizeof i) != sizeof i) _exit(5);
            }
        }
    });
    int32_t flushed = 0;
    bool killed = false;
    int32_t value;
    while (child.Read(value)) {
        flushed = value;
        if (!killed && flushed >= 160) {
            // Well into the commits that follow the flush.
            std::this_thread::sleep_for(std::chrono::milliseconds(7));
            child.Kill();
            killed = true;
        }
    }
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;

    EXPECT_EQ(IntegrityCheck(path_), "ok");
    auto store = PrefsStore::Open(path_);
    ASSERT_TRUE(store);
    // The paid count found in the file sets what else must be there. With 160 flushed and 171
    // paid, the coins must be 1710, marks 1 to 171 must exist and mark 172 must not.
    int paid = store->GetInt("paid");
    EXPECT_GE(paid, flushed) << "a flushed reward was lost";
    EXPECT_EQ(store->GetInt("Total Coin"), 10 * paid) << "the coins and the paid count come from different rewards";
    for (int i = 1; i <= paid; ++i) ASSERT_TRUE(store->HasKey("reward" + std::to_string(i))) << "reward " << i << " missing";
    EXPECT_FALSE(store->HasKey("reward" + std::to_string(paid + 1))) << "a reward is there without its coins";
}

// What the writer thread still holds goes to the file when the store closes, and a durable
// file written after a store write never gets ahead of it; Flush puts everything on disk.
TEST_F(PrefsDurability, BackgroundCommitsReachTheFileByCloseFlushAndAnyDurableFile) {
    {
        auto store = PrefsStore::Open(path_, PrefsCommits::Background);
        ASSERT_TRUE(store);
        // Taken after opening, so commits made while the store was set up do not count toward the
        // three expected below.
        uint64_t before = store->Commits();
        store->SetInt("coins", 5);
        store->SetString("name", "player");
        store->BeginTransaction();
        store->SetInt("level", 7);
        store->DeleteKey("name");
        store->EndTransaction();
        EXPECT_EQ(store->GetInt("level"), 7);
        EXPECT_FALSE(store->HasKey("name"));
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->Commits(), before + 3) << "two single writes and one transaction";
        EXPECT_EQ(FileInt(path_, "level"), 7);
        EXPECT_EQ(FileInt(path_, "coins"), 5);
        // These writes are left to the closing of the store. The last value is 49, so finding 49
        // in the file shows that the queue was written out to its end.
        for (int i = 0; i < 50; ++i) store->SetInt("count", i);
    }  // closed without a flush
    EXPECT_EQ(FileInt(path_, "count"), 49);

    ASSERT_TRUE(Prefs::Open(path_, PrefsCommits::Background));
    for (int day = 1; day <= 3; ++day) {
        // Another connection holds the file's write lock for a moment, so the store's mark
        // of the day waits in the queue while the day's record is being written.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once and not at the first write, so the store
        // cannot commit the day until this connection ends its transaction.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        Prefs::SetInt("Mission Day", day);
        const fs::path record = dir_ / ("mission-" + std::to_string(day) + ".json");
        // WriteAtomic is expected to wait for the queued store write, which in turn waits for the
        // lock held here. It runs on its own thread so that this one is free to let go of the
        // lock.
        std::thread writer([&] { EXPECT_TRUE(Files::WriteAtomic(record, std::to_string(day))); });
        // Gives the thread time to finish the record if it were not waiting; an early record would
        // then be seen by the next check.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(fs::exists(record)) << "the record of day " << day << " is on disk before the store's mark of it";
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The thread uses record and day by reference, so it must end before this turn of the loop
        // does. After that the day's mark has to be in the file too.
        writer.join();
        EXPECT_EQ(FileInt(path_, "Mission Day"), day);
    }
    // The delete goes through the same background queue, so the file is read only after a flush.
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(FileInt(path_, "Mission Day"), std::nullopt);
    EXPECT_EQ(FileInt(path_, "count"), std::nullopt);
}

// Another program may store a 64-bit number; it must not wrap into some other balance.
TEST_F(PrefsTypes, IntsBeyondTheRangeReadAsItsEnds) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("small", 1);
    // The store is closed before another connection changes the file, so the next Open has to load
    // the foreign rows from disk.
    Prefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // The columns are key, type and value, and type 0 is read back as an int. Cut to 32 bits,
    // 99999999999 would become 1215752191, a believable but wrong balance; it must read as
    // 2147483647 instead. The exact row sits right on that limit and stays as it is.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Total Coin', 0, 99999999999),"
                           " ('low', 0, -99999999999), ('exact', 0, 2147483647)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Log::SetQuiet(true);
    // The capture still receives lines while the log is quiet, so expected complaints are checked
    // without being printed.
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    Log::SetQuiet(false);
    EXPECT_EQ(Prefs::GetInt("Total Coin"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("exact"), 2147483647);
    EXPECT_EQ(Prefs::GetInt("small"), 1);
    EXPECT_TRUE(log.Contains("'Total Coin' holds 99999999999, beyond an int")) << log.Text();
}

TEST_F(PrefsDamage, GarbageFileIsSetAsideWithALogLine) {
    const std::string garbage(10000, 'g');
    WriteFile(path_, garbage);
    {
        Log::SetQuiet(true);
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(path_));
        Log::SetQuiet(false);
        EXPECT_TRUE(log.Contains("damaged")) << log.Text();
        EXPECT_TRUE(log.Contains(path_)) << log.Text();
    }
    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), garbage) << "the damaged file must be kept, unchanged";
    EXPECT_TRUE(Prefs::AllEntries().empty());
    // The replacement must be a working store: a write succeeds and is still there after
    // reopening.
    ASSERT_TRUE(Prefs::SetInt("coins", 3));
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("coins"), 3);

    // A second damaged file does not overwrite the first one set aside.
    Prefs::Close();
    // The number at the end of the name goes up when a set-aside file already exists, so this one
    // becomes damaged-2 and the first keeps its content.
    WriteFile(path_, "second garbage, long enough to be read as a header by sqlite.....");
    Log::SetQuiet(true);
    ASSERT_TRUE(Prefs::Open(path_));
    Log::SetQuiet(false);
    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), garbage);
    EXPECT_TRUE(fs::exists(path_ + ".damaged-2"));
}

TEST_F(PrefsDamage, CorruptPagesFailTheCheckAndAreSetAside) {
    {
        auto store = PrefsStore::Open(path_);
        ASSERT_TRUE(store);
        // 3000 values of 40 bytes come to 120000 bytes before keys and overhead, well above the
        // 20480 checked below. Closing the store at the end of the scope comes before the raw read
        // of the file.
        for (int i = 0; i < 3000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = ReadFile(path_);
    ASSERT_GT(bytes.size(), 5u * 4096);
    // Scribble over the second and third pages (b-tree pages), keeping the header valid.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 131);
    WriteFile(path_, bytes);

    Log::SetQuiet(true);
    LogCapture log;
    auto store = PrefsStore::Open(path_);
    Log::SetQuiet(false);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    EXPECT_TRUE(fs::exists(path_ + ".damaged-1"));
    // The damaged file is set aside whole, so the new store starts empty and takes over none of
    // the old keys.
    EXPECT_TRUE(store->AllEntries().empty());
    EXPECT_TRUE(store->SetInt("fresh", 1));
}

TEST_F(PrefsDamage, UnopenableLocationFailsWithoutTouchingAnything) {
    Log::SetQuiet(true);
    LogCapture log;
    // A path that cannot be opened is a different case from damage: Open fails, the log names the
    // path, nothing is set aside and the missing folder is not created.
    EXPECT_FALSE(Prefs::Open((dir_ / "missing-folder" / "prefs.db").string()));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("missing-folder")) << log.Text();
    EXPECT_FALSE(log.Contains("damaged")) << log.Text();
    EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
}

TEST_F(PrefsFacade, WithoutAnOpenStoreGettersDefaultAndSettersReport) {
    Prefs::Close();
    Log::SetQuiet(true);
    LogCapture log;
    // The setter reports failure through its result and a log line naming the key, while the
    // getters below quietly fall back to the caller's default.
    EXPECT_FALSE(Prefs::SetInt("coins", 5));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("coins")) << log.Text();
    EXPECT_EQ(Prefs::GetInt("coins", 11), 11);
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(Prefs::ToJson().empty());
}

TEST_F(PrefsFacade, OpeningAnotherFileSwitchesStores) {
    const std::string other = (dir_ / "other.db").string();
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("where", 1);
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::SetInt("where", 2);
    // Going back to the first file must give 1: the 2 set in between belongs to the other file,
    // and switching carries nothing across.
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("where"), 1);
}

}  // namespace
