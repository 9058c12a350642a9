#include "core/service/job_history.h"

#include <exception>
#include <string>

#include "core/outbox/desktop_query.h"
#include "core/outbox/sqlite.h"

namespace haulwyn {
namespace {

// The line breaks and blanks inside carry no meaning.
constexpr const char* kJobHistorySql =
    "SELECT json_extract(value,'$.jobId'),json_extract(value,'$.sourceCityName'),\n"
    "      json_extract(value,'$.destinationCityName'),json_extract(value,'$.sourceCityId'),"
    "json_extract(value,'$.destinationCityId'),\n"
    "      json_extract(value,'$.cargoName'),json_extract(value,'$.lifecycleStatus'),"
    "json_extract(value,'$.validationStatus'),\n"
    "      coalesce(json_extract(value,'$.deliveredDistanceKm'),json_extract(value,'$.plannedDistanceKm')),\n"
    "      coalesce(json_extract(value,'$.finishedAt'),json_extract(value,'$.startedAt')),"
    "json_extract(value,'$.game')\n"
    "      FROM json_each(?1,'$.jobs') LIMIT 100";

}  // namespace

std::vector<ui::HistoryEntry> parseJobHistory(std::string_view body) {
    std::vector<ui::HistoryEntry> jobs;
    desktop::query(body, kJobHistorySql, [&jobs](desktop::Row row) {
        ui::HistoryEntry entry;
        // The id is kept as the service wrote it, for the desk's detail request.
        if (const unsigned char* id = sqlite3_column_text(row.stmt, 0)) entry.jobId = reinterpret_cast<const char*>(id);
        entry.sourceCityName = row.text(1);
        entry.destinationCityName = row.text(2);
        entry.sourceCityId = row.text(3);
        entry.destinationCityId = row.text(4);
        entry.cargoName = row.text(5);
        entry.lifecycleStatus = row.text(6);
        entry.validationStatus = row.text(7);
        entry.distanceKm = sqlite3_column_type(row.stmt, 8) == SQLITE_NULL ? 0.0 : sqlite3_column_double(row.stmt, 8);
        entry.when = row.text(9);
        entry.game = row.text(10);
        jobs.push_back(std::move(entry));
    });
    return jobs;
}

void applyJobHistoryReply(int status, std::string_view body, std::atomic<bool>& historyLoaded,
                          std::mutex& historyMutex, std::vector<ui::HistoryEntry>& history) {
    if (status != 200) return;
    std::vector<ui::HistoryEntry> parsed;
    bool loaded = false;
    try {
        parsed = parseJobHistory(body);
        loaded = true;
    } catch (const std::exception&) {
        parsed.clear();
    }
    historyLoaded.store(loaded);
    std::lock_guard<std::mutex> lock(historyMutex);
    history = std::move(parsed);
}

}  // namespace haulwyn
