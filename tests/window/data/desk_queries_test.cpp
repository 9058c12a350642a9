// The readers of the desk's replies on fixtures: fallbacks for {} and nulls,
// non-JSON, sort order, the forms of "unlocked", live rows matched to members
// and the sample cap.
#include "window/data/desktop_data.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace haulwyn::desktop {
namespace {

// Feeds literal reply bodies to the readers and checks the DeskData they fill, with no service
// involved. A reader writes into a record passed by reference, and fields the reply does not
// supply keep or receive their fallback, so the tables use a new record for each case. Job,
// profile, achievements and company replies fill a blank record, while the live reader completes
// members that are already there, which membersNamed() sets up. The last tests cover bodies that
// must be refused, rounding for display and the defaults the other tests rely on.
TEST(DeskQueries, JobReplyFieldsAndFallbacks) {
    struct Case {
        const char* label;
        const char* reply;
        double cargoDamage, earnedXp, sampleCount, eventCount, revenueMinor;
        const wchar_t* source;
        const wchar_t* message;
    };
    // Damage, experience and revenue use -1 for "not known", because 0 is a real value for them;
    // the two counts fall back to 0. Income replaces revenue when revenue is null or missing, not
    // when it is 0 (income 9 is ignored) and not when it is infinite: 1e400 with income 5 gives
    // -1, not 5. Of several validation reasons the first message is taken.
    const Case cases[] = {
        {"empty object", "{}", -1, -1, 0, 0, -1, L"", L""},
        {"array reply", "[]", -1, -1, 0, 0, -1, L"", L""},
        {"nulls", R"({"job":{"cargoDamage":null,"earnedXp":null,"sampleCount":null,"eventCount":null,
            "revenueMinor":null,"incomeMinor":null,"sourceCompanyName":null,"validationReasons":null}})",
         -1, -1, 0, 0, -1, L"", L""},
        {"full", R"({"job":{"cargoDamage":0.034,"earnedXp":812,"sampleCount":1630,"eventCount":7,
            "revenueMinor":2450000,"incomeMinor":1,"sourceCompanyName":"Tradeaux","destinationCompanyName":"Posped",
            "validationReasons":[{"message":"first"},{"message":"second"}]}})",
         0.034, 812, 1630, 7, 2450000, L"Tradeaux", L"first"},
        {"zero is a real value", R"({"job":{"cargoDamage":0,"earnedXp":0,"revenueMinor":0,"incomeMinor":9}})",
         0, 0, 0, 0, 0, L"", L""},
        {"revenue falls back to income", R"({"job":{"revenueMinor":null,"incomeMinor":1500}})", -1, -1, 0, 0, 1500,
         L"", L""},
        {"income alone", R"({"job":{"incomeMinor":1500}})", -1, -1, 0, 0, 1500, L"", L""},
        {"no reasons", R"({"job":{"validationReasons":[]}})", -1, -1, 0, 0, -1, L"", L""},
        {"true counts as 1", R"({"job":{"earnedXp":true,"sampleCount":false}})", -1, 1, 0, 0, -1, L"", L""},
        // 1e400 reads as infinity: not a value the desk can show.
        {"non-finite is absent", R"({"job":{"cargoDamage":1e400,"earnedXp":-1e400,"sampleCount":1e999,
            "revenueMinor":1e400,"incomeMinor":5}})",
         -1, -1, 0, 0, -1, L"", L""},
        {"huge finite stays", R"({"job":{"earnedXp":1e300}})", -1, 1e300, 0, 0, -1, L"", L""},
        {"UTF-8 text", R"({"job":{"sourceCompanyName":"\u017delezn\u00e9 d\u00edly"}})", -1, -1, 0, 0, -1,
         L"\u017delezn\u00e9 d\u00edly", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new record for each case, so that a value left by the previous reply cannot pass for a
        // fallback.
        DeskData d;
        readJobReply(c.reply, d);
        EXPECT_DOUBLE_EQ(d.cargoDamage, c.cargoDamage);
        EXPECT_DOUBLE_EQ(d.earnedXp, c.earnedXp);
        EXPECT_DOUBLE_EQ(d.sampleCount, c.sampleCount);
        EXPECT_DOUBLE_EQ(d.eventCount, c.eventCount);
        EXPECT_DOUBLE_EQ(d.revenueMinor, c.revenueMinor);
        EXPECT_EQ(d.sourceCompany, c.source);
        EXPECT_EQ(d.validationMessage, c.message);
        EXPECT_TRUE(d.speedsKmh.empty());
    }
}

// Builds a job reply whose samples array repeats one element. A count of 2 gives
// {"job":{},"samples":[E,E]}, with the comma placed before each element but the first.
std::string samplesReply(int count, const std::string& element) {
    std::string body = R"({"job":{},"samples":[)";
    for (int i = 0; i < count; ++i) body += (i ? "," : "") + element;
    return body + "]}";
}

TEST(DeskQueries, SamplesAreKmhAndCappedAt160) {
    struct Case {
        const char* label;
        std::string reply;
        std::size_t count;
        float first;
    };
    // Speeds are multiplied by 3.6, so 10 m/s gives 36 and -2.5 gives -9. A sample without a
    // usable speed still takes its place as 0, which keeps the count: three nulls give three
    // zeros. 1e400 is already infinite as a double and becomes 0, while 1e300 is finite but too
    // large for a float and is held at FLT_MAX.
    const Case cases[] = {
        {"200 samples give 160", samplesReply(200, R"({"speedMps":10})"), 160, 36.0f},
        {"160 exactly", samplesReply(160, R"({"speedMps":10})"), 160, 36.0f},
        {"null speed gives 0", samplesReply(3, R"({"speedMps":null})"), 3, 0.0f},
        {"missing speed gives 0", samplesReply(2, R"({"t":1})"), 2, 0.0f},
        {"reversing is kept", samplesReply(1, R"({"speedMps":-2.5})"), 1, -9.0f},
        {"infinite gives 0", samplesReply(1, R"({"speedMps":1e400})"), 1, 0.0f},
        {"beyond float range is held at its edge", samplesReply(1, R"({"speedMps":1e300})"), 1, FLT_MAX},
        {"no samples array", R"({"job":{}})", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DeskData d;
        readJobReply(c.reply, d);
        ASSERT_EQ(d.speedsKmh.size(), c.count);
        // front() on an empty vector is undefined, so the case without samples stops at the size
        // check.
        if (c.count) {
            EXPECT_FLOAT_EQ(d.speedsKmh.front(), c.first);
            // Needed beside the comparison above: EXPECT_FLOAT_EQ accepts values a few
            // representable steps apart, and infinity is one step beyond FLT_MAX, so an overflow
            // to infinity would pass it.
            EXPECT_TRUE(std::isfinite(d.speedsKmh.front()));
        }
    }
}

TEST(DeskQueries, ProfileAndStats) {
    DeskData d;
    readProfileReply(R"({"displayName":"Jana Nov\u00e1kov\u00e1","username":"jana_n","userId":"u1"})", d);
    EXPECT_EQ(d.displayName, L"Jana Nov\u00e1kov\u00e1");
    EXPECT_EQ(d.username, L"jana_n");

    DeskData empty;
    // A null field and a missing one end the same way, as empty text.
    readProfileReply(R"({"displayName":null})", empty);
    EXPECT_EQ(empty.displayName, L"");
    EXPECT_EQ(empty.username, L"");

    DeskData stats;
    // The statistics fall back to 0 for null and for infinity, unlike the job's damage and
    // experience, which fall back to -1.
    readAchievementsReply(R"({"stats":{"verifiedJobs":12,"verifiedKm":4810.5,"perfectJobs":null,"convoyJobs":1e400}})",
                          stats);
    EXPECT_DOUBLE_EQ(stats.verifiedJobs, 12);
    EXPECT_DOUBLE_EQ(stats.verifiedKm, 4810.5);
    EXPECT_DOUBLE_EQ(stats.perfectJobs, 0);
    EXPECT_DOUBLE_EQ(stats.convoyJobs, 0);

    DeskData noStats;
    readAchievementsReply("{}", noStats);
    EXPECT_DOUBLE_EQ(noStats.verifiedJobs, 0);
    EXPECT_DOUBLE_EQ(noStats.verifiedKm, 0);
    EXPECT_TRUE(noStats.achievements.empty());
}

TEST(DeskQueries, AchievementsKeepReplyOrderAndReadEveryFormOfUnlocked) {
    struct Case {
        const char* unlocked;  // the JSON text after "unlocked":, or nullptr for no key
        bool expected;
    };
    // The flag is read as a number and is true for any finite value other than zero. 0.5 counts as
    // unlocked, so the value is not cut to an integer first, and -1 shows that the sign does not
    // matter.
    const Case cases[] = {
        {"true", true}, {"1", true}, {"2", true}, {"0.5", true}, {"-1", true},
        {"false", false}, {"0", false}, {"null", false}, {nullptr, false},
        {"\"yes\"", false},  // a text is 0 as a number
        {"1e400", false},    // not finite: absent
    };
    std::string reply = R"({"achievements":[)";
    // Builds one achievement for each case, such as
    // {"id":"a0","title":"T","progress":3,"target":20,"unlocked":true}. The index in the id lets
    // the loop below prove that the reply's order was kept.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        reply += i ? "," : "";
        reply += R"({"id":"a)" + std::to_string(i) + R"(","title":"T","progress":3,"target":20)";
        // A nullptr leaves the key out altogether, which is a different case from an explicit
        // null.
        if (cases[i].unlocked) reply += std::string(R"(,"unlocked":)") + cases[i].unlocked;
        reply += "}";
    }
    reply += "]}";
    DeskData d;
    readAchievementsReply(reply, d);
    ASSERT_EQ(d.achievements.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].unlocked ? cases[i].unlocked : "(no key)");
        EXPECT_EQ(d.achievements[i].id, L"a" + std::to_wstring(i));
        EXPECT_EQ(d.achievements[i].unlocked, cases[i].expected);
        EXPECT_DOUBLE_EQ(d.achievements[i].progress, 3);
        EXPECT_DOUBLE_EQ(d.achievements[i].target, 20);
    }

    DeskData nulls;
    // An entry whose fields are all null is still kept as an achievement with default values; it
    // is not dropped.
    readAchievementsReply(R"({"achievements":[{"id":null,"title":null,"progress":null,"target":null}]})", nulls);
    ASSERT_EQ(nulls.achievements.size(), 1u);
    EXPECT_EQ(nulls.achievements[0].id, L"");
    EXPECT_DOUBLE_EQ(nulls.achievements[0].progress, 0);
    EXPECT_DOUBLE_EQ(nulls.achievements[0].target, 0);
    EXPECT_FALSE(nulls.achievements[0].unlocked);
}

TEST(DeskQueries, CompanyMembersComeOnlyWithANameAndSortByWeeklyDistance) {
    // A fragment without outer braces, so that each case can put its own company in front. Reply
    // order is a, b, c with 120, null and 300 km; sorting by distance, largest first, with null as
    // 0, gives c, a, b.
    const char* members =
        R"("members":[{"username":"a","role":"driver","weeklyDistanceKm":120,"weeklyJobs":2},
                     {"username":"b","role":"driver","weeklyDistanceKm":null,"weeklyJobs":null},
                     {"username":"c","role":"owner","weeklyDistanceKm":300,"weeklyJobs":5}])";
    struct Case {
        const char* label;
        std::string reply;
        bool hasCompany;
        const wchar_t* names;  // member user names in order
    };
    const Case cases[] = {
        {"empty object", "{}", false, L""},
        {"null company", std::string(R"({"company":null,)") + members + "}", false, L""},
        {"empty name", std::string(R"({"company":{"name":"","tag":"NH","inviteCode":"X"},)") + members + "}", false,
         L""},
        {"sorted, null last", std::string(R"({"company":{"name":"Nordic","tag":"NH","inviteCode":"NH-1","role":"owner"},)") +
                                  members + "}",
         true, L"cab"},
        {"a name and no members", R"({"company":{"name":"Solo"}})", true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DeskData d;
        // The return value tells whether the reply named a company. When it is false the member
        // list stays empty even though the reply carries three members.
        EXPECT_EQ(readCompanyReply(c.reply, d), c.hasCompany);
        // Joining the one-letter names checks the order and the number of members in one
        // comparison.
        std::wstring names;
        for (const DeskMember& m : d.members) names += m.username;
        EXPECT_EQ(names, c.names);
        for (const DeskMember& m : d.members) {
            // The company reply leaves the live fields at their defaults; they are filled by
            // readLiveReply().
            EXPECT_DOUBLE_EQ(m.speedKmh, -1);
            EXPECT_FALSE(m.hasLiveEntry);
            EXPECT_EQ(m.location, L"");
        }
    }
    DeskData d;
    readCompanyReply(std::string(R"({"company":{"name":"Nordic","tag":"NH","inviteCode":"NH-1","role":"owner"},)") +
                         members + "}",
                     d);
    EXPECT_EQ(d.companyName, L"Nordic");
    EXPECT_EQ(d.companyTag, L"NH");
    EXPECT_EQ(d.inviteCode, L"NH-1");
    EXPECT_EQ(d.companyRole, L"owner");
    ASSERT_EQ(d.members.size(), 3u);
    EXPECT_EQ(d.members[0].role, L"owner");
    EXPECT_DOUBLE_EQ(d.members[0].weeklyKm, 300);
    EXPECT_DOUBLE_EQ(d.members[0].weeklyJobs, 5);
    // Index 2 is "b", whose null distance and null jobs are read as 0.
    EXPECT_DOUBLE_EQ(d.members[2].weeklyKm, 0);  // null
    EXPECT_DOUBLE_EQ(d.members[2].weeklyJobs, 0);

    // The other fields of a company without a name are still taken.
    DeskData unnamed;
    readCompanyReply(R"({"company":{"name":null,"tag":"NH","inviteCode":"X","role":"driver"}})", unnamed);
    EXPECT_EQ(unnamed.companyTag, L"NH");
    EXPECT_EQ(unnamed.inviteCode, L"X");
}

// Makes a record whose members have just a user name, with the other fields at their defaults.
// Repeated names are kept as separate members, which the live test uses for its two Oles.
DeskData membersNamed(std::initializer_list<const wchar_t*> names) {
    DeskData d;
    for (const wchar_t* n : names) {
        DeskMember m;
        m.username = n;
        d.members.push_back(m);
    }
    return d;
}

TEST(DeskQueries, LiveRowsCompleteTheMembersTheyName) {
    // The list holds a repeated name, a name differing in case only and one without a row; the
    // reply adds a driver who is not a member.
    DeskData d = membersNamed({L"Freya", L"Ole", L"Kari", L"Ole", L"freya", L"Liv"});
    readLiveReply(R"({"positions":[
        {"username":"Freya","sourceCityName":"Oslo","destinationCityName":"Bergen","speedMps":10},
        {"username":"Ole","sourceCityName":"G\u00f6teborg","destinationCityName":"","speedMps":-1.5},
        {"username":"Kari","sourceCityName":"Troms\u00f8","destinationCityName":"Narvik","speedMps":null},
        {"username":"Freya","sourceCityName":"","destinationCityName":"Stavanger","speedMps":20},
        {"username":"Nobody","sourceCityName":"Ume\u00e5","destinationCityName":"Lule\u00e5","speedMps":5}]})",
                  d);
    struct Expect {
        const wchar_t* location;
        double speed;
        bool live;
    };
    // Freya's rows give 36 and then 72 km/h, and the second leaves her route alone because its
    // source city is empty. Ole's row lacks the destination instead, and still sets a route that
    // ends after the arrow. His speed is -1.5 * 3.6 = -5.4. Kari's null speed becomes 0 and not
    // -1, since her row exists.
    const Expect expected[] = {
        {L"Oslo \u2192 Bergen", 72, true},       // the later entry wins the speed, its empty city keeps the route
        {L"G\u00f6teborg \u2192 ", -5.4, true},  // reversing: still on the road
        {L"Troms\u00f8 \u2192 Narvik", 0, true}, // an entry without a speed
        {L"G\u00f6teborg \u2192 ", -5.4, true},  // both members named Ole
        {L"", -1, false},                        // names compare with their case
        {L"", -1, false},                        // no entry
    };
    ASSERT_EQ(d.members.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.members[i].location, expected[i].location);
        // A tolerance is used because products such as -1.5 * 3.6 need not be exact in binary
        // floating point.
        EXPECT_NEAR(d.members[i].speedKmh, expected[i].speed, 1e-9);
        EXPECT_EQ(d.members[i].hasLiveEntry, expected[i].live);
    }
    EXPECT_EQ(d.members.size(), 6u);  // live rows add nobody

    DeskData none;
    readLiveReply(R"({"positions":[{"username":"","speedMps":1}]})", none);
    EXPECT_TRUE(none.members.empty());

    // Two empty names are equal.
    DeskData blank = membersNamed({L""});
    // The row has no username key at all; it is read as an empty name and so matches the blank
    // member.
    readLiveReply(R"({"positions":[{"speedMps":1}]})", blank);
    EXPECT_TRUE(blank.members[0].hasLiveEntry);
    EXPECT_NEAR(blank.members[0].speedKmh, 3.6, 1e-9);

    DeskData infinite = membersNamed({L"a"});
    // An infinite speed is treated like a missing one: the member counts as live, with speed 0.
    readLiveReply(R"({"positions":[{"username":"a","speedMps":1e400}]})", infinite);
    EXPECT_TRUE(infinite.members[0].hasLiveEntry);
    EXPECT_DOUBLE_EQ(infinite.members[0].speedKmh, 0);
}

TEST(DeskQueries, RepliesThatAreNotJsonAreRefused) {
    using Reader = std::function<void(std::string_view, DeskData&)>;
    // One common signature lets each reader run against each body. readCompanyReply() also returns
    // a bool, which the lambda drops.
    const std::pair<const char*, Reader> readers[] = {
        {"job", readJobReply},
        {"profile", readProfileReply},
        {"achievements", readAchievementsReply},
        {"company", [](std::string_view r, DeskData& d) { readCompanyReply(r, d); }},
        {"live", readLiveReply},
    };
    // The last two are nearly valid: an object cut off after its key, and a complete object
    // followed by one brace too many. Both must be refused as a whole, not read as far as they
    // make sense.
    const char* bodies[] = {"not json", "<html><body>502 Bad Gateway</body></html>", "", "{\"job\":", "{\"a\":1}}"};
    for (const auto& [name, read] : readers) {
        for (const char* body : bodies) {
            SCOPED_TRACE(std::string(name) + " on '" + body + "'");
            DeskData d;
            try {
                read(body, d);
                // Without this line a reader that accepted the body would let the test pass
                // silently.
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Invalid server response");
            }
        }
    }
}

TEST(DeskQueries, AReplyLargerThanTheBinderTakesIsRefusedUnread) {
    // Only the length is looked at before the refusal; a length that does not
    // fit the binder's int would otherwise turn negative and make SQLite read
    // up to the first zero byte, here the end of "{}".
    const char small[] = "{}";
    // The cast comes before the addition because INT_MAX + 1 would overflow as an int. The view
    // claims 2147483648 bytes over a three-byte array, so a reader that touched the text beyond it
    // would read foreign memory.
    const std::string_view huge(small, static_cast<std::size_t>(INT_MAX) + 1);
    DeskData d;
    try {
        readProfileReply(huge, d);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The message differs from the one for malformed JSON, which shows that the length stopped
        // the call and not the parser.
        EXPECT_STREQ(e.what(), "Cannot initialize JSON reader");
    }
}

TEST(DeskQueries, DisplayRoundingHoldsForAnyDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Results are held within plus
    // or minus 10^15, which also covers the infinities, and NaN becomes 0. Converting such values
    // straight to an integer would be undefined.
    const std::pair<double, std::int64_t> cases[] = {
        {0.0, 0}, {2.4, 2}, {2.5, 3}, {-2.5, -3}, {-0.0, 0}, {1234567.49, 1234567},
        {1e300, 1000000000000000}, {-1e300, -1000000000000000}, {inf, 1000000000000000},
        {-inf, -1000000000000000}, {std::nan(""), 0}, {DBL_MAX, 1000000000000000},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(roundForDisplay(value), expected) << value;
}

// These defaults carry meaning: -1 marks a value that was never received where 0 would be a real
// one, while counts start at 0. Changing one alters what the fallback cases above expect.
TEST(DeskData, DefaultsAreTheEmptyRecord) {
    const DeskData d;
    EXPECT_DOUBLE_EQ(d.cargoDamage, -1);
    EXPECT_DOUBLE_EQ(d.earnedXp, -1);
    EXPECT_DOUBLE_EQ(d.revenueMinor, -1);
    EXPECT_DOUBLE_EQ(d.sampleCount, 0);
    EXPECT_FALSE(d.liveLoaded);
    EXPECT_TRUE(d.members.empty() && d.achievements.empty() && d.speedsKmh.empty());
    const DeskMember m;
    // The same -1 could be a real reversing speed, so hasLiveEntry has to start out false to mark
    // a member without a live row.
    EXPECT_DOUBLE_EQ(m.speedKmh, -1);
    EXPECT_FALSE(m.hasLiveEntry);
}

}  // namespace
}  // namespace haulwyn::desktop
