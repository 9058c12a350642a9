// Base64 of the session file and the outbox bodies.
#include "core/base/data_protection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using haulwyn::detail::base64Decode;
using haulwyn::detail::base64Encode;

std::string encode(const std::string& text) {
    return base64Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string decode(const std::string& text) {
    const auto bytes = base64Decode(text);
    // Built from both iterators, so a decoded zero byte is kept and does not end the text.
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64, Rfc4648Vectors) {
    // Lengths 0 to 6 meet every remainder by three: one byte over pads with two "=", two bytes
    // over with one.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(encode(plain), coded);
        EXPECT_EQ(decode(coded), plain);
    }
}

TEST(Base64, AllByteValuesRoundTripWithBothExtraCharacters) {
    std::string all;
    // The counter is an int because an unsigned char could never reach 256 and end the loop.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    const std::string coded = encode(all);
    // Rounded up to whole groups: 256 bytes make 86 groups of four, 344 characters.
    EXPECT_EQ(coded.size(), 4u * ((all.size() + 2) / 3));
    // The bytes 252, 253, 254 form one group, "/P3+", which holds both characters.
    EXPECT_NE(coded.find('+'), std::string::npos);
    EXPECT_NE(coded.find('/'), std::string::npos);
    EXPECT_EQ(decode(coded), all);
}

TEST(Base64, LenientDecoding) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // In "Zm9vY" the last letter brings only six bits, too few for a byte.
    const Case cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},     // line breaks skipped
        {" Zm 9v\tYm Fy ", "foobar"},   // blanks skipped
        {"Zm9v*YmFy", "foobar"},        // any foreign byte skipped
        {"Zg==Zm9v", "f"},              // the first "=" ends the text
        {"Zm8=garbage", "fo"},
        {"Zm9vY", "foo"},               // leftover bits dropped
        {"====", ""},
        {"!!!!", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.input), c.expected) << c.input;
}

}  // namespace
