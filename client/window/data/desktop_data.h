#pragma once
// What the desk's Company, My profile and Trip details views show, fetched
// from the service in one blocking call per view. Runs on the desk-load
// thread only: it touches no window, shared state or file. The replies are
// read with desktop::query; no Windows header here.
//
//   kind              requests, in order                       then reads
//   Company           GET companies/my, GET companies/my/live  company, members, live
//   CreateCompany     POST companies (200/201), then Company
//   JoinCompany       POST companies/join (200/201), then Company
//   Profile           GET auth/me, GET achievements            profile, stats, achievements
//   Job               GET jobs/<id>?include=evidence&...       job, samples
//   SaveProfile       POST auth/profile (200 only), then Profile
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/outbox/desktop_query.h"

namespace haulwyn::desktop {

enum class Fetch : int {
    Company = 0,
    CreateCompany = 1,
    JoinCompany = 2,
    Profile = 3,
    Job = 4,
    SaveProfile = 5,
};

struct DeskMember {
    std::wstring username;
    std::wstring role;
    std::wstring location;  // "source → destination" from the live reply; empty otherwise
    double weeklyKm = 0.0;
    double weeklyJobs = 0.0;
    double speedKmh = -1.0;  // -1 without a live entry; 0 for an entry without a speed
    // The live reply holds an entry for this member. A reversing truck has a
    // negative speed, so "driving" must be read from here, not from speedKmh.
    bool hasLiveEntry = false;
};

struct DeskAchievement {
    std::wstring id;
    std::wstring title;
    double progress = 0.0;
    double target = 0.0;
    bool unlocked = false;
};

// A load fills only the fields of its kind; all others keep these defaults.
// -1 in cargoDamage, earnedXp and revenueMinor means "not in the reply".
struct DeskData {
    std::wstring companyName;
    std::wstring companyTag;
    std::wstring inviteCode;
    std::wstring companyRole;
    std::wstring displayName;
    std::wstring username;
    std::vector<DeskMember> members;  // largest weekly distance first
    std::vector<DeskAchievement> achievements;
    double verifiedJobs = 0.0;
    double verifiedKm = 0.0;
    double perfectJobs = 0.0;
    double convoyJobs = 0.0;
    std::wstring validationMessage;
    std::wstring sourceCompany;
    std::wstring destinationCompany;
    double cargoDamage = -1.0;  // a fraction of 1, as sent
    double earnedXp = -1.0;
    double sampleCount = 0.0;
    double eventCount = 0.0;
    double revenueMinor = -1.0;
    std::vector<float> speedsKmh;  // at most kMaxSamples
    bool liveLoaded = false;
};

inline constexpr std::size_t kMaxSamples = 160;
// Longer than any id the service hands out; keeps the request line short.
inline constexpr std::size_t kMaxJobIdLength = 64;

// Runs the requests of `kind` against `apiBase` with `token` as the bearer
// token and returns what they read. `argument` is the request body of the
// three changes (sent unchanged) and the job id of Job.
// Throws an int: the status of the first request that was not accepted (0
// when no response arrived), or 400 for a job id that is empty, longer than
// kMaxJobIdLength or holds a byte other than a hexadecimal digit or "-"
// (nothing is sent then). Throws std::runtime_error "Invalid server
// response" or "Cannot initialize JSON reader" when a reply cannot be read.
// A failure of the live request alone is dropped (liveLoaded stays false).
DeskData load(Fetch kind, const std::string& argument, const std::string& token, const std::string& apiBase);

// True when `id` may be sent as a job id.
bool isSendableJobId(std::string_view id);

// The readers of each reply, as the loader uses them; each throws what
// desktop::query throws and may leave the rows read before a failure.
void readJobReply(std::string_view reply, DeskData& data);       // job, then samples
void readProfileReply(std::string_view reply, DeskData& data);   // auth/me
void readAchievementsReply(std::string_view reply, DeskData& data);  // stats, then achievements
// The company fields; the members only when the company has a name. True
// when it has one (then the live reply is worth asking for).
bool readCompanyReply(std::string_view reply, DeskData& data);
void readLiveReply(std::string_view reply, DeskData& data);

// The SQL of the eight readers, bound to the reply as ?1.
namespace sql {
extern const char* const kJob;
extern const char* const kSamples;
extern const char* const kProfile;
extern const char* const kStats;
extern const char* const kAchievements;
extern const char* const kCompany;
extern const char* const kMembers;
extern const char* const kLive;
}  // namespace sql

// A reply number rounded to the nearest whole number for display, safe for
// any double: NaN gives 0 and values beyond ±1e15 are held there (far past
// any distance, count or amount the desk shows, and exact as a double).
std::int64_t roundForDisplay(double value);

}  // namespace haulwyn::desktop
