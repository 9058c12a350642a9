// The renderer drawing into a real window under Wine and Xvfb, read back as
// pixels: scale, shapes, dashes, clips, rotations under a translation,
// images, text with the built-in fonts, lost targets and missing targets.
#include <gtest/gtest.h>

#include <windows.h>
#include <d2d1.h>
#include <d2d1helper.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/owner.h"
#include "drawing/flags.h"
#include "drawing/i18n_translate.h"
#include "drawing/ui_renderer.h"
#include "ui/ui_handles.h"

namespace {

using haulwyn::ui::ComPtr;
using haulwyn::ui::FontFamily;
using haulwyn::ui::Renderer;

const D2D1_COLOR_F kWhite = D2D1::ColorF(1, 1, 1, 1);
const D2D1_COLOR_F kRed = D2D1::ColorF(1, 0, 0, 1);
const D2D1_COLOR_F kBlue = D2D1::ColorF(0, 0, 1, 1);
const D2D1_COLOR_F kBlack = D2D1::ColorF(0, 0, 0, 1);

// A borderless window with the given client size, owned for one test.
class TestWindow {
public:
    TestWindow(int width, int height) {
        static const wchar_t* kClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"HaulwynRendererTest";
            RegisterClassW(&wc);
            return L"HaulwynRendererTest";
        }();
        hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"renderer test", WS_POPUP, 0, 0, width, height, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        pump();
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }
    void destroy() {
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
    static void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

private:
    HWND hwnd_ = nullptr;
};

// The client area's pixels as the screen shows them. Under Wine the target
// presents through OpenGL straight to the X window, which the window's DC
// does not see; there the test reads the Xvfb frame buffer file named by
// HAULWYN_SCREEN_FILE (an XWD image). Elsewhere it copies the window's DC.
class Pixels {
public:
    // How long a frame may take to show on a busy machine.
    static constexpr ULONGLONG kShowBoundMs = 60'000;

    explicit Pixels(HWND hwnd) {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        width_ = rc.right;
        height_ = rc.bottom;
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        char screenFile[MAX_PATH] = {};
        if (GetEnvironmentVariableA("HAULWYN_SCREEN_FILE", screenFile, MAX_PATH)) {
            // Present is asynchronous: wait until two reads agree and the
            // window shows anything at all (a loaded machine may take seconds
            // to map it, and two reads of a still black area agree too).
            Sleep(100);
            std::vector<std::uint32_t> previous;
            const ULONGLONG until = GetTickCount64() + kShowBoundMs;
            for (;;) {
                readScreenFile(screenFile, origin);
                const bool shown = std::any_of(data_.begin(), data_.end(), [](std::uint32_t p) { return p != 0; });
                if (shown && data_ == previous) break;
                if (GetTickCount64() >= until) {
                    ADD_FAILURE() << "the window's frame did not settle on the screen within " << kShowBoundMs / 1000
                                  << " s (" << (shown ? "still changing" : "nothing shown") << ")";
                    break;
                }
                previous = data_;
                Sleep(50);
            }
        } else {
            readWindowDc(hwnd);
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB
    std::uint32_t at(int x, int y) const {
        if (data_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0xDEAD00;  // no match for any check
        return data_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
    }
    bool isRed(int x, int y) const { return at(x, y) == 0xFF0000; }
    bool isWhite(int x, int y) const { return at(x, y) == 0xFFFFFF; }
    // Pixels clearly darker than the white background inside [x0,x1) x [y0,y1).
    int inked(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
                const std::uint32_t c = at(x, y);
                if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 600) ++n;
            }
        return n;
    }
    int inkedOutside(int x0, int y0, int x1, int y1) const {
        return inked(0, 0, width_, height_) - inked(x0, y0, x1, y1);
    }
    // For looking at a frame by eye: HAULWYN_TEST_SHOTS names a folder.
    void save(const char* name) const {
        char dir[MAX_PATH] = {};
        if (!GetEnvironmentVariableA("HAULWYN_TEST_SHOTS", dir, MAX_PATH)) return;
        std::string path = std::string(dir) + "\\" + name + ".bmp";
        const haulwyn::CFile f(std::fopen(path.c_str(), "wb"));
        if (!f) return;
        BITMAPFILEHEADER fh{};
        BITMAPINFOHEADER ih{};
        ih.biSize = sizeof ih;
        ih.biWidth = width_;
        ih.biHeight = -height_;
        ih.biPlanes = 1;
        ih.biBitCount = 32;
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof fh + sizeof ih;
        fh.bfSize = fh.bfOffBits + static_cast<DWORD>(data_.size() * 4);
        std::fwrite(&fh, sizeof fh, 1, f.get());
        std::fwrite(&ih, sizeof ih, 1, f.get());
        std::fwrite(data_.data(), 4, data_.size(), f.get());
    }


private:
    static std::uint32_t bigEndian(const unsigned char* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    void readScreenFile(const char* path, POINT origin) {
        data_.clear();
        const haulwyn::CFile f(std::fopen(path, "rb"));
        if (!f) return;
        std::vector<unsigned char> file;
        unsigned char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) file.insert(file.end(), chunk, chunk + n);
        if (file.size() < 100) return;
        const std::uint32_t headerSize = bigEndian(&file[0]);
        const std::uint32_t screenWidth = bigEndian(&file[16]);
        const std::uint32_t screenHeight = bigEndian(&file[20]);
        const std::uint32_t bitsPerPixel = bigEndian(&file[44]);
        const std::uint32_t bytesPerLine = bigEndian(&file[48]);
        const std::uint32_t colours = bigEndian(&file[76]);
        const std::size_t image = headerSize + static_cast<std::size_t>(colours) * 12;
        if (bitsPerPixel != 32 || origin.x < 0 || origin.y < 0 ||
            static_cast<std::uint32_t>(origin.x + width_) > screenWidth ||
            static_cast<std::uint32_t>(origin.y + height_) > screenHeight ||
            file.size() < image + static_cast<std::size_t>(bytesPerLine) * screenHeight)
            return;
        data_.resize(static_cast<std::size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const unsigned char* p = &file[image + static_cast<std::size_t>(origin.y + y) * bytesPerLine +
                                               static_cast<std::size_t>(origin.x + x) * 4];
                data_[static_cast<std::size_t>(y) * width_ + x] =
                    std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
            }
    }
    void readWindowDc(HWND hwnd) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width_;
        bi.bmiHeader.biHeight = -height_;  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        const haulwyn::ui::WindowDc window(hwnd);
        const haulwyn::ui::MemoryDc memory(CreateCompatibleDC(window.get()));
        void* bits = nullptr;
        const haulwyn::ui::GdiObject dib(CreateDIBSection(window.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        const haulwyn::ui::SelectedObject selected(memory.get(), dib.get());
        BitBlt(memory.get(), 0, 0, width_, height_, window.get(), 0, 0, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        data_.assign(p, p + static_cast<std::size_t>(width_) * height_);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> data_;
};

class RendererTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    // Binds a renderer to a new window of the given size and starts a white frame.
    // Call through ASSERT_NO_FATAL_FAILURE: a test must not go on without a target.
    void open(int width, int height) {
        window_ = std::make_unique<TestWindow>(width, height);
        ASSERT_NE(window_->hwnd(), nullptr) << "no window: is the X display there?";
        ASSERT_TRUE(r_.init(window_->hwnd()));
        ASSERT_TRUE(r_.target);
        r_.beginDraw();
        r_.clear(kWhite);
    }
    Pixels finish() {
        EXPECT_TRUE(r_.endDraw());
        TestWindow::pump();
        return Pixels(window_->hwnd());
    }

    std::unique_ptr<TestWindow> window_;
    Renderer r_;
};

TEST_F(RendererTest, ScaleAndDpiFollowTheClientWidth) {
    ASSERT_NO_FATAL_FAILURE(open(1410, 300));
    EXPECT_FLOAT_EQ(r_.scale, 1.5f);
    float dpiX = 0, dpiY = 0;
    r_.target->GetDpi(&dpiX, &dpiY);
    EXPECT_FLOAT_EQ(dpiX, 144.0f);
    EXPECT_FLOAT_EQ(dpiY, 144.0f);
    r_.fillRect(D2D1::RectF(0, 0, 940, 10), kRed);
    const Pixels px = finish();
    for (int x = 0; x < px.width(); ++x) ASSERT_TRUE(px.isRed(x, 7)) << x;
    EXPECT_TRUE(px.isRed(700, 14));   // 10 units = 15 pixels
    EXPECT_TRUE(px.isWhite(700, 16));

    TestWindow narrow(940, 100);
    Renderer second;
    ASSERT_TRUE(second.init(narrow.hwnd()));
    EXPECT_FLOAT_EQ(second.scale, 1.0f);
    second.target->GetDpi(&dpiX, &dpiY);
    EXPECT_FLOAT_EQ(dpiX, 96.0f);
}

TEST_F(RendererTest, RepeatedInitKeepsWhatExistsAndRecomputesTheScale) {
    ASSERT_NO_FATAL_FAILURE(open(940, 100));
    EXPECT_TRUE(r_.endDraw());
    ID2D1HwndRenderTarget* target = r_.target.get();
    ID2D1Factory* factory = r_.d2dFactory.get();
    IDWriteFontCollection* collection = r_.fontCollection.get();
    ASSERT_NE(collection, nullptr);
    SetWindowPos(window_->hwnd(), nullptr, 0, 0, 470, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(r_.init(window_->hwnd()));
    EXPECT_EQ(r_.target.get(), target);
    EXPECT_EQ(r_.d2dFactory.get(), factory);
    EXPECT_EQ(r_.fontCollection.get(), collection);
    EXPECT_FLOAT_EQ(r_.scale, 0.5f);
    const std::uint32_t generation = r_.targetGeneration;
    r_.init(window_->hwnd());
    EXPECT_EQ(r_.targetGeneration, generation);
}

TEST_F(RendererTest, WidthZeroNeverGivesScaleZero) {
    TestWindow empty(0, 50);
    // Without a window GetClientRect fails and the scale stays 1 unchecked.
    ASSERT_NE(empty.hwnd(), nullptr) << "no window: is the X display there?";
    RECT client{};
    ASSERT_TRUE(GetClientRect(empty.hwnd(), &client));
    ASSERT_EQ(client.right, 0);
    Renderer r;
    r.init(empty.hwnd());
    EXPECT_FLOAT_EQ(r.scale, 1.0f);
    if (r.target) {  // a target of no pixels is Direct2D's to refuse
        float dpiX = 0, dpiY = 0;
        r.target->GetDpi(&dpiX, &dpiY);
        EXPECT_FLOAT_EQ(dpiX, 96.0f);
    }
}

TEST_F(RendererTest, ShapesLandWhereAsked) {
    ASSERT_NO_FATAL_FAILURE(open(940, 300));
    r_.fillRoundedRect(D2D1::RectF(10, 10, 110, 60), 8, kRed);
    r_.fillCircle(200, 50, 30, kBlue);
    r_.strokeCircle(300, 50, 30, kRed, 4);
    r_.line(400, 20, 500, 20, kRed, 4);
    r_.strokeRoundedRect(D2D1::RectF(600, 10, 700, 90), 6, kBlue, 4);
    const Pixels px = finish();
    EXPECT_TRUE(px.isRed(60, 35));
    EXPECT_TRUE(px.isWhite(11, 11));  // rounded corner left open
    EXPECT_EQ(px.at(200, 50), 0x0000FFu);
    EXPECT_TRUE(px.isRed(330, 50));    // on the ring
    EXPECT_TRUE(px.isWhite(300, 50));  // inside the ring
    EXPECT_TRUE(px.isRed(450, 20));
    EXPECT_TRUE(px.isWhite(450, 25));
    EXPECT_EQ(px.at(650, 10), 0x0000FFu);
    EXPECT_TRUE(px.isWhite(650, 50));
}

TEST_F(RendererTest, DashesStopAtTheEndAndBadStepsDrawNothing) {
    ASSERT_NO_FATAL_FAILURE(open(940, 300));
    r_.dashedLine(0, 100, 20, kRed, 4, 11, 9);
    r_.dashedLine(0, 85, 60, kRed, 4, 11, 9);
    r_.dashedLine(50, 50, 100, kRed, 4, 11, 9);
    // These once looped for ever; now they return and draw nothing.
    r_.dashedLine(0, 100, 140, kRed, 4, 0, 0);
    r_.dashedLine(0, 100, 160, kRed, 4, 5, -5);
    r_.dashedLine(0, 100, 180, kRed, 4, -3, 1);
    r_.dashedLine(0, 100, 200, kRed, 4, std::nanf(""), 1);
    r_.dashedLine(1e9f, 2e9f, 220, kRed, 4, 1, 1);  // steps too small to move x
    const Pixels px = finish();
    for (int centre : {5, 25, 45, 65, 85}) EXPECT_TRUE(px.isRed(centre, 20)) << centre;
    for (int gap : {15, 35, 55, 75, 95}) EXPECT_TRUE(px.isWhite(gap, 20)) << gap;
    EXPECT_TRUE(px.isWhite(105, 20));
    EXPECT_TRUE(px.isRed(83, 60));
    EXPECT_TRUE(px.isWhite(87, 60));  // the last dash is cut at x2
    EXPECT_EQ(px.inked(0, 90, 940, 300), 0);
}

TEST_F(RendererTest, PolylinesAndPolygons) {
    ASSERT_NO_FATAL_FAILURE(open(940, 300));
    r_.polyline({{10, 10}}, kRed, 4);
    r_.polyline({{100, 50}, {200, 50}, {200, 150}}, kRed, 4);
    r_.fillPolygon({{300, 50}, {400, 50}}, kRed);
    r_.fillPolygon({{500, 50}, {700, 50}, {600, 250}}, kBlue);
    const Pixels px = finish();
    EXPECT_TRUE(px.isWhite(10, 10));
    EXPECT_TRUE(px.isRed(150, 50));
    EXPECT_TRUE(px.isRed(200, 100));
    EXPECT_TRUE(px.isWhite(150, 100));  // no closing segment
    EXPECT_EQ(px.inked(290, 40, 410, 60), 0);
    EXPECT_EQ(px.at(600, 100), 0x0000FFu);
    EXPECT_TRUE(px.isWhite(510, 200));
}

TEST_F(RendererTest, ClipsNestAndExtraPopsDoNothing) {
    ASSERT_NO_FATAL_FAILURE(open(940, 300));
    r_.popClip();
    EXPECT_EQ(r_.clipDepth, 0);
    r_.pushClip(D2D1::RectF(100, 100, 300, 200));
    r_.pushClip(D2D1::RectF(150, 0, 940, 300));
    EXPECT_EQ(r_.clipDepth, 2);
    r_.fillRect(D2D1::RectF(0, 0, 940, 300), kRed);
    r_.popClip();
    r_.popClip();
    r_.popClip();
    EXPECT_EQ(r_.clipDepth, 0);
    r_.fillRect(D2D1::RectF(0, 280, 10, 290), kBlue);  // no clip left
    const Pixels px = finish();
    EXPECT_TRUE(px.isRed(200, 150));
    EXPECT_TRUE(px.isWhite(120, 150));
    EXPECT_TRUE(px.isWhite(200, 90));
    EXPECT_TRUE(px.isWhite(310, 150));
    EXPECT_EQ(px.at(5, 285), 0x0000FFu);
}

TEST_F(RendererTest, RotationAppliesWithinTheTranslationAndRestoresIt) {
    ASSERT_NO_FATAL_FAILURE(open(940, 400));
    r_.target->SetTransform(D2D1::Matrix3x2F::Translation(200, 100));
    r_.pushTransform(50, 50, 45);
    r_.fillRect(D2D1::RectF(40, 40, 60, 60), kRed);  // a diamond about (250, 150)
    r_.pushTransform(50, 50, 45);                  // nested: 90 degrees in all
    r_.fillRect(D2D1::RectF(45, 0, 55, 10), kBlue);  // above the centre, turned to its right
    r_.popTransform();
    r_.popTransform();
    r_.popTransform();  // one too many: the translation stays
    r_.fillRect(D2D1::RectF(0, 0, 10, 10), kRed);
    D2D1_MATRIX_3X2_F m{};
    r_.target->GetTransform(&m);
    EXPECT_FLOAT_EQ(m._31, 200.0f);
    EXPECT_FLOAT_EQ(m._32, 100.0f);
    EXPECT_FLOAT_EQ(m._11, 1.0f);
    r_.target->SetTransform(D2D1::Matrix3x2F::Identity());
    const Pixels px = finish();
    EXPECT_TRUE(px.isRed(250, 150));
    EXPECT_TRUE(px.isRed(250, 138));   // top corner of the diamond (14 from the centre)
    EXPECT_TRUE(px.isWhite(241, 141));  // the square's own corner is cut off
    EXPECT_EQ(px.inked(30, 30, 70, 70), 0);  // nothing where an untranslated rotation would put it
    EXPECT_EQ(px.at(295, 150), 0x0000FFu);
    EXPECT_TRUE(px.isRed(205, 105));
    EXPECT_TRUE(px.isWhite(5, 5));
}

TEST_F(RendererTest, ImagesDecodeOnlyFromRealPngBytes) {
    Renderer unbound;
    const auto& cz = haulwyn::flags::all().at("cz");
    EXPECT_FALSE(unbound.loadPng(cz.data, cz.size));  // before init

    ASSERT_NO_FATAL_FAILURE(open(940, 300));
    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(r_.loadPng(nullptr, 100));
    EXPECT_FALSE(r_.loadPng(cz.data, 0));
    EXPECT_FALSE(r_.loadPng(garbage, sizeof garbage));
    EXPECT_FALSE(r_.loadPng(cz.data, 0x100000000ull));  // more than the stream's 32-bit length

    ComPtr<ID2D1Bitmap> flag = r_.loadPng(cz.data, cz.size);
    ASSERT_TRUE(flag);
    const D2D1_SIZE_U size = flag->GetPixelSize();
    EXPECT_EQ(size.width, 80u);
    EXPECT_EQ(size.height, 53u);
    r_.drawImage(flag.get(), D2D1::RectF(100, 100, 260, 206), 1.0f);
    r_.drawImage(nullptr, D2D1::RectF(400, 100, 560, 206), 1.0f);
    const Pixels px = finish();
    flag.reset();
    EXPECT_GT((px.at(230, 115) >> 16) & 0xFF, 0xE0u);  // white upper band
    EXPECT_GT(px.at(230, 115) & 0xFF, 0xE0u);
    const std::uint32_t lower = px.at(230, 195);  // red lower band
    EXPECT_GT((lower >> 16) & 0xFF, 0xA0u);
    EXPECT_LT(lower & 0xFF, 0x60u);
    const std::uint32_t wedge = px.at(110, 153);  // blue wedge at the hoist
    EXPECT_GT(wedge & 0xFF, (wedge >> 16) & 0xFF);
    EXPECT_EQ(px.inked(390, 90, 570, 216), 0);
}

TEST_F(RendererTest, TextInksInsideItsBoxWithEveryFace) {
    ASSERT_NO_FATAL_FAILURE(open(940, 400));
    struct Case {
        int weight;
        FontFamily family;
    };
    const Case cases[] = {{400, FontFamily::Body},
                          {600, FontFamily::Body},
                          {700, FontFamily::Body},
                          {800, FontFamily::Display}};
    for (int i = 0; i < 4; ++i)
        r_.text(L"Haulwyn \u010Ce\u0161tina", D2D1::RectF(20, 20.0f + 60 * i, 400, 70.0f + 60 * i), kBlack, 28,
                cases[i].weight, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, cases[i].family);
    r_.text(L"", D2D1::RectF(500, 20, 900, 70), kBlack, 28, 400, DWRITE_TEXT_ALIGNMENT_LEADING,
            DWRITE_PARAGRAPH_ALIGNMENT_NEAR, FontFamily::Body);
    const Pixels px = finish();
    px.save("renderer_text_faces");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(px.inked(20, 20 + 60 * i, 400, 70 + 60 * i), 200);
    }
    EXPECT_EQ(px.inkedOutside(20, 20, 400, 250), 0);
}

TEST_F(RendererTest, TextIsClippedToItsBox) {
    ASSERT_NO_FATAL_FAILURE(open(940, 300));
    // Too long for its box, and wrapping below it: both ends must be cut.
    r_.text(L"Speed over the route, recorded up to kilometre 12 of 348", D2D1::RectF(100, 100, 260, 130), kBlack,
            24, 700, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, FontFamily::Body);
    r_.text(L"Centred", D2D1::RectF(400, 100, 700, 200), kBlack, 24, 400, DWRITE_TEXT_ALIGNMENT_CENTER,
            DWRITE_PARAGRAPH_ALIGNMENT_CENTER, FontFamily::Body);
    const Pixels px = finish();
    px.save("renderer_text_clip");
    EXPECT_GT(px.inked(100, 100, 260, 130), 100);
    EXPECT_GT(px.inked(400, 100, 700, 200), 50);
    EXPECT_EQ(px.inkedOutside(100, 100, 260, 130) - px.inked(400, 100, 700, 200), 0);
    // Centred both ways: the ink keeps away from the box's edges.
    EXPECT_EQ(px.inked(400, 100, 480, 200), 0);
    EXPECT_EQ(px.inked(620, 100, 700, 200), 0);
    EXPECT_EQ(px.inked(400, 100, 700, 130), 0);
    EXPECT_EQ(px.inked(400, 170, 700, 200), 0);
}

TEST_F(RendererTest, RotatedTextUnderATranslationLandsInTheTranslatedPlace) {
    ASSERT_NO_FATAL_FAILURE(open(940, 400));
    r_.target->SetTransform(D2D1::Matrix3x2F::Translation(400, 100));
    // Text centred on (100, 100), turned upright by 90 degrees: in the window it
    // lies about (500, 200), tall and narrow.
    r_.pushTransform(100, 100, 90);
    r_.text(L"Haulwyn", D2D1::RectF(40, 85, 160, 115), kBlack, 20, 700, DWRITE_TEXT_ALIGNMENT_CENTER,
            DWRITE_PARAGRAPH_ALIGNMENT_CENTER, FontFamily::Body);
    r_.popTransform();
    r_.target->SetTransform(D2D1::Matrix3x2F::Identity());
    const Pixels px = finish();
    px.save("renderer_text_rotated");
    EXPECT_GT(px.inked(485, 140, 515, 260), 100);
    EXPECT_EQ(px.inkedOutside(485, 140, 515, 260), 0);
}

// First and last column in [y0, y1) with a pixel that matches, or -1.
template <class Match>
std::pair<int, int> columnsWhere(const Pixels& px, int y0, int y1, Match match) {
    int first = -1, last = -1;
    for (int x = 0; x < px.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (match(px.at(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

bool isInk(std::uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 600; }

// The desk draws the Current trip view under a translation with the canvas
// scaled through the target's DPI: a text there, and a clip, must cover the
// same pixels as when drawn at the translated place under the identity.
TEST_F(RendererTest, TextAndClipsUnderATranslationAtAnyScaleLandWhereUntranslated) {
    struct Case {
        int windowWidth;  // the canvas is 940 units wide: the scale is this / 940
        float dx, dy;
    };
    const Case cases[] = {
        {894, 228, 20},   // 0.951: a 1366 x 728 work area at 96 DPI
        {640, 228, 20},   // 0.681
        {1410, 228, 20},  // 1.5
        {894, 37.5f, 0},
    };
    const std::wstring line = L"Haulwyn Berlin";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " px, translation " << c.dx << ", " << c.dy);
        TestWindow window(c.windowWidth, 300);
        ASSERT_NE(window.hwnd(), nullptr) << "no window: is the X display there?";
        Renderer r;
        ASSERT_TRUE(r.init(window.hwnd()));
        const float s = r.scale;
        // The box just fits the text, so a clip off to either side cuts ink.
        const float w = r.measureText(line, 20, 700, 1000, FontFamily::Body) + 2;
        r.beginDraw();
        r.clear(kWhite);
        r.text(line, D2D1::RectF(c.dx + 10, c.dy + 10, c.dx + 10 + w, c.dy + 50), kBlack, 20, 700,
               DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, FontFamily::Body);
        r.target->SetTransform(D2D1::Matrix3x2F::Translation(c.dx, c.dy));
        r.text(line, D2D1::RectF(10, 70, 10 + w, 110), kBlack, 20, 700, DWRITE_TEXT_ALIGNMENT_LEADING,
               DWRITE_PARAGRAPH_ALIGNMENT_NEAR, FontFamily::Body);
        r.pushClip(D2D1::RectF(10, 130, 100, 150));
        r.fillRect(D2D1::RectF(0, 120, 400, 160), kRed);
        r.popClip();
        r.target->SetTransform(D2D1::Matrix3x2F::Identity());
        EXPECT_TRUE(r.endDraw());
        TestWindow::pump();
        const Pixels px(window.hwnd());
        const auto band = [&](float top, float bottom) {
            return std::make_pair(static_cast<int>((c.dy + top) * s), static_cast<int>((c.dy + bottom) * s) + 1);
        };
        const auto [refTop, refBottom] = band(10, 50);
        const auto [top, bottom] = band(70, 110);
        const auto reference = columnsWhere(px, refTop, refBottom, isInk);
        const auto translated = columnsWhere(px, top, bottom, isInk);
        // The "H" stands a little inside its box.
        const float left = (c.dx + 10) * s;
        EXPECT_GE(reference.first, static_cast<int>(left));
        EXPECT_LE(reference.first, static_cast<int>(left + 3 * s) + 1);
        EXPECT_NEAR(translated.first, reference.first, 1);
        EXPECT_NEAR(translated.second, reference.second, 1);
        const int referenceInk = px.inked(0, refTop, px.width(), refBottom);
        EXPECT_NEAR(px.inked(0, top, px.width(), bottom), referenceInk, referenceInk / 20);
        const auto [clipTop, clipBottom] = band(130, 150);
        const auto red = columnsWhere(px, clipTop, clipBottom, [](std::uint32_t p) { return p == 0xFF0000; });
        // Pixels the clip's edge cuts through are not wholly red.
        EXPECT_NEAR(red.first, (c.dx + 10) * s, 1.5);
        EXPECT_NEAR(red.second, (c.dx + 100) * s, 1.5);
        if (c.windowWidth == 894 && c.dx == 228) px.save("renderer_text_translated_0951");
    }
}

// The bounds of the ink in [x0, x1) x [y0, y1); right and bottom exclusive,
// all 0 without ink.
struct InkBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};
InkBounds inkBounds(const Pixels& px, int x0, int y0, int x1, int y1) {
    InkBounds b{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isInk(px.at(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b.right > b.left ? b : InkBounds{};
}

// The missing-glyph box: a hollow rectangle of some size, each of its four
// sides inked along nearly all its length, and nothing inside.
bool looksLikeABox(const Pixels& px, const InkBounds& b, int em) {
    if (b.width() < em / 4 || b.height() < em * 2 / 5) return false;
    // Positions along a side, two pixels thick, where either line has ink.
    const auto closed = [&](bool horizontal, int at) {
        const int length = horizontal ? b.width() : b.height();
        int covered = 0;
        for (int i = 0; i < length; ++i) {
            const int x = horizontal ? b.left + i : at, y = horizontal ? at : b.top + i;
            if (horizontal ? px.inked(x, y, x + 1, y + 2) : px.inked(x, y, x + 2, y + 1)) ++covered;
        }
        return covered * 10 >= length * 9;
    };
    const int insetX = std::max(3, b.width() / 4), insetY = std::max(3, b.height() / 4);
    return closed(true, b.top) && closed(true, b.bottom - 2) && closed(false, b.left) && closed(false, b.right - 2) &&
           px.inked(b.left + insetX, b.top + insetY, b.right - insetX, b.bottom - insetY) == 0;
}

// Texts of the views with characters the built-in faces lack: the route's
// arrow, the verified tick, the overlay's signs, Russian and Ukrainian.
TEST_F(RendererTest, CharactersTheBuiltInFacesLackAreDrawnNotBoxed) {
    ASSERT_NO_FATAL_FAILURE(open(940, 560));
    const std::wstring lines[] = {
        L"Prague \u2192 Berlin",                // Prague → Berlin
        L"\u2713 verified \u2014 clean drive",  // ✓ verified — clean drive
        // Маршрут успешно
        L"\u041C\u0430\u0440\u0448\u0440\u0443\u0442 \u0443\u0441\u043F\u0435\u0448\u043D\u043E",
        L"\u0423\u043A\u0440\u0430\u0457\u043D\u0430 \u0491\u0454\u0456",  // Україна ґєі
        L"\u2398 \u26A0 \u221E \u2502",                                    // ⎘ ⚠ ∞ │
    };
    constexpr float kSize = 28;
    constexpr int kCell = 46;
    for (int i = 0; i < 5; ++i)
        r_.text(lines[i], D2D1::RectF(20, 10.0f + 42 * i, 920, 50.0f + 42 * i), kBlack, kSize, 400,
                DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, FontFamily::Body);
    // Each character alone in a cell of its own, to tell a box from a glyph.
    std::wstring characters;
    for (const std::wstring& line : lines)
        for (wchar_t ch : line)
            if (ch != L' ') characters += ch;
    // A character that no font has: the box the check must recognise.
    const wchar_t kUnassigned = L'\u0378';
    characters += kUnassigned;
    const auto cell = [&](std::size_t i) {
        const int x = 20 + static_cast<int>(i % 19) * kCell, y = 230 + static_cast<int>(i / 19) * (kCell + 10);
        return RECT{x, y, x + kCell, y + kCell + 10};
    };
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const RECT c = cell(i);
        r_.text(std::wstring(1, characters[i]),
                D2D1::RectF(static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.right),
                            static_cast<float>(c.bottom)),
                kBlack, kSize, 400, DWRITE_TEXT_ALIGNMENT_CENTER, DWRITE_PARAGRAPH_ALIGNMENT_CENTER,
                FontFamily::Body);
    }
    const Pixels px = finish();
    px.save("renderer_text_fallback");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(characters[i]));
        const RECT c = cell(i);
        const InkBounds ink = inkBounds(px, c.left, c.top, c.right, c.bottom);
        if (characters[i] == kUnassigned) {
            EXPECT_TRUE(looksLikeABox(px, ink, static_cast<int>(kSize)));
            continue;
        }
        EXPECT_GT(ink.width() * ink.height(), 0) << "nothing drawn";
        EXPECT_FALSE(looksLikeABox(px, ink, static_cast<int>(kSize)));
    }
}

TEST_F(RendererTest, MeasuresTheTranslatedText) {
    ASSERT_NO_FATAL_FAILURE(open(940, 100));
    const float word = r_.measureText(L"Settings", 20, 400, 1000, FontFamily::Body);
    EXPECT_GT(word, 30.0f);
    EXPECT_EQ(r_.measureText(L"", 20, 400, 1000, FontFamily::Body), 0.0f);
    const std::string saved = haulwyn::ui::i18n::g_language;
    haulwyn::ui::i18n::g_language = "de";
    const std::wstring german = haulwyn::ui::i18n::translate(L"Settings");
    const float translated = r_.measureText(L"Settings", 20, 400, 1000, FontFamily::Body);
    haulwyn::ui::i18n::g_language = saved;
    EXPECT_FLOAT_EQ(translated, r_.measureText(german, 20, 400, 1000, FontFamily::Body));
}

TEST_F(RendererTest, LostTargetIsMadeAgainWithANewGeneration) {
    ASSERT_NO_FATAL_FAILURE(open(940, 200));
    r_.formatFor(14, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    ASSERT_FALSE(r_.formats.empty());
    const std::uint32_t generation = r_.targetGeneration;
    r_.target->EndDraw();
    EXPECT_FALSE(r_.finishFrame(D2DERR_RECREATE_TARGET));
    EXPECT_TRUE(r_.target);
    EXPECT_TRUE(r_.brush);
    EXPECT_TRUE(r_.formats.empty());
    EXPECT_EQ(r_.targetGeneration, generation + 1);
    EXPECT_FALSE(r_.finishFrame(E_FAIL));  // other failures keep everything
    EXPECT_EQ(r_.targetGeneration, generation + 1);

    r_.beginDraw();
    r_.clear(kWhite);
    r_.fillRect(D2D1::RectF(10, 10, 50, 50), kRed);
    const Pixels px = finish();
    EXPECT_TRUE(px.isRed(30, 30));
}

TEST_F(RendererTest, NothingIsDrawnWithoutATarget) {
    Renderer unbound;
    unbound.beginDraw();
    unbound.clear(kWhite);
    unbound.fillRect(D2D1::RectF(0, 0, 10, 10), kRed);
    unbound.fillPolygon({{0, 0}, {10, 0}, {0, 10}}, kRed);
    unbound.dashedLine(0, 100, 5, kRed, 1, 5, 5);
    unbound.pushClip(D2D1::RectF(0, 0, 10, 10));
    EXPECT_EQ(unbound.clipDepth, 0);
    unbound.pushTransform(0, 0, 45);
    unbound.popTransform();
    unbound.text(L"Job", D2D1::RectF(0, 0, 100, 20), kBlack, 14, 400, DWRITE_TEXT_ALIGNMENT_LEADING,
                 DWRITE_PARAGRAPH_ALIGNMENT_NEAR, FontFamily::Body);
    EXPECT_FALSE(unbound.endDraw());

    // A target that cannot be made again: the window is gone.
    ASSERT_NO_FATAL_FAILURE(open(940, 100));
    EXPECT_TRUE(r_.endDraw());
    r_.discardDeviceResources();
    window_->destroy();
    r_.beginDraw();
    EXPECT_FALSE(r_.target);
    r_.fillRect(D2D1::RectF(0, 0, 10, 10), kRed);
    EXPECT_FALSE(r_.endDraw());
}

TEST_F(RendererTest, OverlayUnitsAndResize) {
    window_ = std::make_unique<TestWindow>(510, 162);  // 340 x 108 units at 144 DPI
    ASSERT_TRUE(r_.init(window_->hwnd(), 1.5f));
    EXPECT_FLOAT_EQ(r_.scale, 1.5f);
    r_.beginDraw();
    r_.clear(kWhite);
    r_.fillRect(D2D1::RectF(0, 0, 340, 108), kRed);
    Pixels full = finish();
    EXPECT_TRUE(full.isRed(0, 0));
    EXPECT_TRUE(full.isRed(509, 161));

    SetWindowPos(window_->hwnd(), nullptr, 0, 0, 315, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    TestWindow::pump();
    ASSERT_TRUE(r_.resize(1.5f));
    EXPECT_FLOAT_EQ(r_.scale, 1.5f);
    D2D1_SIZE_U size = r_.target->GetPixelSize();
    EXPECT_EQ(size.width, 315u);
    EXPECT_EQ(size.height, 60u);
    r_.beginDraw();
    r_.clear(kWhite);
    r_.fillRect(D2D1::RectF(0, 0, 210, 40), kBlue);
    Pixels compact = finish();
    EXPECT_EQ(compact.at(0, 0), 0x0000FFu);
    EXPECT_EQ(compact.at(314, 59), 0x0000FFu);
    EXPECT_EQ(compact.width(), 315);

    // The main window's canvas keeps its first scale and size.
    TestWindow main(940, 100);
    Renderer canvas;
    ASSERT_TRUE(canvas.init(main.hwnd()));
    SetWindowPos(main.hwnd(), nullptr, 0, 0, 1410, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FLOAT_EQ(canvas.scale, 1.0f);
    EXPECT_EQ(canvas.target->GetPixelSize().width, 940u);
    // Even resized, the canvas keeps the scale and DPI of init: the main
    // window's layout and pointer mapping rely on them.
    TestWindow::pump();
    ASSERT_TRUE(canvas.resize());
    EXPECT_FLOAT_EQ(canvas.scale, 1.0f);
    float dpiX = 0, dpiY = 0;
    canvas.target->GetDpi(&dpiX, &dpiY);
    EXPECT_FLOAT_EQ(dpiX, 96.0f);
    EXPECT_EQ(canvas.target->GetPixelSize().width, 1410u);
}

}  // namespace
