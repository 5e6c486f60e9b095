/*
 * Packs the settings of eight ports into eight hexadecimal digits per port and unpacks them again.
 * The constructor adds six members per port under keys made by portKey; portValue and setPortValue
 * rebuild those keys for each access, so the direction and group index kept by the object must be
 * the ones used there. Packing and unpacking are mirror images over the same bit layout, and a
 * change to one needs the same change in the other.
 */
#include "extension/settings/unit/SetupItemGPIOPortGroup.h"

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/unit/SetupItemGPIOPortDevice.h"
#include "extension/settings/unit/SetupItemGPIOPortDevicePort.h"
#include "extension/settings/unit/SetupItemGPIOPortFunction1.h"
#include "extension/settings/unit/SetupItemGPIOPortFunction2.h"
#include "extension/settings/unit/SetupItemGPIOPortTarget.h"
#include "extension/settings/unit/SetupItemGPIOPortTerminal.h"

using namespace Quillmark;

namespace {

// The settings of a port, in the order the group adds and sets them.
enum PortSettingKind { kPortTarget,
    kPortFunction1,
    kPortFunction2,
    kPortDevice,
    kPortDevicePort,
    kPortTerminal };
// Indexed by PortSettingKind, so the names must stay in the order of the enumerators.
const char8* const kPortSettingNames[] = { "Target", "Function1", "Function2", "Device", "DevicePort", "Terminal" };

// The word's bits: the target in the top two, the device, the device port and the terminal.
constexpr int32 kPortTargetSet = 0x8000;
// Read only together with kPortTargetSet: that bit alone means target 1, both bits mean target 2.
constexpr int32 kPortTargetTwo = 0x4000;
// Tested only when a word is read, where it overrides the two target bits; portTargetBits does not
// write it.
constexpr int32 kPortTargetNone = 0x2000;
constexpr int32 kPortDeviceShift = 10;
constexpr int32 kPortDevicePortShift = 4;
constexpr int32 kPortTerminalShift = 3;

// The port number runs on across the groups: direction 1, port 9 and kPortDevice give
// "GPIOOutPort9Device".
String portKey(uint8 direction, int32 port, int32 kind)
{
    String key;
    key.printf(direction == 0 ? "GPIOInPort%d%s" : "GPIOOutPort%d%s", port, kPortSettingNames[kind]);
    return key;
}

// Kinds without a case of their own fall to the terminal, so a new kind needs its case here as
// well as a name.
OPtr<SetupItem> newPortMember(int32 kind)
{
    switch (kind) {
    case kPortTarget:
        return adoptRef<SetupItem>(new SetupItemGPIOPortTarget);
    case kPortFunction1:
        return adoptRef<SetupItem>(new SetupItemGPIOPortFunction1);
    case kPortFunction2:
        return adoptRef<SetupItem>(new SetupItemGPIOPortFunction2);
    case kPortDevice:
        return adoptRef<SetupItem>(new SetupItemGPIOPortDevice);
    case kPortDevicePort:
        return adoptRef<SetupItem>(new SetupItemGPIOPortDevicePort);
    default:
        return adoptRef<SetupItem>(new SetupItemGPIOPortTerminal);
    }
}

int32 portTargetBits(int32 target)
{
    if (target == 1)
        return kPortTargetSet;
    if (target == 2)
        return kPortTargetSet | kPortTargetTwo;
    return 0;
}

// 0xc000 reads as target 2 and 0x8000 as 1, while 0x4000 without the top bit, or 0xe000 with the
// overriding bit, reads as 0.
int32 portTargetOfWord(int32 word)
{
    if (!(word & kPortTargetSet) || (word & kPortTargetNone))
        return 0;
    return (word & kPortTargetTwo) ? 2 : 1;
}

} // namespace

SetupItemGPIOPortGroup::SetupItemGPIOPortGroup(FUnknown* hostContext, SetupDevice* owner, uint8 direction,
    uint8 groupIndex)
    : SetupItemGroup(owner)
    , m_direction(direction)
    , m_groupIndex(groupIndex)
{
    String name;
    String path;
    name.printf(direction == 0 ? "GPIOInPortGroup%d" : "GPIOOutPortGroup%d", groupIndex + 1);
    path.printf(direction == 0 ? "gpi/in_port/group%d" : "gpi/out_port/group%d", groupIndex + 1);
    setNameAndPath(name.narrowText(), path.narrowText());
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext);
    // Group index 2 covers the ports 17 to 24: port 0 of the loop becomes 0 + 1 + 8 x 2 = 17.
    for (int32 port = 0; port < kPortCount; ++port) {
        for (int32 kind = kPortTarget; kind <= kPortTerminal; ++kind)
            addItem(setup, "JMX-100", portKey(direction, port + 1 + kPortCount * groupIndex, kind).narrowText(),
                newPortMember(kind));
    }
}

String& SetupItemGPIOPortGroup::getValueText(String& out)
{
    // A port without a target inside the text keeps its eight digits, so that the later ports stay
    // at their offsets; its other fields are still written.
    int32 count = 0;
    for (int32 port = 0; port < kPortCount; ++port) {
        if (portValue(port, kPortTarget) != 0)
            count = port + 1;
    }
    std::string text(size_t(count * kPortDigits), '0');
    for (int32 port = 0; port < count; ++port) {
        // Target 2, device 3, device port 5 and terminal 1 give 0xc000 | 0xc00 | 0x50 | 0x8 =
        // 0xcc58. With the functions 10 and 0 the port's text is "cc580a00".
        const int32 word = portTargetBits(portValue(port, kPortTarget))
            | (portValue(port, kPortDevice) & 7) << kPortDeviceShift
            | (portValue(port, kPortDevicePort) & 0x3F) << kPortDevicePortShift
            | (portValue(port, kPortTerminal) & 1) << kPortTerminalShift;
        const int32 offset = port * kPortDigits;
        writeHexField(text, offset, 4, word);
        writeHexField(text, offset + 4, 2, portValue(port, kPortFunction1) & 0xFF);
        writeHexField(text, offset + 6, 2, portValue(port, kPortFunction2) & 0xFF);
    }
    return out.assign(text.c_str());
}

void SetupItemGPIOPortGroup::setValueText(const String& text)
{
    const String padded = paddedText(text, kPortCount * kPortDigits);
    for (int32 port = 0; port < kPortCount; ++port) {
        const int32 offset = port * kPortDigits;
        // The word is read as two bytes, so a half that does not read becomes 0 without losing the
        // other half.
        const int32 high = readHexFieldOrZero(padded, offset, 2);
        const int32 low = readHexFieldOrZero(padded, offset + 2, 2);
        setPortValue(port, kPortTarget, portTargetOfWord(high * 256 + low));
        setPortValue(port, kPortFunction1, readHexFieldOrZero(padded, offset + 4, 2));
        setPortValue(port, kPortFunction2, readHexFieldOrZero(padded, offset + 6, 2));
        setPortValue(port, kPortDevice, (high >> 2) & 7);
        // The device port's six bits lie across both bytes: the upper two are the lowest bits of
        // high, the lower four the top digit of low. For 0xcc and 0x58 that is 0 << 4 | 5 = 5.
        setPortValue(port, kPortDevicePort, ((high & 3) << 4) | (low >> 4));
        setPortValue(port, kPortTerminal, (low >> 3) & 1);
    }
}

SetupItem* SetupItemGPIOPortGroup::portMember(int32 port, int32 kind)
{
    return findMember(portKey(m_direction, port + 1 + kPortCount * m_groupIndex, kind).narrowText());
}

int32 SetupItemGPIOPortGroup::portValue(int32 port, int32 kind)
{
    SetupItem* member = portMember(port, kind);
    return member ? member->getValue() : 0;
}

void SetupItemGPIOPortGroup::setPortValue(int32 port, int32 kind, int32 value)
{
    if (SetupItem* member = portMember(port, kind))
        member->setValue(value);
}
