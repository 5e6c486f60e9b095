#include "extension/settings/KIV_CommonSetup.h"

#include "extension/settings/console/KIV_Brightness.h"
#include "extension/settings/console/KIV_ChAlign.h"
#include "extension/settings/console/KIV_ChDisplayLightingTime.h"
#include "extension/settings/console/KIV_FreeScroll.h"
#include "extension/settings/console/KIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_SoloListen.h"

using namespace Quillmark;

KIV_CommonSetup::KIV_CommonSetup(KIV_Setup& setup)
    : Model_Setup(setup, nullptr, kName)
{
    addItem(adoptRef(new KIV_Brightness(this, KIV_Brightness::kPanel)));
    addItem(adoptRef(new KIV_Brightness(this, KIV_Brightness::kPanelDark)));
    addItem(adoptRef(new KIV_Brightness(this, KIV_Brightness::kOLED)));
    addItem(adoptRef(new KIV_KnobTouchSenseSensitivity(this)));
    addItem(adoptRef(new KIV_ChDisplayLightingTime(this)));
    addItem(adoptRef(new KIV_SoloListen(this)));
    addItem(adoptRef(new KIV_ChAlign(this)));
    addItem(adoptRef(new KIV_FreeScroll(this)));
}
