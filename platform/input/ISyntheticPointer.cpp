#include "platform/input/ISyntheticPointer.h"

#include "platform/input/SyntheticPointerRecorder.h"
#include "platform/input/SystemDevice.h"
#include "platform/input/XWarpPointer.h"

namespace platform {

namespace {

// The pointer made on first use, and the one a test put in its place.
SystemDevice<ISyntheticPointer, XWarpPointer, SyntheticPointerRecorder> systemPointer;

} // namespace

ISyntheticPointer& ISyntheticPointer::system()
{
    return systemPointer.get();
}

void ISyntheticPointer::setSystem(ISyntheticPointer* pointer)
{
    systemPointer.replace(pointer);
}

} // namespace platform
