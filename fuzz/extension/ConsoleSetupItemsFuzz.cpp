// The console settings reading their elements from the input, as a section of the setup
// file hands them over; what they then hold must write as a document that reads again.
#include "extension/settings/console/KIV_Brightness.h"
#include "extension/settings/console/KIV_ChDisplayLightingTime.h"
#include "extension/settings/console/KIV_ChFilter.h"
#include "extension/settings/console/KIV_FaderMotor.h"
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
#include "extension/settings/console/KIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_NumericPad.h"
#include "extension/settings/console/KIV_SectionControl.h"
#include "extension/settings/console/KIV_SoloListen.h"
#include "extension/settings/console/KIV_Transport.h"
#include "extension/settings/console/KIV_dBSPL.h"
#include "extension/settings/tests/SetupItemTestSupport.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

// Fills a section with console and GPIO settings, lets it read the input, then writes it and reads
// the result back. Some settings take pointers to others, so targets, functions, device models and
// control types are made before the settings that refer to them. The first read may refuse the
// input without consequence, but a refusal of the section's own output traps. Pending messages are
// delivered at the end, while the section and its settings still exist.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<TestSection> section = adoptRef(new TestSection);
    std::vector<OPtr<KIV_SetupItem>> items;
    // The vector owns the reference that new created, and the section is handed the plain pointer.
    // Returning the item lets a caller cast it back to its concrete class when a later setting
    // needs it.
    auto add = [&](KIV_SetupItem* item) {
        items.push_back(adoptRef(item));
        section->add(item);
        return item;
    };
    add(new KIV_Brightness(section, KIV_Brightness::kOLED));
    add(new KIV_ChDisplayLightingTime(section));
    add(new KIV_KnobTouchSenseSensitivity(section));
    add(new KIV_SoloListen(section));
    add(new KIV_dBSPL(section));
    add(new KIV_Transport(section));
    add(new KIV_NumericPad(section));
    add(new KIV_FaderMotor(section));
    add(new KIV_ChFilter(section));
    add(new KIV_SectionControl(section));
    add(new KIV_GPIODeviceEnable(section, kiv_setup::IKIV_GPIODeviceItem::kMasterDevice));
    // Starts with null pointers and is filled by the loop, one model per device number. It must be
    // complete before KIV_GPIOPortDevicePort receives it below.
    KIV_GPIOPortDevicePort::DeviceModels models {};
    for (uint8 device = 0; device < models.size(); ++device) {
        add(new KIV_GPIODeviceEnable(section, device));
        models[device] = static_cast<KIV_GPIODeviceModel*>(add(new KIV_GPIODeviceModel(section, device)));
        add(new KIV_GPIODeviceIP(section, device));
    }
    // The cast is unchecked but holds, since add returns the very pointer it was given.
    auto* target = static_cast<KIV_GPIOPortTarget*>(add(new KIV_GPIOPortTarget(section, 0, 0)));
    auto* function1 = static_cast<KIV_GPIOPortFunction1*>(add(new KIV_GPIOPortFunction1(section, target, 0, 0)));
    add(new KIV_GPIOPortFunction2(section, target, function1, 0, 0));
    auto* device = static_cast<KIV_GPIOPortDevice*>(add(new KIV_GPIOPortDevice(section, target, 0, 0)));
    add(new KIV_GPIOPortDevicePort(section, target, models, device, 0, 0));
    add(new KIV_GPIOPortTerminal(section, target, 0, 0));
    add(new KIV_GPIOCustomControlName(section, 0));
    auto* type = static_cast<KIV_GPIOCustomControlType*>(add(new KIV_GPIOCustomControlType(section, 0)));
    add(new KIV_GPIOCustomControlTrigger(section, type, 0));

    // The length is passed explicitly, so a zero byte in the input does not cut the text short.
    section->read(std::string(reinterpret_cast<const char*>(data), size));
    if (!section->read(section->write()))
        __builtin_trap();
    FMessenger::instance()->dispatchMessages();
    return 0;
}
