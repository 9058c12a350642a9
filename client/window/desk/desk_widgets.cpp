// The desk's widget toolkit: click areas and their hit test, buttons, text
// lines, metrics, paging, edit fields, and the text helpers every painter
// uses. Runs on the UI thread, the drawing calls inside a paint.
#include <windows.h>

#include <cstring>
#include <utility>

#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "drawing/i18n_translate.h"
#include "ui/theme.h"
#include "ui/ui_handles.h"
#include "window/desk/desk_fields.h"
#include "window/kit/desk_format.h"
#include "window/kit/desk_layout.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

namespace {

constexpr float kCorner = 7.0f;
constexpr float kFieldHeight = 42.0f;

// Colours of one button style. The label colour has no hovered variant, and the two outline
// colours are read only when outlined is true, so borderless styles may leave them empty.
struct ButtonLook {
    D2D1_COLOR_F box;
    D2D1_COLOR_F boxHovered;
    D2D1_COLOR_F label;
    bool outlined;
    D2D1_COLOR_F outline;
    D2D1_COLOR_F outlineHovered;
};

// Takes a plain int because button does; a value outside the named styles gets the borderless
// default look.
ButtonLook lookOf(int style) {
    switch (style) {
    case ButtonStyle::Outline:
        return {colors::bg, colors::sub, colors::road, true, colors::line, colors::road};
    case ButtonStyle::Primary:
        return {colors::road, colors::btnh, colors::bg, false, {}, {}};
    case ButtonStyle::Accent:
        return {colors::yel, colors::yelbg, colors::tx, false, {}, {}};
    case ButtonStyle::Danger:
        return {colors::bg, colors::sub, colors::red, true, colors::line, colors::red};
    default:
        return {colors::bg, colors::sub, colors::road, false, {}, {}};
    }
}

D2D1_RECT_F box(float x, float y, float w, float h) {
    return D2D1::RectF(x, y, x + w, y + h);
}

// The left and top edges count, the right and bottom do not: a box at x 224 with width 103 holds
// 224 but not 327, so two touching buttons never light up together.
bool pointerIn(D2D1_POINT_2F pointer, float x, float y, float w, float h) {
    return x <= pointer.x && pointer.x < x + w && y <= pointer.y && pointer.y < y + h;
}

// Hands a UTF-16 text to the open clipboard; the block is the system's once
// SetClipboardData accepts it, ours to free otherwise.
bool putClipboardText(const std::wstring& text) {
    // The format needs its terminating zero, which c_str() supplies: three letters take four
    // units, 8 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    win::GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block) {
        return false;
    }
    {
        // This scope ends the lock before the block is handed to the clipboard.
        GlobalLockView view(block.get());
        if (view.data() == nullptr) {
            return false;
        }
        std::memcpy(view.data(), text.c_str(), bytes);
    }
    // Emptying comes first because it drops the old formats and makes the window that opened the
    // clipboard its owner. If it fails, nothing is handed over and the block is still freed here.
    if (!EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr) {
        return false;
    }
    block.release();  // the system's now
    return true;
}

}  // namespace

// Registers an area while painting. dispatchClick and the keyboard selection later read the same
// list, so its order is the drawing order, and coordinates are canvas units.
void AppWindow::clickArea(float x, float y, float w, float h, std::function<void()> action) {
    ClickArea area{x, y, x + w, y + h, std::move(action)};
    // The ring goes where the chosen area is now, which need not be the
    // index Tab gave it in an earlier paint.
    if (desk::takesSelection(clickAreas, selectedArea, selectedBox, area)) {
        // The size before the push is the index this area is about to get: with four areas listed
        // it becomes 4.
        selectedArea = static_cast<int>(clickAreas.size());
        renderer.strokeRoundedRect(box(x, y, w, h), kCorner, colors::yel, 2.0f);
    }
    clickAreas.push_back(std::move(area));
}

// Selection and focus are cleared before the action runs, since a field's action sets the focus
// again and clearing afterwards would undo it. A click that hits nothing therefore still drops
// both, and returns false.
bool AppWindow::dispatchClick(int px, int py) {
    selectedArea = -1;
    focusedField = 0;
    // Areas are stored in canvas units, so pixels are divided by the scale: pixel 300 at scale 1.5
    // is 200.
    const float x = static_cast<float>(px) / renderer.scale;
    const float y = static_cast<float>(py) / renderer.scale;
    if (!desk::runAreaAction(clickAreas, desk::hitArea(clickAreas, x, y))) {
        return false;
    }
    repaint();
    return true;
}

void AppWindow::button(float x, float y, float w, float h, const std::wstring& label, std::function<void()> action,
                       int style) {
    const ButtonLook look = lookOf(style);
    const bool hovered = pointerIn(mousePos, x, y, w, h);
    renderer.fillRoundedRect(box(x, y, w, h), kCorner, hovered ? look.boxHovered : look.box);
    if (look.outlined) {
        renderer.strokeRoundedRect(box(x, y, w, h), kCorner, hovered ? look.outlineHovered : look.outline, 1.0f);
    }
    renderer.text(label, D2D1::RectF(x + 4.0f, y, x + w - 4.0f, y + h), look.label, 15.0f, 700,
                  DWRITE_TEXT_ALIGNMENT_CENTER, DWRITE_PARAGRAPH_ALIGNMENT_CENTER, FontFamily::Body);
    // Registered after the drawing, so a selection ring lands on top of the fill and outline.
    clickArea(x, y, w, h, std::move(action));
}

// Draws one line, vertically centred and cut to its box. An empty text or a box narrower than one
// unit draws nothing.
void AppWindow::textLine(const std::wstring& text, float x, float y, float w, float h, float size, int weight,
                         D2D1_COLOR_F colour, bool rightAligned) {
    if (text.empty() || w < 1.0f) {
        return;
    }
    const desk::Measure measure = [this, size, weight](const std::wstring& candidate) {
        // Size, weight and family must match the drawing call below, or the cut would be worked
        // out for a different width.
        return renderer.measureText(candidate, size, weight, 8192.0f, FontFamily::Body);
    };
    // Translated before it is shortened, because the translation is what has to fit. A box 100
    // wide leaves 98 for the text.
    const std::wstring shown = desk::shortenToWidth(i18n::translate(text), w - 2.0f, measure);
    renderer.text(shown, box(x, y, w, h), colour, size, weight,
                  rightAligned ? DWRITE_TEXT_ALIGNMENT_TRAILING : DWRITE_TEXT_ALIGNMENT_LEADING,
                  DWRITE_PARAGRAPH_ALIGNMENT_CENTER, FontFamily::Body);
}

// Label and value stack to 57 units: the label covers y to y + 21, the value y + 22 to y + 57.
void AppWindow::metric(float x, float y, float w, const std::wstring& label, const std::wstring& value) {
    textLine(label, x, y, w, 21.0f, 14.0f, 500, colors::mu, false);
    textLine(value, x, y + 22.0f, w, 35.0f, 25.0f, 700, colors::tx, false);
}

void AppWindow::pages(int total, int perPage, float y) {
    const desk::PagesLayout layout = desk::pagesLayout(total, perPage, page);
    // Written back even when no pager is drawn, so page agrees with the layout from here on.
    page = layout.page;
    if (!layout.drawn) {
        return;
    }
    if (layout.previous) {
        // The target is captured by value because layout is gone when the click comes. The action
        // only sets page; dispatchClick repaints afterwards.
        button(224.0f, y, 103.0f, 34.0f, tr(L"P\u0159edchoz\u00ED", L"Previous"),
               [this, target = layout.page - 1] { page = target; }, ButtonStyle::Outline);
    }
    textLine(desk::pagePosition(layout), 549.0f, y, 100.0f, 34.0f, 15.0f, 600, colors::mu, false);
    if (layout.next) {
        button(809.0f, y, 103.0f, 34.0f, tr(L"Dal\u0161\u00ED", L"Next"),
               [this, target = layout.page + 1] { page = target; }, ButtonStyle::Outline);
    }
}

// Draws the edit field of that index and makes it clickable. The text stays in the window's own
// member, reached through the row's member pointer; an index without a row draws nothing and
// registers no area.
void AppWindow::field(int index, float x, float y, float w, const std::wstring& placeholder) {
    const desk::EditField* edit = desk::fieldAtIndex(index);
    if (edit == nullptr) {
        return;
    }
    const std::wstring* text = &(this->*edit->text);
    const int focusId = edit->focusId;
    const D2D1_RECT_F rect = box(x, y, w, kFieldHeight);
    renderer.fillRoundedRect(rect, kCorner, colors::bg);
    std::wstring shown;
    D2D1_COLOR_F colour = colors::tx;
    if (focusedField == focusId) {
        renderer.strokeRoundedRect(rect, kCorner, colors::road, 1.8f);
        const desk::Measure measure = [this](const std::wstring& candidate) {
            return renderer.measureText(candidate, 16.0f, 500, 2000.0f, FontFamily::Body);
        };
        // Trimmed from the front so the end being typed stays visible. At width 300 the text gets
        // 266 units while textLine allows 274, which leaves 8 for the caret.
        shown = desk::trimLeadingToWidth(*text, w - 34.0f, measure);
        if (caretOn) {
            // Added to the displayed copy only, never to the field's text.
            shown += L"\u2502";
        }
    } else {
        renderer.strokeRoundedRect(rect, kCorner, colors::line, 1.0f);
        // The placeholder belongs to the unfocused state; a focused empty field shows just its
        // caret.
        if (text->empty()) {
            shown = placeholder;
            colour = colors::mu;
        } else {
            shown = *text;
        }
    }
    textLine(shown, x + 13.0f, y, w - 24.0f, kFieldHeight, 16.0f, 500, colour, false);
    // Turning the caret on shows it at once. The selection is cleared here too because Enter in
    // handleDeskKey runs this action without going through dispatchClick.
    clickArea(x, y, w, kFieldHeight, [this, focusId] {
        focusedField = focusId;
        caretOn = true;
        selectedArea = -1;
    });
}

// Czech is returned as given; for other languages the English text is the key handed to the
// translator. A null pointer counts as an empty text.
std::wstring AppWindow::tr(const wchar_t* czech, const wchar_t* english) const {
    if (lang == i18n::Lang::Czech) {
        return czech != nullptr ? czech : L"";
    }
    return i18n::translate(english != nullptr ? english : L"");
}

void AppWindow::copy(const std::wstring& text) {
    if (text.empty()) {
        return;
    }
    bool copied = false;
    {
        // The session lives in this inner scope, so it has ended before the notice is raised, and
        // the notice follows only a successful copy.
        ClipboardSession clipboard(hwnd);
        if (!clipboard) {
            return;
        }
        copied = putClipboardText(text);
    }
    if (copied) {
        notify(tr(L"Zkop\u00EDrov\u00E1no do schr\u00E1nky", L"Copied to clipboard"));
    }
}

std::wstring AppWindow::km(double kilometres) const {
    // The qualifier is needed: a bare km would name this member and call itself without end. The
    // member called desk does not interfere, as a name before :: is looked up only among
    // namespaces and types.
    return desk::km(kilometres);
}

std::wstring AppWindow::date(const std::wstring& isoTime) const {
    return desk::date(isoTime);
}

std::wstring AppWindow::route(const std::wstring& from, const std::wstring& to) const {
    return desk::route(from, to);
}

std::string utf8(const std::wstring& text) {
    return narrowUtf8(text);
}

}  // namespace haulwyn::ui
