// The overlay's plain parts: sizes and corners, the preference file, the
// scene of each mode, status and language, and fmtKm. No Windows header: the
// host build runs it under the sanitizers too.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "drawing/i18n.h"
#include "drawing/i18n_translate.h"
#include "overlay/overlay_placement.h"
#include "overlay/overlay_prefs.h"
#include "overlay/overlay_scene.h"

namespace haulwyn::ui {
namespace {

namespace c = overlay_colours;

// The base sizes, 340 x 108 and 210 x 40, belong to 96 DPI and grow by dpi / 96, with the fraction
// dropped: the compact width at 120 is 210 * 1.25 = 262.5, so 262. Hidden takes the full panel's
// size, and a DPI of 0 counts as 96.
TEST(OverlayPlacement, WindowSizesFollowTheDpiTruncated) {
    struct Case {
        std::uint32_t dpi;
        OverlayMode mode;
        PixelSize expected;
    };
    const Case cases[] = {
        {96, OverlayMode::Full, {340, 108}},     {96, OverlayMode::Compact, {210, 40}},
        {96, OverlayMode::Hidden, {340, 108}},   {120, OverlayMode::Full, {425, 135}},
        {120, OverlayMode::Compact, {262, 50}},  // 262.5 truncated
        {144, OverlayMode::Full, {510, 162}},    {144, OverlayMode::Compact, {315, 60}},
        {144, OverlayMode::Hidden, {510, 162}},  {0, OverlayMode::Full, {340, 108}},
        {0, OverlayMode::Compact, {210, 40}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(overlayWindowSize(k.mode, k.dpi), k.expected) << k.dpi << " dpi, mode " << int(k.mode);
    // A DPI of 0 must give a usable scale of 1 rather than 0, which would shrink everything to
    // nothing; 144 / 96 gives 1.5.
    EXPECT_FLOAT_EQ(unitScaleForDpi(0), 1.0f);
    EXPECT_FLOAT_EQ(unitScaleForDpi(144), 1.5f);
}

TEST(OverlayPlacement, CornersKeepATwentyPixelMarginAndStrayValuesGoTopRight) {
    // Left, top, right and bottom. The area starts away from 0, 0 so that a result which forgets
    // to add its left or top edge fails: the top-left corner has to land at 100 + 20, 50 + 20.
    const WorkArea work{100, 50, 1700, 1010};
    struct Case {
        int corner;
        PixelPoint expected;
    };
    // Right-hand corners subtract window and margin from the right edge, 1700 - 340 - 20 = 1340,
    // and bottom ones do the same from the bottom, 1010 - 108 - 20 = 882. The values 7 and -1 name
    // no corner and get the same point as corner 0.
    const Case cases[] = {
        {0, {1700 - 340 - 20, 70}}, {1, {1340, 1010 - 108 - 20}}, {2, {120, 882}},
        {3, {120, 70}},             {7, {1340, 70}},              {-1, {1340, 70}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(cornerOrigin(static_cast<OverlayCorner>(k.corner), work, 340, 108), k.expected) << k.corner;
}

TEST(OverlayPlacement, ModesAndCornersCycle) {
    EXPECT_EQ(nextMode(OverlayMode::Full), OverlayMode::Compact);
    EXPECT_EQ(nextMode(OverlayMode::Compact), OverlayMode::Hidden);
    EXPECT_EQ(nextMode(OverlayMode::Hidden), OverlayMode::Full);
    // A value outside the three modes comes back unchanged instead of being pulled into the cycle.
    EXPECT_EQ(nextMode(static_cast<OverlayMode>(5)), static_cast<OverlayMode>(5));
    // The walk goes clockwise from the top right and must be back there after four steps.
    OverlayCorner corner = OverlayCorner::TopRight;
    const OverlayCorner order[] = {OverlayCorner::BottomRight, OverlayCorner::BottomLeft, OverlayCorner::TopLeft,
                                   OverlayCorner::TopRight};
    // The assignment inside the check feeds each result into the next step, so one wrong step also
    // shifts those after it.
    for (OverlayCorner expected : order) EXPECT_EQ(corner = nextCorner(corner), expected);
}

// Gives each test its own folder under the system's temporary one, so the preference file of a
// real overlay is not touched. The file itself is not created here: a test that reads it has to
// write it first.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock's tick count goes into the folder name to keep a run apart from what an
        // earlier one may have left behind.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() / ("haulwyn-overlay-prefs-" + std::to_string(stamp));
        std::filesystem::create_directories(folder);
        file = folder / L"overlay.pos";
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing, so a file that
        // cannot be deleted does not fail a test whose checks have passed.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void write(const std::string& text) {
        // Binary mode puts the bytes on disk exactly as the case spells them, with no line-end
        // conversion on Windows, and truncation removes the previous case's text. The stream
        // closes on return, so the content is complete before the code under test opens the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string readText() {
        std::ifstream in(file);  // text mode, as the overlay writes it
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path folder, file;
};

// The result tells whether two numbers could be read, not whether they were usable. Each number is
// then judged alone: "2 9" sets the mode to Hidden, leaves the corner as it was because 9 is out
// of range, and still returns true. With "1" alone nothing is applied, although 1 would be a valid
// mode.
TEST_F(PrefsFile, EachNumberIsTakenOnlyWhenBothAreReadAndItIsInRange) {
    struct Case {
        const char* content;
        OverlayMode mode;
        OverlayCorner corner;
        bool read;
    };
    const Case cases[] = {
        {"1 3\n", OverlayMode::Compact, OverlayCorner::TopLeft, true},
        {"2 9\n", OverlayMode::Hidden, OverlayCorner::TopRight, true},
        {"5 1\n", OverlayMode::Full, OverlayCorner::BottomRight, true},
        {"-1 2\n", OverlayMode::Full, OverlayCorner::BottomLeft, true},
        {"1 2 and more", OverlayMode::Compact, OverlayCorner::BottomLeft, true},
        {"  0\n\t3", OverlayMode::Full, OverlayCorner::TopLeft, true},
        {"1", OverlayMode::Full, OverlayCorner::TopRight, false},
        {"", OverlayMode::Full, OverlayCorner::TopRight, false},
        {"compact left", OverlayMode::Full, OverlayCorner::TopRight, false},
    };
    for (const Case& k : cases) {
        write(k.content);
        // Both variables start again from the defaults in every case, since the reader leaves a
        // rejected number's variable untouched; a value carried over from the case before would
        // hide that.
        OverlayMode mode = OverlayMode::Full;
        OverlayCorner corner = OverlayCorner::TopRight;
        EXPECT_EQ(readPrefsFile(file, mode, corner), k.read) << k.content;
        EXPECT_EQ(mode, k.mode) << k.content;
        EXPECT_EQ(corner, k.corner) << k.content;
    }
}

TEST_F(PrefsFile, WritingReplacesTheLineAndAMissingFolderIsNeverMade) {
    // The old line is longer than the new one, so a writer that only overwrote the beginning would
    // leave the tail behind and fail the exact comparison below.
    write("0 0 and a long tail that must go\n");
    ASSERT_TRUE(writePrefsFile(file, OverlayMode::Compact, OverlayCorner::BottomLeft));
    EXPECT_EQ(readText(), "1 2\n");
    OverlayMode mode = OverlayMode::Full;
    OverlayCorner corner = OverlayCorner::TopRight;
    EXPECT_TRUE(readPrefsFile(file, mode, corner));
    EXPECT_EQ(mode, OverlayMode::Compact);
    EXPECT_EQ(corner, OverlayCorner::BottomLeft);

    // The parent folder does not exist. The write has to report failure and leave the folder
    // absent, and reading the same path has to return false as well.
    const auto missing = folder / L"absent" / L"overlay.pos";
    EXPECT_FALSE(writePrefsFile(missing, OverlayMode::Hidden, OverlayCorner::TopLeft));
    EXPECT_FALSE(std::filesystem::exists(folder / L"absent"));
    EXPECT_FALSE(readPrefsFile(missing, mode, corner));
}

TEST(OverlayKm, FormatsWholeKilometresAndStaysBoundedForAnyValue) {
    struct Case {
        double km;
        const wchar_t* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Values round to the nearest whole kilometre and keep their sign. Whatever does not fit the
    // text buffer, and infinity and NaN too, becomes a dash instead of a cut-off number.
    const Case cases[] = {
        {0.0, L"0"},
        {12.4, L"12"},
        {12.6, L"13"},
        {-3.2, L"-3"},
        {348.0, L"348"},
        {1e15, L"1000000000000000"},
        {1e63, L"\u2014"},  // 64 digits: no room for the terminator
        {1e70, L"\u2014"},
        {-1e300, L"\u2014"},
        {inf, L"\u2014"},
        {-inf, L"\u2014"},
        {std::nan(""), L"\u2014"},
    };
    for (const Case& k : cases) EXPECT_EQ(fmtKm(k.km), k.expected) << k.km;
    // 1e62 has 63 digits, which with the terminator makes 64 characters; one more digit, as in
    // 1e63 above, already gives the dash.
    EXPECT_EQ(fmtKm(1e62).size(), 63u);  // the longest text that fits
}

// Scene helpers.
StateSnapshot snapshotWith(std::int32_t status) {
    StateSnapshot s;
    s.status = status;
    return s;
}

// Builds the view the way the window would and returns the finished list of shapes, so a test can
// check the drawing without a window or a renderer. The defaults describe a panel with no delivery
// card.
std::vector<DrawItem> sceneOf(const StateSnapshot& s, OverlayMode mode, bool czech, bool card = false,
                              std::wstring verdict = {}, std::wstring cardRoute = {}) {
    OverlayView v;
    v.mode = mode;
    v.czech = czech;
    // The view holds only a pointer to the snapshot. The scene is built before this function
    // returns, so callers may pass a temporary snapshot.
    v.state = &s;
    v.cardShown = card;
    v.verdict = std::move(verdict);
    v.cardRoute = std::move(cardRoute);
    return overlayScene(v);
}

// The text drawn in the box with this top-left corner, if any.
std::optional<DrawItem> textAt(const std::vector<DrawItem>& items, float left, float top) {
    // Comparing floats for equality works here because the layout's coordinates are small whole
    // numbers, which a float holds exactly. The first match wins, and shapes other than text at
    // the same corner are skipped.
    for (const DrawItem& d : items)
        if (d.kind == ShapeKind::Text && d.left == left && d.top == top) return d;
    return std::nullopt;
}

std::size_t textCount(const std::vector<DrawItem>& items) {
    std::size_t n = 0;
    // The comparison adds 1 for a text item and 0 for any other shape.
    for (const DrawItem& d : items) n += d.kind == ShapeKind::Text;
    return n;
}

TEST(OverlayScene, StatusWordsAndColoursInBothLanguagesAndModes) {
    struct Case {
        std::int32_t status;
        const wchar_t *fullEn, *fullCs, *compactEn, *compactCs;
        std::uint32_t colour;
    };
    // Status 0 and 8 share their words and colour. The values -1 and 9 lie just outside the known
    // range and must fall back to the grey waiting text, which is "--" on the compact strip.
    const Case cases[] = {
        {0, L"SIGNED OUT", L"NEP\u0158IHL\u00C1\u0160EN", L"SIGNED OUT", L"ODHL\u00C1\u0160EN", c::grey},
        {1, L"GAME NOT RUNNING", L"HRA NEB\u011A\u017D\u00CD", L"NO GAME", L"HRA OFF", c::grey},
        {2, L"PLUGIN MISSING", L"PLUGIN CHYB\u00CD", L"PLUGIN?", L"PLUGIN?", c::grey},
        {3, L"READY", L"P\u0158IPRAVEN", L"READY", L"P\u0158IPRAVEN", c::green},
        {4, L"REC", L"REC", L"REC", L"REC", c::red},
        {5, L"PAUSED", L"PAUZA", L"PAUSED", L"PAUZA", c::amber},
        {6, L"SYNCING", L"SYNCHRONIZACE", L"SYNC", L"SYNC", c::blue},
        {7, L"OFFLINE", L"OFFLINE", L"OFFLINE", L"OFFLINE", c::orange},
        {8, L"SIGNED OUT", L"NEP\u0158IHL\u00C1\u0160EN", L"SIGNED OUT", L"ODHL\u00C1\u0160EN", c::grey},
        {-1, L"WAITING", L"\u010CEK\u00C1M", L"--", L"--", c::grey},
        {9, L"WAITING", L"\u010CEK\u00C1M", L"--", L"--", c::grey},
    };
    for (const Case& k : cases) {
        const StateSnapshot s = snapshotWith(k.status);
        for (bool czech : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "status " << k.status << (czech ? " cs" : " en"));
            const auto compact = sceneOf(s, OverlayMode::Compact, czech);
            // Stops the test before the fixed indexes below could read past the end of a shorter
            // scene.
            ASSERT_GE(compact.size(), 4u);
            EXPECT_EQ(compact[1].colour, k.colour);  // accent bar
            EXPECT_EQ(compact[2].colour, k.colour);  // dot
            const auto word = textAt(compact, 30, 0);
            ASSERT_TRUE(word);
            EXPECT_EQ(word->text, czech ? k.compactCs : k.compactEn);
            EXPECT_EQ(word->colour, k.colour);
            EXPECT_EQ(word->face, TextFace::Display);

            const auto full = sceneOf(s, OverlayMode::Full, czech);
            const auto header = textAt(full, 33, 10);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->text, czech ? k.fullCs : k.fullEn);
            EXPECT_EQ(header->colour, k.colour);
            EXPECT_EQ(full[1].colour, k.colour);
        }
    }
}

TEST(OverlayScene, CompactValueIsQueueThenDistanceThenUploadMark) {
    struct Case {
        std::uint64_t queued;
        bool onJob;
        bool uploaded;
        const wchar_t* text;  // null: nothing on the right
        std::uint32_t colour;
    };
    // Each row clears one more condition, which proves the order: with all three set the queue
    // count wins, without a queue the distance shows, and the upload mark appears only when there
    // is no job either. With none of them the right side stays empty.
    const Case cases[] = {
        {3, true, true, L"3 \u2398", c::amber},
        {0, true, true, L"42 km", c::light},
        {0, false, true, L"\u2713", c::green},
        {0, false, false, nullptr, 0},
    };
    for (const Case& k : cases) {
        StateSnapshot s = snapshotWith(4);
        s.queuedBatches = k.queued;
        s.job.onJob = k.onJob;
        // Set in every row, even those without a job, so the distance must depend on the job flag
        // and not on the number; 41.7 is shown as 42.
        s.job.drivenKm = 41.7;
        s.hasUploaded = k.uploaded;
        const auto items = sceneOf(s, OverlayMode::Compact, false);
        const auto value = textAt(items, 124, 0);
        if (!k.text) {
            EXPECT_FALSE(value);
            continue;
        }
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text, k.text);
        EXPECT_EQ(value->colour, k.colour);
        EXPECT_EQ(value->align, TextAlign::Trailing);
    }
}

TEST(OverlayScene, FullPanelWithAJobShowsRouteBarAndDistance) {
    StateSnapshot s = snapshotWith(4);
    s.game = L"ets2";
    s.queuedBatches = 3;
    s.job.onJob = true;
    s.job.sourceCityName = L"Plze\u0148";
    s.job.destinationCityName = L"Brno";
    s.job.drivenKm = 87.2;
    s.job.plannedDistanceKm = 350;
    s.job.cargoName = L"Apples";
    for (bool czech : {false, true}) {
        const auto items = sceneOf(s, OverlayMode::Full, czech);
        EXPECT_EQ(textAt(items, 33, 10)->text, L"REC  \u00B7  ets2");
        EXPECT_EQ(textAt(items, 210, 11)->text, czech ? L"fronta 3" : L"queue 3");
        EXPECT_EQ(textAt(items, 210, 11)->colour, c::amber);
        EXPECT_EQ(textAt(items, 16, 32)->text, L"Plze\u0148 \u2192 Brno");
        EXPECT_EQ(textAt(items, 16, 82)->text, L"87 / 350 km  \u00B7  Apples");
        EXPECT_EQ(textAt(items, 16, 82)->colour, c::muted);
        // track, then the fill in the status colour
        const DrawItem& fill = items[items.size() - 2];
        // The fill is the last shape but one in the list; the kind is checked first so that a
        // changed drawing order stops here instead of comparing some other item.
        ASSERT_EQ(fill.kind, ShapeKind::RoundedRect);
        EXPECT_EQ(fill.colour, c::red);
        // The track runs from 16 to 324, 308 units wide. With 87.2 of 350 km driven the fill
        // covers 0.249 of it and ends near 92.7.
        EXPECT_FLOAT_EQ(fill.right, 16.0f + 308.0f * static_cast<float>(87.2 / 350.0));
    }
    // The same snapshot without game and cargo: the dot separators have to vanish together with
    // the names, and an empty queue after an upload turns the counter into the synced mark.
    s.game.clear();
    s.job.cargoName.clear();
    s.queuedBatches = 0;
    s.hasUploaded = true;
    const auto items = sceneOf(s, OverlayMode::Full, false);
    EXPECT_EQ(textAt(items, 33, 10)->text, L"REC");
    EXPECT_EQ(textAt(items, 16, 82)->text, L"87 / 350 km");
    EXPECT_EQ(textAt(items, 210, 11)->text, L"\u2713 synced");
    EXPECT_EQ(textAt(items, 210, 11)->colour, c::green);
}

TEST(OverlayScene, ProgressFillEdges) {
    struct Case {
        double driven, planned;
        float right;  // negative: no fill
    };
    // The end is 16 + 308 * driven / planned, so 2.5 of 10 gives 93, and 10 of 5 stops at the
    // track's end, 324. There is no fill for a plan of 0.5 km or less, for a share as small as
    // 0.004, or for negative or NaN input; 0.6 km and a share of 0.0051 are enough.
    const Case cases[] = {
        {0.4, 0.5, -1},  {10, 5, 324},  {0.04, 10, -1},         {2.5, 10, 93},
        {-1, 10, -1},    {3, 0, -1},    {std::nan(""), 10, -1}, {5, std::nan(""), -1},
        {0.3, 0.6, 170}, {0.051, 10, 16.0f + 308.0f * static_cast<float>(0.0051)},
    };
    for (const Case& k : cases) {
        const float right = progressFillRight(k.driven, k.planned);
        // A negative expectation stands for "no fill", so only the sign of the result is checked,
        // not its exact value.
        if (k.right < 0)
            EXPECT_LT(right, 0) << k.driven << " of " << k.planned;
        else
            EXPECT_FLOAT_EQ(right, k.right) << k.driven << " of " << k.planned;
    }
}

TEST(OverlayScene, IdlePanelHintsByStatus) {
    for (bool czech : {false, true}) {
        // Status 3 means telemetry is running and asks for a job, while status 1 asks the user to
        // start the game. The snapshot has no job, which is what brings up the idle text.
        const auto live = sceneOf(snapshotWith(3), OverlayMode::Full, czech);
        EXPECT_EQ(textAt(live, 16, 36)->text, czech ? L"\u017E\u00E1dn\u00E1 aktivn\u00ED zak\u00E1zka" : L"no active job");
        EXPECT_EQ(textAt(live, 16, 72)->text,
                  czech ? L"telemetrie b\u011B\u017E\u00ED \u2014 vem si zak\u00E1zku" : L"telemetry live \u2014 take a job");
        const auto waiting = sceneOf(snapshotWith(1), OverlayMode::Full, czech);
        EXPECT_EQ(textAt(waiting, 16, 72)->text, czech ? L"spus\u0165 hru a rozje\u010F se" : L"start the game and drive");
        EXPECT_EQ(textAt(waiting, 16, 72)->colour, c::muted);
    }
}

TEST(OverlayScene, DeliveryCardReplacesThePanelOnlyInFullMode) {
    StateSnapshot s = snapshotWith(4);
    // A job is active on purpose: the full panel would have a route and distance to draw, so
    // leftovers of it beside the card would show up in the text count.
    s.job.onJob = true;
    struct Case {
        const wchar_t* verdict;
        bool czech;
        const wchar_t* line;
        std::uint32_t colour;
    };
    // An empty verdict means the answer is still awaited. Only the exact word "verified" gets the
    // green line; anything else, even "Verified", is drawn in amber with the word as received, and
    // such words stay untranslated in Czech too.
    const Case cases[] = {
        {L"", false, L"validating\u2026", c::muted},
        {L"", true, L"validace prob\u00EDh\u00E1\u2026", c::muted},
        {L"verified", false, L"\u2713 verified \u2014 clean drive", c::green},
        {L"verified", true, L"\u2713 verified \u2014 \u010Dist\u00E1 j\u00EDzda", c::green},
        {L"flagged", false, L"\u26A0 flagged", c::amber},
        {L"rejected", true, L"\u26A0 rejected", c::amber},
        {L"Verified", false, L"\u26A0 Verified", c::amber},
    };
    for (const Case& k : cases) {
        const auto items = sceneOf(s, OverlayMode::Full, k.czech, true, k.verdict, L"Plzen \u2192 Brno");
        EXPECT_EQ(items[1].colour, c::green);
        EXPECT_EQ(textAt(items, 17, 13)->text, L"\u2713");
        EXPECT_EQ(textAt(items, 17, 13)->colour, c::white);
        EXPECT_EQ(textAt(items, 48, 14)->text, k.czech ? L"ZAK\u00C1ZKA DORU\u010CENA" : L"JOB DELIVERED");
        EXPECT_EQ(textAt(items, 48, 36)->text, L"Plzen \u2192 Brno");
        EXPECT_EQ(textAt(items, 48, 66)->text, k.line);
        EXPECT_EQ(textAt(items, 48, 66)->colour, k.colour);
        // The four are the check mark, the title, the route and the verdict line.
        EXPECT_EQ(textCount(items), 4u);  // nothing of the status panel
    }
    EXPECT_FALSE(textAt(sceneOf(s, OverlayMode::Full, false, true, L"", L""), 48, 36));  // no route line

    // The compact strip keeps the status during a card.
    const auto compact = sceneOf(s, OverlayMode::Compact, false, true, L"verified", L"A \u2192 B");
    EXPECT_EQ(textAt(compact, 30, 0)->text, L"REC");
    // Hidden paints the full panel should a paint arrive.
    EXPECT_EQ(textAt(sceneOf(s, OverlayMode::Hidden, false, true), 48, 14)->text, L"JOB DELIVERED");
}

TEST(OverlayScene, LanguageComesFromTheTextRecord) {
    // The language is recognised from the job text of the string record, so changing that text in
    // either language can affect which words the overlay picks.
    EXPECT_TRUE(speaksCzech(i18n::stringsFor(i18n::Lang::Czech).job));
    EXPECT_FALSE(speaksCzech(i18n::stringsFor(i18n::Lang::English).job));
}

// The English words are the keys of the further languages' tables; a
// composite text matches none of them and is drawn as built.
TEST(OverlayScene, EnglishWordsAreTranslatedAndCompositesAreNot) {
    // The language is a global shared by the whole process. It is put back at the end so that
    // later tests do not run in German, and the checks in between are of the kind that continue
    // after a failure, so a failed one does not skip that step.
    const std::string previous = i18n::g_language;
    i18n::g_language = "de";
    for (const wchar_t* word : {L"GAME NOT RUNNING", L"JOB DELIVERED", L"NO GAME", L"PAUSED", L"PLUGIN MISSING",
                                L"READY", L"SIGNED OUT", L"SYNCING", L"WAITING", L"no active job", L"queue ",
                                L"start the game and drive", L"telemetry live \u2014 take a job",
                                L"validating\u2026", L"\u2713 verified \u2014 clean drive"})
        EXPECT_NE(i18n::translate(word), word) << "no German entry for an overlay word";
    StateSnapshot s = snapshotWith(3);
    // The compact strip draws the status word alone, so the drawn text is itself a key and finds
    // its translation.
    EXPECT_NE(i18n::translate(textAt(sceneOf(s, OverlayMode::Compact, false), 30, 0)->text), L"READY");
    s.game = L"ets2";
    // With a game set the header joins the status word, a separator and the game's name into one
    // text, which is no key, so translating it has to return it unchanged.
    const std::wstring header = textAt(sceneOf(s, OverlayMode::Full, false), 33, 10)->text;
    EXPECT_EQ(i18n::translate(header), header);
    i18n::g_language = previous;
}

}  // namespace
}  // namespace haulwyn::ui
