#include "window/signin/signin_layout.h"

namespace haulwyn::ui::signin {

namespace {

using scene::Align;
using scene::Items;
using scene::Point;
using scene::TextStyle;
using scene::VAlign;

// The form spans kFormLeft to kFormRight whatever the canvas width.
constexpr float kFormLeft = 494.0f;
constexpr float kFormRight = 874.0f;
constexpr float kFormWidth = kFormRight - kFormLeft;

// ---- headings and labels ---------------------------------------------------
constexpr Box kTitle{kFormLeft, 137.0f, kFormRight, 173.0f};
constexpr TextStyle kTitleStyle{28.0f, 800, Align::Leading, VAlign::Top, FontFamily::Display};
constexpr Box kSubtitle{kFormLeft, 175.0f, kFormRight, 195.0f};
constexpr TextStyle kSubtitleStyle{14.5f, 400};
constexpr Box kEmailLabel{kFormLeft, 209.0f, kFormRight, 227.0f};
constexpr Box kPasswordLabel{kFormLeft, 287.0f, kFormRight, 305.0f};
constexpr TextStyle kLabelStyle{13.5f, 600};

// ---- the fields --------------------------------------------------------------
constexpr float kEmailTop = 231.0f;
constexpr float kEmailBottom = 275.0f;
constexpr float kPasswordTop = 309.0f;
constexpr float kPasswordBottom = 353.0f;
constexpr float kFieldCorner = 10.0f;
constexpr float kBorderWidth = 1.5f;
constexpr float kFailureBorderWidth = 1.8f;  // both fields after wrong credentials
constexpr TextStyle kFieldStyle = kFieldTextStyle;
constexpr float kCaretInset = 11.0f;  // from the box's top and bottom
constexpr float kCaretWidth = 1.2f;
// Room kept between the caret and the end of the text box.
constexpr float kCaretRoom = 2.0f;
// The show/hide toggle: the right of the password box.
constexpr float kToggleLeft = 816.0f;

// ---- the eye -------------------------------------------------------------------
// Two arcs of three strokes each, about the pupil.
constexpr Point kPupil{840.0f, 331.0f};
constexpr float kPupilRadius = 3.2f;
constexpr float kEyeStroke = 1.6f;
constexpr Point kEyeLeft{829.0f, 331.0f};
constexpr Point kEyeRight{851.0f, 331.0f};
constexpr Point kLidTopLeft{835.05f, 324.5f};
constexpr Point kLidTopRight{844.95f, 324.5f};
constexpr Point kLidBottomLeft{835.05f, 337.5f};
constexpr Point kLidBottomRight{844.95f, 337.5f};
constexpr Point kEyeStrokes[6][2] = {
    {kEyeLeft, kLidTopLeft},    {kLidTopLeft, kLidTopRight},       {kLidTopRight, kEyeRight},
    {kEyeLeft, kLidBottomLeft}, {kLidBottomLeft, kLidBottomRight}, {kLidBottomRight, kEyeRight},
};
// Struck through while the password shows.
constexpr Point kSlashFrom{827.0f, 340.5f};
constexpr Point kSlashTo{853.0f, 321.5f};
constexpr float kSlashWidth = 1.8f;

// ---- the error line, the button and the forgotten-password link ----------------
constexpr Point kErrorGlyph{503.0f, 370.0f};
constexpr float kErrorGlyphSize = 16.0f;
constexpr Box kErrorText{518.0f, 361.0f, kFormRight, 397.0f};
constexpr TextStyle kErrorStyle{12.5f, 600};
// The button's top B moves down under the error line.
constexpr float kButtonTop = 369.0f;
constexpr float kButtonTopUnderError = 401.0f;
constexpr float kButtonHeight = 44.0f;
constexpr float kButtonCorner = 10.0f;
constexpr TextStyle kButtonStyle{15.0f, 700, Align::Centre, VAlign::Centre};
constexpr float kForgotTop = 60.0f;  // below B, as the rest of the link
constexpr float kForgotBottom = 78.0f;
constexpr float kForgotHitBottom = 80.0f;
constexpr float kForgotUnderline = 76.0f;
constexpr float kForgotRoom = 4.0f;  // the box is this much wider than the text
constexpr float kUnderlineWidth = 1.0f;
constexpr TextStyle kLinkStyle = kLinkTextStyle;

// ---- the bottom block, placed from the canvas height h ---------------------------
constexpr float kSeparatorRise = 171.0f;
constexpr float kSeparatorWidth = 1.0f;
constexpr float kPromptRise = 146.0f;
constexpr float kPromptFall = 124.0f;  // its bottom is h - this
constexpr TextStyle kPromptStyle{15.0f, 400, Align::Centre, VAlign::Top};
constexpr float kRegisterRise = 121.0f;
constexpr float kRegisterFall = 93.0f;
constexpr float kRegisterHitRise = 125.0f;
constexpr float kRegisterHitFall = 91.0f;
constexpr TextStyle kRegisterStyle{16.0f, 700, Align::Centre, VAlign::Top};

// ---- the art panel ---------------------------------------------------------------
constexpr float kPanelRight = 425.0f;
constexpr float kPanelBottom = 300.0f;  // covers the left of the title bar; the photograph below it
constexpr Box kPanel{0.0f, 0.0f, kPanelRight, kPanelBottom};
constexpr Box kPhoto{0.0f, kPanelBottom, kPanelRight, scene::kCanvasHeight};
// Strips of the panel's colour over the photograph's top, each more
// transparent: strip i (1 to kFadeStrips) at alpha 1 - i / (kFadeStrips + 1).
constexpr int kFadeStrips = 32;
constexpr float kFadeStripHeight = 3.0f;
constexpr Point kBrandAt{34.0f, 32.0f};
constexpr Box kAccentBar{35.0f, 81.0f, 70.0f, 85.0f};
constexpr Box kFirstSlogan = scene::box(34.0f, 97.0f, 372.0f, 48.0f);
constexpr Box kSecondSlogan = scene::box(34.0f, 139.0f, 372.0f, 48.0f);
constexpr TextStyle kSloganStyle{38.0f, 800};
constexpr Point kFlagsAt{495.0f, 52.0f};

}  // namespace

scene::Items artScene(const desk::Tr& tr) {
    Items items;
    items.push_back(scene::fillRect(kPanel, Ink::Panel));
    items.push_back(scene::part(kPhotoPart, kPhoto));
    for (int i = 1; i <= kFadeStrips; ++i) {
        const float top = kPanelBottom + kFadeStripHeight * static_cast<float>(i - 1);
        const float alpha = 1.0f - static_cast<float>(i) / static_cast<float>(kFadeStrips + 1);
        items.push_back(scene::fillRect(Box{0.0f, top, kPanelRight, top + kFadeStripHeight}, Ink::Panel, alpha));
    }
    items.push_back(scene::part(kBrandPart, Box{kBrandAt.x, kBrandAt.y, kBrandAt.x, kBrandAt.y}));
    items.push_back(scene::fillRect(kAccentBar, Ink::Yel));
    items.push_back(
        scene::textLine(tr(L"Ka\u017Ed\u00E1 zak\u00E1zka.", L"Every delivery."), kFirstSlogan, kSloganStyle, Ink::White));
    items.push_back(
        scene::textLine(tr(L"Jedna kniha j\u00EDzd.", L"One logbook."), kSecondSlogan, kSloganStyle, Ink::Yel));
    items.push_back(scene::part(kFlagsPart, Box{kFlagsAt.x, kFlagsAt.y, kFlagsAt.x, kFlagsAt.y}));
    return items;
}

std::wstring mask(const std::wstring& password) { return std::wstring(password.size(), L'\u2022'); }

PixelRect toPixels(const Box& box, float scale) {
    return PixelRect{static_cast<int>(box.left * scale), static_cast<int>(box.top * scale),
                     static_cast<int>(box.right * scale), static_cast<int>(box.bottom * scale)};
}

FormLayout formLayout(const FormState& state, const std::wstring& forgotLabel, const desk::Measure& fieldWidth,
                      const desk::Measure& linkWidth) {
    FormLayout f;
    f.emailBox = Box{kFormLeft, kEmailTop, kFormRight, kEmailBottom};
    f.passwordBox = Box{kFormLeft, kPasswordTop, kFormRight, kPasswordBottom};

    const bool credentialsFailure = state.error && !state.networkError;
    f.borderWidth = kBorderWidth;
    if (credentialsFailure) {
        f.emailBorder = Ink::Red;
        f.passwordBorder = Ink::Red;
        f.borderWidth = kFailureBorderWidth;
    } else {
        f.emailBorder = state.focus == 1 ? Ink::Btn : Ink::Ctl;
        f.passwordBorder = state.focus == 2 ? Ink::Btn : Ink::Ctl;
    }

    // A long text keeps its end in view, as the desk's fields do; the caret
    // then ends inside the box instead of past the form.
    const std::wstring password = state.showPassword ? state.password : mask(state.password);
    f.emailShown = desk::trimLeadingToWidth(state.email, kEmailTextRight - kCaretOffset - kCaretRoom, fieldWidth);
    f.passwordShown =
        desk::trimLeadingToWidth(password, kPasswordTextRight - kCaretOffset - kCaretRoom, fieldWidth);
    f.emailText = Box{kTextLeft, kEmailTop, kEmailTextRight, kEmailBottom};
    f.passwordText = Box{kTextLeft, kPasswordTop, kPasswordTextRight, kPasswordBottom};

    if (state.caretOn && (state.focus == 1 || state.focus == 2)) {
        const Box& box = state.focus == 1 ? f.emailBox : f.passwordBox;
        const std::wstring& shown = state.focus == 1 ? f.emailShown : f.passwordShown;
        const float right = (state.focus == 1 ? kEmailTextRight : kPasswordTextRight) - kCaretRoom;
        f.caretShown = true;
        f.caretX = kCaretOffset + (shown.empty() ? 0.0f : fieldWidth(shown));
        if (f.caretX > right) f.caretX = right;
        f.caretTop = box.top + kCaretInset;
        f.caretBottom = box.bottom - kCaretInset;
    }

    f.errorShown = state.error;
    f.networkMessage = state.networkError;
    f.buttonTop = state.error ? kButtonTopUnderError : kButtonTop;
    const float b = f.buttonTop;
    f.button = Box{kFormLeft, b, kFormRight, b + kButtonHeight};
    f.buttonInk = (state.email.empty() || state.password.empty() || state.busy) ? Ink::Ahead : Ink::Btn;
    f.busyText = state.busy;

    const float w = linkWidth(forgotLabel);
    const float fx = kFormLeft + (kFormWidth - w) / 2.0f;
    f.forgotTextWidth = w;
    f.forgotText = Box{fx, b + kForgotTop, fx + w + kForgotRoom, b + kForgotBottom};
    f.forgotUnderlineY = b + kForgotUnderline;

    const float h = state.height;
    f.separatorY = h - kSeparatorRise;
    f.prompt = Box{kFormLeft, h - kPromptRise, kFormRight, h - kPromptFall};
    f.registerLink = Box{kFormLeft, h - kRegisterRise, kFormRight, h - kRegisterFall};
    f.eyeSlash = state.showPassword;

    f.emailHit = f.emailBox;
    f.passwordHit = f.passwordBox;
    f.toggleHit = Box{kToggleLeft, kPasswordTop, kFormRight, kPasswordBottom};
    f.submitHit = f.button;
    f.forgotHit = Box{fx, b + kForgotTop, fx + w + kForgotRoom, b + kForgotHitBottom};
    f.registerHit = Box{kFormLeft, h - kRegisterHitRise, kFormRight, h - kRegisterHitFall};
    return f;
}

scene::Items formScene(const FormLayout& f, const i18n::Strings& strings) {
    Items items;
    items.push_back(scene::text(strings.signinTitle, kTitle, Ink::Tx, kTitleStyle));
    items.push_back(scene::text(strings.signinSubtitle, kSubtitle, Ink::Mu, kSubtitleStyle));

    items.push_back(scene::text(strings.email, kEmailLabel, Ink::Tx, kLabelStyle));
    items.push_back(scene::fillRounded(f.emailBox, kFieldCorner, Ink::White));
    items.push_back(scene::strokeRounded(f.emailBox, kFieldCorner, f.emailBorder, f.borderWidth));
    items.push_back(scene::text(f.emailShown, f.emailText, Ink::Tx, kFieldStyle));

    items.push_back(scene::text(strings.password, kPasswordLabel, Ink::Tx, kLabelStyle));
    items.push_back(scene::fillRounded(f.passwordBox, kFieldCorner, Ink::White));
    items.push_back(scene::strokeRounded(f.passwordBox, kFieldCorner, f.passwordBorder, f.borderWidth));
    items.push_back(scene::text(f.passwordShown, f.passwordText, Ink::Tx, kFieldStyle));

    for (const auto& stroke : kEyeStrokes) items.push_back(scene::line(stroke[0], stroke[1], Ink::Mu, kEyeStroke));
    items.push_back(scene::fillCircle(kPupil, kPupilRadius, Ink::Mu));
    if (f.eyeSlash) items.push_back(scene::line(kSlashFrom, kSlashTo, Ink::Mu, kSlashWidth));

    if (f.caretShown) {
        items.push_back(scene::line(Point{f.caretX, f.caretTop}, Point{f.caretX, f.caretBottom}, Ink::Tx, kCaretWidth));
    }

    if (f.errorShown) {
        items.push_back(scene::glyph(Glyph::MinusCircle, kErrorGlyph, kErrorGlyphSize, Ink::Red));
        items.push_back(scene::text(f.networkMessage ? strings.networkError : strings.credentialsError, kErrorText,
                                    Ink::Red, kErrorStyle));
    }

    items.push_back(scene::fillRounded(f.button, kButtonCorner, f.buttonInk));
    items.push_back(scene::text(f.busyText ? strings.signingIn : strings.signIn, f.button, Ink::White, kButtonStyle));

    items.push_back(scene::text(strings.forgotPassword, f.forgotText, Ink::Btn, kLinkStyle));
    items.push_back(scene::line(Point{f.forgotText.left, f.forgotUnderlineY},
                                Point{f.forgotText.left + f.forgotTextWidth, f.forgotUnderlineY}, Ink::Btn,
                                kUnderlineWidth));

    items.push_back(scene::line(Point{kFormLeft, f.separatorY}, Point{kFormRight, f.separatorY}, Ink::Line,
                                kSeparatorWidth));
    items.push_back(scene::text(strings.newAccountPrompt, f.prompt, Ink::Mu, kPromptStyle));
    items.push_back(scene::text(strings.createAccount, f.registerLink, Ink::Btn, kRegisterStyle));
    return items;
}

}  // namespace haulwyn::ui::signin
