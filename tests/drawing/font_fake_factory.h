#pragma once
// A fake DirectWrite factory for tests of the text formats and the font
// loader: it records what it is asked, fails what a test tells it to, and
// hands everything else it knows to the real factory.

#include <windows.h>
#include <dwrite.h>

#include <functional>
#include <string>
#include <vector>

namespace haulwyn::testing_fakes {

// A DirectWrite factory that records CreateTextFormat calls, fails those its
// test asks it to, and hands the others to the real factory.
class RecordingFactory final : public IDWriteFactory {
public:
    struct Call {
        std::wstring family;
        bool withCollection;
        int weight;
        int stretch;
        float size;
        std::wstring locale;
    };
    explicit RecordingFactory(IDWriteFactory* real) : real_(real) {}

    std::vector<Call> calls;
    std::vector<std::vector<unsigned char>> fileKeys;
    std::vector<IDWriteFontFileLoader*> fileLoaders;
    std::function<bool(const Call&)> fails = [](const Call&) { return false; };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWriteFactory)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives on the test's stack
    ULONG refs() const { return refs_; }

    HRESULT STDMETHODCALLTYPE CreateTextFormat(const WCHAR* family, IDWriteFontCollection* collection,
                                               DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style,
                                               DWRITE_FONT_STRETCH stretch, FLOAT size, const WCHAR* locale,
                                               IDWriteTextFormat** format) override {
        Call call{family, collection != nullptr, static_cast<int>(weight), static_cast<int>(stretch), size, locale};
        calls.push_back(call);
        *format = nullptr;
        if (fails(call)) return E_FAIL;
        return real_->CreateTextFormat(family, collection, weight, style, stretch, size, locale, format);
    }
    // Records the key and hands it on (the loader must be registered with the real factory).
    HRESULT STDMETHODCALLTYPE CreateCustomFontFileReference(const void* key, UINT32 keySize,
                                                            IDWriteFontFileLoader* loader,
                                                            IDWriteFontFile** file) override {
        const auto* bytes = static_cast<const unsigned char*>(key);
        fileKeys.emplace_back(bytes, bytes + keySize);
        fileLoaders.push_back(loader);
        return real_->CreateCustomFontFileReference(key, keySize, loader, file);
    }
    HRESULT STDMETHODCALLTYPE CreateTextLayout(const WCHAR* s, UINT32 n, IDWriteTextFormat* f, FLOAT w, FLOAT h,
                                               IDWriteTextLayout** l) override {
        return real_->CreateTextLayout(s, n, f, w, h, l);
    }

    // Not used by the renderer's text formats.
    HRESULT STDMETHODCALLTYPE GetSystemFontCollection(IDWriteFontCollection**, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateCustomFontCollection(IDWriteFontCollectionLoader*, const void*, UINT32,
                                                         IDWriteFontCollection**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterFontCollectionLoader(IDWriteFontCollectionLoader*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterFontCollectionLoader(IDWriteFontCollectionLoader*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateFontFileReference(const WCHAR*, const FILETIME*, IDWriteFontFile**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateFontFace(DWRITE_FONT_FACE_TYPE, UINT32, IDWriteFontFile* const*, UINT32,
                                             DWRITE_FONT_SIMULATIONS, IDWriteFontFace**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateRenderingParams(IDWriteRenderingParams**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateMonitorRenderingParams(HMONITOR, IDWriteRenderingParams**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateCustomRenderingParams(FLOAT, FLOAT, FLOAT, DWRITE_PIXEL_GEOMETRY,
                                                          DWRITE_RENDERING_MODE, IDWriteRenderingParams**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterFontFileLoader(IDWriteFontFileLoader*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterFontFileLoader(IDWriteFontFileLoader*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateTypography(IDWriteTypography**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGdiInterop(IDWriteGdiInterop**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateGdiCompatibleTextLayout(const WCHAR*, UINT32, IDWriteTextFormat*, FLOAT, FLOAT,
                                                            FLOAT, const DWRITE_MATRIX*, BOOL,
                                                            IDWriteTextLayout**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateEllipsisTrimmingSign(IDWriteTextFormat*, IDWriteInlineObject**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateTextAnalyzer(IDWriteTextAnalyzer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateNumberSubstitution(DWRITE_NUMBER_SUBSTITUTION_METHOD, const WCHAR*, BOOL,
                                                       IDWriteNumberSubstitution**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateGlyphRunAnalysis(const DWRITE_GLYPH_RUN*, FLOAT, const DWRITE_MATRIX*,
                                                     DWRITE_RENDERING_MODE, DWRITE_MEASURING_MODE, FLOAT, FLOAT,
                                                     IDWriteGlyphRunAnalysis**) override {
        return E_NOTIMPL;
    }

private:
    IDWriteFactory* real_;
    ULONG refs_ = 1;
};

}  // namespace haulwyn::testing_fakes
