// The signed-in desk's frame: sidebar, header, update banner, account block,
// the current view and the toast; and the three operations that move the desk
// between views and accounts: navigate, refresh, resetDesk.
#include <windows.h>

#include <cmath>
#include <string>

#include "ui/theme.h"
#include "window/kit/desk_colors.h"
#include "window/kit/desk_format.h"
#include "window/kit/desk_layout.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

namespace {

constexpr const wchar_t* kClientVersion = L"0.2.0";
constexpr float kIconStroke = 1.6f;
constexpr float kIconLine = 1.65f;
constexpr float kIconCorner = 1.2f;

bool bannerShownFor(int updateState) {
    return updateState == static_cast<int>(velopack::UpdateState::UpdateAvailable) ||
           updateState == static_cast<int>(velopack::UpdateState::Downloading) ||
           updateState == static_cast<int>(velopack::UpdateState::Applying);
}

// The version text of the updater, one byte to one unit.
std::wstring widenBytes(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (const char c : text) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

void outline(Renderer& renderer, float left, float top, float right, float bottom, const D2D1_COLOR_F& colour) {
    renderer.strokeRoundedRect(D2D1::RectF(left, top, right, bottom), kIconCorner, colour, kIconStroke);
}

void iconLine(Renderer& renderer, float x1, float y1, float x2, float y2, const D2D1_COLOR_F& colour) {
    renderer.line(x1, y1, x2, y2, colour, kIconLine);
}

// The row icons, relative to t = row top + 13.
void paintRowIcon(Renderer& renderer, int tab, float rowTop, const D2D1_COLOR_F& colour) {
    const float t = rowTop + 13.0f;
    switch (tab) {
    case desk::kTabOverview:
        for (const float dx : {0.0f, 10.0f}) {
            for (const float dy : {0.0f, 10.0f}) {
                outline(renderer, 28.0f + dx, t + dy, 34.0f + dx, t + dy + 6.0f, colour);
            }
        }
        break;
    case desk::kTabCurrentTrip:
        outline(renderer, 28.0f, t + 3.0f, 39.0f, t + 13.0f, colour);
        outline(renderer, 39.0f, t + 7.0f, 45.0f, t + 13.0f, colour);
        renderer.strokeCircle(32.0f, t + 14.0f, 2.0f, colour, kIconLine);
        renderer.strokeCircle(42.0f, t + 14.0f, 2.0f, colour, kIconLine);
        break;
    case desk::kTabLogbook:
        outline(renderer, 29.0f, t, 44.0f, t + 17.0f, colour);
        iconLine(renderer, 33.0f, t, 33.0f, t + 17.0f, colour);
        iconLine(renderer, 36.0f, t + 5.0f, 41.0f, t + 5.0f, colour);
        iconLine(renderer, 36.0f, t + 9.0f, 40.0f, t + 9.0f, colour);
        break;
    case desk::kTabSync:
        iconLine(renderer, 29.0f, t + 5.0f, 44.0f, t + 5.0f, colour);
        iconLine(renderer, 40.0f, t + 1.0f, 44.0f, t + 5.0f, colour);
        iconLine(renderer, 44.0f, t + 5.0f, 40.0f, t + 9.0f, colour);
        iconLine(renderer, 44.0f, t + 13.0f, 29.0f, t + 13.0f, colour);
        iconLine(renderer, 33.0f, t + 9.0f, 29.0f, t + 13.0f, colour);
        iconLine(renderer, 29.0f, t + 13.0f, 33.0f, t + 17.0f, colour);
        break;
    case desk::kTabCompany:
        outline(renderer, 29.0f, t, 39.0f, t + 16.0f, colour);
        outline(renderer, 39.0f, t + 6.0f, 45.0f, t + 16.0f, colour);
        iconLine(renderer, 32.0f, t + 5.0f, 36.0f, t + 5.0f, colour);
        iconLine(renderer, 32.0f, t + 9.0f, 36.0f, t + 9.0f, colour);
        break;
    case desk::kTabProfile:
        renderer.strokeCircle(36.0f, t + 4.0f, 4.0f, colour, kIconLine);
        renderer.strokeRoundedRect(D2D1::RectF(29.0f, t + 11.0f, 43.0f, t + 17.0f), 3.0f, colour, kIconLine);
        break;
    case desk::kTabPreferences:
        renderer.strokeCircle(36.0f, t + 8.0f, 6.0f, colour, kIconLine);
        renderer.strokeCircle(36.0f, t + 8.0f, 2.0f, colour, kIconLine);
        for (int k = 0; k < 8; ++k) {
            const float angle = static_cast<float>(k) * 0.785398f;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            iconLine(renderer, 36.0f + 6.0f * c, t + 8.0f + 6.0f * s, 36.0f + 9.0f * c, t + 8.0f + 9.0f * s, colour);
        }
        break;
    default:
        break;
    }
}

bool viewNeedsLoad(Tab tab) {
    return tab == Tab::Company || tab == Tab::TripDetail || tab == Tab::Profile;
}

}  // namespace

void AppWindow::paintDesktop() {
    // One snapshot of the update checker for the whole paint, so the banner
    // and the header below it cannot disagree.
    const velopack::UpdateSnapshot update = updateChecker.snapshot();
    const int updateState = static_cast<int>(update.state);
    const bool banner = bannerShownFor(updateState);
    const float headerShift = banner ? 10.0f : 0.0f;

    renderer.fillRect(D2D1::RectF(0.0f, 0.0f, 196.0f, kCanvasHeight), desk::sidebar);
    renderer.fillRect(D2D1::RectF(196.0f, 86.0f, kCanvasWidth, kCanvasHeight), desk::mist);
    paintBrand(22.0f, 28.0f);

    textLine(tr(L"J\u00CDZDY", L"DRIVING"), 26.0f, 73.0f, 125.0f, 18.0f, 12.0f, 700, desk::muted, false);
    textLine(tr(L"KOMUNITA", L"COMMUNITY"), 26.0f, 305.0f, 150.0f, 18.0f, 12.0f, 700, desk::muted, false);

    const int activeTab = desk::activeRowTab(static_cast<int>(tab));
    for (const desk::DeskRow& row : desk::kDeskTabOrder) {
        const float y = row.top;
        const bool active = row.tab == activeTab;
        const D2D1_RECT_F rowBox = D2D1::RectF(desk::kRowLeft, y, desk::kRowRight, y + desk::kRowHeight);
        if (active) {
            renderer.fillRoundedRect(rowBox, 8.0f, colors::road);
        } else if (desk::kRowLeft <= mousePos.x && mousePos.x < desk::kRowRight && y <= mousePos.y &&
                   mousePos.y < y + desk::kRowHeight) {
            renderer.fillRoundedRect(rowBox, 8.0f, desk::sidebarHover);
        }
        paintRowIcon(renderer, row.tab, y, active ? colors::bg : desk::muted);
        const std::wstring label = row.czech != nullptr ? tr(row.czech, row.english) : strings.settings;
        textLine(label, 57.0f, y, 122.0f, desk::kRowHeight, 16.0f, active ? 700 : 600,
                 active ? colors::bg : desk::muted, false);
        const Tab target = static_cast<Tab>(row.tab);
        clickArea(desk::kRowLeft, y, desk::kRowRight - desk::kRowLeft, desk::kRowHeight,
                  [this, target] { navigate(target); });
        if (active) {
            const std::wstring title = tab == Tab::TripDetail ? tr(L"Detail j\u00EDzdy", L"Trip details") : label;
            textLine(title, 224.0f, banner ? 38.0f : 27.0f, 394.0f, 44.0f, banner ? 26.0f : 30.0f, 800, colors::tx,
                     false);
        }
    }

    if (banner) {
        renderer.fillRoundedRect(D2D1::RectF(212.0f, 4.0f, 836.0f, 34.0f), 7.0f, desk::sidebar);
        const std::wstring version = widenBytes(update.availableVersion);
        std::wstring text;
        if (updateState == static_cast<int>(velopack::UpdateState::UpdateAvailable)) {
            text = tr(L"Je dostupn\u00E1 nov\u00E1 verze ", L"Version ") + version + tr(L"", L" is available");
        } else if (updateState == static_cast<int>(velopack::UpdateState::Downloading)) {
            text = tr(L"Stahuji aktualizaci ", L"Downloading update ") + version + L" (" +
                   std::to_wstring(update.progress) + L"%)";
        } else {
            text = tr(L"Instaluji aktualizaci a restartuji\u2026", L"Applying update and restarting\u2026");
        }
        textLine(text, 226.0f, 4.0f, 410.0f, 30.0f, 13.0f, 600, colors::bg, false);
        if (updateState == static_cast<int>(velopack::UpdateState::UpdateAvailable)) {
            button(644.0f, 7.0f, 184.0f, 24.0f, tr(L"Aktualizovat a restartovat", L"Update & restart"),
                   [this] { updateChecker.downloadAndApply(); }, ButtonStyle::Primary);
        }
    }

    renderer.fillCircle(642.0f, 52.0f + headerShift, 4.5f, snapshot.online ? colors::grn : colors::yel);
    textLine(snapshot.online ? tr(L"P\u0159ipojeno", L"Online") : tr(L"Bez spojen\u00ED", L"Offline"), 654.0f,
             36.0f + headerShift, 132.0f, 31.0f, 14.0f, 600, colors::mu, false);
    button(792.0f, 35.0f + headerShift, 120.0f, 34.0f, tr(L"Obnovit", L"Refresh"), [this] { refresh(); },
           ButtonStyle::Outline);

    renderer.line(21.0f, 621.0f, 175.0f, 621.0f, desk::sidebarSeparator, 1.0f);
    renderer.fillCircle(40.0f, 661.0f, 18.0f, colors::yel);
    const std::wstring name = snapshot.username.empty() ? tr(L"\u0158idi\u010D", L"Driver") : snapshot.username;
    textLine(desk::firstCharacter(name), 34.0f, 644.0f, 24.0f, 33.0f, 18.0f, 700, colors::tx, false);
    textLine(name, 66.0f, 639.0f, 113.0f, 24.0f, 16.0f, 700, colors::bg, false);
    textLine(tr(L"M\u016Fj profil", L"My profile"), 66.0f, 662.0f, 114.0f, 19.0f, 13.0f, 500, desk::muted, false);
    clickArea(17.0f, 632.0f, 162.0f, 63.0f, [this] { navigate(Tab::Profile); });
    textLine(std::wstring(L"Haulwyn  ") + kClientVersion, 24.0f, 700.0f, 163.0f, 26.0f, 13.0f, 500, desk::muted,
             false);

    if (viewNeedsLoad(tab) && (deskBusy || deskStale)) {
        if (deskBusy) {
            textLine(tr(L"Na\u010D\u00EDt\u00E1m\u2026", L"Loading\u2026"), 224.0f, 136.0f, 688.0f, 32.0f, 20.0f, 600,
                     colors::tx, false);
        } else {
            textLine(tr(L"Data se nepoda\u0159ilo na\u010D\u00EDst.", L"Could not load data."), 224.0f, 136.0f, 688.0f,
                     32.0f, 20.0f, 600, colors::tx, false);
            button(224.0f, 190.0f, 170.0f, 43.0f, tr(L"Zkusit znovu", L"Try again"), [this] { refresh(); },
                   ButtonStyle::Primary);
        }
    } else {
        switch (tab) {
        case Tab::Company: paintCompany(); break;
        case Tab::TripDetail: paintDetail(); break;
        case Tab::Profile: paintProfile(); break;
        case Tab::Overview: paintOverview(); break;
        case Tab::Sync: paintSync(); break;
        case Tab::Logbook: paintHistory(); break;
        case Tab::Preferences: paintPreferences(); break;
        case Tab::CurrentTrip:
            if (snapshot.job.onJob) {
                renderer.fillRoundedRect(D2D1::RectF(224.0f, 99.0f, 912.0f, 730.0f), 12.0f, colors::bg);
                if (renderer.target) {
                    renderer.target->SetTransform(D2D1::Matrix3x2F::Translation(228.0f, 20.0f));
                }
                paintJobTab(680.0f, 718.0f);
                if (renderer.target) {
                    renderer.target->SetTransform(D2D1::Matrix3x2F::Identity());
                }
            } else {
                textLine(strings.noActiveJob, 224.0f, 130.0f, 688.0f, 50.0f, 26.0f, 700, colors::tx, false);
                textLine(tr(L"Po p\u0159evzet\u00ED n\u00E1kladu se tu zobraz\u00ED trasa a telemetrie.",
                            L"Pick up a load to see your route and telemetry."),
                         224.0f, 189.0f, 688.0f, 32.0f, 17.0f, 500, colors::mu, false);
                button(224.0f, 250.0f, 176.0f, 44.0f, tr(L"Kniha j\u00EDzd", L"Logbook"),
                       [this] { navigate(Tab::Logbook); }, ButtonStyle::Primary);
            }
            break;
        }
    }

    if (!toastText.empty() && GetTickCount64() < toastUntil) {
        renderer.fillRoundedRect(kToastRect, 8.0f, desk::sidebar);
        textLine(toastText, 242.0f, 682.0f, 652.0f, 47.0f, 16.0f, 600, colors::bg, false);
    }
}

void AppWindow::navigate(Tab target) {
    if (deskBusy && (fetchKind == desktop::Fetch::CreateCompany || fetchKind == desktop::Fetch::JoinCompany ||
                     fetchKind == desktop::Fetch::SaveProfile)) {
        notify(tr(L"\u010Cek\u00E1m na potvrzen\u00ED serveru", L"Waiting for the server"));
        return;
    }
    tab = target;
    deskStale = false;
    focusedField = 0;
    page = 0;
    selectedArea = -1;
    desk = desktop::DeskData{};
    if (target == Tab::Company) {
        fetch(desktop::Fetch::Company, {});
    } else if (target == Tab::Profile) {
        fetch(desktop::Fetch::Profile, {});
    } else if (target == Tab::Logbook) {
        collector.refreshRequested.exchange(true);
    }
    repaint();
}

void AppWindow::refresh() {
    collector.refreshRequested.exchange(true);
    switch (tab) {
    case Tab::Profile: fetch(desktop::Fetch::Profile, {}); break;
    case Tab::Company: fetch(desktop::Fetch::Company, {}); break;
    case Tab::TripDetail: fetch(desktop::Fetch::Job, openedEntry.jobId); break;
    default:
        notify(tr(L"Kontroluji spojen\u00ED a \u010Dekaj\u00EDc\u00ED d\u00E1vky\u2026",
                  L"Checking connection and queued batches\u2026"));
        break;
    }
}

void AppWindow::resetDesk() {
    desk = desktop::DeskData{};
    openedEntry = HistoryEntry{};
    DeskKey.clear();
    toastText.clear();
    searchText.clear();
    companyNameInput.clear();
    companyTagInput.clear();
    inviteCodeInput.clear();
    displayNameInput.clear();
    deskStale = false;
    focusedField = 0;
    page = 0;
    historyFilter = 0;
    selectedArea = -1;
    clickAreas.clear();
}

}  // namespace haulwyn::ui
