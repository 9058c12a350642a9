// The stand-in's desk endpoints: the driver's company and its live positions,
// creating and joining a company, the profile and its achievements, and the
// details of one job with its samples.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "fakes/standin_json.h"
#include "fakes/standin_service.h"

namespace haulwyn::fakes {
namespace {

using nlohmann::json;
using standin::reply;
using standin::textOf;

// Answers the desk's HTTP requests from state held in memory. handleDesk splits the target into
// path and query, takes the mutex and hands the request to one private handler, which reads or
// changes companies_, myCompany_, jobs_ and the account and returns a status with a JSON body.
// myCompany_ is an index into companies_, negative while the driver belongs to none; creating,
// joining or being placed sets it, and the company and live replies depend on it. The handlers
// take no lock themselves, as they run under the one handleDesk holds.
FakeResponse error(int status, const char* code) { return reply(status, {{"error", code}}); }

// The request body as an object, or null when it is not one.
json objectBody(const RecordedRequest& request) {
    // The false argument turns parse exceptions off: malformed text gives a discarded value, which
    // fails is_object() just as an array or a number does, so a bad body never throws out of a
    // handler.
    json body = json::parse(request.body, nullptr, false);
    return body.is_object() ? body : json();
}

// Counts code points, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "Malmö" is 6
// bytes but 5 characters, so length limits treat accented names like plain ones.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string trimmed(const std::string& text) {
    // Only spaces and tabs are cut, so a line break at either end stays. Blank text returns here,
    // which guarantees that the search from the end below finds something.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // Both positions are inclusive, hence the + 1: for "  NH " first is 2 and last is 3, giving a
    // length of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The size check has to come first: this form of std::equal reads as many bytes from b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, and char may be signed,
               // so bytes above 0x7F need the cast.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "sampleLimit=160" out of "include=evidence&sampleLimit=160".
int queryNumber(const std::string& query, const std::string& key, int fallback) {
    std::size_t at = 0;
    while (at < query.size()) {
        // find returns npos for the last pair, and min turns that into the end of the text. In the
        // example above, the first pair ends at 16 and the second runs from 17 to 32.
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        // Including the "=" makes the whole key match, so "sampleLimitX=5" does not count as
        // sampleLimit. The first match wins, and atoi gives 0 for text that is not a number, not
        // the fallback.
        if (pair.rfind(key + "=", 0) == 0) return std::atoi(pair.c_str() + key.size() + 1);
        // After the last pair this is one past the size, so the loop has to test with < and not
        // with !=.
        at = end + 1;
    }
    return fallback;
}

}  // namespace

// Adds one company the driver is not in: the last value of each member row is the self flag, false
// for all three. Kari has no distance and no position, so the member list is longer than the live
// list.
void StandinService::seedCompanies() {
    Company nordic;
    nordic.id = "c0ffee00-0000-4000-8000-000000000001";
    nordic.name = "Nordic Haulers";
    nordic.tag = "NH";
    nordic.inviteCode = seededInviteCode();
    nordic.members = {
        {"Freya", "owner", 1284.5, 11, false},
        {"Ole", "driver", 412.0, 4, false},
        {"Kari", "driver", 0.0, 0, false},
    };
    nordic.positions = {
        {"Freya", "Oslo", "Bergen", 22.5},
        // Backing onto a dock: the service reports the signed speed.
        {"Ole", "G\xC3\xB6teborg", "Malm\xC3\xB6", -1.2},
    };
    companies_.push_back(std::move(nordic));
}

// Puts the driver into a company directly, without the checks joinCompany makes, and with any
// role. It locks the mutex itself, so it must not be called from a desk handler, where the lock is
// already held. An unknown code changes nothing and returns false.
bool StandinService::placeInCompany(const std::string& inviteCode, const std::string& role) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < companies_.size(); ++i) {
        if (companies_[i].inviteCode != inviteCode) continue;
        Company& company = companies_[i];
        // Dropping an earlier self row first keeps a second call for the same company from listing
        // the driver twice; the new row then carries the new role.
        company.members.erase(std::remove_if(company.members.begin(), company.members.end(),
                                             [](const Member& m) { return m.self; }),
                              company.members.end());
        company.members.push_back({account_.username, role, 0.0, 0, true});
        // An index stays valid when createCompany appends to companies_, where a pointer or
        // reference might not.
        myCompany_ = static_cast<int>(i);
        return true;
    }
    return false;
}

bool StandinService::handleDesk(const RecordedRequest& request, FakeResponse& response) {
    const std::string& target = request.target;
    const std::size_t question = target.find('?');
    // Without a "?" question is npos, and substr then returns the whole target.
    const std::string path = target.substr(0, question);
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";

    // Held until the reply is built, so each handler sees and changes one consistent state. Even
    // an unmatched target takes it; false then leaves response untouched for the caller.
    std::lock_guard<std::mutex> lock(mutex_);
    if (get && path == "/api/v1/companies/my") response = companyReply();
    else if (get && path == "/api/v1/companies/my/live") response = liveReply();
    else if (post && path == "/api/v1/companies") response = createCompany(request);
    else if (post && path == "/api/v1/companies/join") response = joinCompany(request);
    else if (post && path == "/api/v1/auth/profile") response = saveProfile(request);
    else if (get && path == "/api/v1/achievements") response = achievementsReply();
    else if (get && path.rfind("/api/v1/jobs/", 0) == 0) response = jobDetails(path.substr(13), query);
    else return false;
    return true;
}

FakeResponse StandinService::companyReply() const {
    if (myCompany_ < 0) {
        // A driver without a company is no error: the desk offers join and create.
        return reply(200, {{"company", nullptr}, {"members", json::array()}});
    }
    const Company& company = companies_[static_cast<std::size_t>(myCompany_)];
    // One pass builds the rows and also finds the driver's own role, so the company object can
    // only be put together after the loop.
    json members = json::array();
    std::string role;
    for (const Member& m : company.members) {
        double km = m.weeklyDistanceKm;
        int jobs = m.weeklyJobs;
        if (m.self) {
            role = m.role;
            // The self row is stored with zeros, and its figures are summed from jobs_ on every
            // request. Two delivered jobs of 300 and 450.5 km plus an active one give 750.5 km and
            // 2 jobs. Other members keep their stored figures.
            km = 0.0;
            jobs = 0;
            for (const Job& job : jobs_) {
                if (!job.delivered) continue;
                km += job.deliveredDistanceKm;
                ++jobs;
            }
        }
        members.push_back({{"username", m.username}, {"role", m.role}, {"weeklyDistanceKm", km}, {"weeklyJobs", jobs}});
    }
    return reply(200, {{"company",
                        {{"id", company.id},
                         {"name", company.name},
                         {"tag", company.tag},
                         {"inviteCode", company.inviteCode},
                         {"role", role}}},
                       {"members", members}});
}

FakeResponse StandinService::liveReply() const {
    // Unlike companyReply, having no company is an error here.
    if (myCompany_ < 0) return error(404, "no_company");
    const Company& company = companies_[static_cast<std::size_t>(myCompany_)];
    json positions = json::array();
    for (const Position& p : company.positions) {
        positions.push_back({{"username", p.username},
                             {"sourceCityName", p.sourceCityName},
                             {"destinationCityName", p.destinationCityName},
                             {"speedMps", p.speedMps}});
    }
    // The account itself is on the road while its newest job is active.
    if (!jobs_.empty() && jobs_.back().lifecycleStatus == "active") {
        const Job& job = jobs_.back();
        // A job without samples yet sends a null speed, otherwise the latest one. Both branches
        // are wrapped in json because the conditional operator needs a common type.
        positions.push_back({{"username", account_.username},
                             {"sourceCityName", job.sourceCityName},
                             {"destinationCityName", job.destinationCityName},
                             {"speedMps", job.speedsMps.empty() ? json(nullptr) : json(job.speedsMps.back())}});
    }
    return reply(200, {{"positions", positions}});
}

FakeResponse StandinService::createCompany(const RecordedRequest& request) {
    const json body = objectBody(request);
    const std::string name = trimmed(textOf(body, "name"));
    const std::string tag = trimmed(textOf(body, "tag"));
    // Lengths are checked after trimming, so padding cannot reach the minimum. Bad input is
    // reported before membership, and membership before a name clash, so a request with several
    // problems gets the first of these answers.
    if (characters(name) < 3 || characters(name) > 40 || characters(tag) < 2 || characters(tag) > 8)
        return error(400, "invalid_input");
    if (myCompany_ >= 0) return error(409, "already_in_company");
    for (const Company& c : companies_)
        if (sameIgnoringCase(c.name, name) || sameIgnoringCase(c.tag, tag)) return error(409, "name_or_tag_taken");

    Company company;
    // With one company present the number is 2, which gives an id ending in 000000000002 and the
    // invite code INV-1002. The id is 24 fixed characters plus 12 digits, so it fits the 40-byte
    // buffer with its terminator.
    const int number = static_cast<int>(companies_.size()) + 1;
    char id[40];
    std::snprintf(id, sizeof id, "c0ffee00-0000-4000-8000-%012d", number);
    company.id = id;
    company.name = name;
    company.tag = tag;
    company.inviteCode = "INV-" + std::to_string(1000 + number);
    company.members.push_back({account_.username, "owner", 0.0, 0, true});
    companies_.push_back(std::move(company));
    myCompany_ = static_cast<int>(companies_.size()) - 1;
    // company was moved from above, so the reply has to read the stored element.
    const Company& made = companies_.back();
    return reply(201, {{"company", {{"id", made.id}, {"name", made.name}, {"tag", made.tag}, {"inviteCode", made.inviteCode}}}});
}

FakeResponse StandinService::joinCompany(const RecordedRequest& request) {
    const std::string code = trimmed(textOf(objectBody(request), "inviteCode"));
    if (code.empty()) return error(400, "invalid_input");
    for (std::size_t i = 0; i < companies_.size(); ++i) {
        Company& company = companies_[i];
        if (company.inviteCode != code) continue;
        // Checked only once the code has matched: a driver who already has a company still gets
        // 404 for an unknown code, and 409 for a real one, their own included.
        if (myCompany_ >= 0) return error(409, "already_in_company");
        company.members.push_back({account_.username, "driver", 0.0, 0, true});
        myCompany_ = static_cast<int>(i);
        return reply(200, {{"company", {{"id", company.id}, {"name", company.name}, {"tag", company.tag}}}});
    }
    return error(404, "invalid_invite");
}

FakeResponse StandinService::saveProfile(const RecordedRequest& request) {
    const std::string name = trimmed(textOf(objectBody(request), "displayName"));
    if (name.empty() || characters(name) > 40) return error(400, "invalid_input");
    // Only the display name changes. Member and position rows are built from the username, so they
    // keep showing the old text.
    displayName_ = name;
    return reply(200, {{"displayName", displayName_}, {"username", account_.username}});
}

FakeResponse StandinService::achievementsReply() const {
    int delivered = 0, verified = 0, perfect = 0;
    double verifiedKm = 0.0;
    for (const Job& job : jobs_) {
        if (!job.delivered) continue;
        ++delivered;
        // Delivered but unverified jobs count for the first delivery and nothing else; distance
        // and perfect runs need "verified".
        if (job.validationStatus != "verified") continue;
        ++verified;
        verifiedKm += job.deliveredDistanceKm;
        if (job.fines == 0 && job.cargoDamage == 0.0) ++perfect;
    }
    // "unlocked" comes in three JSON forms here: a boolean, the number 0 or 1, and null. Only the
    // first progress is capped at its target: verified jobs of 600 and 500 km report 1100 of 1000.
    const json achievements = json::array({
        {{"id", "first_delivery"}, {"title", "First delivery"}, {"progress", std::min(delivered, 1)}, {"target", 1},
         {"unlocked", delivered >= 1}},
        {{"id", "trusted_driver"}, {"title", "Trusted driver"}, {"progress", verified}, {"target", 20},
         {"unlocked", verified >= 20}},
        {{"id", "long_haul_1000"}, {"title", "1,000 km on the road"}, {"progress", verifiedKm}, {"target", 1000},
         {"unlocked", verifiedKm >= 1000.0 ? 1 : 0}},
        {{"id", "convoy_5"}, {"title", "Convoy regular"}, {"progress", 0}, {"target", 5}, {"unlocked", nullptr}},
    });
    return reply(200, {{"stats",
                        {{"verifiedJobs", verified},
                         {"verifiedKm", verifiedKm},
                         {"perfectJobs", perfect},
                         {"convoyJobs", 0}}},
                       {"achievements", achievements}});
}

FakeResponse StandinService::jobDetails(const std::string& jobId, const std::string& query) const {
    // Stays null when no id matches. The loop does not stop at a match, so if two jobs shared an
    // id the later one would be used. The pointer into jobs_ is good while handleDesk holds the
    // lock.
    const Job* job = nullptr;
    for (const Job& j : jobs_)
        if (j.jobId == jobId) job = &j;
    if (!job) return error(404, "job_not_found");

    // The two reasons are independent: a job can have both, and one with neither sends an empty
    // array.
    json reasons = json::array();
    if (job->attachedMidJob)
        reasons.push_back({{"code", "job_start_missing"}, {"message", "job start was never recorded by the client"}});
    if (job->fines > 0)
        reasons.push_back({{"code", "fined"}, {"message", "The driver was fined " + std::to_string(job->fines) + " time(s)."}});

    json details = {
        {"jobId", job->jobId},
        {"clientJobId", job->clientJobId},
        {"game", job->game},
        {"sourceCityName", job->sourceCityName},
        {"destinationCityName", job->destinationCityName},
        {"sourceCompanyName", job->sourceCompanyName},
        {"destinationCompanyName", job->destinationCompanyName},
        {"cargoName", job->cargoName},
        {"lifecycleStatus", job->lifecycleStatus},
        {"validationStatus", job->validationStatus},
        // Known only once delivered; the planned income stands in for the revenue until then.
        {"cargoDamage", job->delivered ? json(job->cargoDamage) : json(nullptr)},
        {"earnedXp", job->delivered ? json(job->earnedXp) : json(nullptr)},
        {"revenueMinor", job->delivered ? json(job->revenue * 100) : json(nullptr)},
        {"incomeMinor", job->income * 100},
        {"sampleCount", job->speedsMps.size()},
        {"eventCount", job->eventCount},
        {"validationReasons", reasons},
    };
    json samples = json::array();
    const int wanted = queryNumber(query, "sampleLimit", 500);
    // Clamped before the cast, since a negative int would become a huge size_t. 5000 becomes 1000,
    // while -3 or a non-number gives 0 and an empty list. sampleCount above still reports the full
    // number.
    const std::size_t limit = static_cast<std::size_t>(std::clamp(wanted, 0, 1000));
    if (query.find("include=evidence") != std::string::npos) {
        for (std::size_t i = 0; i < job->speedsMps.size() && i < limit; ++i)
            samples.push_back({{"index", i}, {"speedMps", job->speedsMps[i]}});
    }
    return reply(200, {{"job", details}, {"samples", samples}});
}

}  // namespace haulwyn::fakes
