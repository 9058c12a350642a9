// In-memory font loading: DirectWrite asks the collection loader for an
// enumerator of the four built-in files, makes a file reference per file
// whose key is the file's (address, length), and reads each face through a
// stream that hands out pointers straight into the program's data.
#include "drawing/font_loader.h"

#include <atomic>
#include <cstring>

#include "drawing/font_data.h"

namespace haulwyn::ui {

namespace {

constexpr std::uint32_t kCollectionKey = 0;

class MemoryFontLoader final : public IDWriteFontFileLoader {
public:
    class MemoryFontStream final : public IDWriteFontFileStream {
    public:
        MemoryFontStream(const unsigned char* data, std::uint64_t size) : data_(data), size_(size) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
            if (!out) return E_POINTER;
            if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWriteFontFileStream)) {
                *out = static_cast<IDWriteFontFileStream*>(this);
                AddRef();
                return S_OK;
            }
            *out = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
        ULONG STDMETHODCALLTYPE Release() override {
            const ULONG left = --refs_;
            if (left == 0) delete this;
            return left;
        }

        HRESULT STDMETHODCALLTYPE ReadFileFragment(const void** fragmentStart, UINT64 fileOffset, UINT64 fragmentSize,
                                                   void** fragmentContext) override {
            if (fragmentContext) *fragmentContext = nullptr;
            // Written so that no sum can wrap: offset + size may exceed 64 bits.
            if (fileOffset > size_ || fragmentSize > size_ - fileOffset) {
                if (fragmentStart) *fragmentStart = nullptr;
                return E_INVALIDARG;
            }
            if (!fragmentStart) return E_POINTER;
            *fragmentStart = data_ + fileOffset;
            return S_OK;
        }
        void STDMETHODCALLTYPE ReleaseFileFragment(void*) override {}
        HRESULT STDMETHODCALLTYPE GetFileSize(UINT64* fileSize) override {
            if (!fileSize) return E_POINTER;
            *fileSize = size_;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE GetLastWriteTime(UINT64* lastWriteTime) override {
            if (!lastWriteTime) return E_POINTER;
            *lastWriteTime = 0;
            return S_OK;
        }

    private:
        ~MemoryFontStream() = default;

        const unsigned char* data_;
        std::uint64_t size_;
        std::atomic<ULONG> refs_{1};
    };

    static MemoryFontLoader& instance() {
        static MemoryFontLoader loader;
        return loader;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWriteFontFileLoader)) {
            *out = static_cast<IDWriteFontFileLoader*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Static for the process: nothing to count.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateStreamFromKey(const void* key, UINT32 keySize,
                                                  IDWriteFontFileStream** stream) override {
        if (!stream) return E_POINTER;
        *stream = nullptr;
        if (!key || keySize != sizeof(FontBlock)) return E_INVALIDARG;
        FontBlock block{};
        std::memcpy(&block, key, sizeof block);  // the key need not be aligned
        *stream = new MemoryFontStream(block.data, block.size);
        return S_OK;
    }

private:
    MemoryFontLoader() = default;
};

class EmbeddedFontFileEnumerator final : public IDWriteFontFileEnumerator {
public:
    explicit EmbeddedFontFileEnumerator(IDWriteFactory* factory) : factory_(factory) { factory_->AddRef(); }

    static const std::array<FontBlock, 4>& blocks() {
        static const std::array<FontBlock, 4> table{{
            {fonts::kFontSofiaRegular, fonts::kFontSofiaRegularSize},
            {fonts::kFontSofiaSemiBold, fonts::kFontSofiaSemiBoldSize},
            {fonts::kFontSofiaBold, fonts::kFontSofiaBoldSize},
            {fonts::kFontSofiaCondensedExtraBold, fonts::kFontSofiaCondensedExtraBoldSize},
        }};
        return table;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWriteFontFileEnumerator)) {
            *out = static_cast<IDWriteFontFileEnumerator*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE MoveNext(BOOL* hasCurrentFile) override {
        if (!hasCurrentFile) return E_POINTER;
        if (index_ < kCount) ++index_;  // stays at the end once past it
        *hasCurrentFile = index_ < kCount ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentFontFile(IDWriteFontFile** fontFile) override {
        if (!fontFile) return E_POINTER;
        if (index_ < 0 || index_ >= kCount) return E_FAIL;
        const FontBlock& block = blocks()[static_cast<std::size_t>(index_)];
        return factory_->CreateCustomFontFileReference(&block, sizeof block, &MemoryFontLoader::instance(), fontFile);
    }

private:
    ~EmbeddedFontFileEnumerator() { factory_->Release(); }

    static constexpr std::int64_t kCount = 4;
    IDWriteFactory* factory_;
    std::int64_t index_ = -1;
    std::atomic<ULONG> refs_{1};
};

class EmbeddedCollectionLoader final : public IDWriteFontCollectionLoader {
public:
    static EmbeddedCollectionLoader& instance() {
        static EmbeddedCollectionLoader loader;
        return loader;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWriteFontCollectionLoader)) {
            *out = static_cast<IDWriteFontCollectionLoader*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // The key is ignored: there is one built-in collection.
    HRESULT STDMETHODCALLTYPE CreateEnumeratorFromKey(IDWriteFactory* factory, const void*, UINT32,
                                                      IDWriteFontFileEnumerator** enumerator) override {
        if (!enumerator) return E_POINTER;
        *enumerator = nullptr;
        if (!factory) return E_INVALIDARG;
        *enumerator = new EmbeddedFontFileEnumerator(factory);
        return S_OK;
    }

private:
    EmbeddedCollectionLoader() = default;
};

}  // namespace

IDWriteFontCollection* createEmbeddedFontCollection(IDWriteFactory* factory) {
    if (!factory) return nullptr;
    // On the process-wide shared factory the second renderer finds both
    // loaders registered already: that result is expected and ignored.
    factory->RegisterFontFileLoader(&MemoryFontLoader::instance());
    factory->RegisterFontCollectionLoader(&EmbeddedCollectionLoader::instance());
    IDWriteFontCollection* collection = nullptr;
    if (FAILED(factory->CreateCustomFontCollection(&EmbeddedCollectionLoader::instance(), &kCollectionKey,
                                                   sizeof kCollectionKey, &collection)))
        return nullptr;
    return collection;
}

const std::array<FontBlock, 4>& embeddedFontBlocks() { return EmbeddedFontFileEnumerator::blocks(); }

IDWriteFontFileLoader* memoryFontLoader() { return &MemoryFontLoader::instance(); }

IDWriteFontCollectionLoader* embeddedCollectionLoader() { return &EmbeddedCollectionLoader::instance(); }

}  // namespace haulwyn::ui
