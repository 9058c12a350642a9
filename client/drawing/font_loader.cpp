// In-memory font loading: DirectWrite asks the collection loader for an
// enumerator of the four built-in files, makes a file reference per file
// whose key is the file's (address, length), and reads each face through a
// stream that hands out pointers straight into the program's data.
#include "drawing/font_loader.h"

#include <atomic>
#include <cstring>

#include "drawing/com_ptr.h"
#include "drawing/font_data.h"

namespace haulwyn::ui {

namespace {

constexpr std::uint32_t kCollectionKey = 0;

// Hands out the object for IUnknown and for its one interface.
template <class Interface>
HRESULT queryOne(Interface* self, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(Interface)) {
        *out = self;
        self->AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// An object DirectWrite may keep: it lives until its last reference goes.
template <class Derived, class Interface>
class Counted : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return queryOne<Interface>(this, iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete static_cast<Derived*>(this);
        return left;
    }

private:
    std::atomic<ULONG> refs_{1};
};

// An object static for the process: nothing to count.
template <class Interface>
class ProcessStatic : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return queryOne<Interface>(this, iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

class MemoryFontLoader final : public ProcessStatic<IDWriteFontFileLoader> {
public:
    class MemoryFontStream final : public Counted<MemoryFontStream, IDWriteFontFileStream> {
    public:
        MemoryFontStream(const unsigned char* data, std::uint64_t size) : data_(data), size_(size) {}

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
        friend class Counted<MemoryFontStream, IDWriteFontFileStream>;
        ~MemoryFontStream() = default;

        const unsigned char* data_;
        std::uint64_t size_;
    };

    static MemoryFontLoader& instance() {
        static MemoryFontLoader loader;
        return loader;
    }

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

class EmbeddedFontFileEnumerator final : public Counted<EmbeddedFontFileEnumerator, IDWriteFontFileEnumerator> {
public:
    explicit EmbeddedFontFileEnumerator(IDWriteFactory* factory) {
        factory->AddRef();
        factory_.reset(factory);
    }

    static const std::array<FontBlock, 4>& blocks() {
        static const std::array<FontBlock, 4> table{{
            {fonts::kFontSofiaRegular, fonts::kFontSofiaRegularSize},
            {fonts::kFontSofiaSemiBold, fonts::kFontSofiaSemiBoldSize},
            {fonts::kFontSofiaBold, fonts::kFontSofiaBoldSize},
            {fonts::kFontSofiaCondensedExtraBold, fonts::kFontSofiaCondensedExtraBoldSize},
        }};
        return table;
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
    friend class Counted<EmbeddedFontFileEnumerator, IDWriteFontFileEnumerator>;
    ~EmbeddedFontFileEnumerator() = default;

    static constexpr std::int64_t kCount = 4;
    ComPtr<IDWriteFactory> factory_;
    std::int64_t index_ = -1;
};

class EmbeddedCollectionLoader final : public ProcessStatic<IDWriteFontCollectionLoader> {
public:
    static EmbeddedCollectionLoader& instance() {
        static EmbeddedCollectionLoader loader;
        return loader;
    }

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
