#pragma once
// The four measurements. Each builds what it needs, measures, and returns
// its rows; --quick shrinks every loop to a few passes and drops verdicts.

#include <filesystem>

#include "bench_report.h"

namespace haulwyn::bench {

struct BenchOptions {
    bool quick = false;
    std::filesystem::path workFolder;  // scratch files (outbox files)
};

// Every registered channel callback once plus the frame start, through the
// real haulwyn.dll, against a 32 KiB memcpy.
Section benchPluginFrame(const BenchOptions& options);

// The collector's tick on the real block, with and without the outbox write.
Section benchCollectorTick(const BenchOptions& options);

// Outbox put and oldest-ready selection at 10 and at 10,000 queued batches.
Section benchOutbox(const BenchOptions& options);

// The uploader draining the outbox into the stand-in service on loopback.
Section benchUploader(const BenchOptions& options);

}  // namespace haulwyn::bench
