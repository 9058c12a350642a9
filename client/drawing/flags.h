#pragma once
// Built-in flag images by country code, and the country of the games' city
// identifiers. Both tables are built once, on first use (thread-safe), and
// never change; keys are matched exactly (case, length, no trimming).
// No Windows header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace haulwyn::flags {

// One PNG file in the program's read-only data (not owned).
struct FlagPng {
    const unsigned char* data;
    std::uint64_t size;
};

// The codes with an image; every one is the country of some city.
#define HAULWYN_FLAG_CODES(X)                                                                                   \
    X(al) X(at) X(ba) X(be) X(bg) X(ch) X(cy) X(cz) X(de) X(dk) X(ee) X(es) X(fi) X(fr) X(gb) X(ge) X(gr) X(hr) \
    X(hu) X(ie) X(it) X(lt) X(lu) X(lv) X(md) X(me) X(mk) X(nl) X(no) X(pl) X(pt) X(ro) X(rs) X(ru) X(se) X(si) \
    X(sk) X(tr) X(xk)

// png_al ... png_xk: PNG files 80 pixels wide, compiled in from assets/flags.
#define HAULWYN_DECLARE_FLAG(code)          \
    extern const unsigned char png_##code[]; \
    extern const std::size_t png_##code##_size;
HAULWYN_FLAG_CODES(HAULWYN_DECLARE_FLAG)
#undef HAULWYN_DECLARE_FLAG

// Two-letter lower-case country code -> image (39 entries).
const std::unordered_map<std::string, FlagPng>& all();

// The games' city identifier -> two-letter country code (326 entries).
const std::unordered_map<std::string, std::string>& cityCountries();

}  // namespace haulwyn::flags
