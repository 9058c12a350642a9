// The desk's replies come from the network: each reader either fills its
// fields or throws what the loader turns into the view's error, whatever the
// bytes. Every reader sees the same input, as any endpoint may answer with
// any other's body.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "window/data/desktop_data.h"

namespace {

template <typename Reader>
void readGuarded(Reader reader, std::string_view text) {
    haulwyn::desktop::DeskData data;
    try {
        reader(text, data);
    } catch (const std::runtime_error&) {
    } catch (int) {
    }
    if (data.speedsKmh.size() > haulwyn::desktop::kMaxSamples) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    using namespace haulwyn::desktop;
    readGuarded(readJobReply, text);
    readGuarded(readProfileReply, text);
    readGuarded(readAchievementsReply, text);
    readGuarded([](std::string_view t, DeskData& d) { (void)readCompanyReply(t, d); }, text);
    readGuarded(readLiveReply, text);
    (void)isSendableJobId(text);
    return 0;
}
