/*
 * Supplies the rows of one setup tab as a constant table and leaves the behaviour to SetupTabView.
 * Two constexpr templates turn a setting's interface type into a row by storing pointers to the
 * matching SetupRowFaces functions, so the base can read and write a row without knowing its type.
 * The constructor hands the table over as a span, which copies nothing, so the table has to
 * outlive the page.
 */
#include "extension/panel/pages/setup/SetupPage2View.h"

#include "extension/panel/pages/setup/SetupRowFaces.h"
#include "extension/settings/console/IKIV_CapSliderFaderScroll.h"
#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"

using namespace Quillmark;
using namespace kiv_setup;
using namespace SetupRowFaces;

namespace {

constexpr const char16* kTab2Switch[] { u"Off", u"On", nullptr };
// An entry's position is the number exchanged with the item: 2 shows "Mid". Reordering the entries
// would change what a choice writes. The closing null ends the base's loop over them.
constexpr const char16* kTab2Delays[] { u"Off", u"Short", u"Mid", u"Long", u"Mom", nullptr };

constexpr uint32 kTab2SwitchStyle = 87;
constexpr uint32 kTab2PlainStyle = 0;
constexpr uint8 kTab2FaderFlag = 5;
constexpr uint8 kTab2DelayFlag = 8;
constexpr int32 kTab2ModeLength = 1;
constexpr int32 kTab2NoField = 0;
constexpr int32 kTab2NoKind = SetupTabView::kNoKind;

// A fader unit's switch: its entry written under the knob, its writes bracketed.
template<class Face>
constexpr SetupTabView::Row switchRow(const char8* key, int32 left, const char8* label)
{
    // For left 12 the text rectangle runs from (62, 375) to (98, 395).
    return SetupTabView::Row { kFaderSection, key, kTab2NoKind, &readFlag<Face>, &writeFlag<Face>, kTab2Switch, left,
        SetupTabView::fieldRect(left), kTab2NoField, label, kTab2SwitchStyle, kTab2FaderFlag, true, true, true, {} };
}

// A smart-switch delay: followed by no message.
template<class Face>
constexpr SetupTabView::Row delayRow(const char8* key, int32 left, const char8* label)
{
    return SetupTabView::Row { kMasterSection, key, kTab2NoKind, &readRange<Face>, &writeRange<Face>, kTab2Delays, left,
        SetupTabView::fieldRect(left), kTab2NoField, label, kTab2PlainStyle, kTab2DelayFlag, false, false, false, {} };
}

// A row's index is also its label slot and its place in the base's value and field arrays. The
// display mode has an empty text rectangle because its numeric field occupies that space.
const SetupTabView::Row kTab2Rows[SetupPage2View::kRowCount] {
    switchRow<IKIV_CapSliderFaderScroll>("SliderFaderScroll", 12, "Slider Scroll"),
    switchRow<IKIV_FaderMotor>("FaderMotor", 111, "Motor"),
    switchRow<IKIV_FaderTouchChSelect>("FaderTouch", 210, "Ch Select"),
    SetupTabView::Row { kFaderSection, "OLEDDispMode", kTab2NoKind, &readRange<IKIV_OLEDDispMode>,
        &writeRange<IKIV_OLEDDispMode>, nullptr, 309, Rect(), kTab2ModeLength, "Disp Mode", kTab2PlainStyle,
        kTab2FaderFlag, true, true, true, {} },
    delayRow<IKIV_SmartSwitchTalkBackDelay>("SmartSwitchTalkBackDelay", 408, "Talk Back"),
    delayRow<IKIV_SmartSwitchOthersDelay>("SmartSwitchOthersDelay", 507, "Others"),
};

} // namespace

SetupPage2View::SetupPage2View(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : SetupTabView(viewManager, hostContext, model, displayManager, "setup_p2", kTab2Rows)
{
}
