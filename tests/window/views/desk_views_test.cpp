// What the Company and My profile views draw, and the bodies of their
// requests, from desk data built by hand: no window, no service.
#include "window/views/company_plan.h"
#include "window/views/profile_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desk = haulwyn::ui::desk;
namespace views = haulwyn::ui::views;
using haulwyn::desktop::DeskAchievement;
using haulwyn::desktop::DeskData;
using haulwyn::desktop::DeskMember;

namespace {

// The English literal, or the Czech one: tr in English and in Czech.
const desk::Tr kEnglish = [](const wchar_t*, const wchar_t* english) { return std::wstring(english); };
const desk::Tr kCzech = [](const wchar_t* czech, const wchar_t*) { return std::wstring(czech); };

// Sets no live fields, so the member keeps the defaults of DeskMember; the tests count on such a
// member being not in the game.
DeskMember member(const wchar_t* name, const wchar_t* role, double weeklyKm) {
    DeskMember m;
    m.username = name;
    m.role = role;
    m.weeklyKm = weeklyKm;
    return m;
}

// Takes the member by value and returns the changed copy, so it can wrap a call of member(). The
// entry flag is set apart from the speed: a parked driver at 0 km/h still has an entry.
DeskMember live(DeskMember m, double speedKmh, const wchar_t* location) {
    m.speedKmh = speedKmh;
    m.hasLiveEntry = true;
    m.location = location;
    return m;
}

// Sets no totals or counts: the figures a plan shows have to come from the member list. With
// liveLoaded false the members may still carry live entries, which is how a reply that broke off
// is built.
DeskData company(std::vector<DeskMember> members, bool liveLoaded = true) {
    DeskData d;
    d.companyName = L"Nordic Haulers";
    d.companyTag = L"NH";
    d.inviteCode = L"NH-7K2Q-9";
    d.members = std::move(members);
    d.liveLoaded = liveLoaded;
    return d;
}

// The title is made from the id, so a title taken from the data can be told from one chosen by id
// for Czech.
DeskAchievement achievement(const wchar_t* id, double progress, double target, bool unlocked) {
    DeskAchievement a;
    a.id = id;
    a.title = std::wstring(L"Title of ") + id;
    a.progress = progress;
    a.target = target;
    a.unlocked = unlocked;
    return a;
}

}  // namespace

// Both inputs must pass: a good name with the tag "A" fails, as does a good tag with the name
// "Ab". The lorry sign is two units, so with "A" before it the name reaches three, while alone it
// stays at two.
TEST(CompanyCreate, NeedsThreeUnitsOfNameAndTwoOfTag) {
    struct Case {
        const wchar_t* name;
        const wchar_t* tag;
        bool valid;
    } cases[] = {
        {L"Abc", L"AB", true},     {L"Ab", L"AB", false},  {L"Abc", L"A", false},
        {L"", L"", false},         {L"Nordic Haulers", L"NHAULERS", true},
        // UTF-16 units: one letter beyond the basic plane counts twice.
        {L"A\U0001F69A", L"NH", true}, {L"\U0001F69A", L"NH", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(views::createInputsValid(c.name, c.tag), c.valid) << "case " << (&c - cases);
    }
}

TEST(CompanyCreate, BodiesAreQuotedJsonWithoutBlanks) {
    EXPECT_EQ(views::createCompanyBody("Nordic Haulers", "NH"), R"({"name":"Nordic Haulers","tag":"NH"})");
    // Quotes and backslashes gain a backslash, the forward slash does not: the name ends in \\o/
    // within the body, and the tag of three characters, A\B, is sent as A\\B.
    EXPECT_EQ(views::createCompanyBody(R"(Say "hi" \o/)", "A\\B"), R"({"name":"Say \"hi\" \\o/","tag":"A\\B"})");
    EXPECT_EQ(views::createCompanyBody("\xC4\x8C" "esk\xC3\xA1", "\xC4\x8CS"),
              "{\"name\":\"\xC4\x8C" "esk\xC3\xA1\",\"tag\":\"\xC4\x8CS\"}");
    // Sent as typed: no trimming, no change of case.
    EXPECT_EQ(views::joinCompanyBody(" nh-7k2q-9 "), R"({"inviteCode":" nh-7k2q-9 "})");
    EXPECT_EQ(views::saveProfileBody("Jana \"J\" N"), R"({"displayName":"Jana \"J\" N"})");
}

TEST(CompanyPlan, WithoutACompanyOffersTheForms) {
    // Page 3 is asked for with no members at all: the clamping of the page must cope with an empty
    // list and give no rows.
    const views::CompanyPlan plan = views::companyPlan(DeskData{}, 3, kEnglish);
    EXPECT_FALSE(plan.hasCompany);
    EXPECT_TRUE(plan.rows.empty());
}

TEST(CompanyPlan, TitleFiguresAndCopyButton) {
    DeskData d = company({live(member(L"Freya", L"owner", 1284.5), 81.0, L"Oslo \u2192 Bergen"),
                          member(L"Ole", L"driver", 412.0), member(L"Kari", L"dispatcher", 0.4)});
    // The drivers figure counts members of every role, 3 here, while only Freya has a live entry.
    // The distance is the rounded sum: 1284.5 + 412.0 + 0.4 = 1696.9, shown as 1697.
    views::CompanyPlan plan = views::companyPlan(d, 0, kEnglish);
    EXPECT_TRUE(plan.hasCompany);
    EXPECT_EQ(plan.title, L"[NH]  Nordic Haulers");
    EXPECT_TRUE(plan.copyButton);
    EXPECT_EQ(plan.drivers, L"3");
    EXPECT_EQ(plan.inGame, L"1");
    EXPECT_EQ(plan.lastWeek, L"1697 km");

    // Freya's live entry is still in the data, yet the count turns into a dash: without a loaded
    // live reply the number is unknown, which is not the same as 0.
    d.inviteCode.clear();
    d.liveLoaded = false;
    plan = views::companyPlan(d, 0, kEnglish);
    EXPECT_FALSE(plan.copyButton);
    EXPECT_EQ(plan.inGame, L"\u2014");
}

TEST(CompanyPlan, MemberRowsTakeTheLiveEntryNotTheSpeed) {
    DeskData d = company({
        live(member(L"Freya", L"owner", 900.0), 81.0, L"Oslo \u2192 Bergen"),
        live(member(L"Ole", L"driver", 400.0), -4.32, L"G\u00F6teborg \u2192 Malm\u00F6"),  // reversing
        live(member(L"Stig", L"driver", 300.0), 0.0, L""),  // parked: an entry without speed
        member(L"Kari", L"dispatcher", 0.0),                // no entry at all
    });
    const views::CompanyPlan plan = views::companyPlan(d, 0, kEnglish);
    // Three entries count as in game, the reversing and the parked driver among them; a test for a
    // speed above zero would give 1.
    EXPECT_EQ(plan.inGame, L"3");
    ASSERT_EQ(plan.rows.size(), 4u);
    struct Expect {
        float top;
        bool inGame;
        const wchar_t* role;
        const wchar_t* location;
        const wchar_t* speed;
        const wchar_t* weekly;
    } expected[] = {
        {341, true, L"Owner", L"Oslo \u2192 Bergen", L"81 km/h", L"900 km"},
        {409, true, L"Driver", L"G\u00F6teborg \u2192 Malm\u00F6", L"-4 km/h", L"400 km"},
        {477, true, L"Driver", L"", L"0 km/h", L"300 km"},
        {545, false, L"dispatcher", L"", L"", L"0 km"},
    };
    // Rows are 68 units apart from 341. The end-to-end test probes the dots 30 below these tops
    // (371, 439, 507, 575), so a change of the row layout has to be made in both places.
    for (std::size_t i = 0; i < 4; ++i) {
        const views::MemberRow& row = plan.rows[i];
        EXPECT_EQ(row.top, expected[i].top) << i;
        EXPECT_EQ(row.inGame, expected[i].inGame) << i;
        EXPECT_EQ(row.role, expected[i].role) << i;
        EXPECT_EQ(row.location, expected[i].location) << i;
        EXPECT_EQ(row.speed, expected[i].speed) << i;
        EXPECT_EQ(row.weekly, expected[i].weekly) << i;
    }
    // Known roles are translated; one the plan does not know, such as "dispatcher", is shown as it
    // came in either language.
    EXPECT_EQ(views::companyPlan(d, 0, kCzech).rows[0].role, L"Majitel");
    EXPECT_EQ(views::companyPlan(d, 0, kCzech).rows[3].role, L"dispatcher");
}

TEST(CompanyPlan, WithoutACompleteLiveReplyNoOneIsInGame) {
    // A live reply that broke off after its first rows leaves entries behind.
    DeskData d = company({live(member(L"Freya", L"owner", 1.0), 81.0, L"Oslo \u2192 Bergen")}, false);
    // The missing liveLoaded outranks the member's own entry, so the row loses its dot state and
    // its speed as well, not just the total.
    const views::CompanyPlan plan = views::companyPlan(d, 0, kEnglish);
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_FALSE(plan.rows[0].inGame);
    EXPECT_EQ(plan.rows[0].speed, L"");
    EXPECT_EQ(plan.inGame, L"\u2014");
}

TEST(CompanyPlan, ElevenMembersPageFiveFiveAndOne) {
    std::vector<DeskMember> members;
    for (int i = 0; i < 11; ++i) members.push_back(member((L"m" + std::to_wstring(i)).c_str(), L"driver", 11.0 - i));
    const DeskData d = company(members);
    struct Case {
        int page, clamped;
        std::size_t rows;
        const wchar_t* first;
    } cases[] = {{0, 0, 5, L"m0"}, {1, 1, 5, L"m5"}, {2, 2, 1, L"m10"}, {9, 2, 1, L"m10"}, {-1, 0, 5, L"m0"}};
    // Five rows to a page make the last page of 11 members (11 - 1) / 5 = 2. Page 9 is held to 2
    // and -1 to 0, and plan.page reports the page really shown. The tops start again at 341 on
    // each page, while memberCount stays that of the whole company.
    for (const Case& c : cases) {
        const views::CompanyPlan plan = views::companyPlan(d, c.page, kEnglish);
        EXPECT_EQ(plan.page, c.clamped) << c.page;
        ASSERT_EQ(plan.rows.size(), c.rows) << c.page;
        EXPECT_EQ(plan.rows[0].username, c.first) << c.page;
        EXPECT_EQ(plan.rows[0].top, 341.0f);
        EXPECT_EQ(plan.memberCount, 11);
    }
}

TEST(CompanyPlan, HugeDistancesAreShownHeldNotUndefined) {
    DeskData d = company({member(L"A", L"driver", 1e300), member(L"B", L"driver", 1e300)});
    // Converting a double far beyond an integer's range is undefined in C++, so values are held at
    // 10^15 first. The total of 2e300 ends at the same bound, not at twice it.
    const views::CompanyPlan plan = views::companyPlan(d, 0, kEnglish);
    EXPECT_EQ(plan.lastWeek, L"1000000000000000 km");
    EXPECT_EQ(plan.rows[0].weekly, L"1000000000000000 km");
}

TEST(ProfileAvatar, TheInitialIsAWholeCharacter) {
    struct Case {
        std::wstring name;
        std::wstring initial;
    } cases[] = {
        {L"", L""},
        {L"jana", L"j"},  // no change of case
        {L"\u0158eho\u0159", L"\u0158"},
        {L"\U0001F69A Trucker", L"\U0001F69A"},  // a surrogate pair: both units
        {std::wstring(1, wchar_t(0xD83D)), std::wstring(1, wchar_t(0xD83D))},  // a lone unit stays as sent
        {std::wstring(1, wchar_t(0xDE9A)) + L"x", std::wstring(1, wchar_t(0xDE9A))},
    };
    // A high unit with no partner and a low unit at the start are each returned alone; the "x"
    // after the low unit must not be drawn in. Failures print the length, since a lone surrogate
    // has no valid UTF-8 form.
    for (const Case& c : cases) {
        EXPECT_EQ(views::avatarInitial(c.name), c.initial) << c.name.size();
    }
}

TEST(ProfileAchievements, BarWidths) {
    struct Case {
        double progress, target;
        float width;
    } cases[] = {
        {0.0, 10.0, 0.0f},    {1.0, 100.0, 6.0f},  {0.01, 1.0, 6.0f},  {5.0, 10.0, 152.5f},
        {10.0, 10.0, 305.0f}, {30.0, 10.0, 305.0f}, {1.0, 0.0, 305.0f},  // target 0 divides by 1
        {-3.0, 10.0, 0.0f},   {0.5, 0.0, 152.5f},
    };
    // The full track is 305 wide. 5 of 10 gives 152.5, and 30 of 10 is held at 305. 1 of 100 would
    // be 3.05 and is raised to 6 so that some progress stays visible, but zero or negative
    // progress draws nothing.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(views::achievementBarWidth(c.progress, c.target), c.width) << c.progress << " / " << c.target;
    }
}

TEST(ProfileAchievements, StatusesFirstMatchWins) {
    struct Case {
        DeskAchievement a;
        const wchar_t* english;
        const wchar_t* czech;
    } cases[] = {
        {achievement(L"km_1000", 0.0, 1000.0, true), L"Unlocked", L"Spln\u011Bno"},
        {achievement(L"trusted_driver", 20.0, 20.0, true), L"Unlocked", L"Spln\u011Bno"},
        {achievement(L"trusted_driver", 4.0, 20.0, false), L"20 trips \u00B7 95+ score \u00B7 no flags",
         L"20 j\u00EDzd \u00B7 95+ bod\u016F \u00B7 bez varov\u00E1n\u00ED"},
        {achievement(L"km_1000", 412.6, 1000.0, false), L"413 / 1000", L"413 / 1000"},
        {achievement(L"jobs_10", 1e300, 0.0, false), L"1000000000000000 / 0", L"1000000000000000 / 0"},
    };
    // The unlocked state is asked first, so km_1000 reads "Unlocked" even at progress 0. Next
    // comes the fixed text for trusted_driver, then the rounded figures, 412.6 as 413. A target of
    // 0 is shown as 0 here, though the bar divides by 1.
    for (const Case& c : cases) {
        EXPECT_EQ(views::achievementStatus(c.a, kEnglish), c.english);
        EXPECT_EQ(views::achievementStatus(c.a, kCzech), c.czech);
    }
}

TEST(ProfileAchievements, CzechTitlesByIdPrefix) {
    struct Case {
        const wchar_t* id;
        const wchar_t* title;
    } cases[] = {
        {L"first_verified", L"Prvn\u00ED ov\u011B\u0159en\u00E1 j\u00EDzda"},
        {L"first_verified_2", L"J\u00EDzdy v konvoji"},  // equality, not a prefix
        {L"jobs_10", L"Ov\u011B\u0159en\u00E9 zak\u00E1zky"},
        {L"jobs", L"J\u00EDzdy v konvoji"},
        {L"km_", L"Ov\u011B\u0159en\u00E9 kilometry"},
        {L"km_anything_at_all", L"Ov\u011B\u0159en\u00E9 kilometry"},
        {L"KM_1000", L"J\u00EDzdy v konvoji"},  // case-sensitive
        {L"perfect_100", L"Bez po\u0161kozen\u00ED \u00B7 100+ km"},
        {L"long_haul_1000", L"Nejdel\u0161\u00ED j\u00EDzda"},
        {L"trusted_driver", L"D\u016Fv\u011Bryhodn\u00FD \u0159idi\u010D"},
        {L"convoy_5", L"J\u00EDzdy v konvoji"},
        {L"", L"J\u00EDzdy v konvoji"},
    };
    // The underscore belongs to the prefix: "km_" alone matches, "jobs" without it does not.
    // Whatever matches nothing, the empty id included, falls through to the convoy title, so a new
    // kind of achievement needs its own case to avoid that title.
    for (const Case& c : cases) {
        EXPECT_EQ(views::czechAchievementTitle(c.id), c.title) << c.id;
    }
}

TEST(ProfilePlan, IdentityFiguresAndTheSecondPage) {
    DeskData d;
    d.displayName = L"jana";
    d.username = L"jana.n";
    d.verifiedJobs = 12.5;
    d.verifiedKm = 4321.4;
    d.perfectJobs = 3.0;
    d.convoyJobs = 0.0;
    // Indexes 0, 3 and 6 are unlocked. The first page holds only two of them, so the "3 / 7" in
    // its title shows that the count covers the whole list.
    for (int i = 0; i < 7; ++i) d.achievements.push_back(achievement(L"km_x", i, 6.0, i % 3 == 0));
    views::ProfilePlan plan = views::profilePlan(d, 0, false, kEnglish);
    EXPECT_EQ(plan.initial, L"j");
    EXPECT_EQ(plan.handle, L"@jana.n");
    // Halves round up: 12.5 becomes 13, while 4321.4 km drops to 4321.
    EXPECT_EQ(plan.verifiedJobs, L"13");
    EXPECT_EQ(plan.distance, L"4321 km");
    EXPECT_EQ(plan.perfectJobs, L"3");
    EXPECT_EQ(plan.convoyJobs, L"0");
    EXPECT_EQ(plan.achievementsTitle, L"Achievements   3 / 7");
    ASSERT_EQ(plan.cards.size(), 6u);
    // Cards fill a row before the next one starts: two columns 351 apart, rows 91 apart, six cards
    // to a page.
    const float positions[6][2] = {{224, 411}, {575, 411}, {224, 502}, {575, 502}, {224, 593}, {575, 593}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(plan.cards[i].x, positions[i][0]) << i;
        EXPECT_EQ(plan.cards[i].y, positions[i][1]) << i;
        EXPECT_EQ(plan.cards[i].title, L"Title of km_x");
    }
    EXPECT_TRUE(plan.cards[0].unlocked);
    EXPECT_EQ(plan.cards[0].barWidth, 0.0f);  // unlocked at progress 0: no bar
    EXPECT_EQ(plan.cards[0].status, L"Unlocked");

    // The Czech flag and the Czech Tr go together: here the flag replaces the title from the data
    // by the one for the id, and the Tr supplies the heading and the status.
    plan = views::profilePlan(d, 1, true, kCzech);
    EXPECT_EQ(plan.achievementsTitle, L"\u00DAsp\u011Bchy   3 / 7");
    ASSERT_EQ(plan.cards.size(), 1u);
    // The only card of the second page takes the first position again, as places are counted
    // within the page.
    EXPECT_EQ(plan.cards[0].x, 224.0f);
    EXPECT_EQ(plan.cards[0].y, 411.0f);
    EXPECT_EQ(plan.cards[0].title, L"Ov\u011B\u0159en\u00E9 kilometry");
    EXPECT_EQ(plan.cards[0].status, L"Spln\u011Bno");  // the seventh, index 6
    // Seven cards at six to a page end on page (7 - 1) / 6 = 1, so page 5 is held there.
    EXPECT_EQ(views::profilePlan(d, 5, false, kEnglish).page, 1);
}
