#pragma once
// The desk's frame as a value: the sidebar with its rows, icons, hover and
// account block, the header with the view's title, the connection state and
// Refresh, the update banner, the loading and empty states of the view and
// the toast, in drawing order, with every click area where it is registered.
// paintDesktop draws the list and runs the actions it names. No Windows
// header.

#include <cstdint>
#include <string>

#include "setup/update_state.h"
#include "window/kit/desk_tr.h"
#include "window/kit/scene.h"

namespace haulwyn::ui::desk {

// The actions of the frame's buttons and click areas (Item::action).
enum FrameAction : int {
    kNavigate = 0,         // navigate(Tab argument)
    kRefresh = 1,          // refresh()
    kUpdateAndRestart = 2, // UpdateChecker::downloadAndApply()
};

// What the painter draws itself (Item::part).
enum FramePart : int {
    kBrandPart = 0,  // paintBrand at the box's top-left
    kViewPart = 1,   // the painter of view `argument`
    kJobPart = 2,    // paintJobTab, its origin moved to the box's top-left, with the box's size
};

// The version shown under the sidebar.
inline constexpr const wchar_t* kClientVersion = L"0.2.0";

// Where the Current trip view is drawn: the frame moves the origin there and
// hands the view this size.
inline constexpr scene::Rect kJobArea{228.0f, 20.0f, 228.0f + 680.0f, 20.0f + 718.0f};

struct FrameState {
    int tab = 0;  // haulwyn::ui::Tab
    // One copy of the update checker's state for the whole frame, so that the
    // banner and the header below it cannot disagree.
    velopack::UpdateSnapshot update;
    bool online = false;
    std::wstring username;
    scene::Point pointer{-1.0f, -1.0f};  // canvas units
    bool busy = false;                    // deskBusy
    bool stale = false;                   // deskStale
    bool onJob = false;                   // the snapshot's job is in progress
    std::wstring toastText;
    std::uint64_t now = 0;  // GetTickCount64 milliseconds
    std::uint64_t toastUntil = 0;
    std::wstring settingsLabel;  // Strings::settings, the Preferences row
    std::wstring noActiveJob;    // Strings::noActiveJob
};

// Whether the update banner shows for the checker's state.
bool bannerShown(velopack::UpdateState state);

// The frame's items in drawing order (later ones cover earlier ones).
scene::Items deskFrame(const FrameState& state, const Tr& tr);

}  // namespace haulwyn::ui::desk
