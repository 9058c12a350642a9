#include "core/service/job_history.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/outbox/desktop_query.h"

namespace haulwyn {
namespace {

TEST(DesktopQuery, RowsReachTheCallbackInOrder) {
    std::vector<std::wstring> seen;
    desktop::query(R"({"a":["x","\u017elut\u00fd",null]})", "SELECT value FROM json_each(?1,'$.a')",
                   [&](desktop::Row row) { seen.push_back(row.text(0)); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], L"x");
    EXPECT_EQ(seen[1], L"\u017elut\u00fd");
    EXPECT_EQ(seen[2], L"");  // NULL column
}

TEST(DesktopQuery, FailuresCarryTheirMessages) {
    struct Case {
        const char* json;
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        {"<html>", "SELECT value FROM json_each(?1)", "Invalid server response"},
        {"", "SELECT value FROM json_each(?1)", "Invalid server response"},
        {"{}", "SELEKT nothing", "Cannot initialize JSON reader"},
        {"{}", "SELECT 1", "Cannot initialize JSON reader"},  // no parameter to bind
    };
    for (const Case& c : cases) {
        try {
            desktop::query(c.json, c.sql, [](desktop::Row) {});
            ADD_FAILURE() << c.sql << " on " << c.json << " did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.sql << " on " << c.json;
        }
    }
}

TEST(DesktopQuery, WhatTheCallbackThrowsPassesThrough) {
    EXPECT_THROW(desktop::query("[1,2]", "SELECT value FROM json_each(?1)",
                                [](desktop::Row) { throw std::logic_error("stop"); }),
                 std::logic_error);
}

TEST(Widen, ConvertsUtf8AndReplacesBrokenSequences) {
    EXPECT_EQ(desktop::widen(""), L"");
    EXPECT_EQ(desktop::widen("Praha"), L"Praha");
    EXPECT_EQ(desktop::widen("\xc5\x81\xc3\xb3\x64\xc5\xba"), L"\u0141\u00f3d\u017a");
    EXPECT_EQ(desktop::widen("\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0"), L"\u041c\u043e\u0441\u043a\u0432\u0430");
    EXPECT_EQ(desktop::widen("a\xff" "b"), L"a\ufffd" L"b");
    EXPECT_EQ(desktop::widen(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(JobHistory, FieldsAreMappedWithTheirFallbacks) {
    const std::string body = R"({"jobs":[
        {"jobId":"j1","game":"ets2","sourceCityName":"D\u00fcsseldorf","destinationCityName":"Wroc\u0142aw",
         "sourceCityId":"dusseldorf","destinationCityId":"wroclaw","cargoName":"Steel",
         "lifecycleStatus":"delivered","validationStatus":"verified",
         "deliveredDistanceKm":512.5,"plannedDistanceKm":500,"finishedAt":"2026-01-02T10:00:00Z",
         "startedAt":"2026-01-02T08:00:00Z"},
        {"jobId":17,"deliveredDistanceKm":null,"plannedDistanceKm":420,"startedAt":"2026-01-01T08:00:00Z"},
        {"jobId":null}
    ]})";
    const auto jobs = parseJobHistory(body);
    ASSERT_EQ(jobs.size(), 3u);

    EXPECT_EQ(jobs[0].jobId, "j1");
    EXPECT_EQ(jobs[0].game, L"ets2");
    EXPECT_EQ(jobs[0].sourceCityName, L"D\u00fcsseldorf");
    EXPECT_EQ(jobs[0].destinationCityName, L"Wroc\u0142aw");
    EXPECT_EQ(jobs[0].sourceCityId, L"dusseldorf");
    EXPECT_EQ(jobs[0].destinationCityId, L"wroclaw");
    EXPECT_EQ(jobs[0].cargoName, L"Steel");
    EXPECT_EQ(jobs[0].lifecycleStatus, L"delivered");
    EXPECT_EQ(jobs[0].validationStatus, L"verified");
    EXPECT_DOUBLE_EQ(jobs[0].distanceKm, 512.5);
    EXPECT_EQ(jobs[0].when, L"2026-01-02T10:00:00Z");

    EXPECT_EQ(jobs[1].jobId, "17");
    EXPECT_DOUBLE_EQ(jobs[1].distanceKm, 420.0);
    EXPECT_EQ(jobs[1].when, L"2026-01-01T08:00:00Z");
    EXPECT_EQ(jobs[1].game, L"");

    EXPECT_EQ(jobs[2], ui::HistoryEntry{});
}

TEST(JobHistory, KeepsTheFirstHundredInOrder) {
    std::string body = R"({"jobs":[)";
    for (int i = 0; i < 150; ++i) body += (i ? "," : "") + std::string(R"({"jobId":"j)") + std::to_string(i) + "\"}";
    body += "]}";
    const auto jobs = parseJobHistory(body);
    ASSERT_EQ(jobs.size(), 100u);
    EXPECT_EQ(jobs.front().jobId, "j0");
    EXPECT_EQ(jobs.back().jobId, "j99");
}

class HistoryStep : public ::testing::Test {
protected:
    void apply(int status, const std::string& body) { applyJobHistoryReply(status, body, loaded, mutex, history); }

    std::atomic<bool> loaded{false};
    std::mutex mutex;
    std::vector<ui::HistoryEntry> history;
};

TEST_F(HistoryStep, RepliesChangeTheHistoryAsTheyShould) {
    apply(200, R"({"jobs":[{"jobId":"a"}]})");
    EXPECT_TRUE(loaded);
    ASSERT_EQ(history.size(), 1u);

    // Failures of the service keep what was loaded.
    apply(500, "oops");
    apply(0, "");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(history.size(), 1u);

    // A reply that is not JSON empties it and clears the flag.
    apply(200, "<html>maintenance</html>");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(history.empty());

    apply(200, R"({"jobs":[]})");
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(history.empty());

    // Valid JSON without the array: loaded, and nothing in it.
    apply(200, R"({"other":1})");
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(history.empty());
}

}  // namespace
}  // namespace haulwyn
