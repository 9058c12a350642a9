/*
 * Computes the Preferences view as a value from the settings, the update checker's snapshot and
 * the account name. preferencesView assembles it, using switchRow for the two settings and
 * updateCard for the updates, and AppWindow::paintPreferences draws it. Row codes, button styles
 * and the rows' heights are chosen here, while the painter holds the rest of the geometry, so the
 * two have to be changed together. Nothing is kept between calls.
 */
#include "window/views/preferences_plan.h"

namespace haulwyn::ui::views {

namespace {

using velopack::UpdateState;

// The button names the present state, not what a click will do: a setting that is on shows "On" in
// the primary style.
SwitchRow switchRow(std::wstring label, bool on, int settingsRow, float top, const desk::Tr& pick) {
    SwitchRow row;
    row.label = std::move(label);
    row.button = on ? pick(L"Zapnuto", L"On") : pick(L"Vypnuto", L"Off");
    row.style = on ? kPrimary : kOutline;
    row.settingsRow = settingsRow;
    row.top = top;
    return row;
}

}  // namespace

std::wstring widenBytes(const std::string& bytes) {
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char c : bytes) {
        // Going through signed char first makes the result the same whether plain char is signed
        // or not. Byte 195 becomes -61, then 65475 (65280 + 195); the 16-bit unsigned step keeps
        // that value where wchar_t is wider. The letter A stays 65.
        wide.push_back(static_cast<wchar_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)))));
    }
    return wide;
}

UpdateCard updateCard(const velopack::UpdateSnapshot& update, const i18n::Strings& strings, const desk::Tr& pick,
                      const Utf8ToWide& fromUtf8) {
    UpdateCard card;
    // A checker that reports no installed version leaves the card showing kOwnVersion instead of a
    // blank.
    const std::string installed = update.currentVersion.empty() ? std::string(velopack::kOwnVersion) : update.currentVersion;
    card.version = pick(L"Verze ", L"Version ") + widenBytes(installed);

    const std::wstring checkLabel = pick(L"Zkontrolovat aktualizace", L"Check for updates");
    // These defaults are the complete card for the resting states. The cases below override just
    // what differs, so a new default here also reaches Checking and Failed.
    card.status = strings.haveLatestVersion;
    card.statusInk = Ink::Mu;
    card.action = UpdateAction::CheckNow;
    card.button = checkLabel;
    card.buttonStyle = kOutline;

    switch (update.state) {
    case UpdateState::Checking:
        card.status = pick(L"Kontroluji aktualizace\u2026", L"Checking for updates\u2026");
        card.button = pick(L"Kontroluji\u2026", L"Checking\u2026");
        break;
    // For version 1.4.0 the English text is "Version 1.4.0 is available"; in Czech the last part
    // is empty.
    case UpdateState::UpdateAvailable:
        // The Czech sentence ends with the version.
        card.status = pick(L"Je dostupn\u00E1 verze ", L"Version ") + widenBytes(update.availableVersion) +
                      pick(L"", L" is available");
        card.statusInk = Ink::Road;
        card.action = UpdateAction::DownloadAndApply;
        card.button = pick(L"Aktualizovat a restartovat", L"Update & restart");
        card.buttonStyle = kPrimary;
        break;
    case UpdateState::Downloading:
        card.status = pick(L"Stahuji aktualizaci\u2026 ", L"Downloading update\u2026 ") +
                      std::to_wstring(update.progress) + L"%";
        card.statusInk = Ink::Road;
        card.action = UpdateAction::None;
        // The label was filled by the defaults, so it is cleared to match an action that has no
        // button.
        card.button.clear();
        break;
    case UpdateState::Applying:
        card.status = pick(L"Instaluji aktualizaci a restartuji\u2026", L"Applying update and restarting\u2026");
        card.statusInk = Ink::Road;
        card.action = UpdateAction::None;
        card.button.clear();
        break;
    case UpdateState::Failed:
        // Here widenBytes would split an accented letter, two bytes in UTF-8, into two wrong
        // characters.
        card.status = pick(L"Kontrola selhala: ", L"Check failed: ") + fromUtf8(update.error);
        card.statusInk = Ink::Red;
        // Action and label stay at their defaults, so the same button lets the user check again.
        break;
    default:  // Idle, UpToDate and any value the checker does not know
        break;
    }
    return card;
}

PreferencesView preferencesView(const PreferencesInput& input, const i18n::Strings& strings, const desk::Tr& pick,
                                const Utf8ToWide& fromUtf8) {
    PreferencesView view;
    view.languageLabel = pick(L"Jazyk klienta", L"Client language");
    // Code 1 and height 190 belong to this row, 2 and 262 to the next. The code is what the click
    // passes to onSettingsRowClick, so swapping the codes would make each button flip the other
    // setting.
    view.autostart = switchRow(pick(L"Spustit po p\u0159ihl\u00E1\u0161en\u00ED do Windows", L"Start when I sign in to Windows"),
                               input.startWithWindows, 1, 190.0f, pick);
    view.keepRunning = switchRow(pick(L"Po zav\u0159en\u00ED ponechat na pozad\u00ED", L"Keep running when closed"),
                                 input.trayMinimize, 2, 262.0f, pick);
    view.updatesHeading = strings.updates;
    view.update = updateCard(input.update, strings, pick, fromUtf8);
    view.accountHeading = pick(L"\u00DA\u010Det a aplikace", L"Account and app");
    // Without a user name the row shows a general label rather than an empty line.
    view.accountName = input.username.empty() ? pick(L"\u00DA\u010Det \u0159idi\u010De", L"Driver account") : input.username;
    view.signOut = pick(L"Odhl\u00E1sit se", L"Sign out");
    view.pendingNote = pick(L"Neodeslan\u00E9 j\u00EDzdy budou \u010Dekat na op\u011Btovn\u00E9 p\u0159ihl\u00E1\u0161en\u00ED ke stejn\u00E9mu \u00FA\u010Dtu.",
                            L"Pending trips wait until you sign back in to the same account.");
    // The label is the same in both languages and so does not go through pick.
    view.serverLine = L"Server   " + widenBytes(input.apiBase);
    view.quit = pick(L"Ukon\u010Dit Haulwyn", L"Quit Haulwyn");
    return view;
}

}  // namespace haulwyn::ui::views
