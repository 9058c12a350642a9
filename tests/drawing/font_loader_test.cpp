// The in-memory font loader: COM contracts of the four classes, and the
// collection that DirectWrite builds from the built-in files.
#include <gtest/gtest.h>

#include <windows.h>
#include <dwrite.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <set>

#include "drawing/com_ptr.h"
#include "drawing/font_loader.h"
#include "font_fake_factory.h"

namespace {

using haulwyn::ui::ComPtr;
using haulwyn::ui::embeddedFontBlocks;
using haulwyn::ui::FontBlock;

// Asks for the shared factory, which DirectWrite keeps once per process, so a loader registered by
// one test is still registered when the next test calls this. The HRESULT is dropped: on failure
// the returned pointer stays empty, and a caller sees that by testing it.
ComPtr<IDWriteFactory> sharedFactory() {
    ComPtr<IDWriteFactory> f;
    // The API has one output type for all factory versions, IUnknown**, hence the cast. The
    // __uuidof argument decides what is really written there, so it must name the same interface
    // as the ComPtr.
    DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory), reinterpret_cast<IUnknown**>(f.put()));
    return f;
}

// Checks the raw bytes without DirectWrite. That there are exactly four blocks is settled by the
// enumerator tests, which walk them one by one and then count the recorded keys.
TEST(FontLoader, BlocksHoldFourTrueTypeFiles) {
    const auto& blocks = embeddedFontBlocks();
    for (const FontBlock& b : blocks) {
        // The null and size checks are ASSERTs because the lines below read the first four bytes;
        // a failed EXPECT would carry on into those reads.
        ASSERT_NE(b.data, nullptr);
        ASSERT_GT(b.size, 40000u);
        // sfnt version 1.0: TrueType outlines.
        EXPECT_EQ(b.data[0], 0);
        EXPECT_EQ(b.data[1], 1);
        EXPECT_EQ(b.data[2], 0);
        EXPECT_EQ(b.data[3], 0);
    }
}

// Walks the whole life of an enumerator: before the first file, on each of the four, and past the
// end. The position exists only after a MoveNext that reported TRUE, so GetCurrentFontFile has to
// fail at both ends.
TEST(FontLoader, EnumeratorGivesFourFilesThenStops) {
    ComPtr<IDWriteFactory> factory = sharedFactory();
    ASSERT_TRUE(factory);
    // File references need the file loader registered (a repeat is refused, harmlessly).
    factory->RegisterFontFileLoader(haulwyn::ui::memoryFontLoader());
    ComPtr<IDWriteFontFileEnumerator> e;
    // A four-byte key is passed here, while other tests pass a null key of length 0. Both calls
    // must succeed, so the collection does not depend on what the key holds.
    const std::uint32_t key = 0;
    ASSERT_EQ(haulwyn::ui::embeddedCollectionLoader()->CreateEnumeratorFromKey(factory.get(), &key, sizeof key,
                                                                                 e.put()),
              S_OK);

    ComPtr<IDWriteFontFile> file;
    EXPECT_EQ(e->GetCurrentFontFile(file.put()), E_FAIL);  // before the first MoveNext
    EXPECT_FALSE(file);
    for (int i = 0; i < 4; ++i) {
        // Starts at the opposite of the expected answer, so a MoveNext that returns S_OK without
        // writing its output is caught. The loop past the end starts at TRUE for the same reason.
        BOOL has = FALSE;
        ASSERT_EQ(e->MoveNext(&has), S_OK);
        EXPECT_TRUE(has) << i;
        ASSERT_EQ(e->GetCurrentFontFile(file.put()), S_OK);
        BOOL supported = FALSE;
        DWRITE_FONT_FILE_TYPE fileType{};
        DWRITE_FONT_FACE_TYPE faceType{};
        UINT32 faces = 0;
        // Analyze makes DirectWrite open the reference through the registered loader and parse the
        // bytes, so this covers the key, the loader and the stream together. fileType and faces
        // are only there because the call needs somewhere to write them.
        ASSERT_EQ(file->Analyze(&supported, &fileType, &faceType, &faces), S_OK);
        EXPECT_TRUE(supported) << i;
        EXPECT_EQ(faceType, DWRITE_FONT_FACE_TYPE_TRUETYPE) << i;
    }
    // Running off the end is not an error: MoveNext keeps returning S_OK with FALSE. Three rounds
    // show that the end state is stable and that a further call does not wrap round to the first
    // file.
    for (int i = 0; i < 3; ++i) {
        BOOL has = TRUE;
        ASSERT_EQ(e->MoveNext(&has), S_OK);
        EXPECT_FALSE(has);
        EXPECT_EQ(e->GetCurrentFontFile(file.put()), E_FAIL);
    }
}

// Puts a recording factory in front of the real one to see what the enumerator passes to it: which
// loader, which key bytes, and how many references it takes.
TEST(FontLoader, EnumeratorHoldsItsFactoryAndKeysFilesByAddressAndLength) {
    ComPtr<IDWriteFactory> real = sharedFactory();
    real->RegisterFontFileLoader(haulwyn::ui::memoryFontLoader());
    haulwyn::testing_fakes::RecordingFactory factory(real.get());
    // A raw pointer, since the test needs the value returned by the last Release.
    IDWriteFontFileEnumerator* e = nullptr;
    ASSERT_EQ(haulwyn::ui::embeddedCollectionLoader()->CreateEnumeratorFromKey(&factory, nullptr, 0, &e), S_OK);
    // One reference belongs to the test and one to the enumerator. Without the second, the
    // enumerator could outlive the factory it calls in later steps.
    EXPECT_EQ(factory.refs(), 2u);
    for (const FontBlock& block : embeddedFontBlocks()) {
        BOOL has = FALSE;
        ASSERT_EQ(e->MoveNext(&has), S_OK);
        ComPtr<IDWriteFontFile> file;
        ASSERT_EQ(e->GetCurrentFontFile(file.put()), S_OK);
        ASSERT_FALSE(factory.fileKeys.empty());
        // The key is the raw image of a FontBlock, address and size, 16 bytes in a 64-bit build.
        // The length is asserted first so that the memcpy below cannot read past the recorded
        // bytes. Copying also avoids assuming that the byte buffer is aligned for a FontBlock.
        ASSERT_EQ(factory.fileKeys.back().size(), 16u);
        FontBlock key{};
        std::memcpy(&key, factory.fileKeys.back().data(), sizeof key);
        // Compares addresses, not contents. The key carries only a pointer to the font, so the
        // block must stay where it is for as long as a file reference made from it may be opened.
        EXPECT_EQ(key.data, block.data);
        EXPECT_EQ(key.size, block.size);
        EXPECT_EQ(factory.fileLoaders.back(), haulwyn::ui::memoryFontLoader());
    }
    // Four files and four keys: each file was requested from the factory once, with no repeats.
    EXPECT_EQ(factory.fileKeys.size(), 4u);
    EXPECT_EQ(e->Release(), 0u);
    EXPECT_EQ(factory.refs(), 1u);  // given back with the enumerator
}

// Covers stream creation from a good and a bad key, then the bounds of ReadFileFragment. A valid
// read hands out a pointer into the built-in block, so an unchecked range would expose memory
// beyond the font.
TEST(FontLoader, StreamServesRangesInsideTheFileOnly) {
    const FontBlock& block = embeddedFontBlocks()[0];
    IDWriteFontFileLoader* loader = haulwyn::ui::memoryFontLoader();
    ComPtr<IDWriteFontFileStream> stream;
    const std::uint32_t shortKey = 0;
    // The value 1 is a marker that is never dereferenced. After the refused four-byte key it must
    // have become null, which shows that the loader clears its output on failure too.
    IDWriteFontFileStream* raw = reinterpret_cast<IDWriteFontFileStream*>(1);
    EXPECT_EQ(loader->CreateStreamFromKey(&shortKey, sizeof shortKey, &raw), E_INVALIDARG);
    EXPECT_EQ(raw, nullptr);
    ASSERT_EQ(loader->CreateStreamFromKey(&block, sizeof block, stream.put()), S_OK);

    UINT64 size = 0;
    ASSERT_EQ(stream->GetFileSize(&size), S_OK);
    EXPECT_EQ(size, block.size);
    // Starts at 1 so that the expected 0 has to be written by the call. The bytes are built in, so
    // one constant time serves for every stream.
    UINT64 written = 1;
    EXPECT_EQ(stream->GetLastWriteTime(&written), S_OK);
    EXPECT_EQ(written, 0u);

    struct Case {
        UINT64 offset;
        UINT64 length;
        HRESULT expected;
    };
    const UINT64 kMax = std::numeric_limits<UINT64>::max();
    // The rule behind the table is offset <= size and length <= size - offset. An empty read
    // exactly at the end passes, one byte further does not. Adding first would go wrong: 2 + (2^64
    // - 1) wraps to 1, which looks like a range inside the file. The last row wraps to 2^64 - 2.
    const Case cases[] = {
        {0, block.size, S_OK},
        {block.size, 0, S_OK},
        {block.size - 1, 1, S_OK},
        {block.size, 1, E_INVALIDARG},
        {block.size + 1, 0, E_INVALIDARG},
        {0, block.size + 1, E_INVALIDARG},
        // The sum wraps past 64 bits: must still be refused.
        {2, kMax, E_INVALIDARG},
        {kMax, 2, E_INVALIDARG},
        {kMax, kMax, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        // Both outputs start as non-null markers, so the null checks below prove that the stream
        // wrote them. The context is null even on success, because a fragment that points into the
        // block has no buffer of its own to track.
        const void* start = reinterpret_cast<const void*>(1);
        void* context = reinterpret_cast<void*>(1);
        EXPECT_EQ(stream->ReadFileFragment(&start, c.offset, c.length, &context), c.expected);
        EXPECT_EQ(context, nullptr);
        if (c.expected == S_OK)
            EXPECT_EQ(start, block.data + c.offset);  // straight into the built-in bytes
        else
            EXPECT_EQ(start, nullptr);
    }
}

// Contrasts two lifetimes: the loaders are static objects whose count stays at 1, while streams
// and enumerators are counted and end with their last Release.
TEST(FontLoader, ReferenceCountsAndInterfaceQueries) {
    IDWriteFontFileLoader* loader = haulwyn::ui::memoryFontLoader();
    IDWriteFontCollectionLoader* collectionLoader = haulwyn::ui::embeddedCollectionLoader();
    // The static loaders count nothing.
    EXPECT_EQ(loader->AddRef(), 1u);
    EXPECT_EQ(loader->Release(), 1u);
    EXPECT_EQ(collectionLoader->AddRef(), 1u);
    EXPECT_EQ(collectionLoader->Release(), 1u);

    void* out = nullptr;
    // The successful queries on the two loaders are not paired with a Release. That is fine only
    // because these objects do not count; the stream and the enumerator below are balanced
    // exactly.
    EXPECT_EQ(loader->QueryInterface(__uuidof(IDWriteFontFileLoader), &out), S_OK);
    EXPECT_EQ(out, loader);
    EXPECT_EQ(loader->QueryInterface(__uuidof(IUnknown), &out), S_OK);
    // Reset to a non-null value so that the refused query has to clear it, as COM requires of a
    // failing QueryInterface.
    out = loader;
    EXPECT_EQ(loader->QueryInterface(__uuidof(IDWriteFontCollectionLoader), &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(collectionLoader->QueryInterface(__uuidof(IDWriteFontCollectionLoader), &out), S_OK);
    EXPECT_EQ(collectionLoader->QueryInterface(__uuidof(IDWriteFontFileLoader), &out), E_NOINTERFACE);

    const FontBlock& block = embeddedFontBlocks()[1];
    IDWriteFontFileStream* stream = nullptr;
    ASSERT_EQ(loader->CreateStreamFromKey(&block, sizeof block, &stream), S_OK);
    // The count runs 1 after creation, 2 after AddRef and 3 after the successful query. The
    // refused query must add nothing, so the three Releases return 2, 1 and 0; a leaked reference
    // would make the first one return 3.
    EXPECT_EQ(stream->AddRef(), 2u);
    void* same = nullptr;
    EXPECT_EQ(stream->QueryInterface(__uuidof(IDWriteFontFileStream), &same), S_OK);
    EXPECT_EQ(same, stream);
    EXPECT_EQ(stream->QueryInterface(__uuidof(IDWriteFontFileLoader), &out), E_NOINTERFACE);
    EXPECT_EQ(stream->Release(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);  // frees itself

    ComPtr<IDWriteFactory> factory = sharedFactory();
    IDWriteFontFileEnumerator* e = nullptr;
    ASSERT_EQ(collectionLoader->CreateEnumeratorFromKey(factory.get(), nullptr, 0, &e), S_OK);
    // The query raises the count from 1 to 2 and returns the same object through another pointer,
    // so both Releases can go through e.
    EXPECT_EQ(e->QueryInterface(__uuidof(IUnknown), &same), S_OK);
    EXPECT_EQ(e->Release(), 1u);
    EXPECT_EQ(e->Release(), 0u);
}

// All faces of a collection with their weight and stretch, whatever families
// DirectWrite grouped them into.
std::multiset<std::pair<int, int>> faces(IDWriteFontCollection* collection) {
    // A multiset, so two faces with the same weight and stretch count as two. A family or font
    // that cannot be fetched is skipped, and shows up as a missing entry when the caller compares.
    std::multiset<std::pair<int, int>> out;
    for (UINT32 i = 0; i < collection->GetFontFamilyCount(); ++i) {
        ComPtr<IDWriteFontFamily> family;
        if (FAILED(collection->GetFontFamily(i, family.put()))) continue;
        for (UINT32 j = 0; j < family->GetFontCount(); ++j) {
            ComPtr<IDWriteFont> font;
            if (FAILED(family->GetFont(j, font.put()))) continue;
            // DirectWrite can add simulated bold or oblique variants to a family. Counting them
            // would add weights that no built-in file supplies.
            if (font->GetSimulations() != DWRITE_FONT_SIMULATIONS_NONE) continue;
            out.emplace(font->GetWeight(), font->GetStretch());
        }
    }
    return out;
}

// Builds the collection twice on one factory. The second call meets loaders that are already
// registered and must still give a full collection with the same faces.
TEST(FontLoader, CollectionHasTheFourFacesAndLatinLettersOnly) {
    ComPtr<IDWriteFactory> factory = sharedFactory();
    ComPtr<IDWriteFontCollection> first(haulwyn::ui::createEmbeddedFontCollection(factory.get()));
    ASSERT_TRUE(first);
    // A second window's renderer makes its own collection on the same factory.
    ComPtr<IDWriteFontCollection> second(haulwyn::ui::createEmbeddedFontCollection(factory.get()));
    ASSERT_TRUE(second);

    const auto found = faces(first.get());
    std::multiset<int> weights;
    // Only the weights have fixed expected values. The stretch stays in the pairs and is used when
    // the two collections are compared.
    for (const auto& [weight, stretch] : found) weights.insert(weight);
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(weights, (std::multiset<int>{400, 600, 700, 800}));
    EXPECT_EQ(faces(second.get()), found);

    UINT32 index = 0;
    BOOL exists = FALSE;
    // An unknown family name also returns S_OK, with exists set to FALSE, so exists has to be
    // asserted before index is used.
    ASSERT_EQ(first->FindFamilyName(L"Sofia Sans", &index, &exists), S_OK);
    ASSERT_TRUE(exists);
    ComPtr<IDWriteFontFamily> family;
    ASSERT_EQ(first->GetFontFamily(index, family.put()), S_OK);
    ComPtr<IDWriteFont> regular;
    ASSERT_EQ(family->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                           DWRITE_FONT_STYLE_NORMAL, regular.put()),
              S_OK);
    struct Case {
        UINT32 codePoint;
        bool present;
    };
    // The present rows take in ASCII, the no-break space, Czech letters such as U+010C, Romanian
    // U+0219, the en dash, the ellipsis and the euro sign. Greek U+0391, Cyrillic U+0416 and the
    // check mark U+2713 must be absent, so text with those characters has to be drawn from another
    // font.
    const Case cases[] = {
        {U'A', true},   {U'~', true},   {0x00A0, true}, {0x010C, true},  {0x0158, true},  {0x017E, true},
        {0x0219, true}, {0x2013, true}, {0x2026, true}, {0x20AC, true},  {0x0391, false}, {0x0416, false},
        {0x2713, false},
    };
    for (const Case& c : cases) {
        // Preset to the wrong answer, so a call that leaves it untouched fails the comparison.
        BOOL has = !c.present;
        ASSERT_EQ(regular->HasCharacter(c.codePoint, &has), S_OK);
        EXPECT_EQ(has != FALSE, c.present) << std::hex << c.codePoint;
    }
}

// A null factory is an accepted input: the result is a null collection rather than a crash.
TEST(FontLoader, NoFactoryNoCollection) { EXPECT_EQ(haulwyn::ui::createEmbeddedFontCollection(nullptr), nullptr); }

}  // namespace
