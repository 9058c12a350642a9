#pragma once
// Makes outside bytes safe to place in a JSON document: a strict reader on
// the service side rejects a batch with invalid UTF-8 for good.

#include <string>
#include <string_view>

namespace haulwyn::detail {

// Returns `bytes` with every ill-formed UTF-8 sequence (stray continuation
// bytes, overlong forms, surrogates, values above U+10FFFF, a sequence cut
// off by the end of the input) replaced by U+FFFD, one per maximal ill-formed
// subpart as Unicode recommends. Valid input comes back unchanged.
std::string repairUtf8(std::string_view bytes);

}  // namespace haulwyn::detail
