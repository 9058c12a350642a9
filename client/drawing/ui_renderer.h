#pragma once
// The drawing layer of both windows: one Direct2D render target on a window,
// one brush recoloured per call, cached DirectWrite text formats with the
// built-in fonts, shapes, clips, rotations, PNG images and translated text.
//
// The main window draws on a canvas 940 units wide whatever its pixel width
// (init(hwnd)); the overlay uses its own units of a fixed size
// (init(hwnd, unitScale)) and follows its size changes with resize().
// Used only from the thread that runs the window.

#include <windows.h>
#include <d2d1.h>
#include <dwrite_2.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drawing/com_ptr.h"
#include "drawing/text_formats.h"

namespace haulwyn::ui {

class Renderer {
public:
    static constexpr float kCanvasWidth = 940.0f;

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Binds to the window and makes whatever is missing of the factories, the
    // built-in font collection and the device resources; a repeated call keeps
    // what exists. scale = client width / 940 (kept as it was when the width
    // is 0). False when a factory, the target or the brush cannot be made.
    bool init(HWND window);
    // The same with a fixed number of pixels per unit (window DPI / 96 for the
    // overlay) instead of the 940-unit canvas. A unitScale that is not a
    // finite positive number keeps the current scale.
    bool init(HWND window, float unitScale);
    // Gives the target the window's current client size and, when unitScale
    // is a finite positive number, that scale. False without a target or
    // when Direct2D refuses the size.
    bool resize(float unitScale = 0.0f);

    bool createDeviceResources();
    void discardDeviceResources();

    void beginDraw();
    // False for a failed frame; a lost target is discarded and made again at
    // once (targetGeneration then changes).
    bool endDraw();
    // What endDraw does with the result of EndDraw; apart so that a lost
    // target, which a test cannot provoke, can be fed in.
    bool finishFrame(HRESULT endDrawResult);

    void clear(const D2D1_COLOR_F& colour);
    void fillRect(const D2D1_RECT_F& rect, const D2D1_COLOR_F& colour);
    void fillRoundedRect(const D2D1_RECT_F& rect, float radius, const D2D1_COLOR_F& colour);
    void strokeRoundedRect(const D2D1_RECT_F& rect, float radius, const D2D1_COLOR_F& colour, float width);
    void fillCircle(float cx, float cy, float radius, const D2D1_COLOR_F& colour);
    void strokeCircle(float cx, float cy, float radius, const D2D1_COLOR_F& colour, float width);
    void line(float x1, float y1, float x2, float y2, const D2D1_COLOR_F& colour, float width);
    void polyline(const std::vector<D2D1_POINT_2F>& points, const D2D1_COLOR_F& colour, float width);
    void fillPolygon(const std::vector<D2D1_POINT_2F>& points, const D2D1_COLOR_F& colour);
    void dashedLine(float x1, float x2, float y, const D2D1_COLOR_F& colour, float width, float dash, float gap);
    void drawImage(ID2D1Bitmap* bitmap, const D2D1_RECT_F& rect, float opacity);
    void text(const std::wstring& text, const D2D1_RECT_F& rect, const D2D1_COLOR_F& colour, float size, int weight,
              DWRITE_TEXT_ALIGNMENT textAlignment, DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment,
              FontFamily family);

    void pushClip(const D2D1_RECT_F& rect);
    void popClip();
    // A rotation about (cx, cy), clockwise on screen, applied within the
    // transform in force; popTransform brings that transform back. They nest.
    void pushTransform(float cx, float cy, float degrees);
    void popTransform();

    // A new bitmap of the current target, owned by the caller; null on any
    // failure. It may be drawn only while targetGeneration is unchanged.
    ComPtr<ID2D1Bitmap> loadPng(const void* data, std::uint64_t size);
    // Width of the translated text in units (trailing spaces not counted).
    float measureText(const std::wstring& text, float size, int weight, float maxWidth, FontFamily family);

    // The cached format for the request, with the alignments and word
    // wrapping set; null before init or when no font gives a format.
    IDWriteTextFormat* formatFor(float size, int weight, FontFamily family, DWRITE_TEXT_ALIGNMENT textAlignment,
                                 DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment);

    HWND hwnd = nullptr;
    ComPtr<ID2D1Factory> d2dFactory;
    ComPtr<IDWriteFactory> dwriteFactory;
    ComPtr<IDWriteFontCollection> fontCollection;
    // What the built-in faces lack comes from the system's fonts through
    // this; null where DirectWrite has no fallback interfaces.
    ComPtr<IDWriteFontFallback> fontFallback;
    ComPtr<ID2D1HwndRenderTarget> target;  // the main window sets translations on it directly
    ComPtr<ID2D1SolidColorBrush> brush;
    std::map<std::pair<std::int32_t, std::int32_t>, ComPtr<IDWriteTextFormat>> formats;
    float scale = 1.0f;  // pixels per unit
    int clipDepth = 0;
    // Counts the targets made. Bitmaps belong to the target they were made on:
    // an owner that keeps bitmaps drops them when this value has changed.
    std::uint32_t targetGeneration = 0;

private:
    bool ready() const { return target && brush; }
    void setColour(const D2D1_COLOR_F& colour) { brush->SetColor(colour); }
    void updateScale();

    float unitScale_ = 0.0f;  // 0: client width / 940
    std::vector<D2D1_MATRIX_3X2_F> savedTransforms_;
};

}  // namespace haulwyn::ui
