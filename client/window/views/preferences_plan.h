#pragma once
// The Preferences view as a value: the two switches, the update card by the
// update checker's state, the account row and the server line. No Windows
// header.

#include <functional>
#include <string>

#include "drawing/i18n.h"
#include "setup/update_state.h"
#include "window/kit/desk_tr.h"
#include "window/views/view_values.h"

namespace haulwyn::ui::views {

// One on/off setting: its label and the button that flips it.
struct SwitchRow {
    std::wstring label;
    std::wstring button;  // "On" or "Off"
    int style = kOutline;
    int settingsRow = 0;  // AppWindow::onSettingsRowClick's row code
    float top = 0.0f;
};

enum class UpdateAction { None, CheckNow, DownloadAndApply };

struct UpdateCard {
    std::wstring version;
    std::wstring status;
    Ink statusInk = Ink::Mu;
    UpdateAction action = UpdateAction::CheckNow;  // None: no button
    std::wstring button;
    int buttonStyle = kOutline;
};

// The updater's texts as they arrive: UTF-8.
using Utf8ToWide = std::function<std::wstring(const std::string&)>;

// The version texts are widened one byte to one unit as the checker keeps
// them (plain ASCII); the error text may carry the installer library's own
// words in any language and is converted from UTF-8.
UpdateCard updateCard(const velopack::UpdateSnapshot& update, const i18n::Strings& strings, const desk::Tr& pick,
                      const Utf8ToWide& fromUtf8);

// A byte of 128 or more becomes 65280 plus the byte, as a signed char
// widens; ASCII keeps its value.
std::wstring widenBytes(const std::string& bytes);

struct PreferencesView {
    std::wstring languageLabel;
    SwitchRow autostart;
    SwitchRow keepRunning;
    std::wstring updatesHeading;
    UpdateCard update;
    std::wstring accountHeading;
    std::wstring accountName;
    std::wstring signOut;
    std::wstring pendingNote;
    std::wstring serverLine;
    std::wstring quit;
};

struct PreferencesInput {
    bool startWithWindows = false;
    bool trayMinimize = true;
    std::wstring username;
    velopack::UpdateSnapshot update;
    std::string apiBase;  // the service's address, shown as it is (ASCII)
};

PreferencesView preferencesView(const PreferencesInput& input, const i18n::Strings& strings, const desk::Tr& pick,
                                const Utf8ToWide& fromUtf8);

}  // namespace haulwyn::ui::views
