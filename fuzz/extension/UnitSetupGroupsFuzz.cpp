// The packed texts of the unit setup groups as a unit sends them: the memory dump, a GPIO
// port group and the custom-control group read the input into their console settings;
// what they then give must have the groups' form and read back to itself.
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/tests/UnitSetupTestSupport.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlGroup.h"
#include "extension/settings/unit/SetupItemGPIOPortGroup.h"
#include "extension/settings/unit/SetupItemMemDump01.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

namespace {

bool isLowerHex(const std::string& text)
{
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Reads input into group and checks the text it then gives.
void readAndCheck(SetupItem& group, const String& input, std::size_t maximum, std::size_t step)
{
    group.setValueText(input);
    const std::string text = valueTextOf(group);
    if (text.size() > maximum || text.size() % step != 0 || !isLowerHex(text))
        __builtin_trap();
    group.setValueText(String(text.c_str()));
    if (valueTextOf(group) != text)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const String input(reinterpret_cast<const char8*>(data), int32(size), false);
    {
        MemDumpSettings settings;
        OPtr<SetupItemMemDump01> dump = adoptRef(new SetupItemMemDump01(settings.host.context(), nullptr));
        readAndCheck(*dump, input, SetupItemMemDump01::kLength, SetupItemMemDump01::kLength);
    }
    {
        GPIOSettings settings;
        OPtr<SetupItemGPIOPortGroup> ports = adoptRef(new SetupItemGPIOPortGroup(settings.host.context(), nullptr, 1, 0));
        readAndCheck(*ports, input, SetupItemGPIOPortGroup::kPortCount * SetupItemGPIOPortGroup::kPortDigits,
            SetupItemGPIOPortGroup::kPortDigits);
        OPtr<SetupItemGPIOCustomControlGroup> controls
            = adoptRef(new SetupItemGPIOCustomControlGroup(settings.host.context(), nullptr));
        readAndCheck(*controls, input, 2 * SetupItemGPIOCustomControlGroup::kControlCount, 2);
    }
    FMessenger::instance()->dispatchMessages();
    return 0;
}
