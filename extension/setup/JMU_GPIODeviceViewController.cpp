#include "extension/setup/JMU_GPIODeviceViewController.h"

#include "extension/setup/JMU_GPIOSettings.h"

#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"

#include "base/runtime/valueobjects/IValue.h"

#include <string>

using namespace Quillmark;
using kiv_setup::IKIV_GPIODeviceItem;

namespace JMU_HardwareSetup {

namespace {

constexpr const char8* kMasterEnableKey = "GPIOMasterEnable";
constexpr const char16* kDeviceModels[] { u"eBOX", u"eBOX GPI8", u"- - -", nullptr };
// The model menu's last position, "- - -", stands for every model but the two.
constexpr int32 kNoModelPosition = 2;
constexpr int32 kNoModel = 0;

String deviceKey(const char8* format, int32 device)
{
    return String().printf(format, device + 1);
}
String enableKey(int32 device)
{
    return deviceKey("GPIODevice%dEnable", device);
}
String modelKey(int32 device)
{
    return deviceKey("GPIODevice%dModel", device);
}
String addressKey(int32 device)
{
    return deviceKey("GPIODevice%dIPAddress", device);
}
std::string numbered(const char8* prefix, int32 device)
{
    return prefix + std::to_string(device + 1);
}

// The models eBOX and eBOX GPI8 are the menu's first two entries.
int32 modelPosition(uint8 model)
{
    using namespace GPIOSettings;
    return model == kBoxModel || model == kBoxGpi8Model ? model - kBoxModel : kNoModelPosition;
}
int32 modelOfPosition(int32 position)
{
    return position >= 0 && position < kNoModelPosition ? position + GPIOSettings::kBoxModel : kNoModel;
}

} // namespace

GPIODeviceViewController::GPIODeviceViewController(IHostServiceDirectory* hostContext)
    : SetupController(hostContext, false)
    , m_listener([this](FMessage&) {
        reload();
        return int32(1);
    })
{
}

GPIODeviceViewController::~GPIODeviceViewController()
{
    m_listener.leave();
}

tresult GPIODeviceViewController::initialize()
{
    values().addBoolValue(kMasterPower, "master_power", true);
    for (int32 device = 0; device < kDeviceCount; ++device) {
        values().addBoolValue(kFirstPower + device, numbered("power", device).c_str(), true);
        values().addListValue(kFirstModel + device, numbered("model", device).c_str(), kDeviceModels, nullptr);
        values().addStringValue(kFirstAddress + device, numbered("ipaddress", device).c_str(), u"");
    }
    reload();
    m_listener.join(GPIOSettings::find(hostContext(), String(kMasterEnableKey)));
    for (int32 device = 0; device < kDeviceCount; ++device) {
        for (const String& key : { enableKey(device), modelKey(device), addressKey(device) })
            m_listener.join(GPIOSettings::find(hostContext(), key));
    }
    return kResultOk;
}

void GPIODeviceViewController::reload()
{
    m_refreshing = true;
    IHostServiceDirectory* directory = hostContext();
    if (auto master = GPIOSettings::readByte<IKIV_GPIODeviceItem>(directory, String(kMasterEnableKey)))
        setValue(kMasterPower, *master ? 1 : 0, true);
    for (int32 device = 0; device < kDeviceCount; ++device) {
        if (auto enabled = GPIOSettings::readByte<IKIV_GPIODeviceItem>(directory, enableKey(device)))
            setValue(kFirstPower + device, *enabled ? 1 : 0, true);
        if (auto model = GPIOSettings::readByte<IKIV_GPIODeviceItem>(directory, modelKey(device)))
            setValue(kFirstModel + device, modelPosition(*model), true);
        if (auto address = GPIOSettings::readText<IKIV_GPIODeviceItem>(directory, addressKey(device))) {
            if (IValue* field = getValues().valueObjectByTag(kFirstAddress + device))
                field->setTextNotify(address->c_str(), true);
        }
    }
    m_refreshing = false;
}

tresult GPIODeviceViewController::onValueChanged(int32 tag, IValue& value)
{
    if (m_refreshing || tag < kMasterPower || tag >= kTagCount)
        return kResultOk;
    IHostServiceDirectory* directory = hostContext();
    if (tag == kMasterPower)
        GPIOSettings::writeByte<IKIV_GPIODeviceItem>(directory, String(kMasterEnableKey), value.getValue() != 0 ? 1 : 0);
    else if (tag < kFirstModel)
        GPIOSettings::writeByte<IKIV_GPIODeviceItem>(directory, enableKey(tag - kFirstPower), value.getValue() != 0 ? 1 : 0);
    else if (tag < kFirstAddress)
        GPIOSettings::writeByte<IKIV_GPIODeviceItem>(directory, modelKey(tag - kFirstModel), modelOfPosition(value.getValue()));
    else
        GPIOSettings::writeText<IKIV_GPIODeviceItem>(directory, addressKey(tag - kFirstAddress), textOf(tag));
    return kResultOk;
}

} // namespace JMU_HardwareSetup
