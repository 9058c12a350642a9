#include "core/outbox/outbox.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/base/data_protection.h"
#include "core/base/win_handles.h"
#include "core/outbox/collector_store.h"
#include "core/recording/batch_document.h"
#include "support/json_checks.h"
#include "test_files.h"

namespace haulwyn {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

const std::string kOwnerA = "http://127.0.0.1:1\nuser-a\ndevice-a\nclient-a";
const std::string kOwnerB = "http://127.0.0.1:1\nuser-b\ndevice-b\nclient-b";

// A second, independent connection on the same file: what another program
// (or a test's own eyes) sees, outside the outbox's mutex.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        const std::u16string wide = file.u16string();
        if (sqlite3_open16(wide.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("raw open");
        sqlite3_busy_timeout(db_, 3000);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row of the query, columns joined by "|".
    std::vector<std::string> rows(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) row += "|";
                const auto* t = sqlite3_column_text(stmt, c);
                row += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::string one(const char* sql) {
        const auto r = rows(sql);
        return r.empty() ? "<none>" : r.front();
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_ = nullptr;
};

class OutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  (L"haulwyn-outbox-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
        fs::remove_all(folder_);
        file_ = folder_ / L"data" / L"outbox.sqlite3";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Everything stored, in a form that compares whole: batch rows without
    // the body (protection is randomised), checkpoints and claims.
    std::vector<std::string> contents() {
        RawDb raw(file_);
        std::vector<std::string> all = raw.rows("SELECT 'batch',seq,owner,batch,state FROM batches ORDER BY seq");
        for (auto& r : raw.rows("SELECT 'checkpoint',owner,game,job,cursor FROM checkpoints ORDER BY owner"))
            all.push_back(r);
        for (auto& r : raw.rows("SELECT 'claim',game,owner,job FROM game_claims ORDER BY game")) all.push_back(r);
        return all;
    }

    std::string bodyOf(const std::string& batch) {
        RawDb raw(file_);
        const std::string sql = "SELECT body FROM batches WHERE batch='" + batch + "'";  // test ids only
        return raw.one(sql.c_str());
    }

    fs::path folder_;
    fs::path file_;
};

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

TEST_F(OutboxTest, OpeningCreatesTheFolderAndTheSchema) {
    Outbox outbox(file_);
    EXPECT_TRUE(fs::exists(file_));
    RawDb raw(file_);
    EXPECT_EQ(raw.one("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.one("PRAGMA encoding"), "UTF-16le");
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type IN ('table','index') AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY name"),
              (std::vector<std::string>{"batches", "by_owner", "checkpoints", "game_claims"}));
    {
        Outbox::Statement sync(outbox.db.get(), "PRAGMA synchronous");
        ASSERT_TRUE(sync.next());
        EXPECT_EQ(sync.int64(0), 2);  // FULL
    }
    EXPECT_STREQ(kOutboxSchema,
                 "PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;CREATE TABLE IF NOT EXISTS batches(seq INTEGER "
                 "PRIMARY KEY AUTOINCREMENT,owner TEXT NOT NULL,batch TEXT UNIQUE NOT NULL,body TEXT NOT NULL,state "
                 "INTEGER NOT NULL);CREATE INDEX IF NOT EXISTS by_owner ON batches(owner,state,seq);CREATE TABLE IF "
                 "NOT EXISTS checkpoints(owner TEXT PRIMARY KEY, game TEXT,job TEXT,cursor INTEGER);CREATE TABLE IF "
                 "NOT EXISTS game_claims(game TEXT PRIMARY KEY,owner TEXT NOT NULL,job TEXT NOT NULL);");
}

TEST_F(OutboxTest, UnicodePathAndTheDefaultFileInTheDataFolder) {
    const fs::path local = folder_ / L"\u0158idi\u010d \u0444\u0430\u0439\u043b";
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str()));
    EXPECT_EQ(Outbox::defaultPath(), local / L"Haulwyn" / L"outbox.sqlite3");
    {
        Outbox outbox;
        outbox.put(kOwnerA, "b1", "{}", false, {});
    }
    EXPECT_TRUE(fs::exists(local / L"Haulwyn" / L"outbox.sqlite3"));
    Outbox again;
    EXPECT_EQ(again.countBatches(kOwnerA, BatchState::Open), 1u);
}

TEST_F(OutboxTest, OpeningFailures) {
    // The folder cannot be made: a file stands where it should be.
    fs::create_directories(folder_);
    std::ofstream(folder_ / L"blocker") << "x";
    EXPECT_THROW(Outbox(folder_ / L"blocker" / L"outbox.sqlite3"), fs::filesystem_error);

    // The file is a folder.
    fs::create_directories(folder_ / L"dir.sqlite3");
    EXPECT_EQ(messageOf([&] { Outbox o(folder_ / L"dir.sqlite3"); }), "cannot open outbox");

    // Not a database: the schema script fails with SQLite's own message.
    std::ofstream(folder_ / L"junk.sqlite3", std::ios::binary) << std::string(4096, 'J');
    EXPECT_EQ(messageOf([&] { Outbox o(folder_ / L"junk.sqlite3"); }), "file is not a database");
}

TEST_F(OutboxTest, PutInsertsThenReplacesTheOpenBatch) {
    Outbox outbox(file_);
    const Checkpoint first{"ets2", "job-1", 7};
    outbox.put(kOwnerA, "b1", R"({"n":1})", false, first);
    EXPECT_EQ(contents(), (std::vector<std::string>{"batch|1|" + kOwnerA + "|b1|0",
                                                     "checkpoint|" + kOwnerA + "|ets2|job-1|7",
                                                     "claim|ets2|" + kOwnerA + "|job-1"}));
    const std::string firstBody = bodyOf("b1");

    outbox.put(kOwnerA, "b1", R"({"n":2})", false, {"ets2", "job-1", 8});
    EXPECT_NE(bodyOf("b1"), firstBody);
    EXPECT_EQ(detail::unprotectToken(bodyOf("b1")), kOwnerA + "\n" + R"({"n":2})");

    // Sealing write: same seq, state Ready.
    outbox.put(kOwnerA, "b1", R"({"n":3})", true, {"ets2", "", 9});
    outbox.put(kOwnerA, "b2", "", false, {"ets2", "", 9});  // an empty document is accepted
    // The conflict path of the upsert still draws a number from the
    // AUTOINCREMENT sequence, so the next new row's seq can skip some: only
    // the order counts, and numbers are never reused.
    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT owner,batch,state FROM batches ORDER BY seq"),
              (std::vector<std::string>{kOwnerA + "|b1|1", kOwnerA + "|b2|0"}));
    EXPECT_EQ(raw.one("SELECT seq FROM batches WHERE batch='b1'"), "1");
    EXPECT_EQ(raw.rows("SELECT owner,game,job,cursor FROM checkpoints"),
              (std::vector<std::string>{kOwnerA + "|ets2||9"}));
    EXPECT_EQ(raw.rows("SELECT game,owner,job FROM game_claims"), (std::vector<std::string>{"ets2|" + kOwnerA + "|"}));
    EXPECT_EQ(detail::unprotectToken(bodyOf("b2")), kOwnerA + "\n");
}

// The stored body is owner, line feed, document; a real batch document comes
// back byte for byte and is valid JSON.
TEST_F(OutboxTest, StoredBodyUnprotectsToOwnerAndDocument) {
    Outbox outbox(file_);
    scs::TelemetrySnapshot s;
    s.game = 2;
    s.cargoName = "\xC5\xBD" "elezo \"A\"";
    std::vector<PendingEvent> events(1);
    events[0].type = "job_started";
    events[0].snapshot = s;
    const std::string document = batchToJson("b1", "dev", "0.2.0", s, events, {sampleToJson(s, "T", "")}, "");
    outbox.put(kOwnerA, "b1", document, true, {"ats", "", 0});

    const auto ready = outbox.oldestReady(kOwnerA);
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ(ready->seq, 1);
    const std::string body = ready->body;
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const std::string plain = detail::unprotectToken(body);
    ASSERT_EQ(plain, kOwnerA + "\n" + document);
    haulwyn::testing::expectValidJson(plain.substr(kOwnerA.size() + 1));
}

TEST_F(OutboxTest, AnEmptyOwnerOrBatchIdWritesNothing) {
    Outbox outbox(file_);
    EXPECT_EQ(messageOf([&] { outbox.put("", "b1", "{}", false, {"ets2", "j", 1}); }), "missing batch owner");
    EXPECT_EQ(messageOf([&] { outbox.put(kOwnerA, "", "{}", true, {"ets2", "j", 1}); }), "missing batch owner");
    EXPECT_TRUE(contents().empty());
}

// A batch that is no longer Open, or that another owner wrote, is never
// overwritten: the whole transaction is rolled back.
TEST_F(OutboxTest, ConflictingPutsChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(Outbox&)> prepare;  // leaves batch "b1" in some state
        std::string writer;
        bool sealed;
    };
    const std::vector<Case> cases = {
        {"ready by a sealing put", [](Outbox& o) { o.put(kOwnerA, "b1", "{}", true, {"ets2", "j", 1}); }, kOwnerA,
         false},
        {"ready by seal", [](Outbox& o) { o.put(kOwnerA, "b1", "{}", false, {"ets2", "j", 1}); o.seal(kOwnerA); },
         kOwnerA, true},
        {"rejected",
         [](Outbox& o) {
             o.put(kOwnerA, "b1", "{}", true, {"ets2", "j", 1});
             o.finish(kOwnerA, 1, true);
         },
         kOwnerA, false},
        {"open, other owner", [](Outbox& o) { o.put(kOwnerA, "b1", "{}", false, {"ets2", "j", 1}); }, kOwnerB,
         false},
        {"ready, other owner", [](Outbox& o) { o.put(kOwnerA, "b1", "{}", true, {"ets2", "j", 1}); }, kOwnerB, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Outbox outbox(file_);
        c.prepare(outbox);
        const auto before = contents();
        const std::string body = bodyOf("b1");
        EXPECT_EQ(messageOf([&] { outbox.put(c.writer, "b1", R"({"x":1})", c.sealed, {"ats", "other", 99}); }),
                  "conflicting batch");
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(bodyOf("b1"), body);
        // The connection is usable again: no transaction was left open.
        outbox.put(c.writer, "b2", "{}", false, {"ats", "", 3});
        EXPECT_EQ(outbox.loadCheckpoint(c.writer), (Checkpoint{"ats", "", 3}));
    }
}

// A step that fails after the batch row was written rolls the row back too.
TEST_F(OutboxTest, AFailureLaterInPutRollsBackTheBatchRow) {
    Outbox outbox(file_);
    outbox.put(kOwnerA, "b0", "{}", false, {"ets2", "j", 1});
    RawDb(file_).exec("DROP TABLE game_claims");
    EXPECT_EQ(messageOf([&] { outbox.put(kOwnerA, "b1", "{}", true, {"ets2", "j", 2}); }),
              "no such table: game_claims");
    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT batch,state FROM batches ORDER BY seq"), (std::vector<std::string>{"b0|0"}));
    EXPECT_EQ(raw.one("SELECT cursor FROM checkpoints"), "1");
}

TEST_F(OutboxTest, SealAndFinishTouchOnlyTheirOwnersReadyRows) {
    Outbox outbox(file_);
    outbox.put(kOwnerA, "a-open", "{}", false, {});
    outbox.put(kOwnerA, "a-ready", "{}", true, {});
    outbox.put(kOwnerA, "a-rejected", "{}", true, {});
    outbox.finish(kOwnerA, 3, true);
    outbox.put(kOwnerB, "b-open", "{}", false, {});
    outbox.put(kOwnerB, "b-ready", "{}", true, {});
    const auto initial = contents();

    // finish on a row that is Open, Rejected, missing or another owner's.
    outbox.finish(kOwnerA, 1, false);
    outbox.finish(kOwnerA, 1, true);
    outbox.finish(kOwnerA, 3, false);
    outbox.finish(kOwnerA, 3, true);
    outbox.finish(kOwnerA, 42, false);
    outbox.finish(kOwnerA, 5, false);
    outbox.finish(kOwnerA, 5, true);
    outbox.finish(kOwnerB, 2, false);
    EXPECT_EQ(contents(), initial);

    outbox.seal(kOwnerA);
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Open), 0u);
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Ready), 2u);
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Rejected), 1u);
    EXPECT_EQ(outbox.countBatches(kOwnerB, BatchState::Open), 1u);
    EXPECT_EQ(outbox.countBatches(kOwnerB, BatchState::Ready), 1u);
    outbox.seal(kOwnerA);  // nothing left to seal: still fine

    // Oldest first, own rows only.
    ASSERT_EQ(outbox.oldestReady(kOwnerA)->seq, 1);
    outbox.finish(kOwnerA, 1, false);
    ASSERT_EQ(outbox.oldestReady(kOwnerA)->seq, 2);
    outbox.finish(kOwnerA, 2, true);
    EXPECT_FALSE(outbox.oldestReady(kOwnerA).has_value());  // Rejected is never sent again
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Rejected), 2u);
    EXPECT_EQ(outbox.oldestReady(kOwnerB)->seq, 5);
    EXPECT_EQ(outbox.countBatches(kOwnerB, BatchState::Open), 1u);

    // seq is never reused after a delete.
    outbox.put(kOwnerA, "a-new", "{}", false, {});
    EXPECT_EQ(RawDb(file_).one("SELECT seq FROM batches WHERE batch='a-new'"), "6");
}

TEST_F(OutboxTest, CheckpointsPerOwnerAndTheLargestCursor) {
    Outbox outbox(file_);
    EXPECT_EQ(outbox.loadCheckpoint(kOwnerA), Checkpoint{});
    outbox.put(kOwnerA, "b1", "{}", false, {"ets2", "job-a", 4294967295u});
    outbox.put(kOwnerB, "b2", "{}", false, {"ats", "", 0});
    EXPECT_EQ(outbox.loadCheckpoint(kOwnerA), (Checkpoint{"ets2", "job-a", 4294967295u}));
    EXPECT_EQ(outbox.loadCheckpoint(kOwnerB), (Checkpoint{"ats", "", 0}));
    EXPECT_EQ(RawDb(file_).one("SELECT cursor FROM checkpoints WHERE game='ets2'"), "4294967295");

    // NULL columns (a row written by hand or by an older client) read as empty.
    RawDb(file_).exec("INSERT INTO checkpoints VALUES('someone',NULL,NULL,NULL)");
    EXPECT_EQ(outbox.loadCheckpoint("someone"), Checkpoint{});
}

TEST_F(OutboxTest, GameClaimsAcrossOwners) {
    Outbox outbox(file_);
    outbox.put(kOwnerA, "a1", "{}", false, {"ets2", "job-a", 0});
    EXPECT_TRUE(outbox.claimedByOther("ets2", kOwnerB));
    EXPECT_FALSE(outbox.claimedByOther("ets2", kOwnerA));
    EXPECT_FALSE(outbox.claimedByOther("ats", kOwnerB));

    // A's put without a job releases the claim...
    outbox.put(kOwnerA, "a1", "{}", false, {"ets2", "", 0});
    EXPECT_FALSE(outbox.claimedByOther("ets2", kOwnerB));
    // ...and B's own put replaces A's.
    outbox.put(kOwnerA, "a1", "{}", false, {"ets2", "job-a", 0});
    outbox.put(kOwnerB, "b1", "{}", false, {"ets2", "job-b", 0});
    EXPECT_FALSE(outbox.claimedByOther("ets2", kOwnerB));
    EXPECT_TRUE(outbox.claimedByOther("ets2", kOwnerA));
}

TEST_F(OutboxTest, ReopeningKeepsEverything) {
    {
        Outbox outbox(file_);
        outbox.put(kOwnerA, "b1", "{}", true, {"ets2", "j", 5});
        outbox.put(kOwnerA, "b2", "{}", false, {"ets2", "j", 6});
    }
    const auto before = contents();
    const std::string schema = RawDb(file_).rows("SELECT group_concat(sql,';') FROM sqlite_master").front();
    Outbox outbox(file_);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(RawDb(file_).rows("SELECT group_concat(sql,';') FROM sqlite_master").front(), schema);
    outbox.put(kOwnerA, "b2", "{}", true, {"ets2", "", 7});  // the open batch continues
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Ready), 2u);
}

// Every value travels as a bound parameter: text that would break spliced
// SQL is stored and read back as it is.
TEST_F(OutboxTest, TextsNeverBecomeSql) {
    Outbox outbox(file_);
    const std::string owner = "o'wner\"); DROP TABLE batches;--";
    const std::string batch = "b'1'); DELETE FROM checkpoints;--";
    const std::string game = "ets2' OR '1'='1";
    outbox.put(owner, batch, "{\"q\":\"'\"}", true, {game, "j'ob", 1});
    EXPECT_EQ(outbox.countBatches(owner, BatchState::Ready), 1u);
    EXPECT_EQ(outbox.loadCheckpoint(owner), (Checkpoint{game, "j'ob", 1}));
    EXPECT_FALSE(outbox.claimedByOther("ets2", kOwnerB));
    EXPECT_TRUE(outbox.claimedByOther(game, kOwnerB));
    EXPECT_EQ(detail::unprotectToken(outbox.oldestReady(owner)->body), owner + "\n{\"q\":\"'\"}");
    outbox.finish(owner, 1, false);
    EXPECT_EQ(outbox.countBatches(owner, BatchState::Ready), 0u);
    EXPECT_EQ(RawDb(file_).one("SELECT count(*) FROM sqlite_master WHERE type='table'"), "4");
}

// Another connection holds the write lock: put waits out the busy time-out,
// then fails with nothing written, and works again once the lock is gone.
TEST_F(OutboxTest, ALockHeldElsewhereFailsAfterTheBusyTimeout) {
    Outbox outbox(file_);
    outbox.put(kOwnerA, "b1", "{}", false, {"ets2", "j", 1});
    const auto before = contents();

    RawDb other(file_);
    other.exec("BEGIN IMMEDIATE");
    const auto start = std::chrono::steady_clock::now();
    const std::string message = messageOf([&] { outbox.put(kOwnerA, "b1", R"({"late":1})", true, {"ets2", "j", 2}); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(message, "database is locked");
    EXPECT_GE(waited, std::chrono::milliseconds(2900));
    EXPECT_LT(waited, std::chrono::milliseconds(30000));  // not a hang (its sleeps stretch on a busy machine)
    other.exec("ROLLBACK");

    EXPECT_EQ(contents(), before);
    outbox.put(kOwnerA, "b1", R"({"late":1})", true, {"ets2", "j", 2});
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Ready), 1u);
}

// The same with the lock held by another process on the machine.
TEST_F(OutboxTest, ALockHeldByAnotherProcessFailsAfterTheBusyTimeout) {
    Outbox outbox(file_);
    outbox.put(kOwnerA, "b1", "{}", false, {"ets2", "j", 1});
    const auto before = contents();

    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring readyName = L"Local\\HaulwynOutboxLockReady_" + tag;
    const std::wstring releaseName = L"Local\\HaulwynOutboxLockRelease_" + tag;
    const win::KernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
    const win::KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
    ASSERT_TRUE(ready && release);

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path holder = fs::path(self).parent_path() / L"outbox_lock_holder.exe";
    std::wstring command = L"\"" + holder.wstring() + L"\" \"" + file_.wstring() + L"\" " + readyName + L" " + releaseName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    const win::KernelHandle thread(process.hThread);
    const win::KernelHandle child(process.hProcess);
    HANDLE waitFor[] = {ready.get(), child.get()};
    ASSERT_EQ(WaitForMultipleObjects(2, waitFor, FALSE, 30000), WAIT_OBJECT_0) << "the holder did not lock";

    const auto start = std::chrono::steady_clock::now();
    const std::string message = messageOf([&] { outbox.put(kOwnerA, "b1", R"({"late":1})", true, {"ets2", "j", 2}); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(message, "database is locked");
    EXPECT_GE(waited, std::chrono::milliseconds(2900));

    SetEvent(release.get());
    EXPECT_EQ(WaitForSingleObject(child.get(), 30000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(child.get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);

    EXPECT_EQ(contents(), before);
    outbox.put(kOwnerA, "b1", R"({"late":1})", true, {"ets2", "j", 2});
    EXPECT_EQ(outbox.countBatches(kOwnerA, BatchState::Ready), 1u);
}

// The worker writes while the uploader reads and finishes, on one connection.
TEST_F(OutboxTest, WorkerAndUploaderShareTheConnection) {
    Outbox outbox(file_);
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::atomic<int> uploaded{0};
    std::thread uploader([&] {
        try {
            while (!done.load() || outbox.oldestReady(kOwnerA)) {
                if (auto ready = outbox.oldestReady(kOwnerA)) {
                    if (detail::unprotectToken(ready->body).rfind(kOwnerA + "\n", 0) != 0) ++failures;
                    outbox.finish(kOwnerA, ready->seq, false);
                    ++uploaded;
                }
            }
        } catch (...) {
            ++failures;
        }
    });
    try {
        for (int i = 0; i < 40; ++i) {
            const std::string id = "batch-" + std::to_string(i);
            outbox.put(kOwnerA, id, "{}", false, {"ets2", "", static_cast<std::uint32_t>(i)});
            outbox.put(kOwnerA, id, "{}", true, {"ets2", "", static_cast<std::uint32_t>(i)});
            outbox.countBatches(kOwnerA, BatchState::Ready);
        }
    } catch (...) {
        ++failures;
    }
    done = true;
    uploader.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(uploaded.load(), 40);
    EXPECT_EQ(RawDb(file_).one("PRAGMA integrity_check"), "ok");
}

// A damaged file goes aside with its log and index, byte for byte, and a new
// outbox with what could still be read takes its place; anything SQLite does
// not call damaged stays.
TEST_F(OutboxTest, OnlyADamagedFileIsSetAside) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> make;  // the file's bytes; empty: no file
        bool damaged;
        bool onOpen = false;  // found by the check of every run start (header, schema)
    };
    const auto healthy = [](const fs::path& file) {
        {
            Outbox outbox(file);
            for (int i = 0; i < 30; ++i)
                outbox.put("owner", "b" + std::to_string(i), std::string(3000, 'x'), true, Checkpoint{"ets2", "", 1});
        }
        std::string bytes = readFile(file);
        fs::remove(file);
        return bytes;
    };
    const Case cases[] = {
        {"healthy", healthy, false},
        {"no file", [](const fs::path&) { return std::string(); }, false},
        {"random bytes",
         [](const fs::path&) {
             std::string bytes(3 * 4096, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 13);
             return bytes;
         },
         true, true},
        {"truncated mid-page",
         [&](const fs::path& file) {
             const std::string whole = healthy(file);
             return whole.substr(0, whole.size() / 2 + 1000);
         },
         true, true},  // shorter than its header says
        {"header zeroed",
         [&](const fs::path& file) {
             std::string whole = healthy(file);
             std::fill(whole.begin(), whole.begin() + 100, '\0');
             return whole;
         },
         true, true},
        {"pages after the schema overwritten",
         [&](const fs::path& file) {
             std::string whole = healthy(file);
             for (std::size_t i = 4096; i < whole.size(); ++i) whole[i] = static_cast<char>(i * 40503u >> 7);
             return whole;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(file_.parent_path(), ignored);
        const std::string bytes = c.make(file_);
        fs::path wal = file_;
        wal += L"-wal";
        if (!bytes.empty()) {
            writeFile(file_, bytes);
            writeFile(wal, "log of the damaged file");
        }
        // Damage past the schema is looked for only once a statement has
        // reported it: a check of every page costs seconds on a long queue.
        fs::path aside = setAsideDamagedOutbox(file_, false);
        EXPECT_EQ(!aside.empty(), c.onOpen);
        if (aside.empty()) aside = setAsideDamagedOutbox(file_, true);
        EXPECT_EQ(!aside.empty(), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(readFile(aside), bytes);
            fs::path asideWal = aside;
            asideWal += L"-wal";
            EXPECT_EQ(readFile(asideWal), "log of the damaged file");
            EXPECT_NE(aside.filename().wstring().find(L"outbox.sqlite3.damaged-"), std::wstring::npos);
            EXPECT_EQ(aside.filename().wstring().find(L':'), std::wstring::npos);
            ASSERT_TRUE(fs::exists(file_));
            EXPECT_EQ(RawDb(file_).one("PRAGMA integrity_check"), "ok");
            Outbox fresh(file_);
            EXPECT_LE(fresh.countBatches("owner", BatchState::Ready), 30u);
            EXPECT_TRUE(setAsideDamagedOutbox(file_, true).empty());
        } else if (!bytes.empty()) {
            Outbox kept(file_);
            EXPECT_EQ(kept.countBatches("owner", BatchState::Ready), 30u);
        }
    }
}

// The rows of a damaged file that SQLite can still read come over into the
// new file: every batch with its seq, client batch id, body and state, the
// checkpoints, the claims and the job identities. A damaged index page hides
// nothing; a damaged page of the table loses only the rows it held.
TEST_F(OutboxTest, ADamagedFileKeepsEveryRowThatCanStillBeRead) {
    // The text as the file stores it (the outbox is UTF-16LE).
    const auto utf16 = [](const std::string& text) {
        std::string out;
        for (char ch : text) out += std::string{ch, '\0'};
        return out;
    };
    // The page of the table that holds batch-15 (the unique index of the ids
    // holds every id, batch-29 too).
    const auto tableLeafOfBatch15 = [&](RawDb&, const std::string& bytes, int pageSize) {
        for (std::size_t at = 0; at + pageSize <= bytes.size(); at += static_cast<std::size_t>(pageSize)) {
            const std::string page = bytes.substr(at, static_cast<std::size_t>(pageSize));
            if (page.find(utf16("batch-15")) != std::string::npos && page.find(utf16("batch-29")) == std::string::npos)
                return static_cast<int>(at / static_cast<std::size_t>(pageSize)) + 1;
        }
        return 0;
    };
    struct Case {
        const char* name;
        std::function<int(RawDb&, const std::string&, int)> damagedPage;  // 1-based page number
        bool allRows;
    };
    const Case cases[] = {
        {"index page",
         [](RawDb& raw, const std::string&, int) {
             return std::stoi(raw.one("SELECT rootpage FROM sqlite_master WHERE name='by_owner'"));
         },
         true},
        {"table leaf page", tableLeafOfBatch15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(file_.parent_path(), ignored);
        std::vector<std::string> ids;
        {
            Outbox outbox(file_);
            addJobIdentityTable(outbox);
            for (int i = 0; i < 30; ++i) {
                ids.push_back("batch-" + std::to_string(i));
                outbox.put(i % 3 ? "owner" : "other", ids.back(), "{\"n\":" + std::to_string(i) + "," + std::string(1500, ' ') + "}",
                           i % 5 != 4, Checkpoint{"ets2", i % 3 ? "job-a" : "job-b", static_cast<std::uint32_t>(i)});
            }
            outbox.finish("owner", 2, true);
            storeJobIdentity(outbox, "owner", "job-a", JobIdentity{"berlin", "praha", "steel"});
        }
        std::string bytes = readFile(file_);
        int page = 0;
        int pageSize = 0;
        {
            RawDb raw(file_);
            pageSize = std::stoi(raw.one("PRAGMA page_size"));
            page = c.damagedPage(raw, bytes, pageSize);
        }
        ASSERT_GT(page, 1);
        const std::size_t at = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(pageSize);
        ASSERT_LT(at + pageSize, bytes.size() + 1);
        for (int i = 0; i < pageSize; ++i) bytes[at + i] = static_cast<char>((i * 2654435761u) >> 11);
        writeFile(file_, bytes);

        const fs::path aside = setAsideDamagedOutbox(file_, true);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_FALSE(fs::exists(fs::path(file_) += L".recovered"));
        RawDb recovered(file_);
        EXPECT_EQ(recovered.one("PRAGMA integrity_check"), "ok");
        const int rows = std::stoi(recovered.one("SELECT count(*) FROM batches"));
        std::printf("%s: %d of 30 rows kept\n", c.name, rows);
        if (c.allRows) {
            EXPECT_EQ(rows, 30);
        } else {
            EXPECT_GT(rows, 0);
            EXPECT_LT(rows, 30);
        }
        // Each row as it was: same seq for the same id, same state.
        for (int i = 0; i < 30; ++i) {
            const std::string seq = recovered.one(("SELECT seq FROM batches WHERE batch='" + ids[i] + "'").c_str());
            if (seq == "<none>") continue;  // lost with the damaged page
            EXPECT_EQ(seq, std::to_string(i + 1)) << ids[i];
            const int state = i == 1 ? 2 : (i % 5 != 4 ? 1 : 0);
            EXPECT_EQ(recovered.one(("SELECT state FROM batches WHERE batch='" + ids[i] + "'").c_str()),
                      std::to_string(state))
                << ids[i];
        }
        Outbox reopened(file_);
        EXPECT_EQ(reopened.loadCheckpoint("owner"), (Checkpoint{"ets2", "job-a", 29}));
        EXPECT_EQ(reopened.loadCheckpoint("other"), (Checkpoint{"ets2", "job-b", 27}));
        EXPECT_EQ(loadJobIdentity(reopened, "owner", "job-a"), (JobIdentity{"berlin", "praha", "steel"}));
        EXPECT_TRUE(reopened.claimedByOther("ets2", "other"));
        // The rows decode as they did: bodies are carried over untouched.
        if (const auto ready = reopened.oldestReady("owner")) {
            EXPECT_NE(detail::unprotectToken(ready->body).find("\"n\":"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace haulwyn
