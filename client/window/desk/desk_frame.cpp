// The signed-in desk's frame: sidebar, header, update banner, account block,
// the current view and the toast, as desk_frame_plan lays them out; and the
// three operations that move the desk between views and accounts: navigate,
// refresh, resetDesk.
#include <windows.h>

#include "window/desk/desk_frame_plan.h"
#include "window/kit/scene_paint.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {

namespace {

// A button's or click area's action in the window.
std::function<void()> frameAction(AppWindow& window, const scene::Item& item) {
    // The target tab is copied into the function, since the item belongs to a list that is gone
    // once the frame is painted. Any other action number gives an empty function.
    switch (item.action) {
    case desk::kNavigate: return [&window, target = static_cast<Tab>(item.argument)] { window.navigate(target); };
    case desk::kRefresh: return [&window] { window.refresh(); };
    case desk::kUpdateAndRestart: return [&window] { window.updateChecker.downloadAndApply(); };
    default: return {};
    }
}

void paintView(AppWindow& window, Tab view) {
    switch (view) {
    case Tab::Company: window.paintCompany(); break;
    case Tab::TripDetail: window.paintDetail(); break;
    case Tab::Profile: window.paintProfile(); break;
    case Tab::Overview: window.paintOverview(); break;
    case Tab::Sync: window.paintSync(); break;
    case Tab::Logbook: window.paintHistory(); break;
    case Tab::Preferences: window.paintPreferences(); break;
    case Tab::CurrentTrip: break;  // the frame's job part
    }
}

// The Current trip view in a system moved to the area's top-left corner.
void paintJobArea(AppWindow& window, const scene::Rect& area) {
    Renderer& renderer = window.renderer;
    // paintJobTab is given a size but no position, so the origin is moved for it. The identity
    // afterwards matters because the toast comes later in the list and would be shifted too.
    if (renderer.target) renderer.target->SetTransform(D2D1::Matrix3x2F::Translation(area.left, area.top));
    window.paintJobTab(area.right - area.left, area.bottom - area.top);
    if (renderer.target) renderer.target->SetTransform(D2D1::Matrix3x2F::Identity());
}

}  // namespace

void AppWindow::paintDesktop() {
    desk::FrameState state;
    // The plan knows tabs as plain numbers. Tab and the kTab constants must agree, because
    // frameAction and paintView cast the numbers back.
    state.tab = static_cast<int>(tab);
    state.update = updateChecker.snapshot();
    state.online = snapshot.online;
    state.username = snapshot.username;
    state.pointer = scene::Point{mousePos.x, mousePos.y};
    state.busy = deskBusy;
    state.stale = deskStale;
    state.onJob = snapshot.job.onJob;
    state.toastText = toastText;
    state.now = GetTickCount64();
    state.toastUntil = toastUntil;
    state.settingsLabel = strings.settings;
    state.noActiveJob = strings.noActiveJob;
    const desk::Tr pick = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };

    const auto actionOf = [this](const scene::Item& item) { return frameAction(*this, item); };
    // List order is paint order. drawWidget returns true for an item it has dealt with; what is
    // left is either a plain shape or a part that one of the window's painters fills in.
    for (const scene::Item& item : desk::deskFrame(state, pick)) {
        if (scene::drawWidget(*this, item, actionOf)) continue;
        const scene::Rect& b = item.box;
        if (item.kind != scene::Kind::Part) {
            scene::draw(renderer, item);
        } else if (item.part == desk::kBrandPart) {
            paintBrand(b.left, b.top);
        } else if (item.part == desk::kViewPart) {
            paintView(*this, static_cast<Tab>(item.argument));
        } else if (item.part == desk::kJobPart) {
            paintJobArea(*this, b);
        }
    }
}

void AppWindow::navigate(Tab target) {
    // While one of the three changes is running, the view and its inputs stay put, even for a
    // click on the same tab. A running read does not hold navigation back.
    if (deskBusy && (fetchKind == desktop::Fetch::CreateCompany || fetchKind == desktop::Fetch::JoinCompany ||
                     fetchKind == desktop::Fetch::SaveProfile)) {
        notify(tr(L"\u010Cek\u00E1m na potvrzen\u00ED serveru", L"Waiting for the server"));
        return;
    }
    // The old view's state is cleared before fetch is called, so whatever fetch sets is not undone
    // here. The typed texts are kept.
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
    // Raised on every tab, also when the view fetches its own data. A second request before the
    // flag is taken adds nothing.
    collector.refreshRequested.exchange(true);
    switch (tab) {
    case Tab::Profile: fetch(desktop::Fetch::Profile, {}); break;
    case Tab::Company: fetch(desktop::Fetch::Company, {}); break;
    // The id comes from openedEntry, which resetDesk empties; desktop::load refuses an empty id
    // with 400 and sends nothing.
    case Tab::TripDetail: fetch(desktop::Fetch::Job, openedEntry.jobId); break;
    default:
        notify(tr(L"Kontroluji spojen\u00ED a \u010Dekaj\u00EDc\u00ED d\u00E1vky\u2026",
                  L"Checking connection and queued batches\u2026"));
        break;
    }
}

// Clears loaded data, typed texts, filter and focus. tab, deskBusy and toastUntil keep their
// values; the toast still disappears, because deskFrame shows none for an empty text. No repaint
// is requested here.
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
