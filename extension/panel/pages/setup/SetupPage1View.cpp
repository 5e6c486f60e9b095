/*
 * Defines a setup tab of eight number rows, four touch sensitivities and four brightness levels,
 * as one constant table. The table goes to SetupTabView, which works with the rows; each row
 * carries the functions that read its range and write it. The only behaviour added here is the
 * emptying of one second row in the label pane.
 */
#include "extension/panel/pages/setup/SetupPage1View.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/setup/SetupRowFaces.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/console/IKIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_Setup.h"

using namespace Quillmark;
using namespace kiv_setup;
using namespace SetupRowFaces;

namespace {

// Kinds of the brightness items; the sensitivities have none.
constexpr int32 kPanelDark = 0;
constexpr int32 kPanel = 1;
constexpr int32 kOled = 2;
constexpr int32 kScreen = 3;

// Label-pane slot flags of the two groups of rows.
constexpr uint8 kSensitivityFlag = 5;
constexpr uint8 kBrightnessFlag = 1;
constexpr int32 kTab1FieldLength = 1;
constexpr uint32 kTab1Style = 0;

// A number row with its field; a followed row brackets its writes.
template<class Face>
constexpr SetupTabView::Row tab1Row(const char8* section, const char8* key, int32 kind, int32 left, const char8* label,
    uint8 flag, bool follows, bool needsFaderUnit)
{
    // The fields are filled by position, so their order must match SetupTabView::Row. Face selects
    // the read and write functions at compile time and must be the interface of the item that
    // section and key name. The follows argument fills two fields.
    return SetupTabView::Row { section, key, kind, &readRange<Face>, &writeRange<Face>, nullptr, left, Rect(),
        kTab1FieldLength, label, kTab1Style, flag, follows, follows, needsFaderUnit, {} };
}

constexpr int32 kTab1NoKind = SetupTabView::kNoKind;
// The left edges are 99 apart, from 12 to 705. The four brightness rows share one interface and
// differ by key and kind. Only the two rows of the fader section need the fader unit, and the two
// LCD rows are the ones that do not follow.
const SetupTabView::Row kTab1Rows[SetupPage1View::kRowCount] {
    tab1Row<IKIV_KnobTouchSenseSensitivity>(
        kMasterSection, "KnobTouchSenseSensitivity", kTab1NoKind, 12, "Knob", kSensitivityFlag, true, false),
    tab1Row<IKIV_CapSliderTouchSenseSensitivity>(
        kFaderSection, "SliderTouchSenseSensitivity", kTab1NoKind, 111, "Slider", kSensitivityFlag, true, true),
    tab1Row<IKIV_FaderTouchSenseSensitivity>(
        kFaderSection, "FaderTouchSenseSensitivity", kTab1NoKind, 210, "Fader", kSensitivityFlag, true, true),
    tab1Row<IKIV_LcdTouchSenseSensitivity>(
        kMasterSection, "LCDTouchSenseSensitivity", kTab1NoKind, 309, "LCD", kSensitivityFlag, false, false),
    tab1Row<IKIV_Brightness>(kMasterSection, "PanelDarkBrightness", kPanelDark, 408, "LED Low", kBrightnessFlag, true, false),
    tab1Row<IKIV_Brightness>(kMasterSection, "PanelBrightness", kPanel, 507, "LED High", kBrightnessFlag, true, false),
    tab1Row<IKIV_Brightness>(kMasterSection, "OLEDBrightness", kOled, 606, "OLED", kBrightnessFlag, true, false),
    tab1Row<IKIV_Brightness>(kMasterSection, "ScreenBrightness", kScreen, 705, "LCD", kBrightnessFlag, false, false),
};

// The slot whose second row this tab empties.
constexpr uint8 kClearedSecondRowSlot = 6;
constexpr uint8 kNoRowIcon = 255;

} // namespace

SetupPage1View::SetupPage1View(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : SetupTabView(viewManager, hostContext, model, displayManager, "setup_p1", kTab1Rows)
{
}

// Leaves every slot but one as it is. For that one it clears the value, the icon and the colour
// entry together, so nothing of an earlier second row remains.
void SetupPage1View::labelSecondRow(LabelPane& pane, uint8 slot)
{
    if (slot != kClearedSecondRowSlot)
        return;
    LabelPane::Slot& data = pane.slotData(slot);
    pane.clearSecondValue(slot);
    data.secondIcon = nullptr;
    data.secondColor = kNoRowIcon;
    // Marked last, once all the slot's fields have their new contents.
    pane.markDirty(slot);
}
