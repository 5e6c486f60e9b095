/*
 * Checks the console settings one by one: their limits and defaults, what their setters refuse,
 * which changes are announced, and how they are read from and written to XML. Each test makes its
 * items without an owner, or with a TestSection as owner where the parser has to be handed back.
 * Changes are posted to the FMessenger singleton and arrive in a later dispatch round, so a test
 * watches an item with a MessageLog, sets values and then calls deliver() to see what was
 * announced. Because the messenger is shared by the tests, the fixture cancels what is still
 * queued for its log.
 */
#include "SetupItemTestSupport.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "extension/settings/console/KIV_Brightness.h"
#include "extension/settings/console/KIV_CapSliderFaderScroll.h"
#include "extension/settings/console/KIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_CapSliderTouchSensor.h"
#include "extension/settings/console/KIV_ChAlign.h"
#include "extension/settings/console/KIV_ChDisplayLightingTime.h"
#include "extension/settings/console/KIV_ChFilter.h"
#include "extension/settings/console/KIV_FaderMotor.h"
#include "extension/settings/console/KIV_FaderTouchChSelect.h"
#include "extension/settings/console/KIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_FreeScroll.h"
#include "extension/settings/console/KIV_JogOperation.h"
#include "extension/settings/console/KIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_MuteButton.h"
#include "extension/settings/console/KIV_NumericPad.h"
#include "extension/settings/console/KIV_OLEDDispMode.h"
#include "extension/settings/console/KIV_PCKeyboardEmulation.h"
#include "extension/settings/console/KIV_SaveButton.h"
#include "extension/settings/console/KIV_SectionControl.h"
#include "extension/settings/console/KIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/KIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/console/KIV_SoloListen.h"
#include "extension/settings/console/KIV_Transport.h"
#include "extension/settings/console/KIV_dBSPL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Quillmark;

namespace {

struct ConsoleItemFixture : ::testing::Test {
    // The messenger outlives the test while the log does not, so messages still queued for the log
    // are withdrawn before its reference goes. A second log made inside a test is not covered here
    // and has to be cancelled by that test.
    void TearDown() override { FMessenger::instance()->cancelMessages(static_cast<FObject*>(log.get())); }

    // Reads one element into item, through a section as the setup file does.
    void read(KIV_SetupItem& item, const std::string& element)
    {
        // A new section for each call keeps one reading apart from the next. The ASSERT below
        // leaves just this helper when it fails; the calling test goes on and then reports the
        // item's unchanged value as well.
        OPtr<TestSection> section = adoptRef(new TestSection);
        section->add(&item);
        ASSERT_TRUE(section->read("<Section>" + element + "</Section>"));
    }

    OPtr<MessageLog> log = adoptRef(new MessageLog);
};

// One range item: its limits, its default and the values its setter takes, each accepted
// change announced once with its value.
template<typename Item>
void expectRange(Item& item, MessageLog& log, const char8* name, int64 minimum, int64 maximum, int64 defaultValue)
{
    // The trace adds the item's name to each failure, since many items run through these same
    // lines.
    SCOPED_TRACE(name);
    using Value = typename Item::Value;
    EXPECT_STREQ(item.getName(), name);
    EXPECT_EQ(item.getMinValue(), Value(minimum));
    EXPECT_EQ(item.getMaxValue(), Value(maximum));
    EXPECT_EQ(item.getDefaultValue(), Value(defaultValue));
    EXPECT_EQ(item.getValue(), Value(defaultValue));
    log.watch(item);
    // The value below the range is tried just for a minimum above 0. With a minimum of 0 it would
    // be -1, which an unsigned Value turns into its largest number.
    if (minimum > 0) {
        EXPECT_EQ(item.setValue(Value(minimum - 1)), kResultFalse);
    }
    EXPECT_EQ(item.setValue(Value(maximum + 1)), kResultFalse);
    EXPECT_EQ(item.getValue(), Value(defaultValue));
    EXPECT_TRUE(log.deliver().empty());
    // The maximum goes first because a change is announced only when the value differs. MuteButton
    // has the range 0 to 1 and the default 0: setting 0 first would be quiet and the check for one
    // message would fail, while 1 and then 0 gives two changes. An item whose default is its
    // maximum would need the other order.
    for (int64 value : { maximum, minimum }) {
        EXPECT_EQ(item.setValue(Value(value)), kResultOk);
        EXPECT_EQ(item.getValue(), Value(value));
        auto delivered = log.deliver();
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].name, name);
        EXPECT_EQ(delivered[0].value, value);
    }
    // Several callers pass a temporary item that is gone once the call's statement ends, so the
    // log lets go of it here.
    log.unwatch(item);
}

TEST_F(ConsoleItemFixture, RangeItemsKeepTheirLimitsAndAnnounceChangesWithTheValue)
{
    // The kind serves as the index into names. The even kinds 0 and 2 start at 3, the odd kinds 1
    // and 3 at 5.
    for (int32 kind = 0; kind <= 3; ++kind) {
        static const char8* names[] = { "PanelDarkBrightness", "PanelBrightness", "OLEDBrightness", "ScreenBrightness" };
        OPtr<KIV_Brightness> brightness = adoptRef(new KIV_Brightness(nullptr, kind));
        EXPECT_EQ(brightness->getKind(), kind);
        expectRange(*brightness, *log, names[kind], 1, 8, kind % 2 == 0 ? 3 : 5);
    }
    // The item made by adoptRef lives until the end of the full statement, so the reference passed
    // to expectRange stays valid for the whole call.
    expectRange(*adoptRef(new KIV_ChDisplayLightingTime(nullptr)), *log, "OLEDOffTime", 0, 7, 5);
    expectRange(*adoptRef(new KIV_KnobTouchSenseSensitivity(nullptr)), *log, "KnobTouchSenseSensitivity", 1, 8, 5);
    expectRange(*adoptRef(new KIV_FaderTouchSenseSensitivity(nullptr)), *log, "FaderTouchSenseSensitivity", 1, 8, 5);
    expectRange(*adoptRef(new KIV_LcdTouchSenseSensitivity(nullptr)), *log, "LCDTouchSenseSensitivity", 1, 8, 5);
    expectRange(*adoptRef(new KIV_CapSliderTouchSenseSensitivity(nullptr)), *log, "SliderTouchSenseSensitivity", 1, 8, 5);
    expectRange(*adoptRef(new KIV_SmartSwitchTalkBackDelay(nullptr)), *log, "SmartSwitchTalkBackDelay", 0, 4, 2);
    expectRange(*adoptRef(new KIV_SmartSwitchOthersDelay(nullptr)), *log, "SmartSwitchOthersDelay", 0, 4, 2);
    expectRange(*adoptRef(new KIV_OLEDDispMode(nullptr)), *log, "OLEDDispMode", 1, 8, 3);
    expectRange(*adoptRef(new KIV_MuteButton(nullptr)), *log, "MuteButton", 0, 1, 0);
    expectRange(*adoptRef(new KIV_SaveButton(nullptr)), *log, "SaveButton", 0, 1, 0);

    // Kind 4 is one past the last known kind: the item can still be made, but it gets an empty
    // name.
    OPtr<KIV_Brightness> unnamed = adoptRef(new KIV_Brightness(nullptr, 4));
    EXPECT_STREQ(unnamed->getName(), "");
}

TEST_F(ConsoleItemFixture, AnEqualValueIsAcceptedQuietlyAndEveryReceiverGetsTheChangeOnce)
{
    OPtr<KIV_Brightness> panel = adoptRef(new KIV_Brightness(nullptr, KIV_Brightness::kPanel));
    OPtr<MessageLog> second = adoptRef(new MessageLog);
    log->watch(*panel);
    second->watch(*panel);
    // The panel starts at 5 with the range 1 to 8. So 9 is refused, the first 8 is stored and
    // posted, and the second 8 equals the stored value: it returns kResultOk but posts nothing.
    EXPECT_EQ(panel->setValue(9), kResultFalse);
    EXPECT_EQ(panel->setValue(8), kResultOk);
    EXPECT_EQ(panel->setValue(8), kResultOk);
    EXPECT_TRUE(log->entries.empty()) << "delivered before the dispatch round";
    // Dispatched directly, so that entries can be looked at before and after the round. Both logs
    // watch the same item and each gets one entry from the single change.
    FMessenger::instance()->dispatchMessages();
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].value, 8);
    EXPECT_EQ(second->entries.size(), 1u);
    EXPECT_TRUE(log->deliver().empty());
    // TearDown cancels for the fixture's log alone, so this second receiver is cancelled by hand
    // before it goes out of scope.
    FMessenger::instance()->cancelMessages(static_cast<FObject*>(second.get()));
}

TEST_F(ConsoleItemFixture, SwitchesTakeZeroOrOneAndFlagsAnyByte)
{
    // In each case, checked means that the setter refuses values other than 0 and 1, and
    // messageCarriesValue tells whether the announcement holds the new value or just the name. The
    // two are independent: KIV_JogOperation stores any byte and still sends its value.
    struct SwitchCase {
        std::function<KIV_SetupItem*()> make;
        uint8 defaultValue;
        bool checked;
        bool messageCarriesValue;
    };
    const SwitchCase cases[] = {
        { [] { return new KIV_SoloListen(nullptr); }, 1, true, true },
        { [] { return new KIV_ChAlign(nullptr); }, 0, true, true },
        { [] { return new KIV_FreeScroll(nullptr); }, 0, true, true },
        { [] { return new KIV_FaderTouchChSelect(nullptr); }, 0, false, false },
        { [] { return new KIV_FaderMotor(nullptr); }, 1, false, false },
        { [] { return new KIV_CapSliderTouchSensor(nullptr); }, 0, false, false },
        { [] { return new KIV_CapSliderFaderScroll(nullptr); }, 0, false, false },
        { [] { return new KIV_JogOperation(nullptr); }, 1, false, true },
        { [] { return new KIV_PCKeyboardEmulation(nullptr); }, 0, false, true },
    };
    for (const SwitchCase& c : cases) {
        OPtr<KIV_SetupItem> item = adoptRef(c.make());
        SCOPED_TRACE(item->name());
        IPtr<kiv_setup::IKIV_SetupItem> itemFace;
        item->getItemInterface(itemFace);
        // The static_cast is not verified at run time, so a class may be listed in cases only if
        // its item interface really is an IKIV_SwitchItem.
        auto* switchFace = static_cast<kiv_setup::IKIV_SwitchItem*>(itemFace.get());
        EXPECT_EQ(switchFace->getValue(), c.defaultValue);
        log->watch(*item);
        // 7 tells the two sorts apart: a checked switch keeps its default and stays quiet, a flag
        // stores 7 as it is and announces it once.
        EXPECT_EQ(switchFace->setValue(7), c.checked ? kResultFalse : kResultOk);
        EXPECT_EQ(switchFace->getValue(), c.checked ? c.defaultValue : 7);
        EXPECT_EQ(log->deliver().size(), c.checked ? 0u : 1u);
        // This value is a change for both sorts. With the default 1, a checked switch goes from 1
        // to 0 and a flag from 7 to 0, so one message is due either way.
        EXPECT_EQ(switchFace->setValue(c.defaultValue ? 0 : 1), kResultOk);
        auto delivered = log->deliver();
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].value.has_value(), c.messageCarriesValue);
        // The element carries the attribute names of the different switches, each with 5, so that
        // one text serves all the cases; an item takes the attribute it knows.
        read(*item, std::string("<") + item->name() + " val=\"5\" align=\"5\" flag=\"5\" duringPlayback=\"5\" mode=\"5\"/>");
        EXPECT_EQ(switchFace->getValue(), c.checked ? (c.defaultValue ? 0 : 1) : 1)
            << "a checked switch refuses 5, a flag reads any other number than 0 as 1";
        // The count is not checked, as it depends on the case: KIV_FaderMotor goes from 0 to 1 and
        // posts a message, while a flag with the default 0 already holds 1 and posts none. The
        // queue is emptied so that the next case starts with nothing pending.
        log->deliver();
        log->unwatch(*item);
    }
}

TEST_F(ConsoleItemFixture, AttributesAreReadThroughTheSetters)
{
    // Since reading goes through the setter, a refused number leaves the default in place. The
    // older attribute of the OLED kind counts when brightness2 is missing or empty: 2 arrives as
    // 2, while 7 and -4 both end at 3. In "level 4" the number is found behind the text, attribute
    // names are compared with case, and 4294967303, which is 2 to the power of 32 plus 7, arrives
    // as 7.
    struct ReadCase {
        const char8* element;
        int32 kind;
        int64 expected;
    };
    // Brightness kinds and the off time, with their older attributes.
    const ReadCase brightnessCases[] = {
        { "<OLEDBrightness brightness=\"7\"/>", KIV_Brightness::kOLED, 3 },
        { "<OLEDBrightness brightness2=\"7\" brightness=\"2\"/>", KIV_Brightness::kOLED, 7 },
        { "<OLEDBrightness brightness2=\"\" brightness=\"2\"/>", KIV_Brightness::kOLED, 2 },
        { "<OLEDBrightness brightness=\"-4\"/>", KIV_Brightness::kOLED, 3 },
        { "<PanelBrightness/>", KIV_Brightness::kPanel, 5 },
        { "<PanelBrightness brightness=\"level 4\"/>", KIV_Brightness::kPanel, 4 },
        { "<PanelBrightness brightness=\"6\" brightness=\"2\"/>", KIV_Brightness::kPanel, 5 },
        { "<PanelBrightness Brightness=\"7\"/>", KIV_Brightness::kPanel, 5 },
        { "<PanelBrightness brightness=\"4294967303\"/>", KIV_Brightness::kPanel, 7 },
        { "<ScreenBrightness brightness=\"9\"/>", KIV_Brightness::kScreen, 5 },
    };
    for (const ReadCase& c : brightnessCases) {
        SCOPED_TRACE(c.element);
        OPtr<KIV_Brightness> item = adoptRef(new KIV_Brightness(nullptr, c.kind));
        // The case with the repeated attribute is picked out by its text, because read() asserts
        // that parsing succeeds and here it has to fail. The item then still holds its default 5.
        if (std::string(c.element).find("brightness=\"6\" brightness") != std::string::npos) {
            // expat refuses a repeated attribute: the element is not read at all.
            OPtr<TestSection> section = adoptRef(new TestSection);
            section->add(item.get());
            EXPECT_FALSE(section->read(std::string("<Section>") + c.element + "</Section>"));
        } else {
            read(*item, c.element);
        }
        EXPECT_EQ(item->getValue(), c.expected);
    }
    // An element with neither attribute ends at 0 and not at the default 5, because a missing
    // attribute reads as 0 and 0 is within 0 to 7. For PanelBrightness above, 0 is below the
    // minimum 1 and is refused, so its default stays.
    const std::pair<const char8*, int32> offTimeCases[] = {
        { "<OLEDOffTime time=\"7\"/>", 5 },
        { "<OLEDOffTime time2=\"7\"/>", 7 },
        { "<OLEDOffTime time2=\"8\"/>", 5 },
        { "<OLEDOffTime/>", 0 },
    };
    for (const auto& [element, expected] : offTimeCases) {
        OPtr<KIV_ChDisplayLightingTime> item = adoptRef(new KIV_ChDisplayLightingTime(nullptr));
        read(*item, element);
        EXPECT_EQ(item->getValue(), expected) << element;
    }
    OPtr<KIV_SoloListen> solo = adoptRef(new KIV_SoloListen(nullptr));
    // The default is 1, so the 0 shows that the missing attribute was applied and not skipped.
    read(*solo, "<SoloListen/>");
    EXPECT_EQ(solo->getValue(), 0);
    OPtr<KIV_KnobTouchSenseSensitivity> knob = adoptRef(new KIV_KnobTouchSenseSensitivity(nullptr));
    // 263 is 256 plus 7. The value is cut to a byte before the range check, so it passes as 7
    // instead of being refused as too large.
    read(*knob, "<KnobTouchSenseSensitivity sensitivity=\"263\"/>");
    EXPECT_EQ(knob->getValue(), 7) << "the low byte of 263";
}

TEST_F(ConsoleItemFixture, AnElementHandsTheParserBackToTheSectionAtItsOwnEndTag)
{
    OPtr<TestSection> section = adoptRef(new TestSection);
    // The items get the section as owner because that is the handler they give the parser back to.
    // The panel has to pass over the nested element and the text and let go at its own end tag,
    // not at the first end tag it meets.
    OPtr<KIV_Brightness> panel = adoptRef(new KIV_Brightness(section, KIV_Brightness::kPanel));
    OPtr<KIV_MuteButton> mute = adoptRef(new KIV_MuteButton(section));
    section->add(panel.get());
    section->add(mute.get());
    ASSERT_TRUE(section->read("<Section><PanelBrightness brightness=\"2\"><MuteButton behavior=\"1\"/>text"
                              "</PanelBrightness><MuteButton behavior=\"1\"/></Section>"));
    EXPECT_EQ(panel->getValue(), 2);
    EXPECT_EQ(mute->getValue(), 1) << "read once the section had the parser again";

    // This item belongs to section but is read by other. After its first element the parser goes
    // to section, so the second element, with 0, no longer reaches the item and it keeps 1.
    OPtr<KIV_MuteButton> orphan = adoptRef(new KIV_MuteButton(section));
    OPtr<TestSection> other = adoptRef(new TestSection);
    other->add(orphan.get());
    ASSERT_TRUE(other->read("<Section><MuteButton behavior=\"1\"></MuteButton><MuteButton behavior=\"0\"/></Section>"));
    EXPECT_EQ(orphan->getValue(), 1) << "the owner section, not the reading one, gets the parser back";
}

TEST_F(ConsoleItemFixture, ChannelFilterFieldsAreCheckedOneByOne)
{
    OPtr<KIV_ChFilter> filter = adoptRef(new KIV_ChFilter(nullptr));
    // In the order of the getters listed below, from input to sampler.
    const uint8 defaults[] = { 1, 2, 3, 4, 5, 6, 6, 6, 6, 6 };
    const uint8 read[] = { filter->getInput(), filter->getAudio(), filter->getOutput(), filter->getFx(),
        filter->getGroup(), filter->getMidi(), filter->getInstrument(), filter->getRewire(), filter->getVCA(),
        filter->getSampler() };
    for (int32 index = 0; index < 10; ++index)
        EXPECT_EQ(read[index], defaults[index]) << index;
    EXPECT_EQ(filter->getDefaultSampler(), 6);
    log->watch(*filter);
    // The audio field starts at 2. The refused 8 posts nothing, and the accepted 3 posts a message
    // with the name but no value, so a receiver has to ask the item which field changed.
    EXPECT_EQ(filter->setAudio(8), kResultFalse);
    EXPECT_TRUE(log->deliver().empty());
    EXPECT_EQ(filter->setAudio(3), kResultOk);
    auto delivered = log->deliver();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].name, "ChFilter");
    EXPECT_FALSE(delivered[0].value.has_value());

    // The qualifier is needed because the local array read hides the fixture's method of that
    // name. Of the ten fields, audio refuses its value and keeps 3, inputs goes from 1 to 7, and
    // the other eight go to 0, sampler by its attribute and seven because theirs are missing.
    this->read(*filter, "<ChFilter sampler=\"0\" audio=\"-1\" inputs=\"7\"/>");
    EXPECT_EQ(filter->getAudio(), 3) << "-1 is 255 as a byte, refused";
    EXPECT_EQ(filter->getInput(), 7);
    EXPECT_EQ(filter->getSampler(), 0);
    EXPECT_EQ(filter->getMidi(), 0) << "a missing attribute reads as 0";
    EXPECT_EQ(log->deliver().size(), 9u) << "one message for each of the nine fields that changed";
}

TEST_F(ConsoleItemFixture, ASectionButtonTakesItsSectionFromTheButtonThatHeldIt)
{
    OPtr<KIV_SectionControl> control = adoptRef(new KIV_SectionControl(nullptr));
    EXPECT_EQ(control->getButton9(), 3);
    EXPECT_EQ(control->getDefaultButton1(), 7);
    log->watch(*control);
    // Section 7 belongs to button 1 by default. Giving it to button 6 sets button 1 to 0, and the
    // two changed fields are announced by a single message.
    EXPECT_EQ(control->setButton6(7), kResultOk);
    EXPECT_EQ(control->getButton6(), 7);
    EXPECT_EQ(control->getButton1(), 0);
    auto delivered = log->deliver();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].name, "SectionControl");
    EXPECT_EQ(control->setButton2(11), kResultFalse);
    // 0 stands outside the rule that a section has one button: buttons 2 and 3 can both hold it,
    // and neither clears the other.
    EXPECT_EQ(control->setButton2(0), kResultOk);
    EXPECT_EQ(control->setButton3(0), kResultOk);
    EXPECT_EQ(control->getButton2(), 0);
    EXPECT_EQ(control->getButton3(), 0);

    // Fields are applied in button order, not in the order of the attributes. Button 1 takes 4
    // first, buttons 3 to 8 go to 0 for want of an attribute, and then button 9 takes 4 and clears
    // button 1. The 10 for button 2 is the highest value accepted.
    read(*control, "<SectionControl button9=\"4\" button1=\"4\" button2=\"10\"/>");
    EXPECT_EQ(control->getButton1(), 0) << "button9 comes later in field order and takes section 4";
    EXPECT_EQ(control->getButton9(), 4);
    EXPECT_EQ(control->getButton2(), 10);
    log->unwatch(*control);
}

// The limits are only reported: any finite offset is stored and written back.
TEST_F(ConsoleItemFixture, TheLevelOffsetIsAnyFiniteNumberBeyondItsReportedLimits)
{
    OPtr<KIV_dBSPL> spl = adoptRef(new KIV_dBSPL(nullptr));
    EXPECT_EQ(spl->getEnabled(), 0);
    EXPECT_EQ(spl->getOffset(), 0.0);
    EXPECT_EQ(spl->getMinOffset(), -40.9);
    EXPECT_EQ(spl->getMaxOffset(), 40.9);
    log->watch(*spl);
    struct OffsetCase {
        double offset;
        tresult result;
        double stored;
    };
    // The cases build on one another, as the item keeps its value between them. The three that are
    // not finite leave the initial 0.0, and from 41.0 on each offset differs from the one before,
    // so each is a change.
    const OffsetCase cases[] = {
        { std::numeric_limits<double>::quiet_NaN(), kResultFalse, 0.0 },
        { std::numeric_limits<double>::infinity(), kResultFalse, 0.0 },
        { -std::numeric_limits<double>::infinity(), kResultFalse, 0.0 },
        { 41.0, kResultOk, 41.0 },
        { -41.0, kResultOk, -41.0 },
        { 12.25, kResultOk, 12.25 },
        { 100.0, kResultOk, 100.0 },
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.offset);
        const double before = spl->getOffset();
        EXPECT_EQ(spl->setOffset(c.offset), c.result);
        EXPECT_EQ(spl->getOffset(), c.stored);
        // A refused offset leaves the value equal to before and must stay quiet; an accepted one
        // is announced exactly once.
        EXPECT_EQ(log->deliver().size(), spl->getOffset() != before ? 1u : 0u);
    }
    // The setter stores 3 as it is, with no limit to 0 or 1. The value is left at 3 so that the
    // end of the test can show that reading does not touch it.
    spl->setEnabled(3);
    auto delivered = log->deliver();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].value, 3);

    OPtr<TestSection> section = adoptRef(new TestSection);
    section->add(spl.get());
    const std::string written = section->write();
    EXPECT_NE(written.find("<dBSPL offset=\"100\"/>"), std::string::npos) << written;
    // The number -1e999 is too large for a double and becomes minus infinity, so it is refused
    // like the other two and the offset stays at 100.
    for (const char8* text : { "nan", "inf", "-1e999" }) {
        read(*spl, std::string("<dBSPL offset=\"") + text + "\"/>");
        EXPECT_EQ(spl->getOffset(), 100.0) << text;
    }
    read(*spl, "<dBSPL offset=\"97.5\"/>");
    EXPECT_EQ(spl->getOffset(), 97.5);
    // A comma is taken as the decimal separator too, so -3,5 reads as -3.5.
    read(*spl, "<dBSPL offset=\"-3,5\"/>");
    EXPECT_EQ(spl->getOffset(), -3.5);
    // A missing offset reads as 0.0, which is finite and therefore replaces the -3.5.
    read(*spl, "<dBSPL/>");
    EXPECT_EQ(spl->getOffset(), 0.0);
    EXPECT_EQ(spl->getEnabled(), 3) << "not read from the file";
    log->unwatch(*spl);
}

TEST_F(ConsoleItemFixture, TransportAndNumericPadCheckBothValues)
{
    OPtr<KIV_Transport> transport = adoptRef(new KIV_Transport(nullptr));
    OPtr<KIV_NumericPad> pad = adoptRef(new KIV_NumericPad(nullptr));
    EXPECT_EQ(transport->getTempoClick(), 1);
    EXPECT_EQ(transport->getPanelMode(), 0);
    EXPECT_EQ(transport->setPanelMode(2), kResultFalse);
    EXPECT_EQ(pad->setMarkerMode(2), kResultFalse);
    EXPECT_EQ(pad->getMaxInputMode(), 1);
    log->watch(*transport);
    EXPECT_EQ(transport->setPanelMode(1), kResultOk);
    auto delivered = log->deliver();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].value, 1);
    // The two attributes are judged separately: tempoClick 2 is refused and stays at 1, while
    // panelMode still goes from 1 to 0.
    read(*transport, "<Transport panelMode=\"0\" tempoClick=\"2\"/>");
    EXPECT_EQ(transport->getTempoClick(), 1);
    EXPECT_EQ(transport->getPanelMode(), 0);
    read(*pad, "<NumericPad inputMode=\"1\" markerMode=\"1\"/>");
    EXPECT_EQ(pad->getInputMode(), 1);
    EXPECT_EQ(pad->getMarkerMode(), 1);
    log->unwatch(*transport);
}

TEST_F(ConsoleItemFixture, ItemsAnswerTheirTypedInterfaceOnly)
{
    OPtr<KIV_FaderTouchSenseSensitivity> fader = adoptRef(new KIV_FaderTouchSenseSensitivity(nullptr));
    FUnknown* unknown = static_cast<kiv_setup::IKIV_FaderTouchSenseSensitivity*>(fader.get());
    // The results are adopted because a successful query hands over a reference that the caller
    // has to give back. The queries expected to return null below have none to release.
    OPtr<FUnknown> asUnknown = adoptRef(queryInterfaceOf<FUnknown>(unknown));
    OPtr<kiv_setup::IKIV_KnobTouchSenseSensitivity> asKnob
        = adoptRef(queryInterfaceOf<kiv_setup::IKIV_KnobTouchSenseSensitivity>(unknown));
    OPtr<kiv_setup::IKIV_FaderTouchSenseSensitivity> asFader
        = adoptRef(queryInterfaceOf<kiv_setup::IKIV_FaderTouchSenseSensitivity>(unknown));
    ASSERT_TRUE(asKnob && asFader);
    EXPECT_EQ(asUnknown.get(), unknown);
    // Comparing through FUnknown shows that the knob and the fader interface lead to the same
    // object, not to a second one with a state of its own.
    EXPECT_EQ(static_cast<FUnknown*>(asKnob.get()), unknown);
    IPtr<kiv_setup::IKIV_SetupItem> itemFace;
    fader->getItemInterface(itemFace);
    EXPECT_EQ(static_cast<FUnknown*>(itemFace.get()), unknown);
    EXPECT_EQ(queryInterfaceOf<kiv_setup::IKIV_LcdTouchSenseSensitivity>(unknown), nullptr);
    // The common item interface can be had through getItemInterface(), as just above, but a query
    // for it is answered with null.
    EXPECT_EQ(queryInterfaceOf<kiv_setup::IKIV_SetupItem>(unknown), nullptr);
    EXPECT_EQ(queryInterfaceOf<FObject>(unknown), nullptr);

    OPtr<KIV_FaderMotor> motor = adoptRef(new KIV_FaderMotor(nullptr));
    OPtr<kiv_setup::IKIV_FaderTouchChSelect> asSelect = adoptRef(
        queryInterfaceOf<kiv_setup::IKIV_FaderTouchChSelect>(static_cast<kiv_setup::IKIV_FaderMotor*>(motor.get())));
    EXPECT_TRUE(asSelect);

    OPtr<KIV_SmartSwitchOthersDelay> others = adoptRef(new KIV_SmartSwitchOthersDelay(nullptr));
    FUnknown* othersUnknown = static_cast<kiv_setup::IKIV_SmartSwitchOthersDelay*>(others.get());
    // Equal limits do not make two items interchangeable: both delays run from 0 to 4 with the
    // default 2, yet one does not answer for the other's interface.
    EXPECT_EQ(queryInterfaceOf<kiv_setup::IKIV_SmartSwitchTalkBackDelay>(othersUnknown), nullptr);
    OPtr<kiv_setup::IKIV_SmartSwitchOthersDelay> asOthers
        = adoptRef(queryInterfaceOf<kiv_setup::IKIV_SmartSwitchOthersDelay>(othersUnknown));
    EXPECT_TRUE(asOthers);
}

TEST_F(ConsoleItemFixture, ADestroyedItemLeavesNoGroupAndNoQueuedMessage)
{
    auto* item = new KIV_SaveButton(nullptr);
    // The group number is copied now because the item cannot be asked for it once it is gone.
    const int32 group = item->getMessageGroup();
    ASSERT_NE(group, 0);
    log->watch(*item);
    item->setValue(1);
    // Two messages are now queued: the change, for the receivers in the item's group, and this
    // one, addressed to the item itself. Just the second has to vanish with the item.
    FMessenger::instance()->postMessage(static_cast<FObject*>(item), new FMessage("ForTheItem"));
    item->release();
    // False means that there is no such group left to remove, so the item took its group away when
    // it was destroyed.
    EXPECT_FALSE(FMessenger::instance()->removeGroup(group));
    EXPECT_FALSE(FMessenger::instance()->isPending(static_cast<FObject*>(item), nullptr));
    EXPECT_EQ(log->deliver().size(), 1u) << "a change posted before stays for its receivers";
}

TEST_F(ConsoleItemFixture, WrittenElementsPassXmllintAndReadBackIntoFreshItems)
{
    // The items of the sections, owned by section, whose reader they hand the parser back to.
    auto makeAll = [](INewXmlHandler* section) {
        // The order is part of the test, since items are picked by index below and cast without a
        // run-time check: 0 to 3 are the brightness kinds, 5 the off time, 6 solo listen, 12 the
        // level offset, 15 the jog operation, 26 the channel filter and 27 the section control. A
        // new item belongs at the end, or those indexes have to move.
        std::vector<OPtr<KIV_SetupItem>> items;
        for (int32 kind = 0; kind <= 3; ++kind)
            items.push_back(adoptRef(new KIV_Brightness(section, kind)));
        items.push_back(adoptRef(new KIV_KnobTouchSenseSensitivity(section)));
        items.push_back(adoptRef(new KIV_ChDisplayLightingTime(section)));
        items.push_back(adoptRef(new KIV_SoloListen(section)));
        items.push_back(adoptRef(new KIV_ChAlign(section)));
        items.push_back(adoptRef(new KIV_FreeScroll(section)));
        items.push_back(adoptRef(new KIV_LcdTouchSenseSensitivity(section)));
        items.push_back(adoptRef(new KIV_SmartSwitchTalkBackDelay(section)));
        items.push_back(adoptRef(new KIV_SmartSwitchOthersDelay(section)));
        items.push_back(adoptRef(new KIV_dBSPL(section)));
        items.push_back(adoptRef(new KIV_Transport(section)));
        items.push_back(adoptRef(new KIV_NumericPad(section)));
        items.push_back(adoptRef(new KIV_JogOperation(section)));
        items.push_back(adoptRef(new KIV_SaveButton(section)));
        items.push_back(adoptRef(new KIV_PCKeyboardEmulation(section)));
        items.push_back(adoptRef(new KIV_OLEDDispMode(section)));
        items.push_back(adoptRef(new KIV_FaderTouchSenseSensitivity(section)));
        items.push_back(adoptRef(new KIV_FaderTouchChSelect(section)));
        items.push_back(adoptRef(new KIV_FaderMotor(section)));
        items.push_back(adoptRef(new KIV_CapSliderTouchSenseSensitivity(section)));
        items.push_back(adoptRef(new KIV_CapSliderTouchSensor(section)));
        items.push_back(adoptRef(new KIV_CapSliderFaderScroll(section)));
        items.push_back(adoptRef(new KIV_MuteButton(section)));
        items.push_back(adoptRef(new KIV_ChFilter(section)));
        items.push_back(adoptRef(new KIV_SectionControl(section)));
        return items;
    };
    OPtr<TestSection> defaults = adoptRef(new TestSection);
    auto items = makeAll(defaults);
    for (auto& item : items)
        defaults->add(item.get());
    const std::string written = defaults->write();
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages;
    // The expected lines fix the format as well: one tab of indent, a carriage return and line
    // feed at the end, and the attributes in field order. The OLED brightness and the off time are
    // written with their newer attributes, brightness2 and time2.
    for (const char8* line : { "\t<PanelBrightness brightness=\"5\"/>\r\n", "\t<OLEDBrightness brightness2=\"3\"/>\r\n",
             "\t<OLEDOffTime time2=\"5\"/>\r\n", "\t<Transport tempoClick=\"1\" panelMode=\"0\"/>\r\n",
             "\t<dBSPL offset=\"0\"/>\r\n", "\t<FaderMotor flag=\"1\"/>\r\n",
             "\t<ChFilter inputs=\"1\" audio=\"2\" outputs=\"3\" effect=\"4\" group=\"5\" midi=\"6\" synth=\"6\" "
             "rewire=\"6\" vca=\"6\" sampler=\"6\"/>\r\n",
             "\t<SectionControl button1=\"7\" button2=\"6\" button3=\"8\" button4=\"5\" button5=\"9\" button6=\"1\" "
             "button7=\"4\" button8=\"2\" button9=\"3\"/>\r\n" })
        EXPECT_NE(written.find(line), std::string::npos) << line << written;

    // Every item changed from its default, written, and read into items made afresh.
    static_cast<KIV_Brightness*>(items[1].get())->setValue(8);
    static_cast<KIV_ChDisplayLightingTime*>(items[5].get())->setValue(7);
    static_cast<KIV_SoloListen*>(items[6].get())->setValue(0);
    static_cast<KIV_dBSPL*>(items[12].get())->setOffset(-12.5);
    static_cast<KIV_JogOperation*>(items[15].get())->setValue(0);
    static_cast<KIV_ChFilter*>(items[26].get())->setVCA(0);
    // No button holds section 10 by default, so this changes button 4 alone, from 5 to 10.
    static_cast<KIV_SectionControl*>(items[27].get())->setButton4(10);
    const std::string changed = defaults->write();
    OPtr<TestSection> fresh = adoptRef(new TestSection);
    // The second set gets fresh as its owner. Items owned by defaults would hand the parser back
    // to that section after their first element, and fresh would read no further.
    auto readBack = makeAll(fresh);
    for (auto& item : readBack)
        fresh->add(item.get());
    ASSERT_TRUE(fresh->read(changed));
    // Comparing the whole text also covers the items left at their defaults.
    EXPECT_EQ(fresh->write(), changed);

    // A flag does not survive the round trip unchanged: 9 is stored and written as 9 but read as
    // 1. The item in readBack held 0 from the reading before, so the 1 does come from this text.
    static_cast<KIV_JogOperation*>(items[15].get())->setValue(9);
    const std::string unchecked = defaults->write();
    EXPECT_NE(unchecked.find("<JogOperation duringPlayback=\"9\"/>"), std::string::npos) << "written as stored";
    ASSERT_TRUE(fresh->read(unchecked));
    EXPECT_EQ(static_cast<KIV_JogOperation*>(readBack[15].get())->getValue(), 1) << "a flag reads back as 1";
}

} // namespace
