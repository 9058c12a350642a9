// "plugins.json" can be edited by hand and "libraryfolders.vdf" belongs to
// the Steam client: their readers take whatever bytes they find.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "setup/consent_file.h"
#include "setup/steam_library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // What the writer makes of the entries reads back to the same entries.
    const auto entries = haulwyn::velopack::parseConsentFile(bytes);
    if (haulwyn::velopack::parseConsentFile(haulwyn::velopack::formatConsentFile(entries)) != entries)
        __builtin_trap();
    (void)haulwyn::velopack::parseLibraryFolders(bytes);
    return 0;
}
