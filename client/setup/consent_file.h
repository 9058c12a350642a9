#pragma once
// "plugins.json": the game folders the user agreed to, as a JSON array of
// strings. Pure byte handling; the file itself is consent_list_win.
#include <string>
#include <string_view>
#include <vector>

namespace haulwyn::velopack {

// `["C:\\G\\bin\\win_x64",...]`: only backslash and double quote are
// escaped, everything else (control and non-ASCII bytes) is written as is.
std::string formatConsentFile(const std::vector<std::string>& utf8Folders);

// Every quoted run of the bytes, anywhere, becomes an entry (one cut off by
// the end still counts); \" \/ \\ are unescaped, other bytes kept. Empty
// entries are dropped.
std::vector<std::string> parseConsentFile(std::string_view bytes);

}  // namespace haulwyn::velopack
