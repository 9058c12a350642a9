// The service's replies: the job history reader (through SQLite's JSON
// functions) and the tolerant key lookups must take any body.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/base/json_lookup.h"
#include "core/service/job_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        auto history = haulwyn::parseJobHistory(body);
        (void)history;
    } catch (const std::exception&) {
        // A malformed reply is reported by an exception with a message.
    }
    for (const char* key : {"status", "token", "id", "username", "error", "clientBatchId"}) {
        (void)haulwyn::extractJsonString(body, key);
    }
    return 0;
}
