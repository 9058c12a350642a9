// Renderer: lifecycle, shapes, clips, rotations, images and text on one
// Direct2D window target. Text formats and their cache: text_formats.cpp.
#include "drawing/ui_renderer.h"

#include <d2d1helper.h>
#include <wincodec.h>

#include <cmath>
#include <limits>

#include "drawing/font_fallback.h"
#include "drawing/font_loader.h"

#include "drawing/i18n_translate.h"

namespace haulwyn::ui {

namespace {

std::wstring translated(const std::wstring& text) { return i18n::translate(text); }

bool finitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// The axis-aligned clip of every clip call; per-primitive keeps edges exact
// on whole pixels.
constexpr D2D1_ANTIALIAS_MODE kClipAntialias = D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;

bool isIdentity(const D2D1_MATRIX_3X2_F& m) {
    return m._11 == 1.0f && m._12 == 0.0f && m._21 == 0.0f && m._22 == 1.0f && m._31 == 0.0f && m._32 == 0.0f;
}

// An axis-aligned clip of rect where the transform in force puts it. Wine's
// Direct2D scales the rectangle by the DPI before it applies the transform,
// so the transform's offset goes unscaled: under the desk's translation at a
// scale below 1 the clip sat to the right and cut the start off every
// left-aligned text. So the clip is pushed under the identity as the bounding
// box of the transformed corners, which is what Direct2D makes of a clip
// under a transform anyway. The clip stays put when the transform changes
// back: it is kept in pixels once pushed.
void pushClipInPlace(ID2D1RenderTarget* target, const D2D1_RECT_F& rect) {
    D2D1_MATRIX_3X2_F m{};
    target->GetTransform(&m);
    if (isIdentity(m)) {
        target->PushAxisAlignedClip(rect, kClipAntialias);
        return;
    }
    const D2D1::Matrix3x2F& t = *D2D1::Matrix3x2F::ReinterpretBaseType(&m);
    const D2D1_POINT_2F corners[] = {t.TransformPoint(D2D1::Point2F(rect.left, rect.top)),
                                     t.TransformPoint(D2D1::Point2F(rect.right, rect.top)),
                                     t.TransformPoint(D2D1::Point2F(rect.left, rect.bottom)),
                                     t.TransformPoint(D2D1::Point2F(rect.right, rect.bottom))};
    D2D1_RECT_F box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const D2D1_POINT_2F& p : corners) {
        box.left = std::fmin(box.left, p.x);
        box.top = std::fmin(box.top, p.y);
        box.right = std::fmax(box.right, p.x);
        box.bottom = std::fmax(box.bottom, p.y);
    }
    target->SetTransform(D2D1::Matrix3x2F::Identity());
    target->PushAxisAlignedClip(box, kClipAntialias);
    target->SetTransform(m);
}

}  // namespace

Renderer::~Renderer() { discardDeviceResources(); }

void Renderer::updateScale() {
    if (unitScale_ > 0.0f) {
        scale = unitScale_;
        return;
    }
    RECT rc{};
    // A window that is 0 wide (or gone) keeps the scale it has: 0 would make
    // a target of 0 DPI and an infinite unit for owners who divide by it.
    if (GetClientRect(hwnd, &rc) && rc.right > 0) scale = static_cast<float>(rc.right) / kCanvasWidth;
}

bool Renderer::init(HWND window) {
    unitScale_ = 0.0f;
    return init(window, 0.0f);
}

bool Renderer::init(HWND window, float unitScale) {
    hwnd = window;
    if (unitScale != 0.0f) unitScale_ = finitePositive(unitScale) ? unitScale : scale;
    if (!d2dFactory) {
        D2D1_FACTORY_OPTIONS options{};
        options.debugLevel = D2D1_DEBUG_LEVEL_NONE;
        if (FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), &options,
                                     reinterpret_cast<void**>(d2dFactory.put()))))
            return false;
    }
    if (!dwriteFactory) {
        if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                       reinterpret_cast<IUnknown**>(dwriteFactory.put()))))
            return false;
    }
    // Without the built-in collection, formats come from the system's fonts.
    if (!fontCollection) fontCollection.reset(createEmbeddedFontCollection(dwriteFactory.get()));
    if (!fontFallback) fontFallback.reset(createTextFallback(dwriteFactory.get()));
    updateScale();
    if (!ready()) return createDeviceResources();
    return true;
}

bool Renderer::resize(float unitScale) {
    if (finitePositive(unitScale)) unitScale_ = unitScale;
    // The 940-unit canvas keeps the scale of init, so the main window's
    // layout and its pointer mapping stay put; only fixed units follow here.
    if (unitScale_ > 0.0f) scale = unitScale_;
    if (!target) return false;
    RECT rc{};
    if (!GetClientRect(hwnd, &rc)) return false;
    target->SetDpi(96.0f * scale, 96.0f * scale);
    return SUCCEEDED(target->Resize(D2D1::SizeU(static_cast<UINT32>(rc.right - rc.left),
                                                static_cast<UINT32>(rc.bottom - rc.top))));
}

bool Renderer::createDeviceResources() {
    if (!target) {
        if (!d2dFactory) return false;
        RECT rc{};
        if (!GetClientRect(hwnd, &rc)) return false;
        const auto props = D2D1::RenderTargetProperties(
            D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_PREMULTIPLIED),
            96.0f * scale, 96.0f * scale, D2D1_RENDER_TARGET_USAGE_NONE, D2D1_FEATURE_LEVEL_DEFAULT);
        const auto windowProps = D2D1::HwndRenderTargetProperties(
            hwnd, D2D1::SizeU(static_cast<UINT32>(rc.right - rc.left), static_cast<UINT32>(rc.bottom - rc.top)),
            D2D1_PRESENT_OPTIONS_NONE);
        if (FAILED(d2dFactory->CreateHwndRenderTarget(props, windowProps, target.put()))) {
            target.reset();
            return false;
        }
        ++targetGeneration;
    }
    // A brush that failed before is tried again with the next frame.
    if (!brush && FAILED(target->CreateSolidColorBrush(D2D1::ColorF(0.0f, 0.0f, 0.0f, 1.0f), brush.put()))) {
        brush.reset();
        return false;
    }
    return true;
}

void Renderer::discardDeviceResources() {
    formats.clear();
    brush.reset();
    target.reset();
    savedTransforms_.clear();
}

void Renderer::beginDraw() {
    if (!ready()) createDeviceResources();
    // After a failed re-creation there is nothing to begin on; the next frame
    // tries again.
    if (target) target->BeginDraw();
}

bool Renderer::endDraw() {
    if (!target) return false;
    const bool ok = finishFrame(target->EndDraw());
    return ok && brush;  // a frame without a brush drew nothing
}

bool Renderer::finishFrame(HRESULT endDrawResult) {
    if (endDrawResult == static_cast<HRESULT>(D2DERR_RECREATE_TARGET)) {
        discardDeviceResources();
        createDeviceResources();
        return false;
    }
    return SUCCEEDED(endDrawResult);
}

void Renderer::clear(const D2D1_COLOR_F& colour) {
    if (ready()) target->Clear(colour);
}

void Renderer::fillRect(const D2D1_RECT_F& rect, const D2D1_COLOR_F& colour) {
    if (!ready()) return;
    setColour(colour);
    target->FillRectangle(rect, brush.get());
}

void Renderer::fillRoundedRect(const D2D1_RECT_F& rect, float radius, const D2D1_COLOR_F& colour) {
    if (!ready()) return;
    setColour(colour);
    target->FillRoundedRectangle(D2D1::RoundedRect(rect, radius, radius), brush.get());
}

void Renderer::strokeRoundedRect(const D2D1_RECT_F& rect, float radius, const D2D1_COLOR_F& colour, float width) {
    if (!ready()) return;
    setColour(colour);
    target->DrawRoundedRectangle(D2D1::RoundedRect(rect, radius, radius), brush.get(), width);
}

void Renderer::fillCircle(float cx, float cy, float radius, const D2D1_COLOR_F& colour) {
    if (!ready()) return;
    setColour(colour);
    target->FillEllipse(D2D1::Ellipse(D2D1::Point2F(cx, cy), radius, radius), brush.get());
}

void Renderer::strokeCircle(float cx, float cy, float radius, const D2D1_COLOR_F& colour, float width) {
    if (!ready()) return;
    setColour(colour);
    target->DrawEllipse(D2D1::Ellipse(D2D1::Point2F(cx, cy), radius, radius), brush.get(), width);
}

void Renderer::line(float x1, float y1, float x2, float y2, const D2D1_COLOR_F& colour, float width) {
    if (!ready()) return;
    setColour(colour);
    target->DrawLine(D2D1::Point2F(x1, y1), D2D1::Point2F(x2, y2), brush.get(), width);
}

void Renderer::polyline(const std::vector<D2D1_POINT_2F>& points, const D2D1_COLOR_F& colour, float width) {
    if (points.size() < 2 || !ready()) return;
    setColour(colour);
    for (std::size_t i = 1; i < points.size(); ++i) target->DrawLine(points[i - 1], points[i], brush.get(), width);
}

void Renderer::fillPolygon(const std::vector<D2D1_POINT_2F>& points, const D2D1_COLOR_F& colour) {
    if (points.size() < 3 || !ready()) return;
    ComPtr<ID2D1PathGeometry> geometry;
    if (FAILED(d2dFactory->CreatePathGeometry(geometry.put()))) return;
    ComPtr<ID2D1GeometrySink> sink;
    if (SUCCEEDED(geometry->Open(sink.put()))) {
        sink->BeginFigure(points[0], D2D1_FIGURE_BEGIN_FILLED);
        sink->AddLines(points.data() + 1, static_cast<UINT32>(points.size() - 1));
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        sink->Close();
    }
    setColour(colour);
    target->FillGeometry(geometry.get(), brush.get(), nullptr);
}

void Renderer::dashedLine(float x1, float x2, float y, const D2D1_COLOR_F& colour, float width, float dash,
                          float gap) {
    if (!(x2 > x1) || !ready()) return;
    // A step that is not positive, or too small to move x at all, would never
    // reach x2: nothing is drawn then.
    const float step = dash + gap;
    if (!std::isfinite(step) || !(step > 0.0f) || !std::isfinite(x1)) return;
    setColour(colour);
    float x = x1;
    do {
        const float end = std::fmin(x2, x + dash);
        target->DrawLine(D2D1::Point2F(x, y), D2D1::Point2F(end, y), brush.get(), width);
        const float next = x + dash + gap;
        if (!(next > x)) break;
        x = next;
    } while (x2 > x);
}

void Renderer::drawImage(ID2D1Bitmap* bitmap, const D2D1_RECT_F& rect, float opacity) {
    if (!bitmap || !target) return;
    target->DrawBitmap(bitmap, rect, opacity, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
}

void Renderer::text(const std::wstring& text, const D2D1_RECT_F& rect, const D2D1_COLOR_F& colour, float size,
                    int weight, DWRITE_TEXT_ALIGNMENT textAlignment, DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment,
                    FontFamily family) {
    if (!ready()) return;
    const std::wstring t = translated(text);
    if (t.empty()) return;
    IDWriteTextFormat* format = formatFor(size, weight, family, textAlignment, paragraphAlignment);
    if (!format) return;
    setColour(colour);
    // Wine's Direct2D ignores the clip option, so the text gets a clip of its
    // own as well; it is not counted in clipDepth.
    pushClipInPlace(target.get(), rect);
    target->DrawText(t.c_str(), static_cast<UINT32>(t.size()), format, rect, brush.get(),
                     D2D1_DRAW_TEXT_OPTIONS_CLIP, DWRITE_MEASURING_MODE_NATURAL);
    target->PopAxisAlignedClip();
}

void Renderer::pushClip(const D2D1_RECT_F& rect) {
    if (!ready()) return;
    pushClipInPlace(target.get(), rect);
    ++clipDepth;
}

void Renderer::popClip() {
    if (clipDepth <= 0 || !ready()) return;
    target->PopAxisAlignedClip();
    --clipDepth;
}

void Renderer::pushTransform(float cx, float cy, float degrees) {
    if (!ready()) return;
    D2D1_MATRIX_3X2_F current{};
    target->GetTransform(&current);
    savedTransforms_.push_back(current);
    // Rotate in the caller's coordinates first, then apply what was in force
    // (a view's translation), so the rotated shape lands in the right place.
    const D2D1::Matrix3x2F rotation = D2D1::Matrix3x2F::Rotation(degrees, D2D1::Point2F(cx, cy));
    target->SetTransform(rotation * *D2D1::Matrix3x2F::ReinterpretBaseType(&current));
}

void Renderer::popTransform() {
    if (savedTransforms_.empty() || !ready()) return;
    target->SetTransform(savedTransforms_.back());
    savedTransforms_.pop_back();
}

ComPtr<ID2D1Bitmap> Renderer::loadPng(const void* data, std::uint64_t size) {
    if (!target || !data || size == 0) return nullptr;
    // The stream takes a 32-bit length: a larger image would be cut short.
    if (size > std::numeric_limits<DWORD>::max()) return nullptr;
    ComPtr<IWICImagingFactory> wic;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                reinterpret_cast<void**>(wic.put()))))
        return nullptr;
    ComPtr<IWICStream> stream;
    if (FAILED(wic->CreateStream(stream.put()))) return nullptr;
    // WIC only reads the bytes; its signature just lacks the const.
    if (FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size))))
        return nullptr;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(wic->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnLoad, decoder.put())))
        return nullptr;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put()))) return nullptr;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(wic->CreateFormatConverter(converter.put()))) return nullptr;
    if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)))
        return nullptr;
    ComPtr<ID2D1Bitmap> bitmap;
    if (FAILED(target->CreateBitmapFromWicBitmap(converter.get(), nullptr, bitmap.put()))) return nullptr;
    return bitmap;
}

float Renderer::measureText(const std::wstring& text, float size, int weight, float maxWidth, FontFamily family) {
    const std::wstring t = translated(text);
    if (t.empty()) return 0.0f;
    IDWriteTextFormat* format =
        formatFor(size, weight, family, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    if (!format) return 0.0f;
    ComPtr<IDWriteTextLayout> layout;
    if (FAILED(dwriteFactory->CreateTextLayout(t.c_str(), static_cast<UINT32>(t.size()), format, maxWidth, 1000.0f,
                                               layout.put())))
        return 0.0f;
    DWRITE_TEXT_METRICS metrics{};
    if (FAILED(layout->GetMetrics(&metrics))) return 0.0f;
    return metrics.width;  // excludes trailing white space
}

}  // namespace haulwyn::ui
