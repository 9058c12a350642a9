#pragma once
// The sign-in form as a value: where its boxes, texts, caret and links go and
// in which colours, computed from the window's sign-in members, and the
// drawing items in order (formScene). The painter draws exactly these and
// stores the hit rectangles. No Windows header.

#include <string>

#include "drawing/i18n.h"
#include "window/kit/desk_format.h"
#include "window/kit/desk_tr.h"
#include "window/kit/scene.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui::signin {

// A rectangle in canvas units.
using Box = scene::Rect;

// The colours of the form: the theme's tx, mu, btn, ctl, ahead, red, line and white.
using Ink = scene::Ink;

struct FormState {
    std::wstring email;
    std::wstring password;
    int focus = 0;  // 0 none, 1 email, 2 password
    bool showPassword = false;
    bool busy = false;
    bool error = false;
    bool networkError = false;
    bool caretOn = true;
    float height = 748.0f;  // the canvas height; places the bottom block
};

struct FormLayout {
    Box emailBox;
    Box passwordBox;
    Ink emailBorder = Ink::Ctl;
    Ink passwordBorder = Ink::Ctl;
    float borderWidth = 1.5f;
    // The field texts as shown: the password masked unless shown, each cut
    // from the front so that its end (and the caret) stays in its box.
    std::wstring emailShown;
    std::wstring passwordShown;
    Box emailText;
    Box passwordText;
    bool caretShown = false;
    float caretX = 0.0f;
    float caretTop = 0.0f;
    float caretBottom = 0.0f;
    bool errorShown = false;
    bool networkMessage = false;  // the error line says "cannot reach the server"
    float buttonTop = 369.0f;     // B
    Box button;
    Ink buttonInk = Ink::Btn;
    bool busyText = false;
    Box forgotText;  // the measured link text's box
    float forgotUnderlineY = 0.0f;
    float forgotTextWidth = 0.0f;
    float separatorY = 0.0f;
    Box prompt;
    Box registerLink;
    bool eyeSlash = false;
    // Hit rectangles in canvas units (the window keeps them in pixels).
    Box emailHit;
    Box passwordHit;
    Box toggleHit;
    Box submitHit;
    Box forgotHit;
    Box registerHit;
};

// Where the caret may stand at most in each box, right of its text start.
inline constexpr float kTextLeft = 506.0f;
inline constexpr float kCaretOffset = 507.0f;
inline constexpr float kEmailTextRight = 862.0f;
inline constexpr float kPasswordTextRight = 808.0f;

// The styles of the field texts and of the forgotten-password link, which
// the measures of formLayout take, at most kMeasureLimit wide.
inline constexpr scene::TextStyle kFieldTextStyle{15.0f, 400, scene::Align::Leading, scene::VAlign::Centre};
inline constexpr scene::TextStyle kLinkTextStyle{13.5f, 600};
inline constexpr float kMeasureLimit = 1000.0f;

// fieldWidth measures a field text (kFieldTextStyle); linkWidth the
// forgotten-password link (kLinkTextStyle).
FormLayout formLayout(const FormState& state, const std::wstring& forgotLabel, const desk::Measure& fieldWidth,
                      const desk::Measure& linkWidth);

// The mask of a password: one U+2022 per unit.
std::wstring mask(const std::wstring& password);

// The form's items in drawing order: headings, labels, the two fields with
// their texts, the eye and the caret, the error line, the button, the links
// and the separator, with the texts of `strings`.
scene::Items formScene(const FormLayout& form, const i18n::Strings& strings);

// What the painter of the art panel draws itself (scene::Item::part).
enum ArtPart : int {
    kPhotoPart = 0,  // paintPhoto in the box, with kPhotoFocusX
    kBrandPart = 1,  // paintBrand at the box's top-left
    kFlagsPart = 2,  // languageFlags at the box's top-left
};
// Which part of the photograph, wider than its box, stays in view.
inline constexpr float kPhotoFocusX = 0.922f;

// The left panel of the sign-in screen: the dark panel, the photograph
// fading into it, the brand, the accent bar and the two slogans chosen with
// `tr`, and the language flags, in drawing order.
scene::Items artScene(const desk::Tr& tr);

// A canvas rectangle in client pixels: each edge times scale, truncated.
PixelRect toPixels(const Box& box, float scale);

}  // namespace haulwyn::ui::signin
