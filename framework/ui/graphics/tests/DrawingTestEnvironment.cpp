#include "ui/graphics/tests/FontTestSupport.h"

namespace {

// Fonts and text are measured with the pinned faces.
const testing::Environment* const fontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

} // namespace
