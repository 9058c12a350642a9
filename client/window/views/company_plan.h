#pragma once
// What the Company view draws, as a value computed from the loaded desk data
// and the page, and the checks and bodies of its join and create requests.
// The painter in company_paint.cpp only draws it. No Windows header.
#include <string>
#include <string_view>
#include <vector>

#include "window/data/desktop_data.h"
#include "window/kit/desk_tr.h"

namespace haulwyn::ui::views {

inline constexpr int kMembersPerPage = 5;
inline constexpr float kMemberRowTop = 341.0f;
inline constexpr float kMemberRowPitch = 68.0f;

struct MemberRow {
    float top = 0.0f;
    bool inGame = false;  // green dot and a speed
    std::wstring username;
    std::wstring role;
    std::wstring location;
    std::wstring speed;  // empty when not in game
    std::wstring weekly;
};

struct CompanyPlan {
    bool hasCompany = false;  // false: the join and create cards
    std::wstring title;       // "[NH]  Nordic Haulers"
    bool copyButton = false;
    std::wstring drivers;
    std::wstring inGame;      // "—" until the live positions are loaded
    std::wstring lastWeek;
    int memberCount = 0;      // for the paging controls
    int page = 0;             // clamped as the paging controls clamp it
    std::vector<MemberRow> rows;
};

// A member is in the game when the live reply held an entry for them. The
// entry's speed may be negative (a truck backing onto a dock), so it is the
// entry that counts, never the speed; without a complete live reply no one is.
bool isInGame(const desktop::DeskMember& member, bool liveLoaded);

// "Owner", "Driver", or the role as the service sent it.
std::wstring roleText(const std::wstring& role, const desk::Tr& tr);

CompanyPlan companyPlan(const desktop::DeskData& desk, int page, const desk::Tr& tr);

// Create needs at least 3 UTF-16 units of name and 2 of tag; the upper
// bounds are the typing limits.
bool createInputsValid(const std::wstring& name, const std::wstring& tag);

// {"name":"…","tag":"…"} and {"inviteCode":"…"} from UTF-8 values, quoted,
// no blanks; the values are sent as typed.
std::string createCompanyBody(std::string_view nameUtf8, std::string_view tagUtf8);
std::string joinCompanyBody(std::string_view inviteCodeUtf8);

}  // namespace haulwyn::ui::views
