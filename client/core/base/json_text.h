#pragma once
// Pieces of JSON text that need care when documents are built by
// concatenation: string literals, numbers and UTC timestamps. UTF-8 in and
// out; none of them fails.
#include <cstdint>
#include <string>
#include <string_view>

namespace haulwyn::json {

// The text as a JSON string literal, quotation marks included. Quotation
// mark, backslash and control bytes are escaped; every other byte, UTF-8
// sequences included, is copied unchanged.
std::string quote(std::string_view text);

// `value` in fixed notation with `precision` digits after the point (at
// least 1), classic locale, then trailing zeros and a trailing point removed:
// 12.5 -> "12.5", 100.0 -> "100", -0.0001 at 3 -> "-0". A value that is not
// finite has no JSON form and is written as "0".
std::string number(double value, int precision);

// The current UTC time as "YYYY-MM-DDTHH:MM:SSZ"; the fraction of the second
// is dropped.
std::string utcNowIso();

// The same text for a given count of seconds since 1970-01-01 UTC.
std::string utcIso(std::int64_t secondsSinceEpoch);

}  // namespace haulwyn::json
