#include "window/signin/signin_layout.h"

namespace haulwyn::ui::signin {

namespace {

constexpr float kFormLeft = 494.0f;
constexpr float kFormRight = 874.0f;
constexpr float kFormWidth = kFormRight - kFormLeft;
constexpr float kCaretInset = 11.0f;
// Room kept between the caret and the end of the text box.
constexpr float kCaretRoom = 2.0f;

}  // namespace

std::wstring mask(const std::wstring& password) { return std::wstring(password.size(), L'\u2022'); }

PixelRect toPixels(const Box& box, float scale) {
    return PixelRect{static_cast<int>(box.left * scale), static_cast<int>(box.top * scale),
                     static_cast<int>(box.right * scale), static_cast<int>(box.bottom * scale)};
}

FormLayout formLayout(const FormState& state, const std::wstring& forgotLabel, const desk::Measure& fieldWidth,
                      const desk::Measure& linkWidth) {
    FormLayout f;
    f.emailBox = Box{kFormLeft, 231.0f, kFormRight, 275.0f};
    f.passwordBox = Box{kFormLeft, 309.0f, kFormRight, 353.0f};

    const bool credentialsFailure = state.error && !state.networkError;
    if (credentialsFailure) {
        f.emailBorder = Ink::Red;
        f.passwordBorder = Ink::Red;
        f.borderWidth = 1.8f;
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
    f.emailText = Box{kTextLeft, 231.0f, kEmailTextRight, 275.0f};
    f.passwordText = Box{kTextLeft, 309.0f, kPasswordTextRight, 353.0f};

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
    f.buttonTop = state.error ? 401.0f : 369.0f;
    const float b = f.buttonTop;
    f.button = Box{kFormLeft, b, kFormRight, b + 44.0f};
    f.buttonInk = (state.email.empty() || state.password.empty() || state.busy) ? Ink::Ahead : Ink::Btn;
    f.busyText = state.busy;

    const float w = linkWidth(forgotLabel);
    const float fx = kFormLeft + (kFormWidth - w) / 2.0f;
    f.forgotTextWidth = w;
    f.forgotText = Box{fx, b + 60.0f, fx + w + 4.0f, b + 78.0f};
    f.forgotUnderlineY = b + 76.0f;

    const float h = state.height;
    f.separatorY = h - 171.0f;
    f.prompt = Box{kFormLeft, h - 146.0f, kFormRight, h - 124.0f};
    f.registerLink = Box{kFormLeft, h - 121.0f, kFormRight, h - 93.0f};
    f.eyeSlash = state.showPassword;

    f.emailHit = f.emailBox;
    f.passwordHit = f.passwordBox;
    f.toggleHit = Box{816.0f, 309.0f, kFormRight, 353.0f};
    f.submitHit = f.button;
    f.forgotHit = Box{fx, b + 60.0f, fx + w + 4.0f, b + 80.0f};
    f.registerHit = Box{kFormLeft, h - 125.0f, kFormRight, h - 91.0f};
    return f;
}

}  // namespace haulwyn::ui::signin
