// What the sign-in screen, the status glyphs and the language picker draw,
// as values: boxes, colours, the shown texts and caret, hit rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/kit/desk_layout.h"
#include "window/kit/glyph_shapes.h"
#include "window/signin/language_picker_layout.h"
#include "window/signin/signin_layout.h"

namespace haulwyn::ui {
namespace {

using signin::Box;
using signin::Ink;

// Every unit 8 wide, so widths are easy to follow.
float eightEach(const std::wstring& text) { return 8.0f * static_cast<float>(text.size()); }

// Both measures are the same here. The first is the one used for the field texts, as the case with
// the overflowing measure below shows. An 8-unit step lets the tests work out caret and link
// positions by hand.
signin::FormLayout layoutOf(const signin::FormState& state, const std::wstring& forgot = L"Forgot your password?") {
    return signin::formLayout(state, forgot, eightEach, eightEach);
}

// A credentials failure overrides the focus: both borders turn red and widen from 1.5 to 1.8. A
// network failure leaves the focus colours and the width alone, because the typed texts are not to
// blame for it.
TEST(SigninForm, BordersFollowTheFocusAndACredentialsFailure) {
    struct Case {
        const char* name;
        int focus;
        bool error;
        bool network;
        Ink email;
        Ink password;
        float width;
    } cases[] = {
        {"nothing focused", 0, false, false, Ink::Ctl, Ink::Ctl, 1.5f},
        {"email focused", 1, false, false, Ink::Btn, Ink::Ctl, 1.5f},
        {"password focused", 2, false, false, Ink::Ctl, Ink::Btn, 1.5f},
        {"wrong credentials", 2, true, false, Ink::Red, Ink::Red, 1.8f},
        {"no connection", 2, true, true, Ink::Ctl, Ink::Btn, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state in each round keeps one case's flags out of the next; fields not set here
        // hold their defaults.
        signin::FormState state;
        state.focus = c.focus;
        state.error = c.error;
        state.networkError = c.network;
        const signin::FormLayout f = layoutOf(state);
        EXPECT_EQ(f.emailBorder, c.email);
        EXPECT_EQ(f.passwordBorder, c.password);
        EXPECT_FLOAT_EQ(f.borderWidth, c.width);
        EXPECT_EQ(f.errorShown, c.error);
        EXPECT_EQ(f.networkMessage, c.network);
        // Either failure pushes the button down by the same 32 units, 369 to 401, to make room for
        // the error line. The focus has no part in it.
        EXPECT_FLOAT_EQ(f.buttonTop, c.error ? 401.0f : 369.0f);
    }
}

// Ink::Btn needs three things at once: a non-empty email, a non-empty password and no attempt
// running. The last row differs from the one above it only in busy, so it shows that busy wins
// over filled fields.
TEST(SigninForm, TheButtonIsPaleUntilBothFieldsHoldTextAndWhileBusy) {
    struct Case {
        std::wstring email;
        std::wstring password;
        bool busy;
        Ink ink;
    } cases[] = {
        {L"", L"", false, Ink::Ahead},
        {L"a@b", L"", false, Ink::Ahead},
        {L"", L"pw", false, Ink::Ahead},
        {L"a@b", L"pw", false, Ink::Btn},
        {L"a@b", L"pw", true, Ink::Ahead},
    };
    for (const Case& c : cases) {
        signin::FormState state;
        state.email = c.email;
        state.password = c.password;
        state.busy = c.busy;
        const signin::FormLayout f = layoutOf(state);
        EXPECT_EQ(f.buttonInk, c.ink);
        EXPECT_EQ(f.busyText, c.busy);
        // The box is compared in each round because neither the typed text nor the busy state may
        // move the button. Only an error does that.
        EXPECT_EQ(f.button, (Box{494.0f, 369.0f, 874.0f, 413.0f}));
    }
}

// Masking puts one bullet in place of each unit, so 40 units of text give 40 bullets. The slash on
// the eye follows showPassword, the same flag that picks the plain text.
TEST(SigninForm, ThePasswordIsMaskedUnlessShownAndTheEyeIsStruckWhileShown) {
    // A narrower measure than eightEach: 40 units take 200 here, where 8 each would take 320 and
    // run from 507 to 827, past the eye's hit box that starts at 816. The whole string has to fit,
    // or the comparisons below would meet a shortened text.
    const auto fiveEach = [](const std::wstring& text) { return 5.0f * static_cast<float>(text.size()); };
    signin::FormState state;
    state.password = std::wstring(40, L'k');
    signin::FormLayout f = signin::formLayout(state, L"x", fiveEach, fiveEach);
    EXPECT_EQ(f.passwordShown, std::wstring(40, L'\u2022'));
    EXPECT_FALSE(f.eyeSlash);
    state.showPassword = true;
    f = signin::formLayout(state, L"x", fiveEach, fiveEach);
    EXPECT_EQ(f.passwordShown, std::wstring(40, L'k'));
    EXPECT_TRUE(f.eyeSlash);
}

// The caret's x is the start of the text plus the measured width of what is shown: three units
// give 507 + 24 = 531, two give 523. It is 22 units tall and starts 11 below the top of its field,
// so 231 gives 242 and 309 gives 320.
TEST(SigninForm, TheCaretStandsAfterTheTextAndBlinks) {
    signin::FormState state;
    state.email = L"abc";
    state.focus = 1;
    signin::FormLayout f = layoutOf(state);
    ASSERT_TRUE(f.caretShown);
    EXPECT_FLOAT_EQ(f.caretX, 507.0f + 24.0f);
    EXPECT_FLOAT_EQ(f.caretTop, 242.0f);
    EXPECT_FLOAT_EQ(f.caretBottom, 264.0f);
    state.focus = 2;
    state.password = L"xy";
    f = layoutOf(state);
    EXPECT_FLOAT_EQ(f.caretX, 507.0f + 16.0f);
    EXPECT_FLOAT_EQ(f.caretTop, 320.0f);
    state.caretOn = false;
    // Two conditions must hold for a caret: the blink phase is on and a field has the focus. Each
    // is switched off alone here, with the other put back, so neither can hide a failure of the
    // other.
    EXPECT_FALSE(layoutOf(state).caretShown);
    state.caretOn = true;
    state.focus = 0;
    EXPECT_FALSE(layoutOf(state).caretShown);
}

// 120 units at 8 each need 960, far more than a field offers, so the start of the text is dropped
// and the end, where typing happens, stays visible. The final Z proves which end was kept.
TEST(SigninForm, LongTextsKeepTheirEndAndTheCaretInsideTheirBoxes) {
    signin::FormState state;
    state.email = std::wstring(119, L'e') + L"Z";
    state.password = std::wstring(120, L'p');
    // Shown in clear so that the password passes through the same trimming as the email, but
    // against its own right limit, kPasswordTextRight.
    state.showPassword = true;
    for (int focus : {1, 2}) {
        state.focus = focus;
        const signin::FormLayout f = layoutOf(state);
        const std::wstring& shown = focus == 1 ? f.emailShown : f.passwordShown;
        const float right = focus == 1 ? signin::kEmailTextRight : signin::kPasswordTextRight;
        EXPECT_LE(signin::kCaretOffset + eightEach(shown), right);
        EXPECT_LE(f.caretX, right);
        // Without a lower bound an empty string would satisfy both limits above. More than 30
        // units means that over 240 units of width are really used.
        EXPECT_GT(shown.size(), 30u);
        if (focus == 1) {
            EXPECT_EQ(shown.back(), L'Z');
        }
    }
    // A measure that always overflows still leaves the caret in the box.
    state.focus = 1;
    // Dropping characters never brings this measure down, so the trimming has to end at the empty
    // string instead of looping on. Even the empty string measures 5000, so the caret must be
    // limited to the right edge separately.
    const signin::FormLayout wide =
        signin::formLayout(state, L"x", [](const std::wstring&) { return 5000.0f; }, eightEach);
    EXPECT_TRUE(wide.emailShown.empty());
    EXPECT_LE(wide.caretX, signin::kEmailTextRight);
}

// The labels measure 56, 168 and 480 units. The last is wider than the 380-unit column, so (380 -
// 480) / 2 = -50 puts its left edge at 444: a long translation overhangs both sides equally and is
// neither cut nor moved to the left edge.
TEST(SigninForm, TheForgottenPasswordLinkIsCentredAndItsHitBoxTwoUnitsTaller) {
    for (const std::wstring& label : {std::wstring(L"Forgot?"), std::wstring(21, L'f'), std::wstring(60, L'f')}) {
        signin::FormState state;
        const signin::FormLayout f = layoutOf(state, label);
        const float w = eightEach(label);
        EXPECT_FLOAT_EQ(f.forgotText.left, 494.0f + (380.0f - w) / 2.0f);
        // The text box gets 4 units more than the measured width. Centring uses the measured width
        // alone, so the spare room lies wholly on the right.
        EXPECT_FLOAT_EQ(f.forgotText.right, f.forgotText.left + w + 4.0f);
        EXPECT_FLOAT_EQ(f.forgotText.top, 429.0f);
        EXPECT_FLOAT_EQ(f.forgotText.bottom, 447.0f);
        // The hit box reaches 2 units below the text box, to 449, while the underline at 445 stays
        // inside both.
        EXPECT_FLOAT_EQ(f.forgotHit.bottom - f.forgotText.bottom, 2.0f);
        EXPECT_FLOAT_EQ(f.forgotUnderlineY, 445.0f);
    }
}

// The error state is used so that the submit rectangle is checked in its lowered place, 401 to
// 445. A rectangle still at 369 would catch clicks above the button that is drawn.
TEST(SigninForm, HitRectanglesInPixels) {
    signin::FormState state;
    state.error = true;  // B = 401
    const signin::FormLayout f = layoutOf(state);
    EXPECT_EQ(signin::toPixels(f.emailHit, 1.0f), (PixelRect{494, 231, 874, 275}));
    EXPECT_EQ(signin::toPixels(f.passwordHit, 1.0f), (PixelRect{494, 309, 874, 353}));
    // The toggle covers the right end of the password field: x from 816 to 874 belongs to both
    // rectangles. Code that looks up a click has to settle which of the two comes first.
    EXPECT_EQ(signin::toPixels(f.toggleHit, 1.0f), (PixelRect{816, 309, 874, 353}));
    EXPECT_EQ(signin::toPixels(f.submitHit, 1.0f), (PixelRect{494, 401, 874, 445}));
    EXPECT_EQ(signin::toPixels(f.registerHit, 1.0f), (PixelRect{494, 623, 874, 657}));
    // Truncated, not rounded: 494 x 0.95 = 469.3, 874 x 0.95 = 830.3, 275 x 0.95 = 261.25.
    EXPECT_EQ(signin::toPixels(f.emailHit, 0.95f), (PixelRect{469, 219, 830, 261}));
    // The bottom block follows the height.
    state.height = 700.0f;
    // The default height is 748, so 700 lifts the separator, the prompt and the register link by
    // 48: 577 becomes 529 and 623 becomes 575. The raised error still lowers the button, but it
    // has no effect on this block.
    const signin::FormLayout shorter = layoutOf(state);
    EXPECT_FLOAT_EQ(shorter.separatorY, 529.0f);
    EXPECT_EQ(shorter.registerHit, (Box{494.0f, 575.0f, 874.0f, 609.0f}));
    EXPECT_EQ(shorter.registerLink, (Box{494.0f, 579.0f, 874.0f, 607.0f}));
    EXPECT_EQ(shorter.prompt, (Box{494.0f, 554.0f, 874.0f, 576.0f}));
}

// ---- the form's drawing items ----------------------------------------------

const i18n::Strings& englishStrings() {
    // Built once and kept for the whole run, so references and pointers into it stay valid. The
    // error-line test below stores such pointers in its case table and compares them by address.
    static const i18n::Strings strings = i18n::stringsFor(i18n::Lang::English);
    return strings;
}

// Runs both stages, layout first and drawing items second. The layout gets layoutOf's default link
// label, which sets the width of the underline, while the texts that are drawn come from the
// strings.
scene::Items sceneOf(const signin::FormState& state) {
    return signin::formScene(layoutOf(state), englishStrings());
}

// Finds the first Text item whose text matches exactly; items of kind TextLine are passed over.
// The result points into the given list, so the list must outlive it, and it is null when nothing
// matches.
const scene::Item* withText(const scene::Items& items, const std::wstring& text) {
    for (const scene::Item& item : items) {
        if (item.kind == scene::Kind::Text && item.text == text) return &item;
    }
    return nullptr;
}

// Copies the matches in drawing order, which the tests rely on when they index the strokes. The
// ink tells the lines of the form apart: Line for the separator, Btn for the underline, Mu for the
// eye and Tx for the caret.
std::vector<scene::Item> linesOf(const scene::Items& items, Ink ink) {
    std::vector<scene::Item> found;
    for (const scene::Item& item : items) {
        if (item.kind == scene::Kind::Line && item.ink == ink) found.push_back(item);
    }
    return found;
}

TEST(SigninFormScene, HeadingsLabelsAndFieldsInPlace) {
    signin::FormState state;
    // The email is filled and the password left empty, so exactly one field text is drawn and the
    // button's label is checked while its fill is pale.
    state.email = L"a@b";
    state.focus = 1;
    const scene::Items items = sceneOf(state);
    const i18n::Strings& s = englishStrings();
    struct Expected {
        std::wstring text;
        Box box;
        Ink ink;
        float size;
        int weight;
    } expected[] = {
        {s.signinTitle, {494, 137, 874, 173}, Ink::Tx, 28.0f, 800},
        {s.signinSubtitle, {494, 175, 874, 195}, Ink::Mu, 14.5f, 400},
        {s.email, {494, 209, 874, 227}, Ink::Tx, 13.5f, 600},
        {s.password, {494, 287, 874, 305}, Ink::Tx, 13.5f, 600},
        {L"a@b", {506, 231, 862, 275}, Ink::Tx, 15.0f, 400},
        {s.signIn, {494, 369, 874, 413}, Ink::White, 15.0f, 700},
        {s.newAccountPrompt, {494, 602, 874, 624}, Ink::Mu, 15.0f, 400},
        {s.createAccount, {494, 627, 874, 655}, Ink::Btn, 16.0f, 700},
    };
    for (const Expected& e : expected) {
        // Each wide unit is cut down to one char, which is good enough for a trace label and is
        // used for nothing else.
        SCOPED_TRACE(std::string(e.text.begin(), e.text.end()));
        const scene::Item* item = withText(items, e.text);
        // The fatal check protects the reads below it, and also the unchecked dereferences after
        // the loop, since signinTitle and createAccount are both in the table.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->box, e.box);
        EXPECT_EQ(item->ink, e.ink);
        EXPECT_FLOAT_EQ(item->style.size, e.size);
        EXPECT_EQ(item->style.weight, e.weight);
    }
    EXPECT_EQ(withText(items, s.signinTitle)->style.face, FontFamily::Display);
    EXPECT_EQ(withText(items, s.createAccount)->style.align, scene::Align::Centre);
    EXPECT_EQ(items.front().text, s.signinTitle);  // the headings first, the register link last
    EXPECT_EQ(items.back().text, s.createAccount);

    // Each field: a white box, then its border in the focus colour.
    int boxes = 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        // White ink singles out the two fields, as the button is also a filled shape but in
        // another ink. The loop stops one short of the end because it reads the item that follows.
        if (items[i].kind != scene::Kind::FillRoundedRect || items[i].ink != Ink::White) continue;
        ++boxes;
        EXPECT_EQ(items[i + 1].kind, scene::Kind::StrokeRoundedRect);
        EXPECT_EQ(items[i + 1].box, items[i].box);
        EXPECT_FLOAT_EQ(items[i + 1].radius, 10.0f);
        // A top of 231 marks the email field, which has the focus in this state, so only its
        // border takes the Btn ink.
        EXPECT_EQ(items[i + 1].ink, items[i].box.top == 231.0f ? Ink::Btn : Ink::Ctl);
    }
    // Guards against a loop that matched nothing and so checked nothing.
    EXPECT_EQ(boxes, 2);

    // The separator and the forgotten-password link's underline.
    const auto separators = linesOf(items, Ink::Line);
    ASSERT_EQ(separators.size(), 1u);
    EXPECT_EQ(separators[0].box, (Box{494, 577, 874, 577}));
    const auto underline = linesOf(items, Ink::Btn);
    ASSERT_EQ(underline.size(), 1u);
    // 21 units at 8 each are 168, so the line runs from 494 + 106 = 600 to 768. It ends with the
    // measured text and leaves out the 4 spare units of the text box.
    const float w = eightEach(L"Forgot your password?");
    EXPECT_EQ(underline[0].box, (Box{494 + (380 - w) / 2, 445, 494 + (380 - w) / 2 + w, 445}));
}

TEST(SigninFormScene, TheEyeIsStruckWhileThePasswordShowsAndTheCaretBlinks) {
    struct Case {
        bool show;
        bool caretOn;
        int focus;
        std::size_t muLines;  // six strokes of the eye, and the slash
        bool caret;
    } cases[] = {
        {false, true, 2, 6, true},
        {true, true, 2, 7, true},
        {true, false, 2, 7, false},
        {false, true, 0, 6, false},
    };
    for (const Case& c : cases) {
        signin::FormState state;
        state.password = L"pw";
        state.showPassword = c.show;
        state.caretOn = c.caretOn;
        state.focus = c.focus;
        const scene::Items items = sceneOf(state);
        // The subtitle and the prompt use Mu as well, but they are texts, so filtering on lines
        // leaves just the eye.
        const auto eye = linesOf(items, Ink::Mu);
        ASSERT_EQ(eye.size(), c.muLines);
        // The strokes run from the left corner at 829 to the right corner at 851, around the
        // centre (840, 331), which is mid-height of the password field at 309 to 353. The slash
        // goes 2 units past both corners.
        EXPECT_EQ(eye[0].box, (Box{829.0f, 331.0f, 835.05f, 324.5f}));
        EXPECT_EQ(eye[5].box, (Box{844.95f, 337.5f, 851.0f, 331.0f}));
        EXPECT_FLOAT_EQ(eye[0].width, 1.6f);
        if (c.show) {
            EXPECT_EQ(eye[6].box, (Box{827.0f, 340.5f, 853.0f, 321.5f}));
            EXPECT_FLOAT_EQ(eye[6].width, 1.8f);
        }
        const auto caret = linesOf(items, Ink::Tx);
        ASSERT_EQ(caret.size(), c.caret ? 1u : 0u);
        if (c.caret) {
            // Masked or plain, two units measure 16, so the caret stands at 523 in both cases and
            // does not jump when the eye is pressed.
            EXPECT_EQ(caret[0].box, (Box{507.0f + 16.0f, 320.0f, 507.0f + 16.0f, 342.0f}));
            EXPECT_FLOAT_EQ(caret[0].width, 1.2f);
        }
        EXPECT_NE(withText(items, c.show ? L"pw" : L"\u2022\u2022"), nullptr);
    }
}

// The network flag decides which message is shown once error is set, and busy changes only the
// button's label. The last row has all three set, to show that they do not disturb each other.
TEST(SigninFormScene, TheErrorLineSaysWhichFailureAndMovesTheButton) {
    const i18n::Strings& s = englishStrings();
    struct Case {
        bool error;
        bool network;
        bool busy;
        const std::wstring* message;
        const std::wstring* button;
        float buttonTop;
    } cases[] = {
        {false, false, false, nullptr, &s.signIn, 369.0f},
        {true, false, false, &s.credentialsError, &s.signIn, 401.0f},
        {true, true, true, &s.networkError, &s.signingIn, 401.0f},
    };
    for (const Case& c : cases) {
        signin::FormState state;
        state.error = c.error;
        state.networkError = c.network;
        state.busy = c.busy;
        const scene::Items items = sceneOf(state);
        std::size_t glyphs = 0;
        for (const scene::Item& item : items) {
            if (item.kind != scene::Kind::Glyph) continue;
            ++glyphs;
            EXPECT_EQ(item.glyph, Glyph::MinusCircle);
            // The glyph spans 495 to 511, and the message starts at 518. Its box, 361 to 397,
            // would cover a button at 369, hence the move to 401, which leaves 4 units between
            // them.
            EXPECT_EQ(item.centre, (scene::Point{503.0f, 370.0f}));
            EXPECT_FLOAT_EQ(item.size, 16.0f);
            EXPECT_EQ(item.ink, Ink::Red);
        }
        EXPECT_EQ(glyphs, c.error ? 1u : 0u);
        // Compares addresses, not texts: the table points into the same strings object. Each
        // message must be present in its own case and absent from the other two.
        EXPECT_EQ(withText(items, s.credentialsError) != nullptr, c.message == &s.credentialsError);
        EXPECT_EQ(withText(items, s.networkError) != nullptr, c.message == &s.networkError);
        if (c.message) {
            EXPECT_EQ(withText(items, *c.message)->box, (Box{518, 361, 874, 397}));
            EXPECT_EQ(withText(items, *c.message)->ink, Ink::Red);
        }
        const scene::Item* label = withText(items, *c.button);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->box, (Box{494, c.buttonTop, 874, c.buttonTop + 44}));
        EXPECT_EQ(label->style.align, scene::Align::Centre);
        EXPECT_EQ(label->style.valign, scene::VAlign::Centre);
    }
}

TEST(SigninArtScene, PanelPhotographFadeBrandSlogansAndFlags) {
    // Both translators take the Czech text first and the English second and return one of them, so
    // the scene's choice of words is tested without the global language.
    const desk::Tr english = [](const wchar_t*, const wchar_t* en) { return std::wstring(en); };
    const desk::Tr czech = [](const wchar_t* cs, const wchar_t*) { return std::wstring(cs); };
    const scene::Items items = signin::artScene(english);
    // Panel and photograph, 32 fade strips, then brand, yellow bar, two slogan lines and flags.
    // The fixed indices below depend on this order, so an item added in between shifts all that
    // follow.
    ASSERT_EQ(items.size(), 2u + 32u + 5u);
    EXPECT_EQ(items[0].kind, scene::Kind::FillRect);
    EXPECT_EQ(items[0].box, (Box{0, 0, 425, 300}));
    EXPECT_EQ(items[0].ink, Ink::Panel);
    EXPECT_EQ(items[1].kind, scene::Kind::Part);
    EXPECT_EQ(items[1].part, signin::kPhotoPart);
    EXPECT_EQ(items[1].box, (Box{0, 300, 425, 748}));
    // 32 strips 3 high from the photograph's top, each more transparent.
    for (int i = 1; i <= 32; ++i) {
        // Strip i sits at index i + 1, behind the panel and the photograph. Strip 1 covers y 300
        // to 303 at opacity 32/33 and strip 32 covers 393 to 396 at 1/33, so the panel colour
        // fades out without a hard edge.
        const scene::Item& strip = items[static_cast<std::size_t>(i) + 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(strip.box, (Box{0, 300.0f + 3.0f * (i - 1), 425, 303.0f + 3.0f * (i - 1)}));
        EXPECT_EQ(strip.ink, Ink::Panel);
        EXPECT_FLOAT_EQ(strip.opacity, 1.0f - i / 33.0f);
    }
    const scene::Item* rest = &items[34];
    EXPECT_EQ(rest[0].part, signin::kBrandPart);
    EXPECT_EQ(rest[0].box.left, 34.0f);
    EXPECT_EQ(rest[0].box.top, 32.0f);
    EXPECT_EQ(rest[1].box, (Box{35, 81, 70, 85}));
    EXPECT_EQ(rest[1].ink, Ink::Yel);
    EXPECT_EQ(rest[2].kind, scene::Kind::TextLine);
    EXPECT_EQ(rest[2].text, L"Every delivery.");
    EXPECT_EQ(rest[2].box, (Box{34, 97, 406, 145}));
    EXPECT_EQ(rest[2].ink, Ink::White);
    EXPECT_EQ(rest[3].text, L"One logbook.");
    // The second line starts 42 below the first while each box is 48 high, so the boxes overlap by
    // 6 units. That is line spacing, not a misplaced box.
    EXPECT_EQ(rest[3].box, (Box{34, 139, 406, 187}));
    EXPECT_EQ(rest[3].ink, Ink::Yel);
    EXPECT_FLOAT_EQ(rest[3].style.size, 38.0f);
    EXPECT_EQ(rest[3].style.weight, 800);
    EXPECT_EQ(rest[4].part, signin::kFlagsPart);
    // The same origin, (495, 52), that the picker and click tests use for the flags; it lies to
    // the right of the 425-wide panel.
    EXPECT_EQ(rest[4].box.left, 495.0f);
    EXPECT_EQ(rest[4].box.top, 52.0f);
    const scene::Items czechItems = signin::artScene(czech);
    // Indices 36 and 37 are rest[2] and rest[3] of the English scene: translation changes the
    // words, not the number or order of items.
    EXPECT_EQ(czechItems[36].text, L"Ka\u017Ed\u00E1 zak\u00E1zka.");
    EXPECT_EQ(czechItems[37].text, L"Jedna kniha j\u00EDzd.");
}

// ---- glyphs --------------------------------------------------------------

using Kind = GlyphShape::Kind;

TEST(Glyphs, MinusCircleOfTheSigninErrorLine) {
    // The numbers scale with the size of 16: half of it for the radius, 0.2 either side of the
    // centre for the bar, giving 499.8 and 506.2, and 0.12 for the bar's width of 1.92.
    const auto parts = glyphShapes(Glyph::MinusCircle, 503.0f, 370.0f, 16.0f);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].kind, Kind::FillCircle);
    EXPECT_FLOAT_EQ(parts[0].radius, 8.0f);
    EXPECT_FALSE(parts[0].white);
    EXPECT_EQ(parts[1].kind, Kind::Line);
    EXPECT_TRUE(parts[1].white);
    EXPECT_FLOAT_EQ(parts[1].x1, 499.8f);
    EXPECT_FLOAT_EQ(parts[1].x2, 506.2f);
    EXPECT_FLOAT_EQ(parts[1].y1, 370.0f);
    EXPECT_FLOAT_EQ(parts[1].width, 1.92f);
}

TEST(Glyphs, WarningTriangleIsLowerThanItsNominalHeight) {
    // The base is the full 24 units wide, 88 to 112, but apex to base is only 11.352 + 8.6688,
    // about 20, and more of it lies above the given centre than below. The first three parts are
    // the edges, the last two the mark inside.
    const auto parts = glyphShapes(Glyph::Warning, 100.0f, 50.0f, 24.0f);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_FLOAT_EQ(parts[0].y1, 50.0f - 11.352f);  // apex
    EXPECT_FLOAT_EQ(parts[0].x2, 112.0f);
    EXPECT_FLOAT_EQ(parts[0].y2, 50.0f + 8.6688f);  // base
    EXPECT_FLOAT_EQ(parts[1].x2, 88.0f);
    EXPECT_FLOAT_EQ(parts[2].x2, 100.0f);
    EXPECT_FLOAT_EQ(parts[2].y2, parts[0].y1);  // closed
    EXPECT_FLOAT_EQ(parts[0].width, 2.88f);
    EXPECT_FLOAT_EQ(parts[3].width, 2.4f);
    EXPECT_EQ(parts[4].kind, Kind::FillCircle);
    EXPECT_FLOAT_EQ(parts[4].y1, 57.2f);
    EXPECT_FLOAT_EQ(parts[4].radius, 1.44f);
}

TEST(Glyphs, DiamondsAreSquaresUnderTheRotationAndTheCheckIsNot) {
    const auto parts = glyphShapes(Glyph::CheckDiamond, 10.0f, 20.0f, 20.0f);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].kind, Kind::FillRect);
    EXPECT_TRUE(parts[0].rotated);
    // A square with side s / 1.4142 has a diagonal of s, so turned by 45 degrees it is exactly 20
    // wide. Half its side is about 7.07.
    const float h = (20.0f / 1.4142135f) / 2.0f;
    EXPECT_FLOAT_EQ(parts[0].x1, 10.0f - h);
    EXPECT_FLOAT_EQ(parts[0].y2, 20.0f + h);
    for (int i : {1, 2}) {
        // The strokes of the check must stay out of the rotation that turns the square, or the
        // check would be drawn tilted.
        EXPECT_FALSE(parts[i].rotated);
        EXPECT_TRUE(parts[i].white);
        EXPECT_FLOAT_EQ(parts[i].width, 2.8f);
    }
    // The check of 0.52 s: from (x - 0.42 k, y + 0.02 k) with k = 10.4.
    EXPECT_FLOAT_EQ(parts[1].x1, 10.0f - 0.42f * 10.4f);
    EXPECT_FLOAT_EQ(parts[2].x2, 10.0f + 0.46f * 10.4f);

    const auto outline = glyphShapes(Glyph::DotsDiamond, 0.0f, 0.0f, 10.0f);
    ASSERT_EQ(outline.size(), 7u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(outline[i].rotated);
        EXPECT_FLOAT_EQ(outline[i].width, 2.0f);  // fixed, not scaled
        // The modulo compares the last edge with the first, so a gap at the closing corner is
        // caught too.
        EXPECT_FLOAT_EQ(outline[i].x2, outline[(i + 1) % 4].x1);  // edges join
        EXPECT_FLOAT_EQ(outline[i].y2, outline[(i + 1) % 4].y1);
    }
    EXPECT_FALSE(outline[4].rotated);
}

TEST(Glyphs, FixedWidthsDoNotScaleAndUnknownValuesDrawNothing) {
    const auto document = glyphShapes(Glyph::Document, 0.0f, 0.0f, 50.0f);
    ASSERT_EQ(document.size(), 4u);
    EXPECT_EQ(document[0].kind, Kind::StrokeRoundedRect);
    EXPECT_FLOAT_EQ(document[0].x1, -18.0f);
    EXPECT_FLOAT_EQ(document[0].y2, 21.5f);
    EXPECT_FLOAT_EQ(document[0].radius, 5.0f);
    EXPECT_FLOAT_EQ(document[0].width, 2.0f);
    EXPECT_FLOAT_EQ(document[1].width, 1.8f);
    // The text line is placed by the sheet's own height, 43 for a size of 50, and not by the size
    // itself.
    EXPECT_FLOAT_EQ(document[1].y1, -0.22f * 43.0f);
    const auto pause = glyphShapes(Glyph::PauseCircle, 0.0f, 0.0f, 50.0f);
    ASSERT_EQ(pause.size(), 3u);
    EXPECT_FLOAT_EQ(pause[0].width, 2.0f);
    EXPECT_EQ(pause[1].kind, Kind::FillRect);
    EXPECT_FLOAT_EQ(pause[1].x1, -9.0f);
    EXPECT_FLOAT_EQ(pause[2].x2, 9.0f);
    EXPECT_EQ(glyphShapes(Glyph::Ring, 0, 0, 10).size(), 2u);
    EXPECT_EQ(glyphShapes(Glyph::UploadCircle, 0, 0, 10).size(), 4u);
    EXPECT_EQ(glyphShapes(Glyph::Clock, 0, 0, 10).size(), 3u);
    // Values cast from plain integers that name no glyph must give an empty list, so a caller that
    // loops over the parts draws nothing.
    EXPECT_TRUE(glyphShapes(static_cast<Glyph>(9), 0, 0, 10).empty());
    EXPECT_TRUE(glyphShapes(static_cast<Glyph>(-1), 0, 0, 10).empty());
}

// ---- language picker -------------------------------------------------------

TEST(LanguagePicker, TenFlagsWithTheCurrentOneMarked) {
    // Flags repeat every 38 units: a frame 34 wide and a gap of 4. The frame begins 2 below the
    // given y and stands 2 units clear of the 30 by 20 flag on each side.
    const auto slots = picker::slots(495.0f, 52.0f, "en");
    ASSERT_EQ(slots.size(), 10u);
    // Flag codes are not language codes: "en" shows the flag "gb" and "cs" shows "cz". The slot's
    // code is the one compared with the current language.
    const char* flagCodes[10] = {"gb", "cz", "sk", "pl", "de", "hu", "ro", "ru", "ua", "tr"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        const float xi = 495.0f + 38.0f * static_cast<float>(i);
        EXPECT_EQ(slots[i].flagCode, flagCodes[i]);
        EXPECT_EQ(slots[i].flag, (Box{xi + 2.0f, 56.0f, xi + 32.0f, 76.0f}));
        EXPECT_EQ(slots[i].frame, (Box{xi, 54.0f, xi + 34.0f, 78.0f}));
        EXPECT_EQ(slots[i].click, slots[i].frame);
        EXPECT_EQ(slots[i].current, i == 0);
        EXPECT_FLOAT_EQ(slots[i].frameWidth, i == 0 ? 2.5f : 1.0f);
        EXPECT_EQ(slots[i].bands, i == 8);
    }
    EXPECT_EQ(slots[1].code, "cs");
    EXPECT_EQ(slots[8].code, "ua");
    // The ninth slot starts at 495 + 304 = 799, its flag at 801. The two bands split the flag's
    // height of 20 at y 66, with no gap or overlap between them.
    EXPECT_EQ(slots[8].upperBand, (Box{801.0f, 56.0f, 831.0f, 66.0f}));
    EXPECT_EQ(slots[8].lowerBand, (Box{801.0f, 66.0f, 831.0f, 76.0f}));

    // The match is exact, with no folding of case or trimming of blanks, and an unknown code marks
    // no flag at all rather than falling back to the first.
    for (const char* unknown : {"xx", "", "EN", "en "}) {
        for (const auto& slot : picker::slots(0.0f, 0.0f, unknown)) EXPECT_FALSE(slot.current) << unknown;
    }
}

TEST(LanguagePicker, HitTestsFindTheFlagUnderThePointer) {
    const auto slots = picker::slots(514.0f, 126.0f, "cs");
    struct Case {
        float x, y;
        int slot;
    } cases[] = {
        {514.0f, 128.0f, 0},      // top-left corner is inside
        {547.9f, 151.9f, 0},
        {548.0f, 140.0f, -1},     // the 4-unit gap between two flags
        {551.9f, 140.0f, -1},
        {552.0f, 140.0f, 1},
        {514.0f + 38.0f * 9.0f + 17.0f, 140.0f, 9},
        {514.0f + 38.0f * 9.0f + 34.0f, 140.0f, -1},  // right edge is outside
        {600.0f, 127.9f, -1},     // above
        {600.0f, 152.0f, -1},     // bottom edge is outside
    };
    std::vector<Box> boxes;
    // Pushed in slot order, so the index that hitArea returns is the slot's index, with -1 for no
    // hit. Left and top edges count as inside, right and bottom edges do not.
    for (const auto& slot : slots) boxes.push_back(slot.click);
    for (const Case& c : cases) {
        EXPECT_EQ(desk::hitArea(boxes, c.x, c.y), c.slot) << c.x << ", " << c.y;
    }
}

TEST(LanguagePicker, CityFlagWidthFollowsTheImagesShape) {
    EXPECT_FLOAT_EQ(picker::cityFlagWidth(3.0f, 2.0f, 17.0f), 25.5f);
    EXPECT_FLOAT_EQ(picker::cityFlagWidth(80.0f, 40.0f, 17.0f), 34.0f);
    // An image without height gives width 0 instead of a division by zero. Otherwise the width is
    // the drawn height times the image's ratio, as in 80 / 40 x 17 = 34.
    EXPECT_FLOAT_EQ(picker::cityFlagWidth(80.0f, 0.0f, 17.0f), 0.0f);
}

}  // namespace
}  // namespace haulwyn::ui
