#include "ui/graphics/tests/FontTestSupport.h"

// fontconfig keeps a few bytes of the fonts it matched after the configuration is gone;
// the leak checker is told to look past that library's own memory.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

// Fonts and text are measured with the pinned faces.
const testing::Environment* const fontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

} // namespace
