/*
 * Turns the loaded desk data and a page number into finished texts and row positions, so that the
 * painter has nothing left to decide. The head figures cover the whole member list, while the rows
 * cover one page of it. Being in the game is decided by a single predicate, which keeps the count,
 * the dots and the speeds in agreement. The request bodies are built here too, from values already
 * in UTF-8.
 */
#include "window/views/company_plan.h"

#include <algorithm>

#include "core/base/json_text.h"
#include "window/kit/desk_layout.h"
#include "window/views/desk_figures.h"

namespace haulwyn::ui::views {

using desk::Tr;
using desk::km;
using desk::pagesLayout;

bool isInGame(const desktop::DeskMember& member, bool liveLoaded) {
    return liveLoaded && member.hasLiveEntry;
}

std::wstring roleText(const std::wstring& role, const Tr& tr) {
    if (role == L"owner") return tr(L"Majitel", L"Owner");
    if (role == L"driver") return tr(L"\u0158idi\u010D", L"Driver");
    return role;
}

CompanyPlan companyPlan(const desktop::DeskData& desk, int page, const Tr& tr) {
    CompanyPlan plan;
    plan.hasCompany = !desk.companyName.empty();
    // Without a company the other fields keep their defaults, so a caller must test hasCompany
    // first.
    if (!plan.hasCompany) return plan;

    plan.title = L"[" + desk.companyTag + L"]  " + desk.companyName;
    plan.copyButton = !desk.inviteCode.empty();
    const auto& members = desk.members;
    plan.memberCount = static_cast<int>(members.size());
    plan.drivers = std::to_wstring(members.size());
    // A dash means "not known yet", which differs from a loaded reply with nobody in the game:
    // that shows 0.
    if (desk.liveLoaded) {
        const auto inGame = std::count_if(members.begin(), members.end(),
                                          [&](const desktop::DeskMember& m) { return isInGame(m, true); });
        plan.inGame = std::to_wstring(inGame);
    } else {
        plan.inGame = L"\u2014";
    }
    double weekly = 0.0;
    for (const desktop::DeskMember& m : members) weekly += m.weeklyKm;
    plan.lastWeek = kmFigure(weekly);

    plan.page = pagesLayout(plan.memberCount, kMembersPerPage, page).page;
    for (int i = 0; i < kMembersPerPage; ++i) {
        // With 12 members, page 2 starts at index 2 * 5 = 10 and gives the rows 10 and 11; index
        // 12 ends the loop. An empty list ends it at once.
        const std::size_t index = static_cast<std::size_t>(plan.page) * kMembersPerPage + static_cast<std::size_t>(i);
        if (index >= members.size()) break;
        const desktop::DeskMember& m = members[index];
        MemberRow row;
        row.top = kMemberRowTop + kMemberRowPitch * static_cast<float>(i);
        row.inGame = isInGame(m, desk.liveLoaded);
        row.username = m.username;
        row.role = roleText(m.role, tr);
        row.location = m.location;
        if (row.inGame) row.speed = wholeNumber(m.speedKmh) + L" km/h";
        row.weekly = kmFigure(m.weeklyKm);
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

bool createInputsValid(const std::wstring& name, const std::wstring& tag) {
    return name.size() >= 3 && tag.size() >= 2;
}

std::string createCompanyBody(std::string_view nameUtf8, std::string_view tagUtf8) {
    return "{\"name\":" + json::quote(nameUtf8) + ",\"tag\":" + json::quote(tagUtf8) + "}";
}

std::string joinCompanyBody(std::string_view inviteCodeUtf8) {
    return "{\"inviteCode\":" + json::quote(inviteCodeUtf8) + "}";
}

}  // namespace haulwyn::ui::views
