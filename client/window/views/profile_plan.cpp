/*
 * Computes the profile view from the desk data: formatted figures, the achievements heading and
 * the cards of one page with their positions and bar widths. profilePlan clamps the requested page
 * first and then builds up to six cards, asking the helper functions for each card's status, bar
 * and, in Czech, its title. AppWindow::paintProfile draws the result, and its click action uses
 * saveProfileBody for the request. The functions keep no state.
 */
#include "window/views/profile_plan.h"

#include <algorithm>

#include "core/base/json_text.h"
#include "window/kit/desk_format.h"
#include "window/kit/desk_layout.h"
#include "window/views/desk_figures.h"

namespace haulwyn::ui::views {

using desk::Tr;
using desk::km;
using desk::pagesLayout;

namespace {

constexpr float kCardLeft = 224.0f;
constexpr float kCardTop = 411.0f;
// The painter's cards are 337 by 80, so these pitches leave gaps of 14 and 11. The second column
// starts at 575 and ends at 912.
constexpr float kCardColumnPitch = 351.0f;
constexpr float kCardRowPitch = 91.0f;
constexpr float kMinimumBar = 6.0f;

bool startsWith(const std::wstring& text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::wstring avatarInitial(const std::wstring& displayName) { return desk::firstCharacter(displayName); }

// With a target of 100, progress 25 gives 76.25 and 150 gives the full 305. Progress 1 of 1000
// would be 0.305 and is raised to 6, so a small start is still visible.
float achievementBarWidth(double progress, double target) {
    // The floor of 1 avoids dividing by zero: progress 3 with target 0 gives 3, which is then
    // capped at the full track.
    const double fraction = progress / std::max(target, 1.0);
    if (!(fraction > 0.0)) return 0.0f;  // also NaN
    const float width = kAchievementBarTrack * static_cast<float>(std::min(fraction, 1.0));
    return std::max(kMinimumBar, width);
}

// The unlocked test comes first, so the hint for trusted_driver disappears once it is earned.
std::wstring achievementStatus(const desktop::DeskAchievement& achievement, const Tr& tr) {
    if (achievement.unlocked) return tr(L"Spln\u011Bno", L"Unlocked");
    if (achievement.id == L"trusted_driver") {
        return tr(L"20 j\u00EDzd \u00B7 95+ bod\u016F \u00B7 bez varov\u00E1n\u00ED",
                  L"20 trips \u00B7 95+ score \u00B7 no flags");
    }
    return wholeNumber(achievement.progress) + L" / " + wholeNumber(achievement.target);
}

// Prefixes let all tiers of a kind share a title: jobs_10 and jobs_50 read the same. An id that
// matches nothing gets the convoy title, so a new kind of achievement needs its own branch above
// the last line.
std::wstring czechAchievementTitle(const std::wstring& id) {
    if (id == L"first_verified") return L"Prvn\u00ED ov\u011B\u0159en\u00E1 j\u00EDzda";
    if (startsWith(id, L"jobs_")) return L"Ov\u011B\u0159en\u00E9 zak\u00E1zky";
    if (startsWith(id, L"km_")) return L"Ov\u011B\u0159en\u00E9 kilometry";
    if (startsWith(id, L"perfect")) return L"Bez po\u0161kozen\u00ED \u00B7 100+ km";
    if (startsWith(id, L"long_haul")) return L"Nejdel\u0161\u00ED j\u00EDzda";
    if (id == L"trusted_driver") return L"D\u016Fv\u011Bryhodn\u00FD \u0159idi\u010D";
    return L"J\u00EDzdy v konvoji";
}

ProfilePlan profilePlan(const desktop::DeskData& desk, int page, bool czech, const Tr& tr) {
    ProfilePlan plan;
    plan.initial = avatarInitial(desk.displayName);
    plan.displayName = desk.displayName;
    plan.handle = L"@" + desk.username;
    plan.verifiedJobs = wholeNumber(desk.verifiedJobs);
    plan.distance = kmFigure(desk.verifiedKm);
    plan.perfectJobs = wholeNumber(desk.perfectJobs);
    plan.convoyJobs = wholeNumber(desk.convoyJobs);

    const auto& achievements = desk.achievements;
    // Counts over the whole list, not the page: 5 unlocked of 14 reads "5 / 14" on every page.
    const auto unlocked = std::count_if(achievements.begin(), achievements.end(),
                                        [](const desktop::DeskAchievement& a) { return a.unlocked; });
    plan.achievementsTitle = tr(L"\u00DAsp\u011Bchy", L"Achievements") + L"   " + std::to_wstring(unlocked) +
                             L" / " + std::to_wstring(achievements.size());
    plan.achievementCount = static_cast<int>(achievements.size());
    plan.page = pagesLayout(plan.achievementCount, kAchievementsPerPage, page).page;
    for (int i = 0; i < kAchievementsPerPage; ++i) {
        // The page has to be clamped by now, as a negative one would wrap around in the unsigned
        // index.
        const std::size_t index =
            static_cast<std::size_t>(plan.page) * kAchievementsPerPage + static_cast<std::size_t>(i);
        // Ends a short last page: with 14 achievements, page 2 holds indexes 12 and 13 and stops
        // at 14.
        if (index >= achievements.size()) break;
        const desktop::DeskAchievement& a = achievements[index];
        AchievementCard card;
        // Fills left to right, then down: i = 3 is column 1, row 1, at x = 575 and y = 502.
        card.x = kCardLeft + kCardColumnPitch * static_cast<float>(i % 2);
        card.y = kCardTop + kCardRowPitch * static_cast<float>(i / 2);
        card.unlocked = a.unlocked;
        card.title = czech ? czechAchievementTitle(a.id) : a.title;
        card.status = achievementStatus(a, tr);
        card.barWidth = achievementBarWidth(a.progress, a.target);
        plan.cards.push_back(std::move(card));
    }
    return plan;
}

std::string saveProfileBody(std::string_view displayNameUtf8) {
    // The literals have no quotation marks around the value; json::quote supplies them.
    return "{\"displayName\":" + json::quote(displayNameUtf8) + "}";
}

}  // namespace haulwyn::ui::views
