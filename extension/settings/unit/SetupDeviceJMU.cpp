/*
 * Fills the setup data of the master unit and sends it, all within the constructor. Plain settings
 * are added first, then addGPIOItems adds the numbered device settings and the groups, whose keys
 * and paths are built from a device number. Everything has to be in place before the send at the
 * end, because that document is written from the items held at that moment.
 */
#include "extension/settings/unit/SetupDeviceJMU.h"

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/unit/SetupItemBrightness.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlGroup.h"
#include "extension/settings/unit/SetupItemGPIODeviceEnable.h"
#include "extension/settings/unit/SetupItemGPIODeviceIP.h"
#include "extension/settings/unit/SetupItemGPIODeviceModel.h"
#include "extension/settings/unit/SetupItemGPIOMasterEnable.h"
#include "extension/settings/unit/SetupItemGPIOPortGroup.h"
#include "extension/settings/unit/SetupItemKnobSense.h"
#include "extension/settings/unit/SetupItemLCDSense.h"
#include "extension/settings/unit/SetupItemMemDump01.h"
#include "extension/settings/unit/SetupItemNumericPadInputMode.h"
#include "extension/settings/unit/SetupItemOLEDOffTime.h"
#include "extension/settings/unit/SetupItemdBSPL.h"

using namespace Quillmark;

namespace {

// The key or path text of the GPIO device (1 to 4).
String masterGPIODeviceText(const char8* format, int32 device)
{
    // For device 2, "GPIODevice%dModel" gives the key "GPIODevice2Model" and
    // "gpi/gpi_device_%d/model" gives the path "gpi/gpi_device_2/model". The format must hold
    // exactly one %d.
    String text;
    text.printf(format, device);
    return text;
}

} // namespace

SetupDeviceJMU::SetupDeviceJMU(FUnknown* hostContext, IUnitPacketSender* communication, uint32 unitId)
    : SetupDevice(hostContext, communication, unitId, kConsoleSelector)
{
    if (kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext)) {
        addItem(setup, kSection, "KnobTouchSenseSensitivity", adoptRef<SetupItem>(new SetupItemKnobSense));
        addItem(setup, kSection, "PanelDarkBrightness",
            adoptRef<SetupItem>(new SetupItemBrightness("LED/BRIGHTNESS/LOW")));
        addItem(setup, kSection, "PanelBrightness", adoptRef<SetupItem>(new SetupItemBrightness("LED/BRIGHTNESS/HIGH")));
        addItem(setup, kSection, "OLEDBrightness", adoptRef<SetupItem>(new SetupItemBrightness("OLED/BRIGHTNESS")));
        addItem(setup, kSection, "OLEDOffTime", adoptRef<SetupItem>(new SetupItemOLEDOffTime));
        addItem(setup, kSection, "ScreenBrightness", adoptRef<SetupItem>(new SetupItemBrightness("MF_DISP/BRIGHTNESS")));
        addItem(setup, kSection, "LCDTouchSenseSensitivity", adoptRef<SetupItem>(new SetupItemLCDSense));
        addItem(setup, kSection, "dBSPL", adoptRef<SetupItem>(new SetupItemdBSPL));
        addItem(setup, kSection, "NumericPad", adoptRef<SetupItem>(new SetupItemNumericPadInputMode));
        addGroup(adoptRef<SetupItem>(new SetupItemMemDump01(hostContext, this)));
        // Stays inside this block, since addItem drops every item when there is no setup, and
        // ahead of the send, so that the first document holds the GPIO settings too.
        addGPIOItems(setup);
    }
    // Stored as "jmx-100", the root element of the document sent next and of those applyDocument
    // accepts.
    setModelId("JMX-100");
    sendHardwareSetup(String(), String(), String(), true, true);
}

// Adds up to 13 settings, the master enable and three for each of the four devices, and then nine
// groups. A setting the console section lacks is left out without stopping the others.
void SetupDeviceJMU::addGPIOItems(kiv_setup::IKIV_Setup* setup)
{
    addItem(setup, kSection, "GPIOMasterEnable", adoptRef<SetupItem>(new SetupItemGPIOMasterEnable));
    // Counts from 1 because the number becomes part of the keys and paths. The texts are
    // temporaries that live until the end of each addItem statement, so whatever needs a key or
    // path for longer must hold a copy.
    for (int32 device = 1; device <= kGPIODeviceCount; ++device) {
        addItem(setup, kSection, masterGPIODeviceText("GPIODevice%dModel", device).narrowText(),
            adoptRef<SetupItem>(
                new SetupItemGPIODeviceModel(masterGPIODeviceText("gpi/gpi_device_%d/model", device).narrowText())));
        addItem(setup, kSection, masterGPIODeviceText("GPIODevice%dEnable", device).narrowText(),
            adoptRef<SetupItem>(
                new SetupItemGPIODeviceEnable(masterGPIODeviceText("gpi/gpi_device_%d/enable", device).narrowText())));
        addItem(setup, kSection, masterGPIODeviceText("GPIODevice%dIPAddress", device).narrowText(),
            adoptRef<SetupItem>(
                new SetupItemGPIODeviceIP(masterGPIODeviceText("gpi/gpi_device_%d/addr", device).narrowText())));
    }
    // Port groups count from 0, unlike the devices. The two loops differ only in the third
    // argument, 0 and then 1, and addGroup keeps one group per name, so all eight need names of
    // their own to be kept.
    for (uint8 group = 0; group < kGPIOPortGroupCount; ++group)
        addGroup(adoptRef<SetupItem>(new SetupItemGPIOPortGroup(hostContext(), this, 0, group)));
    for (uint8 group = 0; group < kGPIOPortGroupCount; ++group)
        addGroup(adoptRef<SetupItem>(new SetupItemGPIOPortGroup(hostContext(), this, 1, group)));
    addGroup(adoptRef<SetupItem>(new SetupItemGPIOCustomControlGroup(hostContext(), this)));
}
