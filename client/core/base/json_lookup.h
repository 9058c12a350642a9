#pragma once
// Tolerant lookups of single values in small JSON texts, without a parser.
// Bytes are compared as they are; no escape sequence is decoded.
#include <string>
#include <string_view>

namespace haulwyn {

// The first `"key":` (colon directly after the quote): true when, after
// spaces, the next four bytes are "true"; false for anything else once the
// key is found; `fallback` when it is not.
bool configBool(std::string_view text, std::string_view key, bool fallback);

// The first `"key":`: after spaces and tabs, the quoted text that follows,
// up to the next quotation mark (or the end of the text); empty when the key
// is absent or its value is not quoted.
std::string configString(std::string_view text, std::string_view key);

// The first quoted `key` that stands as an object key (quoted text followed
// by optional blanks and a colon; a text inside a string value never
// counts): the bytes of the quoted value after the colon and optional
// blanks, up to the next quotation mark. Empty when the value is not a
// quoted text (a number, null, an object) or has no closing quotation mark.
std::string extractJsonString(std::string_view json, std::string_view key);

}  // namespace haulwyn
