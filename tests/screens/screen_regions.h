#pragma once
// Every screen of the tour and the solid colour regions it must show: boxes
// clear of every text (whose pixels differ between Wine and Windows), so
// that a view drawn in the wrong place, size or colour is caught.
#include <cstdint>
#include <string>
#include <vector>

namespace haulwyn::testing {

// A box in the window's own units (the main window's 940 x 748 canvas, the
// overlay's pixels at 96 DPI) that is all one colour (0xRRGGBB).
struct ColourRegion {
    float left, top, right, bottom;
    std::uint32_t colour;
    const char* what;
};

// A left- or right-aligned text, by the edge of its box that it keeps to and
// the rows it covers (in the same units), on a plain background: its ink
// must reach that edge. A text cut by a clip in the wrong place starts
// further right, or ends further left, whatever the words and the font.
struct TextEdge {
    enum Side { Leading, Trailing };
    float x, top, bottom;
    std::uint32_t background;
    const char* what;
    Side side = Leading;
};

struct TourScreen {
    std::string name;  // also the picture's file name
    std::vector<ColourRegion> regions;
    int width = 0, height = 0;  // the window's client size in its units; 0: any
    std::vector<TextEdge> texts{};
};

// The screens in the order the tour shows them.
const TourScreen& tourScreen(const std::string& name);
const std::vector<TourScreen>& tourScreens();

// A screen of the tour, or one of the states a view shows when its data did
// not come: "company-error", "profile-error" and "trip-detail-error" (a desk
// load failed: "Could not load data." and "Try again"), "overview-empty" and
// "logbook-empty" (no trip history), "overview-unverified" and
// "logbook-unverified" (one trip, not verified).
const TourScreen& deskScreen(const std::string& name);

}  // namespace haulwyn::testing
