#include "platform/input/ISyntheticKeyboard.h"

#include "platform/input/SyntheticKeyRecorder.h"
#include "platform/input/XTestKeyboard.h"

#include <cstdlib>
#include <memory>

namespace {

// The keyboard made on first use, and the one a test put in its place.
std::unique_ptr<platform::ISyntheticKeyboard> madeSyntheticKeyboard;
platform::ISyntheticKeyboard* replacedSyntheticKeyboard = nullptr;

std::unique_ptr<platform::ISyntheticKeyboard> makeSyntheticKeyboard()
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        if (std::unique_ptr<platform::XTestKeyboard> xtest = platform::XTestKeyboard::open(display))
            return xtest;
    }
    return std::make_unique<platform::SyntheticKeyRecorder>();
}

} // namespace

namespace platform {

ISyntheticKeyboard& ISyntheticKeyboard::system()
{
    if (replacedSyntheticKeyboard)
        return *replacedSyntheticKeyboard;
    if (!madeSyntheticKeyboard)
        madeSyntheticKeyboard = makeSyntheticKeyboard();
    return *madeSyntheticKeyboard;
}

void ISyntheticKeyboard::setSystem(ISyntheticKeyboard* keyboard)
{
    replacedSyntheticKeyboard = keyboard;
}

} // namespace platform
