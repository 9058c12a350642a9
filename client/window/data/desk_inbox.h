#pragma once
// What a finished desk load does to the desk, decided from plain values so
// that it can be tested without a window. AppWindow::checkInbox gathers the
// inputs and carries the decision out. No Windows header.
#include <cstdint>
#include <optional>
#include <string_view>

#include "window/data/desktop_data.h"

namespace haulwyn::ui {

// The desk views that take a load's reply (values of ui::Tab).
inline constexpr std::int32_t kCompanyView = 5;
inline constexpr std::int32_t kProfileView = 6;
inline constexpr std::int32_t kTripDetailView = 7;

struct ToastText {
    const wchar_t* czech;
    const wchar_t* english;
};

struct InboxInput {
    bool signinShown = false;
    bool sessionValid = false;   // the session read again now
    bool sameToken = false;      // replyMatchesSession
    std::int32_t tab = 0;        // the view on screen
    desktop::Fetch kind = desktop::Fetch::Company;
    bool stale = false;          // deskStale: a reload was asked for while the load ran
    int error = 0;               // the reply's error
    bool replyHasCompany = false;  // the reply's companyName is not empty
};

struct InboxDecision {
    bool stale = false;           // the new deskStale
    bool takeData = false;        // desk takes the reply's data
    bool takeDisplayName = false;  // displayNameInput takes the loaded display name
    bool clearFocus = false;
    bool clearCompanyInputs = false;
    std::optional<ToastText> toast;
    bool raiseEngineReload = false;  // Collector::refreshRequested
    bool refresh = false;            // refresh() last, for the view on screen
};

// The view whose reply a load of `kind` is.
std::int32_t viewOfLoad(desktop::Fetch kind);
// Create, join and save change something at the service.
bool isChange(desktop::Fetch kind);
// A reply belongs to the session when it ran with the same 64-character token.
bool replyMatchesSession(std::string_view replyToken, std::string_view sessionToken);

// The toast that tells how a change that the service refused ended; the 409
// and 404 texts only for the change they describe.
ToastText changeFailureToast(desktop::Fetch kind, int error);
inline constexpr ToastText kProfileSavedToast{L"Profil ulo\u017een", L"Profile saved"};

// A reply for another account, or one that came after sign-out, changes
// nothing, but a view on screen that waits for a load asks for it again (the
// sign-in screen shown: nothing at all).
// A view load's reply is taken only by its own view; one that came while
// another of the three views is on screen starts that view's load instead,
// and one that came after a reload was asked for makes way for the reload.
// A change's outcome (its toast, the engine's reload after a saved name, and
// the data when its view is on screen) is never lost to such a reload: it is
// applied first, and the reload follows.
InboxDecision decideInbox(const InboxInput& in);

}  // namespace haulwyn::ui
