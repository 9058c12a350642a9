// The flag images and the city table: contents, image sizes, exact keys and
// one-time building.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "drawing/flags.h"

namespace {

using haulwyn::flags::all;
using haulwyn::flags::cityCountries;
using haulwyn::flags::FlagPng;

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colourType = -1;
};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The PNG signature is followed by the IHDR chunk: width, height, depth, colour type.
PngHeader readHeader(const FlagPng& png) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngHeader h;
    if (png.size < 33 || std::memcmp(png.data, kSignature, 8) != 0 || std::memcmp(png.data + 12, "IHDR", 4) != 0)
        return h;
    h.width = bigEndian32(png.data + 16);
    h.height = bigEndian32(png.data + 20);
    h.colourType = png.data[25];
    return h;
}

// First in this file, so that the threads really race the first call.
TEST(Flags, TablesAreBuiltOnceEvenWhenThreadsRaceTheFirstCall) {
    std::vector<const void*> flagTables(8), cityTables(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < flagTables.size(); ++i)
        threads.emplace_back([&, i] {
            flagTables[i] = &all();
            cityTables[i] = &cityCountries();
        });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < flagTables.size(); ++i) {
        EXPECT_EQ(flagTables[i], &all());
        EXPECT_EQ(cityTables[i], &cityCountries());
    }
    EXPECT_EQ(all().size(), 39u);
    EXPECT_EQ(cityCountries().size(), 326u);
}

TEST(Flags, EveryCodeHasAnIndexedImageEightyPixelsWideOfItsFlagsHeight) {
    const std::map<std::string, std::uint32_t> heights = {
        {"al", 57}, {"at", 53}, {"ba", 40}, {"be", 69}, {"bg", 48}, {"ch", 80}, {"cy", 53}, {"cz", 53},
        {"de", 48}, {"dk", 61}, {"ee", 51}, {"es", 53}, {"fi", 49}, {"fr", 53}, {"gb", 40}, {"ge", 53},
        {"gr", 53}, {"hr", 40}, {"hu", 40}, {"ie", 40}, {"it", 53}, {"lt", 48}, {"lu", 48}, {"lv", 40},
        {"md", 40}, {"me", 40}, {"mk", 40}, {"nl", 53}, {"no", 58}, {"pl", 50}, {"pt", 53}, {"ro", 53},
        {"rs", 53}, {"ru", 53}, {"se", 50}, {"si", 40}, {"sk", 53}, {"tr", 53}, {"xk", 57},
    };
    ASSERT_EQ(all().size(), 39u);
    for (const auto& [code, height] : heights) {
        SCOPED_TRACE(code);
        auto it = all().find(code);
        ASSERT_NE(it, all().end());
        const PngHeader h = readHeader(it->second);
        EXPECT_EQ(h.width, 80u);
        EXPECT_EQ(h.height, height);
        EXPECT_EQ(h.colourType, 3);  // palette
    }
    // The map points at the named arrays themselves, not at copies.
    EXPECT_EQ(all().at("cz").data, haulwyn::flags::png_cz);
    EXPECT_EQ(all().at("cz").size, haulwyn::flags::png_cz_size);
}

TEST(Flags, CityTableHasEveryCountrysCitiesAndTheSameCodesAsTheImages) {
    const std::map<std::string, int> perCountry = {
        {"al", 4},  {"at", 7},  {"ba", 6}, {"be", 5},  {"bg", 12}, {"ch", 3},  {"cy", 1},  {"cz", 4},
        {"de", 22}, {"dk", 6},  {"ee", 4}, {"es", 23}, {"fi", 6},  {"fr", 26}, {"gb", 34}, {"ge", 1},
        {"gr", 14}, {"hr", 8},  {"hu", 10}, {"ie", 5}, {"it", 20}, {"lt", 5},  {"lu", 1},  {"lv", 3},
        {"md", 1},  {"me", 1},  {"mk", 6}, {"nl", 4},  {"no", 5},  {"pl", 24}, {"pt", 6},  {"ro", 18},
        {"rs", 6},  {"ru", 2},  {"se", 12}, {"si", 3}, {"sk", 2},  {"tr", 2},  {"xk", 4},
    };
    ASSERT_EQ(cityCountries().size(), 326u);
    std::map<std::string, int> counted;
    for (const auto& [city, code] : cityCountries()) ++counted[code];
    EXPECT_EQ(counted, perCountry);
    std::set<std::string> imageCodes;
    for (const auto& [code, png] : all()) imageCodes.insert(code);
    std::set<std::string> cityCodes;
    for (const auto& [code, n] : counted) cityCodes.insert(code);
    EXPECT_EQ(imageCodes, cityCodes);
}

TEST(Flags, KeysMatchExactly) {
    struct Case {
        const char* city;
        const char* country;  // nullptr: not in the table
    };
    const Case cases[] = {
        {"wien", "at"},     {"vienna", "at"},  {"sofia2", "bg"},   {"liverpool2", "gb"}, {"tartu2", "ee"},
        {"klapeda", "lt"},  {"pspzecno", "pl"}, {"ciauriz", "es"}, {"stz", "bg"},        {"athina", "gr"},
        {"Vienna", nullptr}, {"vienna ", nullptr}, {" wien", nullptr}, {"", nullptr},     {"ua", nullptr},
        {"kyiv", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        auto it = cityCountries().find(c.city);
        if (c.country) {
            ASSERT_NE(it, cityCountries().end());
            EXPECT_EQ(it->second, c.country);
        } else {
            EXPECT_EQ(it, cityCountries().end());
        }
    }
    EXPECT_EQ(all().count("ua"), 0u);
    EXPECT_EQ(all().count("CZ"), 0u);
    EXPECT_EQ(all().count("cz "), 0u);
}

}  // namespace
