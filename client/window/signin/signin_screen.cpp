// The sign-in screen: the dark art panel with the photograph, the brand and
// the slogans, the language flags, and the form whose layout signin_layout
// computes. The painter also stores the form's hit rectangles in pixels.
#include <windows.h>

#include <algorithm>

#include "ui/theme.h"
#include "window/kit/scene_paint.h"
#include "window/shell/app_window.h"
#include "window/signin/signin_layout.h"

namespace haulwyn::ui {

namespace {

constexpr D2D1_COLOR_F kPanel = theme::rgb(0x0C1E36);
constexpr D2D1_COLOR_F kWhite = theme::rgb(0xFFFFFF);
constexpr D2D1_COLOR_F kBrandBlue = theme::rgb(0x5B97FF);
constexpr float kPhotoAnchorY = 0.45f;
constexpr DWRITE_TEXT_ALIGNMENT kLeading = DWRITE_TEXT_ALIGNMENT_LEADING;
constexpr DWRITE_PARAGRAPH_ALIGNMENT kMiddle = DWRITE_PARAGRAPH_ALIGNMENT_CENTER;

RECT pixelsOf(const signin::Box& box, float scale) {
    const PixelRect p = signin::toPixels(box, scale);
    return RECT{p.left, p.top, p.right, p.bottom};
}

// A PNG of the program's raw-data resources decoded for the renderer's
// target; null when it is missing or does not decode.
ID2D1Bitmap* loadResourcePng(Renderer& renderer, HINSTANCE instance, int id) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded) return nullptr;
    const void* bytes = LockResource(loaded);
    const DWORD size = SizeofResource(instance, found);
    if (!bytes || size == 0) return nullptr;
    return renderer.loadPng(bytes, size);
}

}  // namespace

void AppWindow::paintPhoto(float x, float y, float w, float h, float focusX) {
    if (!photoBitmap) photoBitmap = loadResourcePng(renderer, hinstance, kPhotoResource);
    renderer.fillRect(D2D1_RECT_F{x, y, x + w, y + h}, kPanel);
    if (!photoBitmap) return;
    const D2D1_SIZE_F size = photoBitmap->GetSize();
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) return;
    const float k = std::max(w / size.width, h / size.height);
    const float drawnW = size.width * k;
    const float drawnH = size.height * k;
    const float left = x + (w - drawnW) * focusX;
    const float top = y + (h - drawnH) * kPhotoAnchorY;
    renderer.pushClip(D2D1_RECT_F{x, y, x + w, y + h});
    renderer.drawImage(photoBitmap, D2D1_RECT_F{left, top, left + drawnW, top + drawnH}, 1.0f);
    renderer.popClip();
}

void AppWindow::paintBrand(float x, float y) {
    if (!brandBitmap) brandBitmap = loadResourcePng(renderer, hinstance, kBrandResource);
    if (brandBitmap) renderer.drawImage(brandBitmap, D2D1_RECT_F{x, y - 1.0f, x + 51.0f, y + 25.0f}, 1.0f);
    renderer.text(L"Haul", D2D1_RECT_F{x + 57.0f, y - 6.0f, x + 147.0f, y + 30.0f}, kWhite, 27.0f, 800, kLeading,
                  kMiddle, FontFamily::Display);
    const float m = renderer.measureText(L"Haul", 27.0f, 800, 90.0f, FontFamily::Display);
    renderer.text(L"wyn", D2D1_RECT_F{x + 57.0f + m, y - 6.0f, x + 147.0f + m, y + 30.0f}, kBrandBlue, 27.0f, 800,
                  kLeading, kMiddle, FontFamily::Display);
}

void AppWindow::paintSigninArt() {
    const desk::Tr pick = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    const auto noAction = [](const scene::Item&) { return std::function<void()>(); };
    for (const scene::Item& item : signin::artScene(pick)) {
        const scene::Rect& b = item.box;
        if (scene::drawWidget(*this, item, noAction)) continue;
        if (item.kind == scene::Kind::Part) {
            if (item.part == signin::kPhotoPart)
                paintPhoto(b.left, b.top, b.right - b.left, b.bottom - b.top, signin::kPhotoFocusX);
            if (item.part == signin::kBrandPart) paintBrand(b.left, b.top);
            if (item.part == signin::kFlagsPart) languageFlags(b.left, b.top);
        } else {
            scene::draw(renderer, item);
        }
    }
}

void AppWindow::paintSigninScreen(float /*width*/, float height) {
    signin::FormState state;
    state.email = email;
    state.password = password;
    state.focus = signinFocus;
    state.showPassword = showPassword;
    state.busy = signinBusy;
    state.error = signinError;
    state.networkError = signinNetworkError;
    state.caretOn = caretOn;
    state.height = height;
    const auto measureIn = [this](const scene::TextStyle& style) -> desk::Measure {
        return [this, style](const std::wstring& text) {
            return renderer.measureText(text, style.size, style.weight, signin::kMeasureLimit, style.face);
        };
    };
    const desk::Measure fieldWidth = measureIn(signin::kFieldTextStyle);
    const desk::Measure linkWidth = measureIn(signin::kLinkTextStyle);
    const signin::FormLayout f = signin::formLayout(state, strings.forgotPassword, fieldWidth, linkWidth);
    for (const scene::Item& item : signin::formScene(f, strings)) scene::draw(renderer, item);

    const float s = renderer.scale;
    emailRect = pixelsOf(f.emailHit, s);
    passwordRect = pixelsOf(f.passwordHit, s);
    showToggleRect = pixelsOf(f.toggleHit, s);
    submitRect = pixelsOf(f.submitHit, s);
    forgotRect = pixelsOf(f.forgotHit, s);
    registerRect = pixelsOf(f.registerHit, s);
}

}  // namespace haulwyn::ui
