/*
 * Checks UActionSwitch with a small owner standing in for a page. Turning a switch on sends a
 * notification to CommandOwner, which finds the switch by its value object, reads the command's
 * texts from it and asks the host's command table to run it. The test then looks at the calls the
 * test host recorded and at the owner's count of commands not found, and finally at what the
 * switch and its copy say they are.
 */
#include "extension/panel/widgets/UActionSwitch.h"

#include "extension/tests/support/TestHost.h"

#include "ui/graphics/text/Utf8Text.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controls/UControl.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostCommands.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A page's use of its command buttons: a switch turned on runs the command it names when the
// host has one of that category and name.
class CommandOwner final : public CmObject {
public:
    explicit CommandOwner(FUnknown* hostContext)
        : m_commands(queryHostService<IHostCommands>(hostContext))
    {
    }
    void add(UActionSwitch* button)
    {
        // Only the raw pointer is kept; the test's own references keep the switches alive.
        buttons.push_back(button);
        button->setTarget(this, 0);
    }
    void notify(CmObject* sender, int32 message) override
    {
        for (UActionSwitch* button : buttons) {
            // The sender is the switch's value object, not the switch, hence the comparison
            // through getValueObject. A switch being turned off is passed over too, so its message
            // goes on to the base class.
            if (sender != button->getValueObject() || button->getValue() == 0)
                continue;
            const std::string category = utf8Of(button->commandCategory().wideText());
            const std::string name = utf8Of(button->commandName().wideText());
            const int32 found = m_commands->findCategory(category.c_str());
            // A negative index means not found. The command is looked up only within a category
            // that was found, and either miss adds one to notFound.
            if (found < 0 || m_commands->findCommand(found, name.c_str()) < 0)
                ++notFound;
            else
                m_commands->performCommand(category.c_str(), name.c_str());
            return;
        }
        CmObject::notify(sender, message);
    }

    std::vector<UActionSwitch*> buttons;
    int32 notFound = 0;

private:
    OPtr<IHostCommands> m_commands;
};

// The switch carries its command to its owner and is a USwitch to the framework: its class
// name, type test and copy; one without a command still switches.
TEST(ActionSwitch, CarriesItsCommandAndIsASwitch)
{
    ExtensionTest::TestHost host;
    host.commandTable().define({ { "Transport", { u"Start", u"Stop" } } }, { "Start", "Stop" });
    // The command table must be offered before the owner is built, because CommandOwner queries
    // the service once, in its constructor.
    host.offer(IHostCommands::iid, static_cast<IHostCommands*>(&host.commandTable()));
    OPtr<CommandOwner> owner = adoptRef(new CommandOwner(host.context()));
    OPtr<UActionSwitch> start = adoptRef(new UActionSwitch(URect(0, 0, 60, 40), nullptr, host.context()));
    OPtr<UActionSwitch> empty = adoptRef(new UActionSwitch(URect(60, 0, 120, 40), nullptr, host.context()));
    start->setCommand("Transport", "Stop");
    start->setExtraText("Stop the transport");
    owner->add(start.get());
    owner->add(empty.get());
    EXPECT_EQ(start->hostContext(), host.context());
    EXPECT_EQ(utf8Of(start->extraText().wideText()), "Stop the transport");

    start->getValueObject()->setValueNotify(1, true);
    ASSERT_EQ(host.calls().commandsPerformed.size(), 1u);
    EXPECT_EQ(host.calls().commandsPerformed[0], (ExtensionTest::HostCallRecord::Command { "Transport", "Stop" }));
    // No command was set on this switch, so the owner's lookup fails: notFound becomes 1 and the
    // count of performed commands stays at 1.
    empty->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(empty->getValue(), 1) << "a switch without a command still switches";
    EXPECT_EQ(owner->notFound, 1);
    EXPECT_EQ(host.calls().commandsPerformed.size(), 1u);

    EXPECT_STREQ(start->getClassName(), "USwitch");
    EXPECT_TRUE(start->isTypeOf("USwitch", false));
    OPtr<CmObject> copy = adoptRef(start->clone());
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->getClassName(), "USwitch");
    // The first cast must fail and the second succeed; together they show that the copy is a
    // USwitch that no longer carries a command.
    EXPECT_EQ(dynamic_cast<UActionSwitch*>(copy.get()), nullptr) << "a copy is a plain USwitch";
    EXPECT_NE(dynamic_cast<USwitch*>(copy.get()), nullptr);
}

} // namespace
