#include "extension/settings/JMU_Setup.h"

#include "extension/settings/assign/KIV_AutomationAssign.h"
#include "extension/settings/console/KIV_Brightness.h"
#include "extension/settings/assign/KIV_CommunicationAssign.h"
#include "extension/settings/assign/KIV_EditAssign.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlName.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlTrigger.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlType.h"
#include "extension/settings/gpio/KIV_GPIODeviceEnable.h"
#include "extension/settings/gpio/KIV_GPIODeviceIP.h"
#include "extension/settings/gpio/KIV_GPIODeviceModel.h"
#include "extension/settings/gpio/KIV_GPIOPortDevice.h"
#include "extension/settings/gpio/KIV_GPIOPortDevicePort.h"
#include "extension/settings/gpio/KIV_GPIOPortFunction1.h"
#include "extension/settings/gpio/KIV_GPIOPortFunction2.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"
#include "extension/settings/gpio/KIV_GPIOPortTerminal.h"
#include "extension/settings/console/KIV_JogOperation.h"
#include "extension/settings/console/KIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_NumericPad.h"
#include "extension/settings/console/KIV_PCKeyboardEmulation.h"
#include "extension/settings/console/KIV_SaveButton.h"
#include "extension/settings/console/KIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/KIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/console/KIV_Transport.h"
#include "extension/settings/console/KIV_dBSPL.h"
#include "extension/settings/assign/UserAssignable_JMU.h"

using namespace Quillmark;

JMU_Setup::JMU_Setup(KIV_Setup& setup, Model_Setup& common)
    : Model_Setup(setup, &common, kName)
{
    shareItems({ "PanelBrightness", "PanelDarkBrightness", "OLEDBrightness" });
    addItem(adoptRef(new KIV_Brightness(this, KIV_Brightness::kScreen)));
    shareItems({ "OLEDOffTime", "KnobTouchSenseSensitivity" });
    addItem(adoptRef(new KIV_LcdTouchSenseSensitivity(this)));
    addItem(adoptRef(new KIV_SmartSwitchTalkBackDelay(this)));
    addItem(adoptRef(new KIV_SmartSwitchOthersDelay(this)));
    addItem(adoptRef(new KIV_dBSPL(this)));
    addItem(adoptRef(new UserAssignable_JMU(this)));
    addItem(adoptRef(new KIV_EditAssign(this)));
    addItem(adoptRef(new KIV_AutomationAssign(this)));
    addItem(adoptRef(new KIV_CommunicationAssign(this)));
    addItem(adoptRef(new KIV_Transport(this)));
    addItem(adoptRef(new KIV_NumericPad(this)));
    shareItems({ "SoloListen" });
    addItem(adoptRef(new KIV_JogOperation(this)));
    addItem(adoptRef(new KIV_SaveButton(this)));
    addItem(adoptRef(new KIV_PCKeyboardEmulation(this)));
    addGpioItems();
}

// The GPIO settings in the order their checks need when the file is read: the devices'
// models before any port, and each port's target before the settings that depend on it.
void JMU_Setup::addGpioItems()
{
    addItem(adoptRef(new KIV_GPIODeviceEnable(this, kiv_setup::IKIV_GPIODeviceItem::kMasterDevice)));
    KIV_GPIOPortDevicePort::DeviceModels models {};
    for (uint8 device = 0; device < kGpioDeviceCount; ++device) {
        addItem(adoptRef(new KIV_GPIODeviceEnable(this, device)));
        OPtr<KIV_GPIODeviceModel> model = adoptRef(new KIV_GPIODeviceModel(this, device));
        models[device] = model.get();
        addItem(std::move(model));
        addItem(adoptRef(new KIV_GPIODeviceIP(this, device)));
    }
    for (uint8 port = 0; port < kGpioPortCount; ++port) {
        addGpioPort(KIV_GPIOPortTarget::kInput, port, models);
        addGpioPort(KIV_GPIOPortTarget::kOutput, port, models);
    }
    for (uint8 control = 0; control < kGpioCustomControlCount; ++control) {
        addItem(adoptRef(new KIV_GPIOCustomControlName(this, control)));
        OPtr<KIV_GPIOCustomControlType> type = adoptRef(new KIV_GPIOCustomControlType(this, control));
        KIV_GPIOCustomControlType* typeItem = type.get();
        addItem(std::move(type));
        addItem(adoptRef(new KIV_GPIOCustomControlTrigger(this, typeItem, control)));
    }
}

void JMU_Setup::addGpioPort(uint8 direction, uint8 portIndex, const KIV_GPIOPortDevicePort::DeviceModels& models)
{
    OPtr<KIV_GPIOPortTarget> target = adoptRef(new KIV_GPIOPortTarget(this, direction, portIndex));
    OPtr<KIV_GPIOPortFunction1> function1 = adoptRef(new KIV_GPIOPortFunction1(this, target, direction, portIndex));
    OPtr<KIV_GPIOPortFunction2> function2
        = adoptRef(new KIV_GPIOPortFunction2(this, target, function1, direction, portIndex));
    OPtr<KIV_GPIOPortDevice> device = adoptRef(new KIV_GPIOPortDevice(this, target, direction, portIndex));
    OPtr<KIV_GPIOPortDevicePort> devicePort
        = adoptRef(new KIV_GPIOPortDevicePort(this, target, models, device, direction, portIndex));
    OPtr<KIV_GPIOPortTerminal> terminal = adoptRef(new KIV_GPIOPortTerminal(this, target, direction, portIndex));
    addItem(std::move(target));
    addItem(std::move(function1));
    addItem(std::move(function2));
    addItem(std::move(device));
    addItem(std::move(devicePort));
    addItem(std::move(terminal));
}
