// The My profile view: the identity card with the display name to edit and
// save, the verified-driving figures and a paged grid of achievements. What
// to draw comes from views::profilePlan; this file draws it and holds the
// save's click action.
#include <windows.h>

#include "ui/theme.h"
#include "window/shell/app_window.h"
#include "window/views/profile_plan.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

namespace {

constexpr float kCardRadius = 10.0f;
constexpr float kAchievementRadius = 9.0f;
constexpr float kBarRadius = 3.0f;
// Below the grid: the third row of cards starts at 411 + 2 * 91 = 593 and ends at 673.
constexpr float kPagesY = 692.0f;
// Used both to draw the field and to focus it, so the two always mean the same input.
constexpr int kDisplayNameField = 4;
constexpr int kSignOutRow = 8;
constexpr D2D1_COLOR_F kAvatar{0.048f, 0.118f, 0.21f, 1.0f};

}  // namespace

// The heading shows the name from the loaded desk data, while saving reads displayNameInput, so
// the two can differ while the user is typing.
void AppWindow::paintProfile() {
    // Naming the type desk::Tr works although desk is also the data object passed below: a name
    // before :: is looked up among namespaces and types, not variables.
    const desk::Tr trPair = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    // The plan works with its own clamped copy of page; the window's value is not changed by this
    // call.
    const views::ProfilePlan plan = views::profilePlan(desk, page, lang == i18n::Lang::Czech, trPair);

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 110.0f, 912.0f, 261.0f), kCardRadius, colors::bg);
    renderer.fillCircle(272.0f, 152.0f, 24.0f, kAvatar);
    textLine(plan.initial, 265.0f, 130.0f, 32.0f, 44.0f, 22.0f, 700, colors::yel, false);
    textLine(plan.displayName, 313.0f, 125.0f, 394.0f, 31.0f, 21.0f, 700, colors::tx, false);
    textLine(plan.handle, 313.0f, 156.0f, 393.0f, 21.0f, 15.0f, 500, colors::mu, false);
    button(731.0f, 130.0f, 159.0f, 38.0f, tr(L"Odhl\u00E1sit se", L"Sign out"),
           [this] { onSettingsRowClick(kSignOutRow); }, ButtonStyle::Danger);
    field(kDisplayNameField, 244.0f, 195.0f, 469.0f, tr(L"Zobrazovan\u00E9 jm\u00E9no", L"Display name"));
    button(731.0f, 195.0f, 159.0f, 42.0f, tr(L"Ulo\u017Eit jm\u00E9no", L"Save name"),
           [this] {
               // Read at the click, not at the paint, so the latest typed text counts. An empty
               // name sends no request and puts the focus in the field instead.
               if (displayNameInput.empty()) {
                   focusedField = kDisplayNameField;
                   return;
               }
               // The body builder expects UTF-8, so the wide input is converted before it is
               // quoted.
               fetch(desktop::Fetch::SaveProfile, views::saveProfileBody(utf8(displayNameInput)));
           },
           ButtonStyle::Primary);

    metric(228.0f, 285.0f, 161.0f, tr(L"Ov\u011B\u0159en\u00E9 j\u00EDzdy", L"Verified jobs"), plan.verifiedJobs);
    metric(403.0f, 285.0f, 182.0f, tr(L"Vzd\u00E1lenost", L"Distance"), plan.distance);
    metric(587.0f, 285.0f, 168.0f, tr(L"Bez po\u0161kozen\u00ED", L"Perfect jobs"), plan.perfectJobs);
    metric(764.0f, 285.0f, 146.0f, tr(L"V konvoji", L"In convoy"), plan.convoyJobs);
    textLine(plan.achievementsTitle, 224.0f, 360.0f, 688.0f, 38.0f, 22.0f, 700, colors::tx, false);
    // Takes the full count and the same page size as the plan, so the controls and the cards
    // divide the list alike.
    pages(plan.achievementCount, views::kAchievementsPerPage, kPagesY);

    // Card positions come from the plan; the offsets below are relative to the card's top left
    // corner. With no achievements the loop draws nothing.
    for (const views::AchievementCard& card : plan.cards) {
        const float x = card.x;
        const float y = card.y;
        renderer.fillRoundedRect(D2D1::RectF(x, y, x + 337.0f, y + 80.0f), kAchievementRadius, colors::bg);
        renderer.fillCircle(x + 21.0f, y + 24.0f, 6.0f, card.unlocked ? colors::grn : colors::line);
        textLine(card.title, x + 37.0f, y + 7.0f, 283.0f, 31.0f, 16.0f, 700, colors::tx, false);
        textLine(card.status, x + 16.0f, y + 34.0f, 304.0f, 22.0f, 13.0f, 600, card.unlocked ? colors::grn : colors::mu,
                 false);
        // The track goes down first so that the filled part lies on top of it. It runs from x + 16
        // to x + 321, leaving 16 units on the right of the 337-wide card.
        renderer.fillRoundedRect(D2D1::RectF(x + 16.0f, y + 62.0f, x + 16.0f + views::kAchievementBarTrack, y + 68.0f),
                                 kBarRadius, colors::line);
        // A width of 0 means no progress. Otherwise the plan gives at least 6, twice the corner
        // radius, so both rounded ends fit.
        if (card.barWidth > 0.0f) {
            renderer.fillRoundedRect(D2D1::RectF(x + 16.0f, y + 62.0f, x + 16.0f + card.barWidth, y + 68.0f),
                                     kBarRadius, card.unlocked ? colors::grn : colors::road);
        }
    }
}

}  // namespace haulwyn::ui
