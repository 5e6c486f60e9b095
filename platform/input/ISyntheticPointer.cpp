#include "platform/input/ISyntheticPointer.h"

#include "platform/input/SyntheticPointerRecorder.h"
#include "platform/input/XWarpPointer.h"

#include <cstdlib>

namespace {

// The pointer made on first use, and the one a test put in its place.
std::unique_ptr<platform::ISyntheticPointer> madeSyntheticPointer;
platform::ISyntheticPointer* replacedSyntheticPointer = nullptr;

std::unique_ptr<platform::ISyntheticPointer> makeSyntheticPointer()
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        if (std::unique_ptr<platform::XWarpPointer> warp = platform::XWarpPointer::open(display))
            return warp;
    }
    return std::make_unique<platform::SyntheticPointerRecorder>();
}

} // namespace

namespace platform {

ISyntheticPointer& ISyntheticPointer::system()
{
    if (replacedSyntheticPointer)
        return *replacedSyntheticPointer;
    if (!madeSyntheticPointer)
        madeSyntheticPointer = makeSyntheticPointer();
    return *madeSyntheticPointer;
}

void ISyntheticPointer::setSystem(ISyntheticPointer* pointer)
{
    replacedSyntheticPointer = pointer;
}

} // namespace platform
