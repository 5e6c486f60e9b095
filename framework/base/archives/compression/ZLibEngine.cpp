/*
 * Registers the zlib engine during static initialization and makes a new coder for each request.
 * The level given to createCompressor is not used there, as beginCompression gets it again.
 */
#include "base/archives/compression/ZLibEngine.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/archives/compression/ZLibCompressor.h"
#include "base/archives/compression/ZLibDecompressor.h"

#include <algorithm>
#include <limits>

namespace Quillmark::ZLib {
namespace {

FUnknown* createZLibEngine(FUnknown*, FComponentDescription&)
{
    return static_cast<FObject*>(new ZLibEngine);
}

// Registers the engine while the module starts.
const bool registered = FComponentRegistry::instance().registerComponent(
    FCompressionEngine::kComponentCategory, ZLibEngine::kComponentName,
    std::numeric_limits<int32>::max(), createZLibEngine, &ZLibEngine::cid);

} // namespace

std::unique_ptr<ICompressor> ZLibEngine::createCompressor(float)
{
    return std::make_unique<ZLibCompressor>();
}

std::unique_ptr<IDecompressor> ZLibEngine::createDecompressor(int64)
{
    return std::make_unique<ZLibDecompressor>();
}

int32 ZLibEngine::zlibLevel(float level)
{
    // -1 is zlib's own value for its default level.
    if (level < 0)
        return -1;
    // The product is truncated: 0.5 gives 4.5 and so level 4, and 9 needs a level of at least 1.
    return std::clamp(static_cast<int32>(level * 9), 0, 9);
}

} // namespace Quillmark::ZLib
