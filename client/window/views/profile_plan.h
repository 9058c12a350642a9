#pragma once
// What the My profile view draws, as a value computed from the loaded desk
// data and the page, and the body of its save request. The painter in
// profile_paint.cpp only draws it. No Windows header.
#include <string>
#include <string_view>
#include <vector>

#include "window/data/desktop_data.h"
#include "window/kit/desk_tr.h"

namespace haulwyn::ui::views {

inline constexpr int kAchievementsPerPage = 6;
inline constexpr float kAchievementBarTrack = 305.0f;

struct AchievementCard {
    float x = 0.0f;
    float y = 0.0f;
    bool unlocked = false;
    std::wstring title;
    std::wstring status;
    float barWidth = 0.0f;  // 0: only the track is drawn
};

struct ProfilePlan {
    std::wstring initial;  // one whole character of the display name
    std::wstring displayName;
    std::wstring handle;   // "@" + user name
    std::wstring verifiedJobs;
    std::wstring distance;
    std::wstring perfectJobs;
    std::wstring convoyJobs;
    std::wstring achievementsTitle;  // "Achievements   U / N"
    int achievementCount = 0;  // for the paging controls
    int page = 0;              // clamped as the paging controls clamp it
    std::vector<AchievementCard> cards;
};

// The first character of the name: two UTF-16 units when it is a surrogate
// pair, so an emoji or a rare letter is never cut in half; empty for an
// empty name.
std::wstring avatarInitial(const std::wstring& displayName);

// Width of the filled bar: progress / max(target, 1), at most the whole
// track and at least 6; 0 (no bar) when the fraction is not above 0.
float achievementBarWidth(double progress, double target);

// "Unlocked", the trusted-driver hint while locked, else "p / t".
std::wstring achievementStatus(const desktop::DeskAchievement& achievement, const desk::Tr& tr);

// The Czech title of an achievement, chosen by its id.
std::wstring czechAchievementTitle(const std::wstring& id);

ProfilePlan profilePlan(const desktop::DeskData& desk, int page, bool czech, const desk::Tr& tr);

// {"displayName":"…"} from a UTF-8 name, quoted, no blanks, sent as typed.
std::string saveProfileBody(std::string_view displayNameUtf8);

}  // namespace haulwyn::ui::views
