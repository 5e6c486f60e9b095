/*
 * Names the two values for display: 0 is "Cont" and 1 is "Togl".
 */
#include "extension/settings/unit/SetupItemMuteButtonBehavior.h"

using namespace Quillmark;

String SetupItemMuteButtonBehavior::getValueName(int32 value)
{
    static const char8* const kMuteButtonNames[] = { "Cont", "Togl" };
    String name;
    return wordText(name, value, kMuteButtonNames, 2);
}
