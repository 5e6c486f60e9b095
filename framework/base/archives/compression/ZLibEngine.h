#pragma once

#include "base/archives/compression/FCompressionEngine.h"

namespace Quillmark::ZLib {

// The zlib engine: zlib streams (a deflate stream with zlib's header and checksum),
// registered at start-up as the component kComponentName of the compression category.
class ZLibEngine : public FCompressionEngine {
public:
    static constexpr FUID cid { 0x443752F1, 0x5680439C, 0xAC5CB48A, 0x13A8D6DE };
    static constexpr const char8* kComponentName = "Zlib Compressor";

    [[nodiscard]] std::unique_ptr<ICompressor> createCompressor(float level) override;
    [[nodiscard]] std::unique_ptr<IDecompressor> createDecompressor(int64 size) override;
    void getClassID(FUID& classId) const override { classId = cid; }

    // The zlib level for a level of 0 to 1 (below 0: zlib's default).
    static int32 zlibLevel(float level);
};

} // namespace Quillmark::ZLib
