#include "extension/setup/JMU_GPIOPortViewController.h"

#include "extension/setup/JMU_GPIOSettings.h"

#include "extension/device/encode/IUnitCommunication.h"

#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"
#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

#include "base/runtime/valueobjects/IValue.h"

#include <string>

using namespace Quillmark;
using kiv_setup::IKIV_GPIOCustomControlItem;
using kiv_setup::IKIV_GPIODeviceItem;
using kiv_setup::IKIV_GPIOPortItem;

namespace JMU_HardwareSetup {

namespace {

using Function = GPIOPortViewController::Function;

const std::vector<Function> kInputFunctions {
    { u"Talkback 1", 1 },
    { u"Talkback 2", 2 },
    { u"Talkback 3", 3 },
    { u"Talkback 4", 4 },
    { u"Multiple Monitor Sources", 10 },
    { u"Monitor Source Select 1", 11 },
    { u"Monitor Source Select 2", 12 },
    { u"Monitor Source Select 3", 13 },
    { u"Monitor Source Select 4", 14 },
    { u"Monitor Source Select 5", 15 },
    { u"Monitor Source Select 6", 16 },
    { u"Monitor Source Select 7", 17 },
    { u"Monitor Source Select 8", 18 },
    { u"Monitor Select 1", 30 },
    { u"Monitor Select 2", 31 },
    { u"Monitor Select 3", 32 },
    { u"Monitor Select 4", 33 },
    { u"Mix", 40 },
    { u"External", 41 },
    { u"Cue 1", 42 },
    { u"Cue 2", 43 },
    { u"Cue 3", 44 },
    { u"Cue 4", 45 },
    { u"Mix (Phones)", 50 },
    { u"External (Phones)", 51 },
    { u"Cue 1 (Phones)", 52 },
    { u"Cue 2 (Phones)", 53 },
    { u"Cue 3 (Phones)", 54 },
    { u"Cue 4 (Phones)", 55 },
    { u"Control Room Mute", 60 },
    { u"Phones Mute", 61 },
    { u"Cue 1 Mute", 62 },
    { u"Cue 2 Mute", 63 },
    { u"Cue 3 Mute", 64 },
    { u"Cue 4 Mute", 65 },
    { u"Dim", 70 },
};

std::vector<Function> outputFunctions()
{
    std::vector<Function> functions { { u"Talkback", 0 } };
    functions.insert(functions.end(), kInputFunctions.begin(), kInputFunctions.end());
    return functions;
}

// The settings of a port row, by column.
constexpr const char8* kPortSettingKinds[GPIOPortViewController::kColumnCount] {
    "Target", "Function1", "Function2", "Device", "DevicePort", "Terminal"
};
constexpr const char8* kColumnValueNames[GPIOPortViewController::kColumnCount] {
    "target", "functionA", "functionB", "device", "port", "terminal"
};

constexpr const char16* kNoPortChoice = u"- - -";
constexpr int32 kGpioDeviceCount = 4;
constexpr int32 kCustomControlCount = 16;
// The targets' setting values: none, the host, a custom control.
constexpr int32 kNoTarget = 0;
constexpr int32 kHostTarget = 1;
constexpr int32 kCustomTarget = 2;
constexpr int32 kNoTargetPosition = 2;
// The device models' port counts.
constexpr int32 kBoxPorts = 24;
constexpr int32 kBoxGpi8Ports = 8;

String portKey(bool input, int32 row, GPIOPortViewController::Column column)
{
    return String().printf(input ? "GPIOInPort%d%s" : "GPIOOutPort%d%s", row + 1, kPortSettingKinds[column]);
}

std::u16string numberText(int32 n)
{
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

// "1" to the count.
std::vector<std::u16string> counting(int32 count)
{
    std::vector<std::u16string> texts;
    for (int32 n = 1; n <= count; ++n)
        texts.push_back(numberText(n));
    return texts;
}

// Menu position 0 the host, 1 a custom control, 2 none.
int32 targetOfPosition(int32 position)
{
    return position == 0 ? kHostTarget : position == 1 ? kCustomTarget
                                                       : kNoTarget;
}

} // namespace

const std::vector<Function>& GPIOPortViewController::functions(bool input)
{
    static const std::vector<Function> kOutputs = outputFunctions();
    return input ? kInputFunctions : kOutputs;
}

GPIOPortViewController::GPIOPortViewController(IHostServiceDirectory* hostContext, uint16 hostProduct)
    : SetupController(hostContext, false)
    , m_hostProduct(hostProduct)
    , m_listener([this](FMessage&) {
        reload();
        return int32(1);
    })
{
}

GPIOPortViewController::~GPIOPortViewController()
{
    m_listener.leave();
}

void GPIOPortViewController::addRowValues(bool input, int32 row)
{
    const char16* targets[] { m_hostProduct == IUnitCommunication::kTessly ? u"Tessly" : u"Lumbra", u"Custom", kNoPortChoice, nullptr };
    const char16* none[] { nullptr };
    for (int32 column = kTarget; column < kColumnCount; ++column) {
        const std::string name = std::string(input ? "in_" : "out_") + kColumnValueNames[column] + std::to_string(row + 1);
        values().addListValue(tagOf(input, row, Column(column)), name.c_str(), column == kTarget ? targets : none, nullptr);
    }
}

tresult GPIOPortViewController::initialize()
{
    for (bool input : { true, false }) {
        for (int32 row = 0; row < kRowCount; ++row)
            addRowValues(input, row);
    }
    reload();
    IHostServiceDirectory* directory = hostContext();
    for (int32 device = 0; device < kGpioDeviceCount; ++device)
        m_listener.join(GPIOSettings::find(directory, String().printf("GPIODevice%dModel", device + 1)));
    for (int32 row = 0; row < kRowCount; ++row) {
        for (bool input : { true, false }) {
            for (int32 column = kTarget; column < kColumnCount; ++column)
                m_listener.join(GPIOSettings::find(directory, portKey(input, row, Column(column))));
        }
    }
    for (int32 control = 0; control < kCustomControlCount; ++control)
        m_listener.join(GPIOSettings::find(directory, String().printf("GPIOCustomControl%dName", control + 1)));
    m_ready = true;
    return kResultOk;
}

void GPIOPortViewController::leaveGroups()
{
    m_listener.leave();
}

void GPIOPortViewController::reload()
{
    m_refreshing = true;
    for (int32 row = 0; row < kRowCount; ++row) {
        refreshRow(true, row);
        refreshRow(false, row);
    }
    m_refreshing = false;
}

void GPIOPortViewController::showMenu(int32 tag, const std::vector<std::u16string>& choices, bool enabled, int32 position)
{
    setChoices(tag, choices);
    enableValue(tag, enabled);
    setValue(tag, position, true);
}

void GPIOPortViewController::refreshRow(bool input, int32 row)
{
    auto target = GPIOSettings::readByte<IKIV_GPIOPortItem>(hostContext(), portKey(input, row, kTarget));
    if (!target)
        return;
    setValue(tagOf(input, row, kTarget), *target == kNoTarget ? kNoTargetPosition : *target - 1, true);
    refreshFunctions(input, row, *target);
    refreshDevice(input, row, *target);
}

void GPIOPortViewController::refreshFunctions(bool input, int32 row, int32 target)
{
    IHostServiceDirectory* directory = hostContext();
    const int32 a = tagOf(input, row, kFunctionA);
    const int32 b = tagOf(input, row, kFunctionB);
    const uint8 first = GPIOSettings::readByte<IKIV_GPIOPortItem>(directory, portKey(input, row, kFunctionA)).value_or(0);
    if (target == kHostTarget) {
        IValue* shownB = getValues().valueObjectByTag(b);
        const int32 before = shownB ? shownB->getValue() : 0;
        std::vector<std::u16string> texts;
        for (const Function& function : functions(input))
            texts.emplace_back(function.text);
        showMenu(a, { u"Control Room" }, first == 0, 0);
        showMenu(b, texts, first == 0, 0);
        if (first != 0)
            return;
        // A code the list does not hold leaves the menu where it was.
        const uint8 code = GPIOSettings::readByte<IKIV_GPIOPortItem>(directory, portKey(input, row, kFunctionB)).value_or(0);
        int32 position = before;
        for (std::size_t i = 0; i < functions(input).size(); ++i) {
            if (functions(input)[i].code == code) {
                position = int32(i);
                break;
            }
        }
        setValue(b, position, true);
        return;
    }
    if (target == kCustomTarget) {
        std::vector<std::u16string> names;
        for (int32 control = 0; control < kCustomControlCount; ++control) {
            std::u16string name = GPIOSettings::readText<IKIV_GPIOCustomControlItem>(
                directory, String().printf("GPIOCustomControl%dName", control + 1))
                                      .value_or(u"");
            names.push_back(name.empty() ? numberText(control + 1) : name);
        }
        showMenu(a, names, true, first);
        showMenu(b, { kNoPortChoice }, false, 0);
        return;
    }
    showMenu(a, { kNoPortChoice }, false, 0);
    showMenu(b, { kNoPortChoice }, false, 0);
}

void GPIOPortViewController::refreshDevice(bool input, int32 row, int32 target)
{
    IHostServiceDirectory* directory = hostContext();
    const int32 deviceTag = tagOf(input, row, kDevice);
    const int32 portTag = tagOf(input, row, kPort);
    const int32 terminalTag = tagOf(input, row, kTerminal);
    auto device = GPIOSettings::readByte<IKIV_GPIOPortItem>(directory, portKey(input, row, kDevice));
    if (device && target != kNoTarget) {
        showMenu(deviceTag, counting(kGpioDeviceCount), true, *device);
        const uint8 model = GPIOSettings::readByte<IKIV_GPIODeviceItem>(directory, String().printf("GPIODevice%dModel", *device + 1))
                                .value_or(0);
        const uint8 port = GPIOSettings::readByte<IKIV_GPIOPortItem>(directory, portKey(input, row, kPort)).value_or(0);
        if (model == GPIOSettings::kBoxModel || model == GPIOSettings::kBoxGpi8Model)
            showMenu(portTag, counting(model == GPIOSettings::kBoxModel ? kBoxPorts : kBoxGpi8Ports), true, port);
        else
            showMenu(portTag, { kNoPortChoice }, false, 0);
    } else {
        showMenu(deviceTag, { kNoPortChoice }, false, 0);
        showMenu(portTag, { kNoPortChoice }, false, 0);
    }
    auto terminal = GPIOSettings::readByte<IKIV_GPIOPortItem>(directory, portKey(input, row, kTerminal));
    if (terminal && target != kNoTarget)
        showMenu(terminalTag, { u"High", u"Low" }, true, *terminal);
    else
        showMenu(terminalTag, { kNoPortChoice }, false, 0);
}

void GPIOPortViewController::writeColumn(bool input, int32 row, Column column, int32 position)
{
    int32 value = position;
    if (column == kTarget)
        value = targetOfPosition(position);
    else if (column == kFunctionB) {
        const std::vector<Function>& list = functions(input);
        if (position < 0 || position >= int32(list.size()))
            return;
        value = list[std::size_t(position)].code;
    }
    GPIOSettings::writeByte<IKIV_GPIOPortItem>(hostContext(), portKey(input, row, column), value);
}

tresult GPIOPortViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_ready || tag < 0 || tag >= 2 * kOutputTags)
        return kResultFalse;
    if (m_refreshing)
        return kResultOk;
    const bool input = tag < kOutputTags;
    const int32 place = tag % kOutputTags;
    writeColumn(input, place / kColumnCount, Column(place % kColumnCount), value.getValue());
    return kResultOk;
}

} // namespace JMU_HardwareSetup
