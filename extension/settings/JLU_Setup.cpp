#include "extension/settings/JLU_Setup.h"

#include "extension/settings/console/KIV_CapSliderFaderScroll.h"
#include "extension/settings/console/KIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_CapSliderTouchSensor.h"
#include "extension/settings/console/KIV_ChFilter.h"
#include "extension/settings/console/KIV_FaderMotor.h"
#include "extension/settings/console/KIV_FaderTouchChSelect.h"
#include "extension/settings/console/KIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_MuteButton.h"
#include "extension/settings/console/KIV_OLEDDispMode.h"
#include "extension/settings/console/KIV_SectionControl.h"
#include "extension/settings/assign/UserAssignable_JLU.h"

using namespace Quillmark;

JLU_Setup::JLU_Setup(KIV_Setup& setup, Model_Setup& common)
    : Model_Setup(setup, &common, kName)
{
    shareItems({ "PanelBrightness", "PanelDarkBrightness", "OLEDBrightness", "OLEDOffTime" });
    addItem(adoptRef(new KIV_OLEDDispMode(this)));
    shareItems({ "KnobTouchSenseSensitivity" });
    addItem(adoptRef(new KIV_FaderTouchSenseSensitivity(this)));
    addItem(adoptRef(new KIV_FaderTouchChSelect(this)));
    addItem(adoptRef(new KIV_FaderMotor(this)));
    addItem(adoptRef(new KIV_CapSliderTouchSenseSensitivity(this)));
    addItem(adoptRef(new KIV_CapSliderTouchSensor(this)));
    addItem(adoptRef(new KIV_CapSliderFaderScroll(this)));
    addItem(adoptRef(new KIV_MuteButton(this)));
    for (const char8* unit : { "UserAssignJLU1", "UserAssignJLU2", "UserAssignJLU3" })
        addItem(adoptRef(new UserAssignable_JLU(this, unit)));
    shareItems({ "SoloListen", "ChAlign" });
    addItem(adoptRef(new KIV_ChFilter(this)));
    addItem(adoptRef(new KIV_SectionControl(this)));
    shareItems({ "FreeScroll" });
}
