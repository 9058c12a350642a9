// The window's side of the background desk loads: starting one load at a
// time, and collecting its reply on the timer without ever waiting. What a
// reply does is decided in desk_inbox.cpp; the load itself runs in
// desk_load_task.cpp.
#include <exception>
#include <optional>
#include <utility>

#include "core/service/session.h"
#include "window/data/desk_inbox.h"
#include "window/data/desk_load_task.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"

namespace haulwyn::ui {

void AppWindow::fetch(desktop::Fetch kind, std::string argument) {
    // One load at a time, none queued: the reply of the running one starts
    // what the view on screen needs then.
    if (deskBusy) {
        deskStale = true;
        return;
    }
    Session session = readSession(serviceApiBase());
    if (!session || session.scope() != DeskKey) {
        deskStale = true;
        return;
    }
    deskBusy = true;
    deskStale = false;
    fetchKind = kind;
    try {
        deskFuture = startDeskLoad(kind, std::move(argument), std::move(session));
    } catch (const std::exception&) {
        // No thread for the load: it counts as failed rather than busy for ever.
        deskFuture = {};
        deskBusy = false;
        deskStale = true;
    }
}

void AppWindow::checkInbox() {
    if (!deskBusy || !deskFuture.valid()) return;
    std::optional<Reply> reply = takeFinishedLoad(deskFuture);
    if (!reply) return;
    deskBusy = false;

    const Session session = readSession(serviceApiBase());
    InboxInput in;
    in.signinShown = signinMode;
    in.sessionValid = static_cast<bool>(session);
    in.sameToken = replyMatchesSession(reply->token, session.token);
    in.tab = static_cast<std::int32_t>(tab);
    in.kind = fetchKind;
    in.stale = deskStale;
    in.error = reply->error;
    in.replyHasCompany = !reply->data.companyName.empty();
    const InboxDecision decision = decideInbox(in);

    deskStale = decision.stale;
    if (decision.takeData) desk = std::move(reply->data);
    if (decision.takeDisplayName) displayNameInput = desk.displayName;
    if (decision.clearFocus) focusedField = 0;
    if (decision.clearCompanyInputs) {
        companyNameInput.clear();
        companyTagInput.clear();
        inviteCodeInput.clear();
    }
    if (decision.toast) notify(tr(decision.toast->czech, decision.toast->english));
    if (decision.raiseEngineReload) collector.refreshRequested.exchange(true);
    // Last, so that a load it starts sees the state above.
    if (decision.refresh) refresh();
    // The timer's own repaint shows the result.
}

}  // namespace haulwyn::ui
