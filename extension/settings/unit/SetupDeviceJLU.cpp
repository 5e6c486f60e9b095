/*
 * Fills the setup data of one kind of console unit and sends it, all within the constructor. Each
 * line ties a key of the console section to an item class, which supplies the path and the text
 * form for the document. The base class does the rest: it keeps the items, follows their changes
 * and writes the documents.
 */
#include "extension/settings/unit/SetupDeviceJLU.h"

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/unit/SetupItemBrightness.h"
#include "extension/settings/unit/SetupItemCapSliderFaderScroll.h"
#include "extension/settings/unit/SetupItemCapSliderSense.h"
#include "extension/settings/unit/SetupItemFaderMotor.h"
#include "extension/settings/unit/SetupItemFaderSense.h"
#include "extension/settings/unit/SetupItemFaderTouch.h"
#include "extension/settings/unit/SetupItemKnobSense.h"
#include "extension/settings/unit/SetupItemMemDump01.h"
#include "extension/settings/unit/SetupItemOLEDDispMode.h"
#include "extension/settings/unit/SetupItemOLEDOffTime.h"

using namespace Quillmark;

SetupDeviceJLU::SetupDeviceJLU(FUnknown* hostContext, IUnitPacketSender* communication, uint32 unitId)
    : SetupDevice(hostContext, communication, unitId, kConsoleSelector)
{
    if (kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext)) {
        addItem(setup, kSection, "KnobTouchSenseSensitivity", adoptRef<SetupItem>(new SetupItemKnobSense));
        addItem(setup, kSection, "SliderTouchSenseSensitivity", adoptRef<SetupItem>(new SetupItemCapSliderSense));
        addItem(setup, kSection, "FaderTouchSenseSensitivity", adoptRef<SetupItem>(new SetupItemFaderSense));
        // One class serves three brightness settings; the path given here is what tells them apart
        // in the document.
        addItem(setup, kSection, "PanelDarkBrightness",
            adoptRef<SetupItem>(new SetupItemBrightness("LED/BRIGHTNESS/LOW")));
        addItem(setup, kSection, "PanelBrightness", adoptRef<SetupItem>(new SetupItemBrightness("LED/BRIGHTNESS/HIGH")));
        addItem(setup, kSection, "OLEDBrightness", adoptRef<SetupItem>(new SetupItemBrightness("OLED/BRIGHTNESS")));
        addItem(setup, kSection, "OLEDOffTime", adoptRef<SetupItem>(new SetupItemOLEDOffTime));
        addItem(setup, kSection, "OLEDDispMode", adoptRef<SetupItem>(new SetupItemOLEDDispMode));
        addItem(setup, kSection, "SliderFaderScroll", adoptRef<SetupItem>(new SetupItemCapSliderFaderScroll));
        addItem(setup, kSection, "FaderMotor", adoptRef<SetupItem>(new SetupItemFaderMotor));
        addItem(setup, kSection, "FaderTouch", adoptRef<SetupItem>(new SetupItemFaderTouch));
        addGroup(adoptRef<SetupItem>(new SetupItemMemDump01(hostContext, this)));
    }
    // Stored as "jlx-100". It has to come before the send, which writes it as the root element.
    setModelId("JLX-100");
    // The queue is still empty, so the empty path writes every item added above. Without a console
    // setup the document still goes out, with nothing inside setup_data.
    sendHardwareSetup(String(), String(), String(), true, true);
}
