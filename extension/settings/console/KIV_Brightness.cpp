/*
 * Picks the name, default and attributes for a brightness kind and passes them to the range item,
 * which does the rest.
 */
#include "extension/settings/console/KIV_Brightness.h"

using namespace Quillmark;

namespace {

struct BrightnessKind {
    const char8* name;
    int32 defaultValue;
};

// Indexed by kind, so the rows must keep the order of the Kind enum.
constexpr BrightnessKind kBrightnessKinds[] = {
    { "PanelDarkBrightness", 3 },
    { "PanelBrightness", 5 },
    { "OLEDBrightness", 3 },
    { "ScreenBrightness", 5 },
};

const BrightnessKind& brightnessKind(int32 kind)
{
    // Static because the function returns a reference to it.
    static constexpr BrightnessKind unnamed { "", 5 };
    return kind >= 0 && kind <= KIV_Brightness::kScreen ? kBrightnessKinds[kind] : unnamed;
}

} // namespace

KIV_Brightness::KIV_Brightness(INewXmlHandler* owner, int32 kind)
    : KIV_RangeSetupItem(owner, brightnessKind(kind).name, kind == kOLED ? "brightness2" : "brightness",
        { 1, 8, brightnessKind(kind).defaultValue }, kind == kOLED ? "brightness" : nullptr)
    , m_kind(kind)
{
}
