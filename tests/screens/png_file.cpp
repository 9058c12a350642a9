/*
 * Checks the picture's size, packs its pixels into 24-bit rows and passes them through a chain of
 * WIC objects into a file. COM must already be initialised on the calling thread.
 */
#include "png_file.h"

#include <windows.h>
#include <wincodec.h>

#include "drawing/com_ptr.h"

namespace haulwyn::testing {

bool writePng(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    // Widened before multiplying, so a large picture cannot overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
    std::vector<BYTE> bgr(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // WIC wants blue first: 0x112233 becomes 33 22 11, and the top byte is dropped.
        bgr[i * 3] = static_cast<BYTE>(pixels[i]);
        bgr[i * 3 + 1] = static_cast<BYTE>(pixels[i] >> 8);
        bgr[i * 3 + 2] = static_cast<BYTE>(pixels[i] >> 16);
    }
    ui::ComPtr<IWICImagingFactory> factory;
    ui::ComPtr<IWICStream> stream;
    ui::ComPtr<IWICBitmapEncoder> encoder;
    ui::ComPtr<IWICBitmapFrameEncode> frame;
    // Each step needs the objects made before it; || stops at the first failure.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
        return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat may replace the request with another format, in which case these bytes would
    // be misread.
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR) return false;
    const UINT stride = static_cast<UINT>(width) * 3;
    // The frame must be committed before the encoder.
    return SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, stride * static_cast<UINT>(height),
                                        bgr.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace haulwyn::testing
