// What a finished desk load does, as a table over its inputs.
#include "window/data/desk_inbox.h"

#include <gtest/gtest.h>

#include <string>

namespace haulwyn::ui {
namespace {

using desktop::Fetch;

// Values for InboxInput::tab. The table treats the last three as views that wait for a load and
// may need a refresh, while a reply arriving on the overview or logbook expects none.
constexpr std::int32_t kOverview = 0, kLogbook = 3, kCompany = kCompanyView, kProfile = kProfileView,
                       kDetail = kTripDetailView;

// English toast texts the table compares with. This one is expected only for a create answered
// 409; a join or a save answered 409 expects kUnconfirmed.
const wchar_t* const kTaken = L"Name or tag already exists";
// Expected only for a join answered 404, also when the driver has since left the company view.
const wchar_t* const kInvite = L"Invalid invite";
// Expected for a 400 on any of the three changes.
const wchar_t* const kInput = L"Check your input";
// The outcome for every other failed change in the table: no response (-1), a 401, a 404 on create
// or save, and even a 201 on save, since only error 0 counts as success.
const wchar_t* const kUnconfirmed = L"Could not confirm changes. Refresh this page.";
const wchar_t* const kSaved = L"Profile saved";

// The input of a reply that belongs to the signed-in account, from which each row starts. An error
// of 0 is success, -1 is no response, and other values are HTTP statuses. signinShown keeps its
// default, which the first row relies on when it flips the field.
InboxInput signedIn(Fetch kind, std::int32_t tab, int error = 0, bool stale = false, bool company = false) {
    InboxInput in;
    in.sessionValid = true;
    in.sameToken = true;
    in.kind = kind;
    in.tab = tab;
    in.error = error;
    in.stale = stale;
    // Decides what a successful company load does: with a company the form's focus and inputs are
    // cleared, without one only the data is taken, so that typed text survives.
    in.replyHasCompany = company;
    return in;
}

// The defaults describe a reply that changes nothing, so a row ending in {} expects exactly that
// and other rows name only what differs. Designated initialisers must follow the declaration
// order, so moving a field here can stop rows from compiling.
struct Expect {
    bool stale = false;
    bool takeData = false;
    bool takeDisplayName = false;
    bool clearFocus = false;
    bool clearInputs = false;
    // Null means that no toast may appear at all.
    const wchar_t* toast = nullptr;
    // Compared with raiseEngineReload, and separate from refresh: a 401 or a saved name expects
    // this one, while a view that must be fetched again expects refresh.
    bool reload = false;
    bool refresh = false;
};

struct Case {
    const char* label;
    InboxInput in;
    Expect out;
};

// Flips the field rather than clearing it: sessionValid and sameToken go from true to false, but
// signinShown goes from false to true. The input is taken by value, so the caller's copy stays as
// it was.
InboxInput without(InboxInput in, bool InboxInput::*field) {
    in.*field = !(in.*field);
    return in;
}

TEST(DeskInbox, DecisionTable) {
    // Rows also fix which rule wins. A create answered 409 under another token expects refresh and
    // no toast, so the session check comes before the error. A name saved while the company view
    // is now shown expects the toast, reload and refresh, but neither takeData nor clearFocus,
    // because those would touch the wrong view.
    const Case cases[] = {
        // Replies that are not the signed-in account's change nothing; a
        // view on screen that waits for a load asks for it again rather
        // than show its blank record as loaded, or a failure that never was.
        {"sign-in screen shown", without(signedIn(Fetch::SaveProfile, kProfile), &InboxInput::signinShown), {}},
        {"session gone", without(signedIn(Fetch::SaveProfile, kProfile), &InboxInput::sessionValid),
         {.refresh = true}},
        {"another token", without(signedIn(Fetch::CreateCompany, kCompany, 409), &InboxInput::sameToken),
         {.refresh = true}},
        {"another token, refused fetch meanwhile",
         without(signedIn(Fetch::Company, kCompany, 0, true), &InboxInput::sameToken), {.stale = true, .refresh = true}},
        {"another token on the details", without(signedIn(Fetch::Job, kDetail), &InboxInput::sameToken),
         {.refresh = true}},
        {"another token, now on overview", without(signedIn(Fetch::Company, kOverview), &InboxInput::sameToken), {}},
        {"session gone, now on the logbook", without(signedIn(Fetch::Job, kLogbook), &InboxInput::sessionValid), {}},

        // View loads.
        {"company loaded", signedIn(Fetch::Company, kCompany, 0, false, true),
         {.takeData = true, .clearFocus = true, .clearInputs = true}},
        {"no company: the form keeps its inputs", signedIn(Fetch::Company, kCompany), {.takeData = true}},
        {"profile loaded", signedIn(Fetch::Profile, kProfile), {.takeData = true, .takeDisplayName = true}},
        {"job loaded", signedIn(Fetch::Job, kDetail), {.takeData = true}},
        {"view load failed", signedIn(Fetch::Job, kDetail, 500), {.stale = true}},
        {"no response", signedIn(Fetch::Company, kCompany, -1), {.stale = true}},
        {"401 asks the engine", signedIn(Fetch::Profile, kProfile, 401), {.stale = true, .reload = true}},
        {"reload asked meanwhile", signedIn(Fetch::Company, kCompany, 0, true, true),
         {.stale = true, .refresh = true}},
        {"company reply on profile", signedIn(Fetch::Company, kProfile, 0, true), {.stale = true, .refresh = true}},
        {"job reply on company", signedIn(Fetch::Job, kCompany), {.refresh = true}},
        {"job reply back on the logbook", signedIn(Fetch::Job, kLogbook), {}},
        {"profile reply on overview", signedIn(Fetch::Profile, kOverview, 500), {}},

        // Changes on their view.
        {"created", signedIn(Fetch::CreateCompany, kCompany, 0, false, true),
         {.takeData = true, .clearFocus = true, .clearInputs = true}},
        {"joined", signedIn(Fetch::JoinCompany, kCompany, 0, false, true),
         {.takeData = true, .clearFocus = true, .clearInputs = true}},
        {"name saved", signedIn(Fetch::SaveProfile, kProfile),
         {.takeData = true, .takeDisplayName = true, .clearFocus = true, .toast = kSaved, .reload = true}},
        {"create: taken", signedIn(Fetch::CreateCompany, kCompany, 409), {.toast = kTaken}},
        {"join: bad invite", signedIn(Fetch::JoinCompany, kCompany, 404), {.toast = kInvite}},
        {"join: already a member", signedIn(Fetch::JoinCompany, kCompany, 409), {.toast = kUnconfirmed}},
        {"create: 404", signedIn(Fetch::CreateCompany, kCompany, 404), {.toast = kUnconfirmed}},
        {"save: 404", signedIn(Fetch::SaveProfile, kProfile, 404), {.toast = kUnconfirmed}},
        {"save: 409", signedIn(Fetch::SaveProfile, kProfile, 409), {.toast = kUnconfirmed}},
        {"create: 400", signedIn(Fetch::CreateCompany, kCompany, 400), {.toast = kInput}},
        {"join: 400", signedIn(Fetch::JoinCompany, kCompany, 400), {.toast = kInput}},
        {"save offline", signedIn(Fetch::SaveProfile, kProfile, -1), {.toast = kUnconfirmed}},
        {"save: 201 is not a save", signedIn(Fetch::SaveProfile, kProfile, 201), {.toast = kUnconfirmed}},
        {"create: 401", signedIn(Fetch::CreateCompany, kCompany, 401), {.toast = kUnconfirmed, .reload = true}},

        // A reload asked for while the change ran comes after its outcome.
        {"saved, then reload", signedIn(Fetch::SaveProfile, kProfile, 0, true),
         {.stale = true, .takeData = true, .takeDisplayName = true, .clearFocus = true, .toast = kSaved,
          .reload = true, .refresh = true}},
        {"taken, then reload", signedIn(Fetch::CreateCompany, kCompany, 409, true), {.toast = kTaken, .refresh = true}},
        {"created, then reload", signedIn(Fetch::CreateCompany, kCompany, 0, true, true),
         {.stale = true, .takeData = true, .clearFocus = true, .clearInputs = true, .refresh = true}},

        // The driver moved on: the toast still tells the outcome; the data
        // and inputs belong to the other view.
        {"saved, now on company", signedIn(Fetch::SaveProfile, kCompany),
         {.toast = kSaved, .reload = true, .refresh = true}},
        {"bad invite, now on overview", signedIn(Fetch::JoinCompany, kOverview, 404), {.toast = kInvite}},
        {"joined, now on the logbook", signedIn(Fetch::JoinCompany, kLogbook, 0, false, true), {}},
    };
    for (const Case& c : cases) {
        // Adds the row's label to a failure message; the EXPECT checks carry on, so one run can
        // show several wrong rows.
        SCOPED_TRACE(c.label);
        const InboxDecision d = decideInbox(c.in);
        EXPECT_EQ(d.stale, c.out.stale);
        EXPECT_EQ(d.takeData, c.out.takeData);
        EXPECT_EQ(d.takeDisplayName, c.out.takeDisplayName);
        EXPECT_EQ(d.clearFocus, c.out.clearFocus);
        EXPECT_EQ(d.clearCompanyInputs, c.out.clearInputs);
        EXPECT_EQ(d.raiseEngineReload, c.out.reload);
        EXPECT_EQ(d.refresh, c.out.refresh);
        // An ASSERT, because the text check below dereferences the toast. A mismatch ends the
        // whole test, leaving the later rows unchecked.
        ASSERT_EQ(d.toast.has_value(), c.out.toast != nullptr);
        if (c.out.toast) {
            // Wrapped in std::wstring to compare characters; two bare pointers would be compared
            // by address.
            EXPECT_EQ(std::wstring(d.toast->english), c.out.toast);
        }
    }
}

TEST(DeskInbox, ToastsHaveTheirCzechTexts) {
    // The table above checks only the English texts. Escapes keep the Czech letters independent of
    // the encoding the compiler assumes for the source.
    const std::pair<ToastText, const wchar_t*> cases[] = {
        {changeFailureToast(Fetch::CreateCompany, 409), L"N\u00e1zev nebo zna\u010dka u\u017e existuje"},
        {changeFailureToast(Fetch::JoinCompany, 404), L"Pozv\u00e1nka nen\u00ed platn\u00e1"},
        {changeFailureToast(Fetch::SaveProfile, 400), L"Zkontroluj vypln\u011bn\u00e9 \u00fadaje"},
        {changeFailureToast(Fetch::SaveProfile, -1), L"Ulo\u017een\u00ed se nepoda\u0159ilo. Obnov str\u00e1nku."},
        {kProfileSavedToast, L"Profil ulo\u017een"},
    };
    for (const auto& [toast, czech] : cases) EXPECT_EQ(std::wstring(toast.czech), czech);
}

TEST(DeskInbox, ViewsAndTokens) {
    // A change maps to the view whose data it alters, so creating or joining a company shares the
    // view of the company load, and saving shares that of the profile load.
    EXPECT_EQ(viewOfLoad(Fetch::Company), kCompany);
    EXPECT_EQ(viewOfLoad(Fetch::CreateCompany), kCompany);
    EXPECT_EQ(viewOfLoad(Fetch::JoinCompany), kCompany);
    EXPECT_EQ(viewOfLoad(Fetch::Profile), kProfile);
    EXPECT_EQ(viewOfLoad(Fetch::SaveProfile), kProfile);
    EXPECT_EQ(viewOfLoad(Fetch::Job), kDetail);

    // 64 characters is the one length accepted here. The 63 and 65 character pairs below are equal
    // on both sides, so only a length check can turn them down; the pair of a's and b's has the
    // right length and fails on content.
    const std::string token(64, 'a');
    EXPECT_TRUE(replyMatchesSession(token, token));
    EXPECT_FALSE(replyMatchesSession(token, std::string(64, 'b')));
    EXPECT_FALSE(replyMatchesSession("", ""));  // a reply without a session
    EXPECT_FALSE(replyMatchesSession(std::string(63, 'a'), std::string(63, 'a')));
    EXPECT_FALSE(replyMatchesSession(std::string(65, 'a'), std::string(65, 'a')));
}

}  // namespace
}  // namespace haulwyn::ui
