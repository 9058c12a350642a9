#include "window/data/desk_inbox.h"

namespace haulwyn::ui {
namespace {

using desktop::Fetch;

constexpr std::size_t kTokenLength = 64;

bool isDeskLoadView(std::int32_t tab) {
    return tab == kCompanyView || tab == kProfileView || tab == kTripDetailView;
}

// Success or failure of the change itself, with its view on screen or not.
void applyChangeOutcome(const InboxInput& in, bool onItsView, InboxDecision& out) {
    if (in.error != 0) {
        // The view keeps its data and the typed inputs.
        out.toast = changeFailureToast(in.kind, in.error);
        if (in.error == 401) out.raiseEngineReload = true;
        return;
    }
    if (in.kind == Fetch::SaveProfile) {
        out.toast = kProfileSavedToast;
        out.raiseEngineReload = true;  // the engine shows the new name
    }
    if (!onItsView) return;
    out.takeData = true;
    if (in.kind == Fetch::SaveProfile) {
        out.takeDisplayName = true;
        out.clearFocus = true;
    } else if (in.replyHasCompany) {
        out.clearFocus = true;
        out.clearCompanyInputs = true;
    }
}

}  // namespace

std::int32_t viewOfLoad(Fetch kind) {
    switch (kind) {
    case Fetch::Job:
        return kTripDetailView;
    case Fetch::Profile:
    case Fetch::SaveProfile:
        return kProfileView;
    default:
        return kCompanyView;
    }
}

bool isChange(Fetch kind) {
    return kind == Fetch::CreateCompany || kind == Fetch::JoinCompany || kind == Fetch::SaveProfile;
}

bool replyMatchesSession(std::string_view replyToken, std::string_view sessionToken) {
    return replyToken.size() == kTokenLength && replyToken == sessionToken;
}

ToastText changeFailureToast(Fetch kind, int error) {
    // A taken name means nothing to a join, an unknown invite nothing to a
    // create or a save: those get the general text.
    if (error == 409 && kind == Fetch::CreateCompany)
        return {L"N\u00e1zev nebo zna\u010dka u\u017e existuje", L"Name or tag already exists"};
    if (error == 404 && kind == Fetch::JoinCompany) return {L"Pozv\u00e1nka nen\u00ed platn\u00e1", L"Invalid invite"};
    if (error == 400) return {L"Zkontroluj vypln\u011bn\u00e9 \u00fadaje", L"Check your input"};
    return {L"Ulo\u017een\u00ed se nepoda\u0159ilo. Obnov str\u00e1nku.", L"Could not confirm changes. Refresh this page."};
}

InboxDecision decideInbox(const InboxInput& in) {
    InboxDecision out;
    out.stale = in.stale;
    if (in.signinShown) return out;
    if (!in.sessionValid || !in.sameToken) {
        // Not the stored session's reply. A view that waits for a load must
        // not show its blank record as loaded (a company member would get
        // the join and create forms), nor a failure that never happened
        // (its fetch was refused while this load ran): it asks again, and
        // fetch shows "Loading…" or, without a session, the stale state.
        out.refresh = isDeskLoadView(in.tab);
        return out;
    }

    const bool onItsView = in.tab == viewOfLoad(in.kind);
    if (isChange(in.kind)) {
        // The outcome first, wherever the driver is now: a reload asked for
        // meanwhile must not swallow the toast or the saved name.
        applyChangeOutcome(in, onItsView, out);
        if (onItsView && in.error != 0) out.stale = false;  // the form stays, not "Could not load data."
        out.refresh = onItsView ? in.stale : isDeskLoadView(in.tab);
        return out;
    }

    if (!onItsView) {
        out.refresh = isDeskLoadView(in.tab);
        return out;
    }
    if (in.stale) {
        out.refresh = true;
        return out;
    }
    if (in.error != 0) {
        out.stale = true;
        out.raiseEngineReload = in.error == 401;
        return out;
    }
    out.takeData = true;
    out.takeDisplayName = in.kind == Fetch::Profile;
    if (in.kind == Fetch::Company && in.replyHasCompany) {
        out.clearFocus = true;
        out.clearCompanyInputs = true;
    }
    return out;
}

}  // namespace haulwyn::ui
