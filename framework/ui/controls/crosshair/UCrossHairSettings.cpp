/*
 * Holds the cross-hair settings in one static object that the accessors read and write directly.
 * Setters neither check a value nor notify a cursor, so a change reaches a cursor only when it
 * takes the settings again.
 */
#include "ui/controls/crosshair/UCrossHairSettings.h"

#include "ui/graphics/types/UColor.h"

namespace Quillmark {

namespace {

// The initialisers are the factory settings: restoreFactorySettings relies on them, so a default
// changed here changes both the start state and the restored one.
struct Settings {
    bool vertical = true;
    bool horizontal = false;
    int32 maskWidth = UCrossHairSettings::kFactoryMaskWidth;
    uint32 maskColor = UCrossHairSettings::getFactoryMaskColor();
    uint32 lineColor = UCrossHairSettings::getFactoryLineColor();
    int32 lineStyle = 0;
};

Settings& settings()
{
    // Built on the first call, so the settings can be used whenever that happens, even during
    // static initialisation.
    static Settings values;
    return values;
}

} // namespace

bool UCrossHairSettings::isVerticalShown() { return settings().vertical; }
void UCrossHairSettings::setVerticalShown(bool shown) { settings().vertical = shown; }
bool UCrossHairSettings::isHorizontalShown() { return settings().horizontal; }
void UCrossHairSettings::setHorizontalShown(bool shown) { settings().horizontal = shown; }
int32 UCrossHairSettings::getMaskWidth() { return settings().maskWidth; }
void UCrossHairSettings::setMaskWidth(int32 width) { settings().maskWidth = width; }
uint32 UCrossHairSettings::getMaskColor() { return settings().maskColor; }
void UCrossHairSettings::setMaskColor(uint32 color) { settings().maskColor = color; }
uint32 UCrossHairSettings::getLineColor() { return settings().lineColor; }
void UCrossHairSettings::setLineColor(uint32 color) { settings().lineColor = color; }
int32 UCrossHairSettings::getLineStyle() { return settings().lineStyle; }
void UCrossHairSettings::setLineStyle(int32 style) { settings().lineStyle = style; }

uint32 UCrossHairSettings::getFactoryMaskColor()
{
    // Looked up once and then kept, so a later restore gives the same colour as the start.
    static const uint32 color = UColor::getStandardColor(kGray20);
    return color;
}

uint32 UCrossHairSettings::getFactoryLineColor()
{
    static const uint32 color = UColor::getStandardColor(kBlack);
    return color;
}

void UCrossHairSettings::restoreFactorySettings()
{
    settings() = Settings();
}

} // namespace Quillmark
