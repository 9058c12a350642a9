#pragma once
// The pixels of a window as the screen shows them, saved as a PNG: GetDC and
// BitBlt into a DIB (PrintWindow gives black under Wine), then WIC's encoder.
#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/com_ptr.h"
#include "ui/ui_handles.h"

namespace haulwyn::testing {

struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // BGRA, top row first

    // 0xRRGGBB at (x, y), or 0xFFFFFFFF outside.
    std::uint32_t rgb(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu;
    }
};

inline Capture captureClient(HWND window) {
    Capture capture;
    RECT client{};
    GetClientRect(window, &client);
    capture.width = client.right;
    capture.height = client.bottom;
    if (capture.width <= 0 || capture.height <= 0) return {};
    const ui::WindowDc source(window);
    const ui::MemoryDc memory(CreateCompatibleDC(source.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = capture.width;
    info.bmiHeader.biHeight = -capture.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const ui::GdiObject bitmap(CreateDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap && bits) {
        const ui::SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, capture.width, capture.height, source.get(), 0, 0, SRCCOPY);
        GdiFlush();
        const auto* data = static_cast<const std::uint32_t*>(bits);
        capture.pixels.assign(data, data + static_cast<std::size_t>(capture.width) * capture.height);
        for (auto& p : capture.pixels) p |= 0xFF000000u;  // a screen has no transparency
    }
    return capture;
}

// Encodes the capture into a PNG file with WIC, on a thread where COM is
// initialised; false when anything fails.
inline bool encodePng(const Capture& capture, const std::wstring& path) {
    ui::ComPtr<IWICImagingFactory> factory;
    ui::ComPtr<IWICStream> stream;
    ui::ComPtr<IWICBitmapEncoder> encoder;
    ui::ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(capture.width), static_cast<UINT>(capture.height))))
        return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = static_cast<UINT>(capture.width) * 4;
    return SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) &&
           SUCCEEDED(frame->WritePixels(static_cast<UINT>(capture.height), stride,
                                        stride * static_cast<UINT>(capture.height),
                                        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(capture.pixels.data())))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// Writes the capture as a PNG file; false when anything fails.
inline bool savePng(const Capture& capture, const std::wstring& path) {
    if (capture.pixels.empty()) return false;
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool ok = encodePng(capture, path);  // its references are gone before CoUninitialize
    if (SUCCEEDED(init)) CoUninitialize();
    return ok;
}

}  // namespace haulwyn::testing
