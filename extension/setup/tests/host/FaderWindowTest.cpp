/*
 * Opens the JLU window in a simulated host and checks that its pages and the setup model agree in
 * both directions. A test stores values in the setup or applies them to a page's controls, lets
 * FMessenger deliver the change messages, and compares the other side. Role and connected units
 * are set before the window opens, because the pages are built for them. The last test paints the
 * tabs and compares them with stored pictures.
 */
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/JLU_Setup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/console/IKIV_ChFilter.h"
#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_SectionControl.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/setup/JLU_MainViewController.h"
#include "extension/setup/JLU_MainWindowManager.h"
#include "extension/setup/tests/host/SetupWindowTestSupport.h"

#include "host/core/Host.h"
#include "host/windows/HostCommandTable.h"
#include "host/core/HostContext.h"
#include "host/windows/HostFileSelector.h"
#include "host/objects/HostObject.h"
#include "host/windows/HostWindow.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/skins/plugins/IPlugValue.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/switching/UAlternateView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;

// Named apart from the master window's tests, which share the test program.
namespace FaderWindowTests {

using namespace JLU_HardwareSetup;
using namespace SetupWindowTests;

// The fader window's controller tree.
using Kept = KeptRoot<MainViewController>;

namespace {

class FaderCommunication final : public UnitCommunicationDouble {
public:
    int16 role = 0;
    int16 hostRole() override { return role; }
};

// The units the window's user-assignable page is built for.
UserAssignableViewController::ConnectedUnits connectedNow { true, false, false };
// The manager is given this function's address, so the answer has to come from the global; a test
// changes the global between two openings.
UserAssignableViewController::ConnectedUnits connectedUnits()
{
    return connectedNow;
}

class FaderWindow : public testing::Test {
public:
    FaderWindow()
    {
        setupWindowDisplay();
        // The model goes into the host's tree under its root name before any page is built, since
        // the pages look their items up through the host. The page test without this fixture shows
        // the result when it is absent: nothing is bound.
        host.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        host.commands().addCommand("Deck", "Start", "Start");
        host.commands().addCommand("Deck", "Stop", "Stop");
        host.commands().addCommand("Edit", "Undo", "Undo");
        // The global outlives each test and some tests change it, so every test starts again with
        // the first unit alone.
        connectedNow = { true, false, false };
        // Installed before the first opening, so that the window's root controller can be found in
        // Kept::last.
        Kept::install(manager);
        manager.setConnectedUnitsQuery(&connectedUnits);
        manager.attach();
    }
    ~FaderWindow() override
    {
        // The window goes first, while the model and the host still exist. Kept::last outlives the
        // fixture and would otherwise point to a dead tree, and the messages still queued are
        // delivered before the members they may concern are destroyed.
        manager.closeWindow();
        Kept::last = nullptr;
        FMessenger::instance()->dispatchMessages();
    }

    IHostServiceDirectory* directory() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    // Opens a new window and returns its root. Clearing Kept::last first makes the second check
    // prove that this call built a tree: with a window already open, openWindow would only bring
    // it forward and last would stay null. Call it only with no window open, and drop the
    // reference when the window closes.
    MainViewController& open()
    {
        Kept::last = nullptr;
        EXPECT_NE(manager.openWindow(), nullptr);
        EXPECT_NE(Kept::last, nullptr);
        return *Kept::last;
    }
    // Finds the item by name in the JLU section and asks it for Interface, giving null when either
    // step fails. The pointer is borrowed: the reference from queryInterface is released at once,
    // and the setup has to keep the item alive.
    template<class Interface>
    Interface* faderItem(const char8* name)
    {
        IPtr<kiv_setup::IKIV_SetupItem> item;
        static_cast<kiv_setup::IKIV_Setup*>(setup.get())->getSetupItem(JLU_Setup::kName, name, item);
        void* typed = nullptr;
        if (!item || item->queryInterface(Interface::iid, &typed) != kResultOk)
            return nullptr;
        static_cast<Interface*>(typed)->release();
        return static_cast<Interface*>(typed);
    }
    // The item as setup.xml would hold it.
    std::string written(const char8* name)
    {
        OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
        {
            // The writer's scope ends before the stream is read, so nothing it holds back until
            // its destructor can be missing from the text.
            XmlStreamWriter writer(out.get());
            static_cast<kiv_setup::IKIV_Setup*>(setup.get())->writeItem(JLU_Setup::kName, name, writer);
        }
        return std::string(reinterpret_cast<const char*>(out->getData()), std::size_t(out->getSize()));
    }
    // The key of the unit (from 1) with the number (from 0), or null.
    kiv_setup::IKIV_UserAssignItem* key(int32 unit, int32 number)
    {
        // Units count from 1 and keys from 0, while the page's control names count both from 1:
        // key(2, 2) is the key behind category2_3.
        const std::string name = "UserAssignJLU" + std::to_string(unit);
        return findUserAssignEntry(JLU_Setup::kName, directory(), 0, number, name.c_str());
    }

    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    // The host and the communication core stand before the manager because its initializer uses
    // both. Members are destroyed in reverse order, so the manager also goes before them.
    hostsim::Host host;
    FaderCommunication communication;
    MainWindowManager manager { directory(), &communication };
    TestSupport::TemporaryFolder folder;
};

TEST_F(FaderWindow, TheRootHandsOutItsFourPagesByTheNamesTheSkinNestsAndHasNoValues)
{
    MainViewController& root = open();
    std::set<std::string> skinNames;
    // The names are read from the skin itself, so a page renamed only in the skin or only in the
    // code fails here.
    const std::string skin = TestSupport::readFile(QM_DESKBRIDGE_SKIN_XML);
    const std::regex controllerElement(R"re(<controller name="(JLU_\w+)")re");
    for (auto it = std::sregex_iterator(skin.begin(), skin.end(), controllerElement); it != std::sregex_iterator(); ++it)
        skinNames.insert((*it)[1]);
    EXPECT_EQ(skinNames, (std::set<std::string> { "JLU_UserAssignableViewController", "JLU_SectionControlViewController", "JLU_ChViewControlViewController", "JLU_OtherSetupViewController" }));
    for (const std::string& name : skinNames) {
        IPlugController* page = nullptr;
        EXPECT_EQ(root.getController(name.c_str(), &page), kResultOk) << name;
        ASSERT_NE(page, nullptr) << name;
        OPtr<IPlugController3> nested = adoptRef(queryInterfaceOf<IPlugController3>(page));
        EXPECT_EQ(nested, nullptr) << "pages hold no sub-controllers";
        // getController handed out a reference of its own, which has to be given back for each
        // page.
        page->release();
    }
    IPlugController* none = nullptr;
    // Names are matched by exact case, so one small first word is enough for a refusal; a null
    // name is refused too.
    EXPECT_EQ(root.getController("jlu_otherSetupViewController", &none), kResultFalse);
    EXPECT_EQ(root.getController(nullptr, &none), kResultFalse);
    IPlugValue* value = nullptr;
    EXPECT_EQ(root.getValue("tab_userassignable", &value), kResultFalse) << "the tabs are the skin's own";
    EXPECT_EQ(value, nullptr);

    Kept::last = nullptr;
    manager.openWindow();
    EXPECT_EQ(Kept::last, nullptr) << "an open window only comes to the front";
}

// Stored values the pages cannot show as they are, or show by another position: opening
// and closing the window writes none of them back.
TEST_F(FaderWindow, OpeningAndClosingTheItemPagesChangesNoSetupItem)
{
    // Each store function is a lambda without captures, which is why it converts to a plain
    // function pointer and receives the fixture as an argument.
    struct Case {
        const char8* what;
        void (*store)(FaderWindow&);
    };
    const Case cases[] = {
        { "a channel filter of 7", [](FaderWindow& t) { t.faderItem<kiv_setup::IKIV_ChFilter>("ChFilter")->setMidi(7); } },
        { "channel filters of none", [](FaderWindow& t) {
             auto* filter = t.faderItem<kiv_setup::IKIV_ChFilter>("ChFilter");
             filter->setInput(0);
             filter->setOutput(0);
         } },
        { "section buttons off and moved", [](FaderWindow& t) {
             auto* sections = t.faderItem<kiv_setup::IKIV_SectionControl>("SectionControl");
             sections->setButton1(0);
             sections->setButton5(9);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store(*this);
        // Messages caused by the store are delivered before the snapshot, so that the texts
        // compared below differ only by what the window itself does.
        FMessenger::instance()->dispatchMessages();
        const std::string filters = written("ChFilter");
        const std::string sections = written("SectionControl");
        MainViewController& root = open();
        ASSERT_NE(root.chViewControl(), nullptr);
        ASSERT_NE(root.sectionControl(), nullptr);
        // A reread puts the stored values into the controls once more. If that counted as a user's
        // edit, the filter of 7, which the page shows as none, would be written back as 0.
        root.chViewControl()->reload();
        FMessenger::instance()->dispatchMessages();
        manager.closeWindow();
        FMessenger::instance()->dispatchMessages();
        EXPECT_EQ(written("ChFilter"), filters);
        EXPECT_EQ(written("SectionControl"), sections);
    }
    // The cases share one setup and build on each other. The 7 stored by the first has to survive
    // three openings, as the later cases leave this filter alone.
    EXPECT_EQ(faderItem<kiv_setup::IKIV_ChFilter>("ChFilter")->getMidi(), 7);
}

TEST_F(FaderWindow, TheSectionPageMovesASectionAndShowsTheButtonThatLostIt)
{
    auto* sections = faderItem<kiv_setup::IKIV_SectionControl>("SectionControl");
    // Puts the section on button 9 first, so that the move below has a button to take it from.
    ASSERT_EQ(sections->setButton9(9), kResultOk);
    FieldPageController& page = *open().sectionControl();
    IValue* button1 = valueOf(page, "button1");
    const std::vector<std::u16string> choices = choicesOf(button1);
    // Ten sections and the entry for none. Positions count from 0 and stored sections from 1, so
    // SENDS at position 8 is stored as 9.
    ASSERT_EQ(choices.size(), 11u);
    EXPECT_EQ(choices[8], u"SENDS");
    EXPECT_EQ(choices.back(), u"- - -");
    EXPECT_EQ(textOf(valueOf(page, "button9")), u"SENDS");
    EXPECT_EQ(valueOf(page, "button9_active")->getValue(), 1);

    // Storing 9 on button 1 makes the model clear button 9 in the same step. The page hears of
    // that by message, so its button 9 keeps the old text until the messages are dispatched.
    button1->applyValue(8);
    EXPECT_EQ(sections->getButton1(), 9);
    EXPECT_EQ(sections->getButton9(), 0) << "the section is on one button only";
    EXPECT_EQ(textOf(valueOf(page, "button9")), u"SENDS") << "shown anew only at the reread";
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(textOf(valueOf(page, "button9")), u"- - -");
    EXPECT_EQ(textOf(valueOf(page, "button1")), u"SENDS");
}

TEST_F(FaderWindow, TheChannelViewPageMapsGroupsAndShowsSevenAsNone)
{
    auto* filter = faderItem<kiv_setup::IKIV_ChFilter>("ChFilter");
    ASSERT_EQ(filter->setRewire(7), kResultOk);
    ASSERT_EQ(filter->setAudio(3), kResultOk);
    FieldPageController& page = *open().chViewControl();
    // This page's text for none ends in a space, unlike the one on the section page. A stored 7 is
    // shown by it just as 0 would be, while 3 is shown as its own number.
    EXPECT_EQ(textOf(valueOf(page, "rewirechannels")), u"- - - ");
    EXPECT_EQ(textOf(valueOf(page, "audiochannels")), u"3");
    // Position 5 stores 6, one more than the position; position 6, the entry for none, breaks that
    // pattern and stores 0.
    valueOf(page, "vcafaders")->applyValue(5);
    EXPECT_EQ(filter->getVCA(), 6);
    valueOf(page, "samplerchannels")->applyValue(6);
    EXPECT_EQ(filter->getSampler(), 0) << "\"- - - \" stores none";
}

TEST_F(FaderWindow, OutsideTheWorkgroupTheItemPagesRefuseChangesAndTheKeysStayEditable)
{
    // Set before the window opens, so that the pages are built outside the workgroup.
    communication.role = IUnitCommunication::kNoHostRole;
    MainViewController& root = open();
    FieldPageController& sections = *root.sectionControl();
    EXPECT_EQ(valueOf(sections, "button1_active")->getValue(), 0) << "the disabled images";
    const uint8 before = faderItem<kiv_setup::IKIV_SectionControl>("SectionControl")->getButton1();
    // Both ways in are tried: the page's handler called directly, and a value applied as a control
    // would do it.
    EXPECT_EQ(sections.onValueChanged(0, *valueOf(sections, "button1")), kResultFalse);
    valueOf(sections, "button1")->applyValue(4);
    EXPECT_EQ(faderItem<kiv_setup::IKIV_SectionControl>("SectionControl")->getButton1(), before);
    EXPECT_FALSE(valueOf(*root.chViewControl(), "inputchannels")->isEnabled());

    OtherSetupViewController& other = *root.otherSetup();
    for (const char8* name : { "sensitibity_knob", "fader_motor", "fader_mutesolobehavior" }) {
        EXPECT_FALSE(valueOf(other, name)->isEnabled()) << name;
        EXPECT_EQ(valueOf(other, (std::string(name) + "_active").c_str())->getValue(), 0) << name;
    }
    const int32 motor = faderItem<kiv_setup::IKIV_FaderMotor>("FaderMotor")->getValue();
    // The opposite of the stored value is applied, because writing the same value again would go
    // unnoticed.
    valueOf(other, "fader_motor")->applyValue(motor ? 0 : 1);
    EXPECT_EQ(faderItem<kiv_setup::IKIV_FaderMotor>("FaderMotor")->getValue(), motor);

    IValue* category = valueOf(*root.userAssignable(), "category1_1");
    EXPECT_TRUE(category->isEnabled());
    // The first category is enough here: the check is only that an entry for the key exists
    // afterwards.
    category->applyValue(0);
    ASSERT_NE(key(1, 0), nullptr) << "the keys are edited all the same";
}

TEST_F(FaderWindow, TheOtherSetupPageWritesItsItemsAndFollowsOnlyTheItemThatChanged)
{
    auto* knob = faderItem<kiv_setup::IKIV_KnobTouchSenseSensitivity>("KnobTouchSenseSensitivity");
    auto* motor = faderItem<kiv_setup::IKIV_FaderMotor>("FaderMotor");
    // Any value other than the control's initial 3 will do; it tells a page that read its item
    // from one that did not.
    ASSERT_EQ(knob->setValue(6), kResultOk);
    FMessenger::instance()->dispatchMessages();
    OtherSetupViewController& page = *open().otherSetup();
    for (int32 index = 0; index < OtherSetupViewController::kBindings; ++index)
        EXPECT_TRUE(page.isBound(index)) << index;
    EXPECT_EQ(valueOf(page, "sensitibity_knob")->getValue(), 6) << "the item's value, not the initial 3";
    EXPECT_EQ(choicesOf(valueOf(page, "fader_oledofftime")).back(), u"60min");

    valueOf(page, "sensitibity_knob")->applyValue(2);
    EXPECT_EQ(knob->getValue(), 2);
    FMessenger::instance()->dispatchMessages();
    // A marker: the control is set to 7 with notification off, while the item still holds 2. If
    // the motor's change made the page reread all its controls, the 7 would be gone afterwards.
    valueOf(page, "sensitibity_knob")->setValueNotify(7, false);
    ASSERT_EQ(motor->setValue(motor->getValue() ? 0 : 1), kResultOk);
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(valueOf(page, "fader_motor")->getValue(), motor->getValue());
    EXPECT_EQ(valueOf(page, "sensitibity_knob")->getValue(), 7) << "the other controls are not reread";
}

TEST(FaderOtherSetupPage, WithoutASetupModelTheControlsKeepTheirInitialValuesAndWriteNothing)
{
    hostsim::Host host;
    auto* directory = static_cast<IHostServiceDirectory*>(&host.context());
    // Built without the fixture: no setup is added to the host's tree, so the page finds no item
    // to bind. The test itself calls initialize and leaveGroups, as there is no window here.
    OPtr<OtherSetupViewController> page = adoptRef(new OtherSetupViewController(directory, true));
    ASSERT_EQ(page->initialize(), kResultOk);
    EXPECT_FALSE(page->isBound(0));
    EXPECT_EQ(valueOf(*page, "sensitibity_knob")->getValue(), 3);
    // With nothing bound the handler still reports success, unlike the refusal outside the
    // workgroup.
    EXPECT_EQ(page->onValueChanged(0, *valueOf(*page, "sensitibity_knob")), kResultOk);
    page->leaveGroups();
}

TEST_F(FaderWindow, TheKeysPageShowsExactlyTheConnectedUnits)
{
    UserAssignableViewController* page = open().userAssignable();
    EXPECT_TRUE(page->showsUnit(0));
    EXPECT_FALSE(page->showsUnit(1));
    EXPECT_EQ(valueOf(*page, "connect_2nddev"), nullptr);
    EXPECT_EQ(valueOf(*page, "connect_3rddev"), nullptr);
    EXPECT_EQ(valueOf(*page, "category2_1"), nullptr);
    EXPECT_NE(valueOf(*page, "repeat1_3"), nullptr);
    manager.closeWindow();

    // A gap on purpose: the third unit without the second. Controls keep the unit's own number, so
    // the third is connect_3rddev and command3_2 and does not move up.
    connectedNow = { true, false, true };
    page = open().userAssignable();
    EXPECT_EQ(valueOf(*page, "connect_2nddev"), nullptr);
    EXPECT_EQ(valueOf(*page, "connect_3rddev")->getValue(), 1);
    EXPECT_NE(valueOf(*page, "command3_2"), nullptr);
    // The tag counts from 0, so (1, 0) is the first key of the absent second unit. The value
    // passed along is the first unit's, since the second has no control to pass.
    EXPECT_EQ(page->onValueChanged(UserAssignableViewController::categoryTag(1, 0), *valueOf(*page, "category1_1")),
        kResultFalse)
        << "an absent unit's tags are no tags";
}

TEST_F(FaderWindow, ACategoryOfASecondUnitsKeyTakesItsFirstCommandAndShowsThatUnitsRepeat)
{
    connectedNow = { true, true, false };
    UserAssignableViewController& page = *open().userAssignable();
    // Kept to show at the end that editing the second unit leaves the first unit's item as it was.
    const std::string firstUnitsKey = written("UserAssignJLU1");
    IValue* category = valueOf(page, "category2_3");
    const std::vector<std::u16string> categories = choicesOf(category);
    EXPECT_EQ(categories.back(), u"---");
    // The position is looked up by title, so the test does not depend on how many categories the
    // host lists.
    const auto deck = std::find(categories.begin(), categories.end(), u"Deck");
    ASSERT_NE(deck, categories.end());
    // Applied before the key has a category. Further down, the control only has to agree with the
    // item, whichever state the new assignment leaves.
    valueOf(page, "repeat2_3")->applyValue(1);
    category->applyValue(int32(deck - categories.begin()));
    kiv_setup::IKIV_UserAssignItem* item = key(2, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->getCategory(), "Deck");
    EXPECT_STREQ(item->getCommand(), "Start") << "the first command by title";
    EXPECT_EQ(valueOf(page, "command2_3")->getValue(), 0);
    EXPECT_EQ(choicesOf(valueOf(page, "command2_3")), (std::vector<std::u16string> { u"Start", u"Stop", u"---" }));
    EXPECT_EQ(valueOf(page, "repeat2_3")->getValue(), int32(item->getRepeat()));
    EXPECT_EQ(written("UserAssignJLU1"), firstUnitsKey) << "the first unit's keys are other items";
    // The list is Start, Stop and the entry for none, so position 1 is Stop.
    valueOf(page, "command2_3")->applyValue(1);
    EXPECT_STREQ(item->getCommand(), "Stop");
}

TEST_F(FaderWindow, TheUnitsSettingsFileSavesAllThreeUnitsAndRefusesAForeignFile)
{
    UserAssignableViewController& page = *open().userAssignable();
    auto* third = faderItem<kiv_setup::IKIV_UserAssign>("UserAssignJLU3");
    // The third unit is not connected and has no controls, so its key is written into the model
    // directly.
    ASSERT_EQ(third->getBank(0)->setItem(1, "Edit", "Undo", true, u""), kResultOk);
    const std::vector<std::u16string> categories = choicesOf(valueOf(page, "category1_1"));
    valueOf(page, "category1_1")->applyValue(int32(std::find(categories.begin(), categories.end(), u"Deck") - categories.begin()));
    const std::string path = folder.path() + "/fader-keys.xml";
    // The file selector answers from a queue, so the path has to be waiting there before the
    // button is applied.
    host.fileSelector().queueAnswer(path);
    valueOf(page, "file_save")->applyValue(1);
    valueOf(page, "file_save")->applyValue(0);
    const std::string saved = TestSupport::readFile(path);
    ASSERT_GE(saved.size(), 3u);
    // These three bytes are the UTF-8 byte order mark, which the file has to start with.
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    EXPECT_TRUE(TestSupport::holdsInOrder(saved, { "<JLX-100>", "<UserAssignJLU1", "<UserAssignJLU2", "<UserAssignJLU3", "Undo", "</JLX-100>" }))
        << "the three units, the third not connected";
    EXPECT_FALSE(alerted(host));

    // Both keys are changed so that loading has something to bring back: the first from Undo to
    // Start, the third from Stop to Undo.
    key(1, 0)->setAssignment("Edit", "Undo", false, u"");
    ASSERT_EQ(third->getBank(0)->setItem(1, "Deck", "Stop", false, u""), kResultOk);
    host.fileSelector().queueAnswer(path);
    valueOf(page, "file_open")->applyValue(1);
    EXPECT_STREQ(key(1, 0)->getCommand(), "Start");
    EXPECT_STREQ(key(3, 1)->getCommand(), "Undo");
    EXPECT_EQ(textOf(valueOf(page, "category1_1")), u"Deck") << "the page shows the loaded keys";
    EXPECT_FALSE(alerted(host));

    const std::string foreign = folder.path() + "/master.xml";
    // Well-formed, but with the root element JMX-100 where this window's files have JLX-100, so
    // the refusal cannot come from broken XML.
    TestSupport::writeFile(foreign, "<?xml version=\"1.0\"?><JMX-100><UserAssign/></JMX-100>");
    host.fileSelector().queueAnswer(foreign);
    valueOf(page, "file_open")->applyValue(1);
    EXPECT_TRUE(alerted(host));
    EXPECT_STREQ(key(1, 0)->getCommand(), "Start") << "nothing changed";
    // Forgets the alert just seen; otherwise the next check would find it again.
    host.record().clear();
    host.fileSelector().queueAnswer("");
    valueOf(page, "file_open")->applyValue(1);
    EXPECT_FALSE(alerted(host)) << "a cancelled dialog says nothing";
}

// The window's alternative of its four tabs, the first alternative of four views.
UAlternateView* tabsOf(UView& view)
{
    // Searches depth first and tests a view before its subviews. Alternatives with another number
    // of pages are passed through, so adding or removing a tab in the skin makes this return null.
    if (auto* alternative = dynamic_cast<UAlternateView*>(&view); alternative && view.getSubviewCount() == 4)
        return alternative;
    for (int32 index = 0; index < view.getSubviewCount(); ++index) {
        if (UAlternateView* found = tabsOf(*view.getSubviewAt(index)))
            return found;
    }
    return nullptr;
}

// Each tab of the window, outside the workgroup the section tab too.
TEST_F(FaderWindow, TheWindowsTabsMatchTheirGoldenPictures)
{
    if (!setupWindowDisplay().isRunning())
        GTEST_SKIP() << "Xvfb is needed";
    struct Case {
        int32 tab;
        int16 role;
        const char* golden;
    };
    // Tab 1 comes twice because its pictures differ with the role.
    const Case cases[] = {
        { 0, 0, "fader-window" },
        { 1, 0, "fader-window-sections" },
        { 1, IUnitCommunication::kNoHostRole, "fader-window-sections-disabled" },
        { 2, 0, "fader-window-channel-view" },
        { 3, 0, "fader-window-other-setup" },
    };
    connectedNow = { true, true, false };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The role has to be in place before the opening, and the window is closed at the end of
        // each pass, so every picture comes from a window built for its own case.
        communication.role = c.role;
        IHostWindow* opened = manager.openWindow();
        ASSERT_NE(opened, nullptr);
        // The cast holds because the windows of this host are hostsim::HostWindow; fromInterface
        // then leads from the interface back to the object that can be painted.
        auto* window = static_cast<UWindow*>(CmObject::fromInterface(static_cast<hostsim::HostWindow*>(opened)->getWindow()));
        ASSERT_NE(window, nullptr);
        UAlternateView* tabs = tabsOf(*window);
        ASSERT_NE(tabs, nullptr);
        tabs->selectIndex(c.tab, true);
        tabs->applyValue();
        constexpr int32 kWidth = 603;
        constexpr int32 kHeight = 491;
        OPtr<UBitmap> drawn = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
        window->setDrawDevice(device.get());
        window->paint(URect(0, 0, kWidth, kHeight));
        // The device and its bitmap belong to this pass only, so the window must let go of the
        // device before they are released.
        window->setDrawDevice(nullptr);
        // The last argument is a thousandth of the picture's area in whole numbers: 603 by 491 is
        // 296073, which gives 296.
        ViewTests::expectGoldenPicture(*drawn, QM_SETUP_GOLDEN_DIR, c.golden, 48, kWidth * kHeight / 1000);
        manager.closeWindow();
    }
}

} // namespace

} // namespace FaderWindowTests
