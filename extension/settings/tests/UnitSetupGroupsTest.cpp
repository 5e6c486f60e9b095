/*
 * Tests the group items that pack several settings into one text of hexadecimal digits and unpack
 * it again. Each test builds settings behind a host context, makes a group over them, and compares
 * the text with the settings in both directions. Unpacking goes through the member settings, which
 * can refuse a value, so the order in which fields are applied matters. The last test covers the
 * messages: a group receives its members' changes through the messenger for as long as it exists.
 */
#include "UnitSetupTestSupport.h"

#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlGroup.h"
#include "extension/settings/unit/SetupItemGPIOPortGroup.h"
#include "extension/settings/unit/SetupItemMemDump01.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Quillmark;

namespace {

// The 36 digits are five fields of two digits, ten filter digits, five zeros, nine digits for the
// section buttons and two for the keyboard. Each setting is stored as its value plus 1, so that 0
// can mean that nothing is given.
const std::string kDefaultDumpStart = "03030102012345677777000008796a253401";

TEST(MemDump01, PacksTheDefaultsIntoItsFixedTextUnderItsPath)
{
    MemDumpSettings settings;
    OPtr<SetupItemMemDump01> dump = adoptRef(new SetupItemMemDump01(settings.host.context(), nullptr));
    EXPECT_STREQ(dump->getName(), "MemDump01");
    EXPECT_STREQ(dump->getXmlPath(), "extension/mem_dump_01");
    EXPECT_STREQ(dump->getUnit(), "");
    EXPECT_EQ(dump->getValue(), 0);
    // The text has a fixed length of 128 digits: the 36 above and 92 zeros.
    EXPECT_EQ(valueTextOf(*dump), kDefaultDumpStart + std::string(92, '0'));
    // The sampler's field is written too.
    ASSERT_EQ(settings.filter->setSampler(2), kResultOk);
    // The sampler is the last of the ten filter digits, which start at position 10: value 2 is
    // written as 3.
    EXPECT_EQ(valueTextOf(*dump).substr(10, 10), "2345677773");
}

TEST(MemDump01, MissingSettingsLeaveTheirFieldsAtZero)
{
    MemDumpSettings settings(false);
    OPtr<SetupItemMemDump01> dump = adoptRef(new SetupItemMemDump01(settings.host.context(), nullptr));
    // The filter is missing here. Its ten digits become zeros and run into the five zeros that
    // follow anyway, which makes 15, while the later fields keep their positions.
    EXPECT_EQ(valueTextOf(*dump), "0303010201" + std::string(15, '0') + "8796a253401" + std::string(92, '0'));
    // Without a host context there are no members at all.
    OPtr<SetupItemMemDump01> alone = adoptRef(new SetupItemMemDump01(nullptr, nullptr));
    EXPECT_EQ(valueTextOf(*alone), std::string(128, '0'));
    // There is no member to set, so the call just has to return; nothing is checked after it.
    alone->setValueText(String("05"));
}

TEST(MemDump01, ReadsItsFieldsBackLeavingZeroAndForeignFieldsAlone)
{
    MemDumpSettings settings;
    OPtr<SetupItemMemDump01> dump = adoptRef(new SetupItemMemDump01(settings.host.context(), nullptr));

    // 05 stands for value 4. The text ends after the first field, and 00 then leaves that 4 in
    // place, because a zero field means no value and not value 0.
    dump->setValueText(String("05"));
    EXPECT_EQ(settings.talkBack->getValue(), 4);
    dump->setValueText(String("00"));
    EXPECT_EQ(settings.talkBack->getValue(), 4);

    // Twenty characters: the five two-digit fields and nine of the ten filter digits.
    ASSERT_EQ(settings.filter->setSampler(4), kResultOk);
    // The first five fields give 0, 1, 1, 0 and 0, each one less than its two digits. The sampler
    // was set to 4 beforehand so that the last digit, 8, can be told from it.
    dump->setValueText(String("0102020101"
                              "8765432188"));
    EXPECT_EQ(settings.talkBack->getValue(), 0);
    EXPECT_EQ(settings.others->getValue(), 1);
    EXPECT_EQ(settings.mute->getValue(), 1);
    EXPECT_EQ(settings.jog->getValue(), 0);
    EXPECT_EQ(settings.save->getValue(), 0);
    // The filter ends in 5 and not in 8: the sampler's digit is written but not read back. The
    // digits beyond the twentieth show that settings the text did not reach are unchanged.
    EXPECT_EQ(valueTextOf(*dump).substr(0, 36), "0102020101"
                                                "8765432185"
                                                "00000"
                                                "8796a2534"
                                                "01");

    // Fields that are not hexadecimal are skipped; digits read in either case.
    dump->setValueText(String("zz0x0A0B01"
                              "g1000000000000000000000000000000002"));
    // zz does not read, so the 0 from before stays. 0A does read, as 10, but the value 9 is then
    // refused by the setting itself.
    EXPECT_EQ(settings.talkBack->getValue(), 0);
    EXPECT_EQ(settings.mute->getValue(), 1) << "0A is refused by the setting";
    // g does not read and leaves the 7 that the digit 8 gave earlier, while the 1 after it sets
    // the next filter value from 6 to 0.
    EXPECT_EQ(settings.filter->getInput(), 7);
    EXPECT_EQ(settings.filter->getAudio(), 0);
    EXPECT_EQ(settings.keyboard->getValue(), 0) << "a field of one digit is beyond the text";
}

TEST(MemDump01, ASectionTakenByALaterButtonLeavesTheEarlierOne)
{
    MemDumpSettings settings;
    OPtr<SetupItemMemDump01> dump = adoptRef(new SetupItemMemDump01(settings.host.context(), nullptr));
    // Buttons 1 and 2 both ask for section 3, which button 9 held.
    dump->setValueText(String((std::string(25, '0') + "44" + std::string(7, '0') + "02").c_str()));
    // Fields are applied from left to right: button 1 takes section 3 from button 9, then button 2
    // takes it from button 1. Whoever loses a section falls back to 0.
    EXPECT_EQ(settings.sections->getButton1(), 0);
    EXPECT_EQ(settings.sections->getButton2(), 3);
    EXPECT_EQ(settings.sections->getButton9(), 0);
    EXPECT_EQ(settings.keyboard->getValue(), 1);
    // Against the default 8796a2534, only the digits of buttons 1, 2 and 9 have changed, to 1, 4
    // and 1; the keyboard's 02 follows.
    EXPECT_EQ(valueTextOf(*dump).substr(25, 11), "1496a253102");
}

TEST(GPIOPortGroup, NamesItsGroupAndPathByDirectionAndIndex)
{
    // The third argument is the direction, 0 for input and 1 for output, and the fourth is the
    // group counted from 0; names and paths count from 1.
    OPtr<SetupItemGPIOPortGroup> input = adoptRef(new SetupItemGPIOPortGroup(nullptr, nullptr, 0, 0));
    EXPECT_STREQ(input->getName(), "GPIOInPortGroup1");
    EXPECT_STREQ(input->getXmlPath(), "gpi/in_port/group1");
    OPtr<SetupItemGPIOPortGroup> output = adoptRef(new SetupItemGPIOPortGroup(nullptr, nullptr, 1, 3));
    EXPECT_STREQ(output->getName(), "GPIOOutPortGroup4");
    EXPECT_STREQ(output->getXmlPath(), "gpi/out_port/group4");
    // Unlike MemDump01 with its fixed length, a port group without members gives an empty text.
    EXPECT_EQ(valueTextOf(*output), "");
}

TEST(GPIOPortGroup, PacksItsPortsUpToTheLastUsedOneAndReadsThemBack)
{
    GPIOSettings settings;
    // Group index 1 covers the ports at indexes 8 to 15, which are numbers 9 to 16.
    OPtr<SetupItemGPIOPortGroup> group = adoptRef(new SetupItemGPIOPortGroup(settings.host.context(), nullptr, 1, 1));
    EXPECT_EQ(valueTextOf(*group), "");
    // Output port 9: target 1, device 2, device port 5, terminal 1, function 2 of 70.
    settings.ports[1][8].set({ 1, 0, 70, 2, 5, 1 });
    // Output port 12: target 2, function 1 of 15, device 3, device port 23.
    settings.ports[1][11].set({ 2, 15, 0, 3, 23, 0 });
    const std::string text = valueTextOf(*group);
    // Each port takes eight digits. In 8858 the top bit marks a target, the next bit is clear for
    // target 1, bits 12 to 10 hold device 2, bits 9 to 4 hold port 5 and bit 3 holds the terminal;
    // 00 and 46 are the functions, 46 being 70. cd70 has bit 14 set for target 2, then device 3
    // and port 23. Ports 10 and 11 are written as zeros to keep port 12 in its place, and ports 13
    // to 16 are left off.
    EXPECT_EQ(text, "88580046"
                    "00000000"
                    "00000000"
                    "cd700f00");
    // Other groups' ports are not members.
    settings.ports[1][16].set({ 1, 0, 0, 0, 0, 0 });
    settings.ports[0][8].set({ 1, 0, 0, 0, 0, 0 });
    EXPECT_EQ(valueTextOf(*group), text);

    GPIOSettings fresh;
    OPtr<SetupItemGPIOPortGroup> reader = adoptRef(new SetupItemGPIOPortGroup(fresh.host.context(), nullptr, 1, 1));
    reader->setValueText(String(text.c_str()));
    // Covers the whole group, so the ports that the text left off are checked to be zero as well.
    for (int32 port = 8; port < 16; ++port)
        EXPECT_EQ(fresh.ports[1][port].values(), settings.ports[1][port].values()) << port + 1;
    EXPECT_EQ(valueTextOf(*reader), text);

    // An empty text sets every port to 0, target first.
    reader->setValueText(String(""));
    EXPECT_EQ(valueTextOf(*reader), "");
    EXPECT_EQ(fresh.ports[1][11].values(), (std::array<int32, 6> {}));
}

TEST(GPIOPortGroup, ShortTextsArePaddedAndForeignFieldsCountAsZero)
{
    GPIOSettings settings;
    OPtr<SetupItemGPIOPortGroup> group = adoptRef(new SetupItemGPIOPortGroup(settings.host.context(), nullptr, 0, 0));
    // Port 3 gets a target first, so that the zero expected below shows a real change.
    settings.ports[0][2].set({ 1, 0, 0, 0, 0, 0 });
    // Two digits: port 1 at target 2, the rest of it and ports 2 to 8 zero.
    group->setValueText(String("c"));
    EXPECT_EQ(settings.ports[0][0].values(), (std::array<int32, 6> { 2, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(settings.ports[0][2].target->getValue(), 0);
    // Bit 13 set means no target; a field that does not read is 0.
    group->setValueText(String("a0000000"
                               "84zz0102"
                               "8c0x1200"));
    EXPECT_EQ(settings.ports[0][0].target->getValue(), 0);
    // Target 1 refuses the first function but takes the second.
    EXPECT_EQ(settings.ports[0][1].values(), (std::array<int32, 6> { 1, 0, 2, 1, 0, 0 }));
    EXPECT_EQ(settings.ports[0][2].values(), (std::array<int32, 6> { 1, 0, 0, 3, 0, 0 }));
    // Refused and unreadable parts come back as zeros, so the text written can differ from the
    // text that was read.
    EXPECT_EQ(valueTextOf(*group), "00000000"
                                   "84000002"
                                   "8c000000");
}

TEST(GPIOCustomControlGroup, PacksTypesAndTriggersAndReadsThemBack)
{
    GPIOSettings settings;
    OPtr<SetupItemGPIOCustomControlGroup> group
        = adoptRef(new SetupItemGPIOCustomControlGroup(settings.host.context(), nullptr));
    EXPECT_STREQ(group->getName(), "GPIOCustomControlGroup1");
    EXPECT_STREQ(group->getXmlPath(), "gpi/custom_control/group1");
    EXPECT_EQ(valueTextOf(*group), "");
    settings.types[0]->setValue(2);
    settings.triggers[0]->setValue(1);
    // a0 is 1010 0000: the top two bits hold type 2 and the next two are 10 for trigger 1. Only
    // one byte appears, because the controls after the last used one are left off.
    EXPECT_EQ(valueTextOf(*group), "a0");
    settings.types[1]->setValue(1);
    settings.types[3]->setValue(3);
    settings.triggers[3]->setValue(2);
    const std::string text = valueTextOf(*group);
    // Control 2 has a type but no trigger set, which gives 40. Control 3 is unused but needs its
    // 00 to keep control 4 in place, and f0 is type 3 with the bits 11 for trigger 2.
    EXPECT_EQ(text, "a0"
                    "40"
                    "00"
                    "f0");

    GPIOSettings fresh;
    OPtr<SetupItemGPIOCustomControlGroup> reader
        = adoptRef(new SetupItemGPIOCustomControlGroup(fresh.host.context(), nullptr));
    reader->setValueText(String(text.c_str()));
    EXPECT_EQ(valueTextOf(*reader), text);
    EXPECT_EQ(fresh.triggers[3]->getValue(), 2);

    // "40" sets type 1 and leaves the trigger; a byte that does not read is 0.
    fresh.types[5]->setValue(2);
    fresh.triggers[5]->setValue(1);
    // Control 1 had type 2 and trigger 1 from the text read before. Type 0 is a real value here:
    // 00 clears control 4, and the unreadable x0 clears control 6 in the same way.
    reader->setValueText(String("40"
                                "00"
                                "00"
                                "00"
                                "00"
                                "x0"));
    EXPECT_EQ(fresh.types[0]->getValue(), 1);
    EXPECT_EQ(fresh.types[3]->getValue(), 0);
    EXPECT_EQ(fresh.types[5]->getValue(), 0);
    fresh.types[0]->setValue(2);
    EXPECT_EQ(fresh.triggers[0]->getValue(), 1) << "the trigger was left as it was";
}

TEST(SetupItemGroup, ReceivesItsMembersChangesUntilItGoes)
{
    MemDumpSettings settings;
    OPtr<SetupItemMemDump01> dump = adoptRef(new SetupItemMemDump01(settings.host.context(), nullptr));
    ASSERT_NE(dump->findMember("JogOperation"), nullptr);
    EXPECT_EQ(dump->findMember("Transport"), nullptr);
    // The group is the receiver that the messenger delivers the member's change to.
    FObject* receiver = static_cast<FObject*>(dump.get());
    settings.jog->setValue(0);
    // The change waits under the member's name until the dispatch round. A null name, as used
    // below, asks for any message to the receiver.
    EXPECT_TRUE(FMessenger::instance()->isPending(receiver, "JogOperation"));
    FMessenger::instance()->dispatchMessages();
    EXPECT_FALSE(FMessenger::instance()->isPending(receiver, nullptr));

    // A group that goes leaves the groups and drops what waits for it.
    settings.save->setValue(1);
    dump = nullptr;
    EXPECT_FALSE(FMessenger::instance()->isPending(receiver, nullptr));
    // A second change, made after the group is gone, shows that it also left the member's message
    // group: nothing new is queued for the old address.
    settings.save->setValue(0);
    EXPECT_FALSE(FMessenger::instance()->isPending(receiver, nullptr));
    // The messenger is shared by the whole process, so the last round delivers what may still wait
    // before the settings go.
    FMessenger::instance()->dispatchMessages();
}

} // namespace
