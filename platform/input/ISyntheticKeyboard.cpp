#include "platform/input/ISyntheticKeyboard.h"

#include "platform/input/SyntheticKeyRecorder.h"
#include "platform/input/SystemDevice.h"
#include "platform/input/XTestKeyboard.h"

namespace platform {

namespace {

// The keyboard made on first use, and the one a test put in its place.
SystemDevice<ISyntheticKeyboard, XTestKeyboard, SyntheticKeyRecorder> systemKeyboard;

} // namespace

ISyntheticKeyboard& ISyntheticKeyboard::system()
{
    return systemKeyboard.get();
}

void ISyntheticKeyboard::setSystem(ISyntheticKeyboard* keyboard)
{
    systemKeyboard.replace(keyboard);
}

} // namespace platform
