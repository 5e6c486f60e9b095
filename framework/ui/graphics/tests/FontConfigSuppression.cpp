#include "ui/graphics/tests/FontTestSupport.h"

// Linked into every test program that starts the Cairo back end.

// fontconfig keeps a few bytes of every font file added to a configuration after the
// configuration is gone; the leak checker is told to look past that library's own memory.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

const testing::Environment* const fontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

} // namespace
