/*
 * Converts a string to wide text on a copy, leaving the caller's as it was; missing text becomes
 * empty.
 */
#include "headamp/setup/PageController.h"

#include "base/core/string/String.h"

using namespace Quillmark;

namespace PRAM_HWSetup {

std::u16string PageController::wideText(const String& text)
{
    String copy(text);
    copy.toWideString();
    return copy.wideText() ? std::u16string(copy.wideText()) : std::u16string();
}

} // namespace PRAM_HWSetup
