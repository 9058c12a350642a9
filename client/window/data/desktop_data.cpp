/*
 * Requests desk data from the service and reads the JSON replies into one DeskData, with SQLite's
 * JSON functions as the parser. load picks the requests for a kind; a change is posted first and
 * its view then fetched again, so the record shows what the service now reports. The reading
 * functions make no requests. A refused request leaves as a thrown int, the HTTP status, which
 * runDeskLoad turns into the reply's error.
 */
#include "window/data/desktop_data.h"

#include <cfloat>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <sqlite3.h>

#include "core/service/http_client.h"

namespace haulwyn::desktop {

// The texts are the service's reply formats as much as code: the line breaks
// and the blanks after them are kept as they were agreed.
namespace sql {
// readJobReply reads these columns by position, so the order here and the indexes there must
// change together. The coalesce takes incomeMinor only when revenueMinor is absent or null.
const char* const kJob =
    "SELECT json_extract(?1,'$.job.cargoDamage'),json_extract(?1,'$.job.earnedXp'),\n"
    "             json_extract(?1,'$.job.sampleCount'),json_extract(?1,'$.job.eventCount'),\n"
    "             coalesce(json_extract(?1,'$.job.revenueMinor'),json_extract(?1,'$.job.incomeMinor')),\n"
    "             json_extract(?1,'$.job.sourceCompanyName'),json_extract(?1,'$.job.destinationCompanyName'),\n"
    "             json_extract(?1,'$.job.validationReasons[0].message')";
const char* const kSamples = "SELECT json_extract(value,'$.speedMps') FROM json_each(?1,'$.samples') LIMIT 160";
const char* const kProfile = "SELECT json_extract(?1,'$.displayName'),json_extract(?1,'$.username')";
const char* const kStats =
    "SELECT json_extract(?1,'$.stats.verifiedJobs'),json_extract(?1,'$.stats.verifiedKm'),\n"
    "             json_extract(?1,'$.stats.perfectJobs'),json_extract(?1,'$.stats.convoyJobs')";
const char* const kAchievements =
    "SELECT json_extract(value,'$.id'),json_extract(value,'$.title'),json_extract(value,'$.progress'),\n"
    "             json_extract(value,'$.target'),json_extract(value,'$.unlocked') FROM json_each(?1,'$.achievements')";
const char* const kCompany =
    "SELECT json_extract(?1,'$.company.name'),json_extract(?1,'$.company.tag'),\n"
    "      json_extract(?1,'$.company.inviteCode'),json_extract(?1,'$.company.role')";
// ORDER BY 3 sorts by the third column, weeklyDistanceKm, so moving a column changes the order of
// the members. SQLite ranks NULL lowest, which puts members without a distance last.
const char* const kMembers =
    "SELECT json_extract(value,'$.username'),json_extract(value,'$.role'),\n"
    "        json_extract(value,'$.weeklyDistanceKm'),json_extract(value,'$.weeklyJobs') FROM "
    "json_each(?1,'$.members') ORDER BY 3 DESC";
const char* const kLive =
    "SELECT json_extract(value,'$.username'),json_extract(value,'$.sourceCityName'),\n"
    "            json_extract(value,'$.destinationCityName'),json_extract(value,'$.speedMps') FROM "
    "json_each(?1,'$.positions')";
}  // namespace sql

namespace {

constexpr double kMpsToKmh = 3.6;
constexpr std::string_view kJobIdCharacters = "0123456789abcdefABCDEF-";

// A number column; NULL gives the fallback. JSON allows 1e400, which SQLite
// reads as infinity: a value that is not finite counts as absent, so no view
// ever rounds or plots one.
double number(const Row& row, int column, double fallback) {
    // Both a missing path and a JSON null arrive as SQL NULL. The type is tested first because
    // sqlite3_column_double reads NULL as 0, which would hide a fallback of -1.
    if (sqlite3_column_type(row.stmt, column) == SQLITE_NULL) return fallback;
    const double value = sqlite3_column_double(row.stmt, column);
    return std::isfinite(value) ? value : fallback;
}

bool flag(const Row& row, int column) { return number(row, column, 0.0) != 0.0; }

// m/s to km/h; absent or non-finite speeds give 0.
double kmh(const Row& row, int column) { return number(row, column, 0.0) * kMpsToKmh; }

// The samples are stored as floats; a finite double beyond the float range
// would make the conversion undefined.
float toFloat(double value) {
    // kmh multiplies after number's finite check, so a huge speed can reach infinity here; it
    // compares greater than FLT_MAX and is clamped too.
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// One GET relative to "/api/v1/"; only 200 is a reply.
std::string getReply(const std::string& apiBase, std::string_view path, const std::string& token) {
    std::string url = apiBase;
    url += "/api/v1/";
    url += path;
    HttpResult result = getJson(url, token);
    // The cast to int matters: runDeskLoad catches int, and a handler does not match another
    // integer type, so a 401 would end up as -1.
    if (result.status != 200) throw static_cast<int>(result.status);
    return std::move(result.body);
}

// Unlike in getReply, path here is the full one from /api/v1 on. A 201 counts as success only
// where the caller allows it, as creating and joining do and saving a profile does not.
void postChange(const std::string& apiBase, std::string_view path, const std::string& body, const std::string& token,
                bool createdAccepted) {
    const HttpResult result = postJson(apiBase + std::string(path), body, token);
    if (result.status == 200 || (createdAccepted && result.status == 201)) return;
    throw static_cast<int>(result.status);
}

void loadCompany(DeskData& data, const std::string& token, const std::string& apiBase) {
    const std::string company = getReply(apiBase, "companies/my", token);
    if (!readCompanyReply(company, data)) return;
    // The positions are extras: the company view stands without them.
    try {
        const std::string live = getReply(apiBase, "companies/my/live", token);
        readLiveReply(live, data);
        data.liveLoaded = true;
    } catch (...) {
    }
}

void loadProfile(DeskData& data, const std::string& token, const std::string& apiBase) {
    const std::string profile = getReply(apiBase, "auth/me", token);
    readProfileReply(profile, data);
    // Unlike the live positions, the achievements are required: a failure here throws away the
    // profile just read.
    const std::string achievements = getReply(apiBase, "achievements", token);
    readAchievementsReply(achievements, data);
}

void loadJob(DeskData& data, const std::string& jobId, const std::string& token, const std::string& apiBase) {
    // The id goes into the URL unescaped, so it is checked first; a bad one raises 400 without any
    // request.
    if (!isSendableJobId(jobId)) throw 400;
    const std::string reply = getReply(apiBase, "jobs/" + jobId + "?include=evidence&sampleLimit=160", token);
    readJobReply(reply, data);
}

}  // namespace

// Accepts hexadecimal digits and hyphens, so no slash or question mark can change the path or
// query: 3f-A0 passes, a/b and an empty id fail.
bool isSendableJobId(std::string_view id) {
    if (id.empty() || id.size() > kMaxJobIdLength) return false;
    for (const char c : id)
        if (c == '\0' || kJobIdCharacters.find(c) == std::string_view::npos) return false;
    return true;
}

// For damage, XP and revenue -1 stands for absent, so that a real 0 stays distinct; the two counts
// simply fall back to 0.
void readJobReply(std::string_view reply, DeskData& data) {
    query(reply, sql::kJob, [&data](Row row) {
        data.cargoDamage = number(row, 0, -1.0);
        data.earnedXp = number(row, 1, -1.0);
        data.sampleCount = number(row, 2, 0.0);
        data.eventCount = number(row, 3, 0.0);
        data.revenueMinor = number(row, 4, -1.0);
        data.sourceCompany = row.text(5);
        data.destinationCompany = row.text(6);
        data.validationMessage = row.text(7);
    });
    query(reply, sql::kSamples, [&data](Row row) {
        if (data.speedsKmh.size() < kMaxSamples) data.speedsKmh.push_back(toFloat(kmh(row, 0)));
    });
}

void readProfileReply(std::string_view reply, DeskData& data) {
    query(reply, sql::kProfile, [&data](Row row) {
        data.displayName = row.text(0);
        data.username = row.text(1);
    });
}

void readAchievementsReply(std::string_view reply, DeskData& data) {
    query(reply, sql::kStats, [&data](Row row) {
        data.verifiedJobs = number(row, 0, 0.0);
        data.verifiedKm = number(row, 1, 0.0);
        data.perfectJobs = number(row, 2, 0.0);
        data.convoyJobs = number(row, 3, 0.0);
    });
    query(reply, sql::kAchievements, [&data](Row row) {
        DeskAchievement a;
        a.id = row.text(0);
        a.title = row.text(1);
        a.progress = number(row, 2, 0.0);
        a.target = number(row, 3, 0.0);
        a.unlocked = flag(row, 4);
        data.achievements.push_back(std::move(a));
    });
}

bool readCompanyReply(std::string_view reply, DeskData& data) {
    query(reply, sql::kCompany, [&data](Row row) {
        data.companyName = row.text(0);
        data.companyTag = row.text(1);
        data.inviteCode = row.text(2);
        data.companyRole = row.text(3);
    });
    // A driver without a company gets no members, whatever the reply lists.
    if (data.companyName.empty()) return false;
    query(reply, sql::kMembers, [&data](Row row) {
        DeskMember m;
        m.username = row.text(0);
        m.role = row.text(1);
        m.weeklyKm = number(row, 2, 0.0);
        m.weeklyJobs = number(row, 3, 0.0);
        data.members.push_back(std::move(m));
    });
    return true;
}

// Runs after readCompanyReply, because positions are matched by user name against the members it
// filled; a position for anyone else is dropped.
void readLiveReply(std::string_view reply, DeskData& data) {
    query(reply, sql::kLive, [&data](Row row) {
        if (data.members.empty()) return;
        const std::wstring username = row.text(0);
        const std::wstring source = row.text(1);
        const std::wstring destination = row.text(2);
        const double speed = kmh(row, 3);
        // Every member of that name, not only the first; a later entry wins.
        for (DeskMember& m : data.members) {
            if (m.username != username) continue;
            m.speedKmh = speed;
            m.hasLiveEntry = true;
            // An entry without a source city updates the speed but leaves an earlier location in
            // place.
            if (!source.empty()) m.location = source + L" \u2192 " + destination;
        }
    });
}

// argument is the job id for Job and the request body for the three changes; Company and Profile
// ignore it. data is local, so a throw at any step hands back no half-filled record.
DeskData load(Fetch kind, const std::string& argument, const std::string& token, const std::string& apiBase) {
    DeskData data;
    switch (kind) {
    case Fetch::Company:
        loadCompany(data, token, apiBase);
        break;
    case Fetch::CreateCompany:
        postChange(apiBase, "/api/v1/companies", argument, token, true);
        // A failure of this reload throws as well, so an error after a change does not prove that
        // the service refused it.
        loadCompany(data, token, apiBase);
        break;
    case Fetch::JoinCompany:
        postChange(apiBase, "/api/v1/companies/join", argument, token, true);
        loadCompany(data, token, apiBase);
        break;
    case Fetch::Profile:
        loadProfile(data, token, apiBase);
        break;
    case Fetch::Job:
        loadJob(data, argument, token, apiBase);
        break;
    case Fetch::SaveProfile:
        postChange(apiBase, "/api/v1/auth/profile", argument, token, false);
        loadProfile(data, token, apiBase);
        break;
    default:
        throw std::runtime_error("Unknown desk load");
    }
    return data;
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and holds the result within 1e15
// either way, which fits the return type.
std::int64_t roundForDisplay(double value) {
    constexpr double kLimit = 1e15;
    // NaN compares false with both limits, so it must be caught before them or it would reach
    // llround, which has no defined result for it.
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(std::llround(value));
}

}  // namespace haulwyn::desktop
