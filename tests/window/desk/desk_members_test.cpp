// The desk's widgets, navigation and keyboard as members of a window object
// that was never created: no window, no renderer target, no engine running.
// The clipboard cases use a message-only window as the clipboard's owner.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/base/win_handles.h"
#include "drawing/i18n_translate.h"
#include "support/window_driver.h"
#include "ui/ui_handles.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {
namespace {

// Calls the desk's members directly and reads the window's public fields back, so no message loop,
// paint or service is needed. Cases register areas or set fields, then send a click through
// dispatchClick, a key through handleDeskKey, or call navigate, refresh or resetDesk. The cell and
// window are new for each test, but the modifier keys and the language code live outside the
// fixture and have to be put back. The clipboard cases lend the window a ClipboardOwner's handle
// and take it back before the owner goes.
class DeskMembers : public ::testing::Test {
protected:
    StateCell cell;
    // Constructed from cell, so cell has to stay declared above it: members are initialised in the
    // order of their declaration.
    AppWindow window{cell, i18n::Lang::English};

    void SetUp() override { setModifiers(false, false, false); }
    // Runs after a failed ASSERT too, so a Ctrl or Shift set in one case cannot turn the next
    // case's keys into shortcuts.
    void TearDown() override { setModifiers(false, false, false); }

    static void setModifiers(bool ctrl, bool shift, bool alt) { haulwyn::testing::setKeyModifiers(ctrl, shift, alt); }

    // The order of the calls matters: an area's position in the list is the index selectedArea
    // holds and the order Tab walks, and a later area lies over an earlier one.
    void area(float left, float top, float right, float bottom, std::function<void()> action) {
        window.clickAreas.push_back(ClickArea{left, top, right, bottom, std::move(action)});
    }

    // Returns whether the desk used the key. No WM_CHAR follows as it would in a message loop, so
    // text has to be sent through type().
    bool key(unsigned long long virtualKey) { return window.handleDeskKey(WM_KEYDOWN, virtualKey); }
    // Sends one WM_CHAR for each UTF-16 unit and returns true only if all of them were used.
    bool type(const std::wstring& text) {
        bool all = true;
        for (const wchar_t c : text) {
            // The call stands left of && so that the remaining characters are still sent after one
            // was not used; the other way round, the first false would end the typing.
            all = window.handleDeskKey(WM_CHAR, c) && all;
        }
        return all;
    }
};

// A window that can own the clipboard; destroyed with the test.
class ClipboardOwner {
public:
    // The clipboard needs a real owner: when it is opened with a null window, EmptyClipboard
    // leaves it without one and SetClipboardData then fails.
    ClipboardOwner()
        : hwnd_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~ClipboardOwner() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }

    bool put(const std::wstring& text) const {
        const ClipboardSession clipboard(hwnd_);
        if (!clipboard) return false;
        EmptyClipboard();
        // CF_UNICODETEXT carries no length and ends at its zero, so the terminator is copied too:
        // "AB" takes (2 + 1) * 2 = 6 bytes.
        const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
        // SetClipboardData requires memory allocated as moveable, which is why the text is written
        // through a lock and not through a plain pointer.
        win::GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes));
        {
            // The inner scope ends the view before the block is handed over, because the clipboard
            // must receive it unlocked.
            const GlobalLockView view(block.get());
            std::memcpy(view.data(), text.c_str(), bytes);
        }
        // Ownership passes only on success. On failure the block still belongs to this function;
        // after success, keeping it would free memory that the system owns.
        if (SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr) return false;
        block.release();  // the system's now
        return true;
    }
    // Gives an empty string both when the clipboard cannot be opened and when it holds no text.
    // The text is copied while the session is open, since the handle remains the clipboard's.
    std::wstring get() const {
        std::wstring text;
        const ClipboardSession clipboard(hwnd_);
        if (!clipboard) return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            const GlobalLockView view(data);
            text = static_cast<const wchar_t*>(view.data());
        }
        return text;
    }

private:
    HWND hwnd_;
};

// The point (75, 75) lies in both areas, and the one registered last wins. A click also ends
// keyboard use: -1 means no selected area and 0 means no focused field.
TEST_F(DeskMembers, ClickRunsOnlyTheLaterOfTwoOverlappingAreas) {
    std::vector<int> ran;
    area(0, 0, 100, 100, [&] { ran.push_back(0); });
    area(50, 50, 150, 150, [&] { ran.push_back(1); });
    window.selectedArea = 1;
    window.focusedField = 5;
    EXPECT_TRUE(window.dispatchClick(75, 75));
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(window.selectedArea, -1);
    EXPECT_EQ(window.focusedField, 0);
}

// The return value tells only whether an area was hit; the selection and the focus are dropped
// either way, so clicking beside a field leaves it.
TEST_F(DeskMembers, ClickOnNoAreaStillClearsSelectionAndFocus) {
    area(0, 0, 10, 10, [] {});
    window.selectedArea = 0;
    window.focusedField = 2;
    EXPECT_FALSE(window.dispatchClick(10, 5));  // the right edge is outside
    EXPECT_EQ(window.selectedArea, -1);
    EXPECT_EQ(window.focusedField, 0);
}

// Areas are in canvas units and clicks in window pixels, so the point is divided by the scale. At
// 2, (105, 105) becomes (52.5, 52.5) and misses, while (200, 219) becomes (100, 109.5) and hits:
// the left and top edges belong to the area.
TEST_F(DeskMembers, ClickPointIsTakenToCanvasUnits) {
    int ran = 0;
    area(100, 100, 110, 110, [&] { ++ran; });
    window.renderer.scale = 2.0f;
    EXPECT_FALSE(window.dispatchClick(105, 105));
    EXPECT_TRUE(window.dispatchClick(200, 219));
    EXPECT_EQ(ran, 1);
}

TEST_F(DeskMembers, AnActionThatEmptiesTheAreasRunsToItsEnd) {
    // Sign-out resets the desk from inside a click: its own area goes while
    // it runs.
    std::wstring reached;
    const std::wstring captured = L"still here after resetDesk";
    // The string is captured by value, so it lives inside the action itself. resetDesk empties the
    // list that holds the action, and the read after it works only if dispatchClick keeps the
    // action alive until it returns.
    area(0, 0, 50, 50, [this, &reached, captured] {
        window.resetDesk();
        reached = captured;
    });
    EXPECT_TRUE(window.dispatchClick(10, 10));
    EXPECT_EQ(reached, captured);
    EXPECT_TRUE(window.clickAreas.empty());
}

TEST_F(DeskMembers, TabAndShiftTabWalkTheAreasAndDropTheFieldFocus) {
    for (int i = 0; i < 4; ++i) area(0, 10.0f * i, 10, 10.0f * i + 10, [] {});
    window.focusedField = 5;
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_EQ(window.selectedArea, 0);
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_EQ(window.selectedArea, 1);

    // Backwards from no selection gives (-1 - 1 + 4) % 4 = 2, not the last area; the next step
    // goes to 1.
    window.selectedArea = -1;
    setModifiers(false, true, false);
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_EQ(window.selectedArea, 2);  // the second to last of four
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_EQ(window.selectedArea, 1);

    // An index past the end wraps by the present count instead of being used as it is: (9 + 1) % 4
    // = 2.
    window.selectedArea = 9;  // left over from a frame with more areas
    setModifiers(false, false, false);
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_EQ(window.selectedArea, 2);

    // With no areas there is nothing to wrap around, so Tab is reported as not used and the
    // selection stays at none.
    window.clickAreas.clear();
    window.selectedArea = -1;
    EXPECT_FALSE(key(VK_TAB));
    EXPECT_EQ(window.selectedArea, -1);
}

TEST_F(DeskMembers, EnterRunsTheSelectedAreaAndKeepsTheSelection) {
    int first = 0, second = 0;
    area(0, 0, 10, 10, [&] { ++first; });
    area(0, 10, 10, 20, [&] { ++second; });
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_TRUE(key(VK_TAB));
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(window.selectedArea, 1);

    // Index 2 is one past the last of two areas. Enter must check the range before it takes the
    // action, and reports the key as not used.
    window.selectedArea = 2;
    EXPECT_FALSE(key(VK_RETURN));
    window.selectedArea = -1;
    EXPECT_FALSE(key(VK_RETURN));
}

// Index 0 is in range in both lists, so a range check alone would let Enter through. The selection
// has to recognise its area by more than the index; here the rectangle moved from 0..10 down to
// 20..30.
TEST_F(DeskMembers, EnterRunsNothingWhenAnotherAreaTookTheSelectedIndex) {
    // The list of the next paint has another area where Tab chose one: the
    // index alone would run that one.
    int chosen = 0, other = 0;
    area(0, 0, 10, 10, [&] { ++chosen; });
    EXPECT_TRUE(key(VK_TAB));
    window.clickAreas.clear();
    area(0, 20, 10, 30, [&] { ++other; });
    EXPECT_FALSE(key(VK_RETURN));
    EXPECT_EQ(chosen + other, 0);
}

// The two numberings differ: the search field is index 0 for field() but focus id 5, because 0 in
// focusedField means no field. The other four use the same number for both.
TEST_F(DeskMembers, EachEditFieldHasItsNumberFocusTextAndLimit) {
    // field()'s index, the focus id it gives focusedField, the text it
    // edits, the limit and whether Esc sets the loaded display name back.
    struct Case {
        int index;
        int focusId;
        std::wstring AppWindow::*text;
        std::size_t limit;
        bool escapeRestores;
    } cases[] = {
        {0, 5, &AppWindow::searchText, 64, false},       {1, 1, &AppWindow::companyNameInput, 64, false},
        {2, 2, &AppWindow::companyTagInput, 8, false},   {3, 3, &AppWindow::inviteCodeInput, 64, false},
        {4, 4, &AppWindow::displayNameInput, 40, true},
    };
    window.desk.displayName = L"Loaded";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        window.clickAreas.clear();
        window.field(c.index, 0, 0, 300, L"placeholder");
        ASSERT_EQ(window.clickAreas.size(), 1u);
        window.clickAreas[0].action();
        EXPECT_EQ(window.focusedField, c.focusId);

        std::wstring& text = window.*c.text;
        text.clear();
        // Characters beyond the limit are dropped but still count as used, so type() returns true
        // for all 100.
        EXPECT_TRUE(type(std::wstring(100, L'x')));
        EXPECT_EQ(text, std::wstring(c.limit, L'x'));
        for (const Case& otherField : cases) {
            if (otherField.text != c.text) EXPECT_TRUE((window.*otherField.text).empty());
        }
        EXPECT_TRUE(key(VK_ESCAPE));
        EXPECT_EQ(window.focusedField, 0);
        EXPECT_EQ(text, c.escapeRestores ? L"Loaded" : std::wstring(c.limit, L'x'));
        // Each pass expects the other fields to be empty, so this one must not leave its text
        // behind.
        text.clear();
    }
    window.clickAreas.clear();
    // An index without a field registers no area, so neither a click nor Tab can reach it.
    window.field(5, 0, 0, 300, L"no such field");
    EXPECT_TRUE(window.clickAreas.empty());
}

TEST_F(DeskMembers, TypedAndPastedNamesNeverEndInHalfACharacter) {
    // The display name's limit is 40: an emoji typed as its two WM_CHAR
    // halves at 39 is refused whole, and Backspace removes one whole.
    const std::wstring truck = {wchar_t(0xD83D), wchar_t(0xDE9A)};
    window.focusedField = 4;
    window.displayNameInput = std::wstring(39, L'a');
    // At 39 one more unit would still fit, so a limit checked unit by unit would keep the first
    // half alone. The pair needs 39 + 2 = 41; from 38 it ends exactly at 40.
    EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 0xD83D));
    EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 0xDE9A));
    EXPECT_EQ(window.displayNameInput, std::wstring(39, L'a'));
    window.displayNameInput = std::wstring(38, L'a');
    EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 0xD83D));
    EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 0xDE9A));
    EXPECT_EQ(window.displayNameInput, std::wstring(38, L'a') + truck);
    EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 8));
    EXPECT_EQ(window.displayNameInput, std::wstring(38, L'a'));

    ClipboardOwner owner;
    window.hwnd = owner.hwnd();
    setModifiers(true, false, false);
    ASSERT_TRUE(owner.put(L"Nordic " + truck + L" Haulers"));
    window.focusedField = 1;
    window.companyNameInput = std::wstring(56, L'n');
    EXPECT_TRUE(key('V'));
    // "Nordic " fills 56 + 7 = 63 of 64 units and the pair would need 65. The paste ends there:
    // the space before "Haulers" would fit the last unit, but text after a refused character is
    // not taken.
    EXPECT_EQ(window.companyNameInput, std::wstring(56, L'n') + L"Nordic ");  // the pair at 63 would not fit
    // The handle is only borrowed: owner destroys it when the test body ends, while the fixture's
    // window object lives on.
    window.hwnd = nullptr;
}

TEST_F(DeskMembers, DigitKeysOpenTheSidebarViewsUnlessAFieldTakesThem) {
    const Tab expected[7] = {Tab::Overview, Tab::CurrentTrip, Tab::Logbook, Tab::Sync,
                             Tab::Company,  Tab::Profile,     Tab::Preferences};
    for (int i = 0; i < 7; ++i) {
        window.deskBusy = false;
        EXPECT_TRUE(key('1' + i));
        EXPECT_EQ(window.tab, expected[i]) << i;
    }
    window.tab = Tab::Overview;
    window.focusedField = 5;
    // With a field focused the key press is left unused, and the digit arrives as the WM_CHAR that
    // follows it. Taking both would type the digit and change the view as well.
    EXPECT_FALSE(key('3'));
    EXPECT_TRUE(type(L"3"));
    EXPECT_EQ(window.tab, Tab::Overview);
    EXPECT_EQ(window.searchText, L"3");
}

// Each press goes back one step: first out of the field, then from the trip to the Logbook, then
// to the Overview. Search text survives Esc, while the display name returns to the loaded one.
TEST_F(DeskMembers, EscapeLeavesTheFieldThenTheView) {
    window.tab = Tab::TripDetail;
    window.focusedField = 5;
    window.searchText = L"praha";
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_EQ(window.searchText, L"praha");
    EXPECT_EQ(window.tab, Tab::TripDetail);
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_EQ(window.tab, Tab::Logbook);
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_EQ(window.tab, Tab::Overview);

    window.desk.displayName = L"Loaded Name";
    window.displayNameInput = L"Typed";
    window.focusedField = 4;
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_EQ(window.displayNameInput, L"Loaded Name");
    EXPECT_EQ(window.focusedField, 0);
}

TEST_F(DeskMembers, TypingKeepsEachFieldsLimit) {
    struct Case {
        int focus;
        std::wstring* text;
        std::size_t limit;
    } cases[] = {
        {1, &window.companyNameInput, 64}, {2, &window.companyTagInput, 8}, {3, &window.inviteCodeInput, 64},
        {4, &window.displayNameInput, 40}, {5, &window.searchText, 64},
    };
    // The numbers here are focus ids as focusedField holds them, not field() indices. DEL and Tab
    // count as used without being typed.
    for (const Case& c : cases) {
        window.focusedField = c.focus;
        EXPECT_TRUE(type(std::wstring(100, L'x') + L"\x7f\t"));
        EXPECT_EQ(*c.text, std::wstring(c.limit, L'x')) << c.focus;
        EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 8));
        EXPECT_EQ(c.text->size(), c.limit - 1) << c.focus;
    }
    window.focusedField = 0;
    window.searchText.clear();
    EXPECT_TRUE(type(L"abc"));  // no field: used, nothing typed
    EXPECT_TRUE(window.searchText.empty());
}

// Only the search field moves the page, since it changes which trips are listed. Backspace does so
// even when there was nothing to remove; typing in the company name leaves page 2 alone.
TEST_F(DeskMembers, SearchTypingAndBackspaceGoBackToTheFirstPage) {
    window.focusedField = 5;
    window.page = 3;
    EXPECT_TRUE(window.handleDeskKey(WM_CHAR, 8));  // Backspace in an empty field
    EXPECT_EQ(window.page, 0);
    window.page = 2;
    window.focusedField = 1;
    EXPECT_TRUE(type(L"a"));
    EXPECT_EQ(window.page, 2);
}

// navigate clears focusedField, so the search gets its focus after the view change. When the
// change is refused the focus stays at 0, or typing would go into a field that the Company view
// does not show.
TEST_F(DeskMembers, CtrlFOpensTheLogbookSearchUnlessTheViewChangeIsRefused) {
    setModifiers(true, false, false);
    window.page = 4;
    EXPECT_TRUE(key('F'));
    EXPECT_EQ(window.tab, Tab::Logbook);
    EXPECT_EQ(window.focusedField, 5);
    EXPECT_EQ(window.page, 0);

    window.tab = Tab::Company;
    window.focusedField = 0;
    window.deskBusy = true;
    window.fetchKind = desktop::Fetch::CreateCompany;
    EXPECT_TRUE(key('F'));
    EXPECT_EQ(window.tab, Tab::Company);
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_EQ(window.toastText, L"Waiting for the server");
}

// Windows reports AltGr as Ctrl and Alt held together, so Ctrl counts as a shortcut key only while
// Alt is up. The clipboard is filled first so that a wrong paste would show in the invite code.
TEST_F(DeskMembers, AltGrIsNotCtrl) {
    // AltGr+F types "[" and AltGr+V "@" on the Czech layout: neither may jump
    // to the search or paste.
    setModifiers(true, false, true);
    window.tab = Tab::Sync;
    EXPECT_FALSE(key('F'));
    EXPECT_EQ(window.tab, Tab::Sync);
    ClipboardOwner owner;
    ASSERT_TRUE(owner.put(L"secret"));
    window.hwnd = owner.hwnd();
    window.focusedField = 3;
    EXPECT_FALSE(key('V'));
    EXPECT_TRUE(type(L"@"));
    EXPECT_EQ(window.inviteCodeInput, L"@");
    window.hwnd = nullptr;
}

// The carriage return, line feed and tab are skipped without ending the paste or counting towards
// the limit: eleven letters remain and the tag takes the first eight.
TEST_F(DeskMembers, PasteFiltersControlCharactersAndStopsAtTheLimit) {
    ClipboardOwner owner;
    window.hwnd = owner.hwnd();
    setModifiers(true, false, false);
    ASSERT_TRUE(owner.put(L"AB\r\nCD\tEFGHIJK"));
    window.focusedField = 2;
    EXPECT_TRUE(key('V'));
    EXPECT_EQ(window.companyTagInput, L"ABCDEFGH");
    EXPECT_TRUE(key('V'));  // already full
    EXPECT_EQ(window.companyTagInput, L"ABCDEFGH");

    window.focusedField = 0;
    EXPECT_FALSE(key('V'));  // no field
    window.hwnd = nullptr;
}

TEST_F(DeskMembers, CopyPutsTheTextOnTheClipboardAndConfirms) {
    ClipboardOwner owner;
    window.hwnd = owner.hwnd();
    window.copy(L"Haulwyn 0.2.0\r\nAPI: online");
    EXPECT_EQ(owner.get(), L"Haulwyn 0.2.0\r\nAPI: online");
    EXPECT_EQ(window.toastText, L"Copied to clipboard");

    // Cleared so that the first copy's message cannot pass for one from the empty copy, which
    // confirms nothing.
    window.toastText.clear();
    window.copy(L"");
    EXPECT_TRUE(window.toastText.empty());
    window.hwnd = nullptr;
}

// What belongs to the view is reset, and so is the loaded record, so the old company is not shown
// while the new load runs. The Logbook's filter and search text are kept for the next visit.
TEST_F(DeskMembers, NavigateResetsTheViewStateAndStartsItsLoad) {
    window.focusedField = 3;
    window.page = 5;
    window.selectedArea = 4;
    window.deskStale = true;
    window.historyFilter = 2;
    window.searchText = L"kept";
    window.desk.companyName = L"Old";
    window.navigate(Tab::Company);
    EXPECT_EQ(window.tab, Tab::Company);
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_EQ(window.page, 0);
    EXPECT_EQ(window.selectedArea, -1);
    EXPECT_TRUE(window.desk.companyName.empty());
    EXPECT_EQ(window.fetchKind, desktop::Fetch::Company);
    EXPECT_EQ(window.historyFilter, 2);
    EXPECT_EQ(window.searchText, L"kept");

    // The Logbook's trips come from the published snapshot, so opening it asks the collector for
    // fresh state.
    window.collector.refreshRequested = false;
    window.navigate(Tab::Logbook);
    EXPECT_TRUE(window.collector.refreshRequested.load());
}

// A request that changes something on the server holds the view until its reply comes, whereas a
// plain load may be left running.
TEST_F(DeskMembers, NavigateWaitsForAChangeButNotForALoad) {
    const desktop::Fetch waiting[] = {desktop::Fetch::CreateCompany, desktop::Fetch::JoinCompany,
                                      desktop::Fetch::SaveProfile};
    for (const desktop::Fetch kind : waiting) {
        window.tab = Tab::Company;
        window.deskBusy = true;
        window.fetchKind = kind;
        window.toastText.clear();
        window.navigate(Tab::Sync);
        EXPECT_EQ(window.tab, Tab::Company);
        EXPECT_EQ(window.toastText, L"Waiting for the server");
    }
    // deskBusy is still true from the loop; only the kind of request differs, and that alone
    // decides.
    window.fetchKind = desktop::Fetch::Profile;
    window.navigate(Tab::Sync);
    EXPECT_EQ(window.tab, Tab::Sync);
}

TEST_F(DeskMembers, RefreshReloadsTheViewOrSaysWhatItChecks) {
    window.tab = Tab::Overview;
    window.collector.refreshRequested = false;
    window.refresh();
    EXPECT_TRUE(window.collector.refreshRequested.load());
    EXPECT_EQ(window.toastText, L"Checking connection and queued batches\u2026");

    // The three views with loads ask fetch for one; without a session of the
    // desk's account (DeskKey is empty here) fetch starts nothing and marks
    // the view stale.
    const Tab withLoads[] = {Tab::TripDetail, Tab::Profile, Tab::Company};
    for (const Tab view : withLoads) {
        window.toastText.clear();
        window.deskStale = false;
        window.tab = view;
        window.refresh();
        EXPECT_TRUE(window.deskStale);
        EXPECT_FALSE(window.deskBusy);
        EXPECT_TRUE(window.toastText.empty());
    }
}

// Every field starts from a value other than its reset state, so one that resetDesk passes over
// fails its check.
TEST_F(DeskMembers, ResetDeskForgetsTheAccountButKeepsTheView) {
    window.tab = Tab::Sync;
    window.DeskKey = "key";
    window.toastText = L"toast";
    window.searchText = L"a";
    window.companyNameInput = L"b";
    window.companyTagInput = L"c";
    window.inviteCodeInput = L"d";
    window.displayNameInput = L"e";
    window.openedEntry.jobId = "job";
    window.historyFilter = 1;
    window.page = 2;
    window.focusedField = 3;
    window.selectedArea = 1;
    window.deskStale = true;
    window.deskBusy = true;
    area(0, 0, 1, 1, [] {});
    window.resetDesk();
    EXPECT_EQ(window.tab, Tab::Sync);
    // Stays set because a reset does not end a load that is already running; its reply still has
    // to be collected before another may start.
    EXPECT_TRUE(window.deskBusy);
    EXPECT_TRUE(window.DeskKey.empty());
    EXPECT_TRUE(window.toastText.empty());
    EXPECT_TRUE(window.searchText.empty() && window.companyNameInput.empty() && window.companyTagInput.empty() &&
                window.inviteCodeInput.empty() && window.displayNameInput.empty());
    EXPECT_TRUE(window.openedEntry.jobId.empty());
    EXPECT_EQ(window.historyFilter, 0);
    EXPECT_EQ(window.page, 0);
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_EQ(window.selectedArea, -1);
    EXPECT_FALSE(window.deskStale);
    EXPECT_TRUE(window.clickAreas.empty());
}

TEST_F(DeskMembers, TrTakesTheCzechLiteralOnlyForTheCzechRecord) {
    EXPECT_EQ(window.tr(L"Obnovit", L"Refresh"), L"Refresh");
    i18n::g_language = "de";
    EXPECT_EQ(window.tr(L"Obnovit", L"Refresh"), i18n::translate(L"Refresh"));
    // Guards the check above it: if translate returned the English text unchanged, that check
    // would pass without any German.
    EXPECT_NE(window.tr(L"Obnovit", L"Refresh"), L"Refresh");
    // The language code is still "de" here, which shows that the window's own record decides
    // whether the Czech literal is taken.
    window.lang = i18n::Lang::Czech;
    EXPECT_EQ(window.tr(L"Obnovit", L"Refresh"), L"Obnovit");
    // The code is global and outlives the fixture, so later tests would otherwise see German
    // texts.
    i18n::g_language = "en";
}

// A small negative distance rounds to zero and must not keep its minus sign, and a missing town is
// shown as a dash so that the route keeps both ends.
TEST_F(DeskMembers, FormattersAreTheDesksOwn) {
    EXPECT_EQ(window.km(-0.4), L"0 km");
    EXPECT_EQ(window.date(L"2025-03-07T14:05:00Z"), L"07. 03. 2025");
    EXPECT_EQ(window.route(L"", L"Praha"), L"\u2014  \u2192  Praha");
}

}  // namespace
}  // namespace haulwyn::ui
