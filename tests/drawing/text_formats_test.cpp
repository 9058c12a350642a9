// Text formats: cache keys, the face asked for each request, the fallback,
// and formats that really find our faces in the built-in collection.
#include <gtest/gtest.h>

#include <windows.h>
#include <dwrite_2.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing/font_fallback.h"
#include "drawing/font_loader.h"
#include "font_fake_factory.h"
#include "drawing/text_formats.h"
#include "drawing/ui_renderer.h"

namespace {

using haulwyn::ui::ComPtr;
using haulwyn::ui::FontFamily;
using haulwyn::ui::formatKey;
using haulwyn::ui::Renderer;
using haulwyn::testing_fakes::RecordingFactory;

// The result code is dropped, so a failed creation shows only as an empty pointer. The tests that
// use it assert the pointer first.
ComPtr<IDWriteFactory> sharedFactory() {
    ComPtr<IDWriteFactory> f;
    DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory), reinterpret_cast<IUnknown**>(f.put()));
    return f;
}

// A key is a pair: the size in tenths, with 100000 added for Display, and the weight exactly as
// asked. So 14.0 at Display gives 140 + 100000 = 100140.
TEST(TextFormats, KeyIsTenthsRoundedHalfUpWithDisplayOffset) {
    struct Case {
        float size;
        int weight;
        FontFamily family;
        int first;
    };
    // 14.25 is exact in binary, so 142.5 is a true tie and must go up to 143, while 14.24 gives
    // 142.4 and goes down to 142. 0.05 is the smallest size here that still rounds to 1. 9999.9
    // gives 99999, the last Body value below the Display offset. A family value of 7 gets no
    // offset, just as Body gets none.
    const Case cases[] = {
        {14.0f, 400, FontFamily::Body, 140},      {14.04f, 400, FontFamily::Body, 140},
        {14.25f, 400, FontFamily::Body, 143},     {14.24f, 400, FontFamily::Body, 142},
        {14.0f, 800, FontFamily::Display, 100140}, {0.05f, 400, FontFamily::Body, 1},
        {9999.9f, 700, FontFamily::Body, 99999},  {14.0f, 400, static_cast<FontFamily>(7), 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto key = formatKey(c.size, c.weight, c.family);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->first, c.first);
        EXPECT_EQ(key->second, c.weight);
    }
}

// The upper limit keeps the two families apart: Body at 10000.0 would give 100000, which lies in
// the Display range. 1e30 and the infinities do not fit a 32-bit integer, and NaN fails every
// ordered comparison, so a range check has to be written to refuse it too.
TEST(TextFormats, SizesThatCannotFormAKeyGetNone) {
    const float bad[] = {0.0f, -3.0f, 10000.0f, 1e30f, std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float size : bad) EXPECT_FALSE(formatKey(size, 400, FontFamily::Body)) << size;
}

// The name and the asked weight go together: SemiBold and ExtraBold are families of their own and
// are asked for at 400, and only plain Sofia Sans is asked for at 700. The fallback weight is the
// one used with Segoe UI when the chosen face cannot be had. The shared weight and stretch
// describe the face itself, for example 600 for SemiBold; stretch 5 is normal and 4 is
// semi-condensed.
TEST(TextFormats, FaceChoiceByWeightAndFamily) {
    struct Case {
        int weight;
        FontFamily family;
        std::wstring name;
        int asked;
        int fallback;
        int sharedWeight;
        int sharedStretch;
    };
    // The rows sit on both sides of each limit. Body changes face at 600 and again at 700, so 599
    // is regular, 699 is still SemiBold and 700 is bold. Display keeps one face throughout, and
    // only its fallback weight moves from 400 to 700 at 600.
    const Case cases[] = {
        {599, FontFamily::Body, L"Sofia Sans", 400, 400, 400, 5},
        {400, FontFamily::Body, L"Sofia Sans", 400, 400, 400, 5},
        {600, FontFamily::Body, L"Sofia Sans SemiBold", 400, 700, 600, 5},
        {650, FontFamily::Body, L"Sofia Sans SemiBold", 400, 700, 600, 5},
        {699, FontFamily::Body, L"Sofia Sans SemiBold", 400, 700, 600, 5},
        {700, FontFamily::Body, L"Sofia Sans", 700, 700, 700, 5},
        {800, FontFamily::Body, L"Sofia Sans", 700, 700, 700, 5},
        {400, FontFamily::Display, L"Sofia Sans Semi Condensed ExtraBold", 400, 400, 800, 4},
        {599, FontFamily::Display, L"Sofia Sans Semi Condensed ExtraBold", 400, 400, 800, 4},
        {600, FontFamily::Display, L"Sofia Sans Semi Condensed ExtraBold", 400, 700, 800, 4},
        {800, FontFamily::Display, L"Sofia Sans Semi Condensed ExtraBold", 400, 700, 800, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " family " << static_cast<int>(c.family));
        const auto face = haulwyn::ui::chooseFace(c.weight, c.family);
        EXPECT_EQ(face.family, c.name);
        EXPECT_EQ(face.weight, c.asked);
        EXPECT_EQ(face.fallbackWeight, c.fallback);
        EXPECT_EQ(face.sharedFamilyWeight, c.sharedWeight);
        EXPECT_EQ(face.sharedFamilyStretch, c.sharedStretch);
    }
}

// The order of the members matters. The fake is built on the raw pointer of the real factory, and
// the renderer points at the fake, so they are declared in that order and destroyed in the reverse
// one, the renderer first.
class FormatForTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on an empty
        // factory.
        ASSERT_TRUE(real_);
        // The renderer's pointer takes over one reference and later releases it. The fake is a
        // plain member rather than a heap object, so that reference has to be added by hand first.
        fake_.AddRef();
        renderer_.dwriteFactory.reset(&fake_);  // no collection: asks go by the table alone
    }
    // gtest calls this before the members are destroyed, and also after a failed SetUp, so the
    // renderer lets go of its resources while both factories still exist.
    void TearDown() override { renderer_.discardDeviceResources(); }

    ComPtr<IDWriteFactory> real_ = sharedFactory();
    RecordingFactory fake_{real_.get()};
    Renderer renderer_;
};

// The rounding serves the key alone: 14.04 is filed under 140, yet the factory is asked for 14.04.
// A single recorded call also shows that no fallback was needed.
TEST_F(FormatForTest, AsksTheChosenFaceAtTheExactSizeInUsEnglish) {
    ASSERT_NE(renderer_.formatFor(14.04f, 650, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING,
                                  DWRITE_PARAGRAPH_ALIGNMENT_NEAR),
              nullptr);
    ASSERT_EQ(fake_.calls.size(), 1u);
    const auto& c = fake_.calls[0];
    EXPECT_EQ(c.family, L"Sofia Sans SemiBold");
    EXPECT_EQ(c.weight, 400);
    EXPECT_EQ(c.stretch, DWRITE_FONT_STRETCH_NORMAL);
    EXPECT_FLOAT_EQ(c.size, 14.04f);
    EXPECT_EQ(c.locale, L"en-us");
}

// Sizes 14.0 and 14.04 both give the key {140, 400}, so the second request returns the same object
// without asking the factory, and sets its alignments anew. A format got earlier therefore changes
// under its holder, who must draw with it before asking for the same key with other alignments.
TEST_F(FormatForTest, OneEntryPerKeyKeepingTheFirstSizeAndTheLatestAlignments) {
    IDWriteTextFormat* a = renderer_.formatFor(14.0f, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING,
                                               DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    IDWriteTextFormat* b = renderer_.formatFor(14.04f, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_CENTER,
                                               DWRITE_PARAGRAPH_ALIGNMENT_CENTER);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fake_.calls.size(), 1u);
    EXPECT_FLOAT_EQ(a->GetFontSize(), 14.0f);
    EXPECT_EQ(a->GetTextAlignment(), DWRITE_TEXT_ALIGNMENT_CENTER);
    EXPECT_EQ(a->GetParagraphAlignment(), DWRITE_PARAGRAPH_ALIGNMENT_CENTER);
    EXPECT_EQ(a->GetWordWrapping(), DWRITE_WORD_WRAPPING_WRAP);

    // Weights 600 and 650 use one face but are two entries; Display is apart.
    renderer_.formatFor(14.0f, 600, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    renderer_.formatFor(14.0f, 650, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    renderer_.formatFor(14.0f, 400, FontFamily::Display, DWRITE_TEXT_ALIGNMENT_LEADING,
                        DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    renderer_.formatFor(14.25f, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    using Key = std::pair<std::int32_t, std::int32_t>;
    std::vector<Key> keys;
    for (const auto& [key, format] : renderer_.formats) keys.push_back(key);
    // The list is in ascending order, size part first and weight second, so Display's 100140 comes
    // last although 14.25 was requested after it.
    EXPECT_EQ(keys, (std::vector<Key>{{140, 400}, {140, 600}, {140, 650}, {143, 400}, {100140, 400}}));
}

TEST_F(FormatForTest, FallsBackToSegoeUiAtTheFallbackWeight) {
    // Each ask except the one for Segoe UI fails, which forces the second step in every case
    // below.
    fake_.fails = [](const RecordingFactory::Call& c) { return c.family != L"Segoe UI"; };
    struct Case {
        int weight;
        FontFamily family;
        int fallback;
    };
    // All five cases differ in weight or family and so in key, for example {100200, 600} and {200,
    // 650}. None is answered from the cache, and each makes exactly two calls.
    const Case cases[] = {{600, FontFamily::Display, 700}, {400, FontFamily::Display, 400},
                          {650, FontFamily::Body, 700},    {599, FontFamily::Body, 400},
                          {800, FontFamily::Body, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        fake_.calls.clear();
        EXPECT_NE(renderer_.formatFor(20.0f, c.weight, c.family, DWRITE_TEXT_ALIGNMENT_LEADING,
                                      DWRITE_PARAGRAPH_ALIGNMENT_NEAR),
                  nullptr);
        ASSERT_EQ(fake_.calls.size(), 2u);
        EXPECT_EQ(fake_.calls[1].family, L"Segoe UI");
        // Without a collection DirectWrite looks the name up among the system's fonts, which is
        // where Segoe UI lives.
        EXPECT_FALSE(fake_.calls[1].withCollection);
        EXPECT_EQ(fake_.calls[1].weight, c.fallback);
        EXPECT_FLOAT_EQ(fake_.calls[1].size, 20.0f);
    }
}

// Every new format, the "Segoe UI" one too, takes the renderer's fallback,
// so that characters our faces lack come from the system's fonts. A factory
// without the fallback interfaces (the fake is a plain IDWriteFactory, as
// before Windows 8.1) gives none, and formats keep DirectWrite's default.
TEST_F(FormatForTest, EveryNewFormatTakesTheRenderersFontFallback) {
    EXPECT_EQ(haulwyn::ui::createTextFallback(&fake_), nullptr);
    EXPECT_EQ(haulwyn::ui::createTextFallback(nullptr), nullptr);
    renderer_.fontFallback.reset(haulwyn::ui::createTextFallback(real_.get()));
    ASSERT_TRUE(renderer_.fontFallback);
    fake_.fails = [](const RecordingFactory::Call& c) { return c.family == L"Sofia Sans SemiBold"; };
    for (int weight : {400, 650}) {  // 650 asks for SemiBold and gets "Segoe UI"
        SCOPED_TRACE(weight);
        IDWriteTextFormat* format = renderer_.formatFor(16.0f, weight, FontFamily::Body,
                                                        DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
        ASSERT_NE(format, nullptr);
        ComPtr<IDWriteTextFormat1> format1;
        // The getter for the fallback is not on the base interface, so the format has to be
        // queried for the newer one.
        ASSERT_EQ(format->QueryInterface(__uuidof(IDWriteTextFormat1), reinterpret_cast<void**>(format1.put())), S_OK);
        ComPtr<IDWriteFontFallback> fallback;
        ASSERT_EQ(format1->GetFontFallback(fallback.put()), S_OK);
        EXPECT_EQ(fallback.get(), renderer_.fontFallback.get());
    }
    // One call for weight 400, then two for 650: SemiBold, which fails, and Segoe UI.
    ASSERT_EQ(fake_.calls.size(), 3u);
    EXPECT_EQ(fake_.calls[2].family, L"Segoe UI");
}

// When both the chosen face and Segoe UI fail, the result is null and no entry is stored. A stored
// null would keep the text missing even after the factory recovers.
TEST_F(FormatForTest, FailureIsNotCachedAndIsRetried) {
    fake_.fails = [](const RecordingFactory::Call&) { return true; };
    EXPECT_EQ(renderer_.formatFor(12.0f, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING,
                                  DWRITE_PARAGRAPH_ALIGNMENT_NEAR),
              nullptr);
    EXPECT_EQ(fake_.calls.size(), 2u);
    EXPECT_TRUE(renderer_.formats.empty());
    EXPECT_EQ(renderer_.measureText(L"Job", 12.0f, 400, 500.0f, FontFamily::Body), 0.0f);

    fake_.fails = [](const RecordingFactory::Call&) { return false; };
    // The measurement above may have asked the factory as well, so the count starts again from
    // zero.
    fake_.calls.clear();
    EXPECT_NE(renderer_.formatFor(12.0f, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING,
                                  DWRITE_PARAGRAPH_ALIGNMENT_NEAR),
              nullptr);
    EXPECT_EQ(fake_.calls.size(), 1u);
    EXPECT_EQ(renderer_.formats.size(), 1u);
}

// Sizes that give no key are turned away before the factory is asked, so they leave neither a call
// nor a cache entry.
TEST_F(FormatForTest, BadSizesNeverReachDirectWrite) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e12f,
                         0.0f, -1.0f};
    for (float size : bad)
        EXPECT_EQ(renderer_.formatFor(size, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING,
                                      DWRITE_PARAGRAPH_ALIGNMENT_NEAR),
                  nullptr);
    EXPECT_TRUE(fake_.calls.empty());
    EXPECT_TRUE(renderer_.formats.empty());
}

// A renderer that has no factory yet answers null and a width of 0 instead of using the empty
// pointer.
TEST(TextFormatsWithoutFactory, NoFormatBeforeInit) {
    Renderer renderer;
    EXPECT_EQ(renderer.formatFor(14.0f, 400, FontFamily::Body, DWRITE_TEXT_ALIGNMENT_LEADING,
                                 DWRITE_PARAGRAPH_ALIGNMENT_NEAR),
              nullptr);
    EXPECT_EQ(renderer.measureText(L"Job", 14.0f, 400, 500.0f, FontFamily::Body), 0.0f);
}

// With the real built-in collection every weight and both families must find
// one of our faces: a format naming a family that the collection lacks
// would measure 0 and draw nothing.
TEST(TextFormatsBuiltIn, EveryFaceMeasuresWithOurFonts) {
    Renderer renderer;
    renderer.dwriteFactory = sharedFactory();
    ASSERT_TRUE(renderer.dwriteFactory);
    renderer.fontCollection.reset(haulwyn::ui::createEmbeddedFontCollection(renderer.dwriteFactory.get()));
    // The lookups below go straight through this pointer, so the test must stop here if the
    // collection is missing.
    ASSERT_TRUE(renderer.fontCollection);

    struct Case {
        int weight;
        FontFamily family;
        int faceWeight;
    };
    // The last number is the weight of the font actually found, not the one requested: 500 ends at
    // the 400 face, Body 800 at the 700 face, and Display at 800 whatever is asked.
    const Case cases[] = {{400, FontFamily::Body, 400}, {500, FontFamily::Body, 400}, {600, FontFamily::Body, 600},
                          {700, FontFamily::Body, 700}, {800, FontFamily::Body, 700}, {800, FontFamily::Display, 800},
                          {400, FontFamily::Display, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " family " << static_cast<int>(c.family));
        const float width = renderer.measureText(L"Haulwyn Jobs", 20.0f, c.weight, 1000.0f, c.family);
        // The text has 12 characters, so the limits allow about 3.3 to 16.7 units for each at size
        // 20. That is loose enough for every face and still rules out the 0 of a missing format.
        EXPECT_GT(width, 40.0f);
        EXPECT_LT(width, 200.0f);

        // The family and weight the format names resolve to the face meant.
        IDWriteTextFormat* format = renderer.formatFor(20.0f, c.weight, c.family, DWRITE_TEXT_ALIGNMENT_LEADING,
                                                       DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
        ASSERT_NE(format, nullptr);
        WCHAR name[100] = {};
        ASSERT_EQ(format->GetFontFamilyName(name, 100), S_OK);
        UINT32 index = 0;
        BOOL exists = FALSE;
        // The call succeeds even when the name is unknown, so the flag must be checked before the
        // index is used.
        ASSERT_EQ(renderer.fontCollection->FindFamilyName(name, &index, &exists), S_OK);
        ASSERT_TRUE(exists) << "family not in our collection";
        ComPtr<IDWriteFontFamily> family;
        ASSERT_EQ(renderer.fontCollection->GetFontFamily(index, family.put()), S_OK);
        ComPtr<IDWriteFont> font;
        // DirectWrite returns the nearest font rather than failing, so success alone proves
        // nothing. The weight and the simulations are checked next, because a regular face with
        // artificial bold could otherwise stand in for a real bold one.
        ASSERT_EQ(family->GetFirstMatchingFont(format->GetFontWeight(), format->GetFontStretch(),
                                               format->GetFontStyle(), font.put()),
                  S_OK);
        EXPECT_EQ(font->GetWeight(), c.faceWeight);
        EXPECT_EQ(font->GetSimulations(), DWRITE_FONT_SIMULATIONS_NONE);
    }
    // Trailing spaces are not counted.
    EXPECT_FLOAT_EQ(renderer.measureText(L"Job   ", 20.0f, 400, 1000.0f, FontFamily::Body),
                    renderer.measureText(L"Job", 20.0f, 400, 1000.0f, FontFamily::Body));
    EXPECT_EQ(renderer.measureText(L"", 20.0f, 400, 1000.0f, FontFamily::Body), 0.0f);
}

}  // namespace
