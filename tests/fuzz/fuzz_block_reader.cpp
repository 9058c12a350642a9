// Any 32 KiB under the block's name: the reader and the ring walk must take
// whatever a stranger or a torn write leaves there.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/block/telemetry_reader.h"
#include "core/recording/recognition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> block(haulwyn::scs::kTelemetryBlockSize, 0);
    // Inputs shorter than a block land at its start and again at its end, where
    // the event ring lives.
    std::memcpy(block.data(), data, std::min(size, block.size()));
    if (size < block.size()) {
        std::memcpy(block.data() + block.size() - size, data, size);
    }
    auto snapshot = haulwyn::scs::parseTelemetry(block.data());
    (void)snapshot;
    if (size >= 8) {
        std::uint32_t cursor, count;
        std::memcpy(&cursor, data, 4);
        std::memcpy(&count, data + 4, 4);
        auto records = haulwyn::readRingRecords(block.data(), cursor, count);
        (void)records;
    }
    auto reading = haulwyn::readBlock(block.data());
    (void)reading;
    return 0;
}
