// The Company view: join or create a company without one; with one, its
// title, invite code, figures and a paged list of the members with their
// live routes. What to draw comes from views::companyPlan; this file draws it
// and holds the two requests' click actions.
#include <windows.h>

#include "ui/theme.h"
#include "window/shell/app_window.h"
#include "window/views/company_plan.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

namespace {

constexpr float kCardRadius = 10.0f;
constexpr float kRowRadius = 7.0f;
// The fifth row starts at 341 + 4 * 68 = 613 and is 60 high, so it ends at 673 and leaves 17 units
// above the paging controls. A change to kMembersPerPage, kMemberRowTop or kMemberRowPitch has to
// keep that end above this value.
constexpr float kPagesY = 690.0f;
// The same id goes to `field` when a field is drawn and to focusedField when it gets the focus, so
// the three values must stay distinct.
constexpr int kNameField = 1;
constexpr int kTagField = 2;
constexpr int kInviteField = 3;

}  // namespace

void AppWindow::paintCompany() {
    // Before `::` the name `desk` finds the namespace; on its own, as in the next call, it is the
    // window's loaded data. The lambda binds `tr` to this window so that the plan can pick
    // captions without knowing the window.
    const desk::Tr trPair = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    const views::CompanyPlan plan = views::companyPlan(desk, page, trPair);

    if (!plan.hasCompany) {
        renderer.fillRoundedRect(D2D1::RectF(224.0f, 110.0f, 912.0f, 302.0f), kCardRadius, colors::bg);
        textLine(tr(L"P\u0159ipojit se k firm\u011B", L"Join a company"), 246.0f, 130.0f, 642.0f, 36.0f, 23.0f, 700,
                 colors::tx, false);
        textLine(tr(L"Vlo\u017E k\u00F3d od majitele nebo dispe\u010Dera.",
                    L"Enter the invitation code from your company."),
                 246.0f, 170.0f, 642.0f, 25.0f, 16.0f, 500, colors::mu, false);
        field(kInviteField, 246.0f, 220.0f, 438.0f, tr(L"K\u00F3d pozv\u00E1nky", L"Invite code"));
        button(700.0f, 220.0f, 190.0f, 42.0f, tr(L"P\u0159ipojit se", L"Join"),
               [this] {
                   // An empty code sends no request and only moves the focus to the field. The
                   // input is read when the click runs, so text typed after this paint still
                   // counts.
                   if (inviteCodeInput.empty()) {
                       focusedField = kInviteField;
                       return;
                   }
                   fetch(desktop::Fetch::JoinCompany, views::joinCompanyBody(utf8(inviteCodeInput)));
               },
               ButtonStyle::Primary);

        renderer.fillRoundedRect(D2D1::RectF(224.0f, 324.0f, 912.0f, 592.0f), kCardRadius, colors::bg);
        textLine(tr(L"Zalo\u017Eit vlastn\u00ED firmu", L"Create a company"), 246.0f, 344.0f, 642.0f, 36.0f, 23.0f,
                 700, colors::tx, false);
        textLine(tr(L"Zvol n\u00E1zev a kr\u00E1tkou zna\u010Dku, pod kterou budete jezdit.",
                    L"Choose a company name and a short tag for your team."),
                 246.0f, 386.0f, 642.0f, 25.0f, 16.0f, 500, colors::mu, false);
        field(kNameField, 246.0f, 436.0f, 438.0f, tr(L"N\u00E1zev firmy", L"Company name"));
        field(kTagField, 700.0f, 436.0f, 190.0f, tr(L"Zna\u010Dka (2\u20138)", L"Tag (2\u20138)"));
        button(700.0f, 507.0f, 190.0f, 42.0f, tr(L"Zalo\u017Eit firmu", L"Create company"),
               [this] {
                   if (!views::createInputsValid(companyNameInput, companyTagInput)) {
                       notify(tr(L"N\u00E1zev mus\u00ED m\u00EDt alespo\u0148 3 znaky, zna\u010Dka 2 a\u017E 8.",
                                 L"Use at least 3 characters for the name and 2\u20138 for the tag."));
                       return;
                   }
                   fetch(desktop::Fetch::CreateCompany,
                         views::createCompanyBody(utf8(companyNameInput), utf8(companyTagInput)));
               },
               ButtonStyle::Primary);
        // The two cards and the company layout cover the same area, and the rest of the plan is
        // filled only when there is a company, so painting has to stop here.
        return;
    }

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 110.0f, 912.0f, 276.0f), kCardRadius, colors::bg);
    textLine(plan.title, 244.0f, 127.0f, 430.0f, 39.0f, 24.0f, 700, colors::tx, false);
    if (plan.copyButton) {
        // The code is copied into the handler at paint time, so a click copies the code this paint
        // showed, even if the desk data has changed since.
        button(679.0f, 126.0f, 211.0f, 42.0f, tr(L"Kop\u00EDrovat pozv\u00E1nku", L"Copy invite code"),
               [this, code = desk.inviteCode] { copy(code); }, ButtonStyle::Primary);
    }
    metric(244.0f, 191.0f, 187.0f, tr(L"\u0158idi\u010D\u016F ve firm\u011B", L"Drivers"), plan.drivers);
    metric(452.0f, 191.0f, 210.0f, tr(L"Pr\u00E1v\u011B ve h\u0159e", L"In game"), plan.inGame);
    metric(683.0f, 191.0f, 205.0f, tr(L"Posledn\u00EDch 7 dn\u00ED", L"Last 7 days"), plan.lastWeek);
    textLine(tr(L"\u0158idi\u010Di a trasy", L"Drivers and routes"), 224.0f, 291.0f, 688.0f, 39.0f, 21.0f, 700,
             colors::tx, false);
    // This takes the count of the whole list, because plan.rows holds at most one page of five.
    pages(plan.memberCount, views::kMembersPerPage, kPagesY);

    for (const views::MemberRow& row : plan.rows) {
        const float y = row.top;
        renderer.fillRoundedRect(D2D1::RectF(224.0f, y, 912.0f, y + 60.0f), kRowRadius, colors::bg);
        renderer.fillCircle(246.0f, y + 30.0f, 5.0f, row.inGame ? colors::grn : colors::ctl);
        textLine(row.username, 264.0f, y + 6.0f, 270.0f, 24.0f, 17.0f, 700, colors::tx, false);
        textLine(row.role, 264.0f, y + 30.0f, 230.0f, 21.0f, 14.0f, 400, colors::mu, false);
        textLine(row.location, 462.0f, y, 254.0f, 60.0f, 15.0f, 600, colors::mu, false);
        if (row.inGame) {
            textLine(row.speed, 706.0f, y, 85.0f, 60.0f, 14.0f, 600, colors::grn, false);
        }
        textLine(row.weekly, 781.0f, y, 112.0f, 60.0f, 16.0f, 700, colors::tx, true);
    }
}

}  // namespace haulwyn::ui
