/*
 * Runs the JMU window in a simulated host and checks it from the controller tree down to the
 * stored setup. A test opens the window, reaches the pages through Kept::last, applies values to
 * their controls by name, and reads the setup items or the saved XML. Controls that depend on a
 * changed item follow only when FMessenger has delivered its messages. Files are exercised through
 * queued answers of the file selector, and three tabs are painted and compared with stored
 * pictures.
 */
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_AutomationAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"
#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/setup/JMU_GPIOSettings.h"
#include "extension/setup/JMU_AutomationViewController.h"
#include "extension/setup/JMU_GPIOCustomViewController.h"
#include "extension/setup/JMU_GPIODeviceViewController.h"
#include "extension/setup/JMU_GPIOPortViewController.h"
#include "extension/setup/JMU_GPIOViewController.h"
#include "extension/setup/JMU_KeyPageController.h"
#include "extension/setup/JMU_MainViewController.h"
#include "extension/setup/JMU_MainWindowManager.h"
#include "extension/setup/JMU_MenuObserver.h"
#include "extension/setup/JMU_UserAssignableSettingsFile.h"
#include "extension/setup/tests/host/SetupWindowTestSupport.h"

#include "host/core/Host.h"
#include "host/windows/HostCommandTable.h"
#include "host/core/HostContext.h"
#include "host/windows/HostFileSelector.h"
#include "host/objects/HostObject.h"
#include "host/windows/HostWindow.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateManager.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/core/string/String.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/views/switching/UAlternateView.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/skins/plugins/IPlugValue.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace JMU_HardwareSetup;
using namespace SetupWindowTests;
using kiv_setup::IKIV_GPIOCustomControlItem;

namespace {

// The master window's controller tree.
using Kept = KeptRoot<MainViewController>;

// A core on the workgroup's first slot of a host of the given product.
class MasterCommunication final : public UnitCommunicationDouble {
public:
    // Tests change role and product only while no window is open, as the tabs and pages are built
    // from them.
    int16 role = 0;
    uint16 product = IUnitCommunication::kTessly;

    int16 hostRole() override { return role; }
    uint16 hostProduct() override { return product; }
};

std::string narrow(const char16* text)
{
    // A null text becomes an empty string, so a missing name can be compared like any other.
    String converted(text ? text : u"");
    converted.toMultiByte(kCodePageUtf8);
    return converted.narrowText();
}

class MasterWindow : public testing::Test {
protected:
    MasterWindow()
    {
        setupWindowDisplay();
        host.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        // Added in an order that is not the order of their titles: the pages have to list Locate,
        // Start, Stop.
        host.commands().addCommand("Deck", "Start", "Start");
        host.commands().addCommand("Deck", "Stop", "Stop");
        host.commands().addCommand("Deck", "Locate", "Locate");
        Kept::install(manager);
        manager.attach();
    }
    ~MasterWindow() override
    {
        // Closed while the setup and host are still there. The pointer to the dead tree is then
        // cleared for the next test, and the remaining messages are delivered before the members
        // go.
        manager.closeWindow();
        Kept::last = nullptr;
        FMessenger::instance()->dispatchMessages();
    }

    IHostServiceDirectory* directory() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    IHostWindow* open() { return manager.openWindow(); }
    // Needs an open window, since it goes through Kept::last. The page is looked up on each call,
    // so it belongs to the tree that is current at that moment.
    KeyPageController& touchBank1()
    {
        KeyPageController* page = Kept::last->userAssignable()->page("JMU_UserAssignableTouchPanelBankViewController_BANK1");
        EXPECT_NE(page, nullptr);
        return *page;
    }

    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    hostsim::Host host;
    MasterCommunication communication;
    // Initialized from the host and the communication core, so both have to be declared above it.
    MainWindowManager manager { directory(), &communication };
    TestSupport::TemporaryFolder folder;
};

// The controller names the master window's templates nest, by the controller that answers
// them; null parents name the root.
struct NestedController {
    const char8* parent;
    const char8* name;
    // Whether the parent has to answer the name. False would expect kResultFalse and no
    // controller; all rows are true at present.
    bool present;
};

// The names here must be exactly the JMU names in the skin, so a controller added there needs a
// row. A name that also occurs as a parent is expected to hold sub-controllers, and one that does
// not, such as the automation page, is expected to have no IPlugController3.
const NestedController kNested[] = {
    { nullptr, "JMU_UserAssignableViewController", true },
    { nullptr, "JMU_EditViewController", true },
    { nullptr, "JMU_AutomationViewController", true },
    { nullptr, "JMU_CommunicationViewController", true },
    { nullptr, "JMU_GPIOViewController", true },
    { "JMU_UserAssignableViewController", "JMU_UserAssignablePanelViewController", true },
    { "JMU_UserAssignableViewController", "JMU_UserAssignableTouchPanelBankViewController_BANK1", true },
    { "JMU_UserAssignableViewController", "JMU_UserAssignableTouchPanelBankViewController_BANK2", true },
    { "JMU_UserAssignableViewController", "JMU_UserAssignableTouchPanelBankViewController_BANK3", true },
    { "JMU_UserAssignableViewController", "JMU_UserAssignableTouchPanelBankViewController_BANK4", true },
    { "JMU_UserAssignableViewController", "JMU_UserAssignableADRViewController", true },
    { "JMU_EditViewController", "JMU_EditBankViewController_BANK1", true },
    { "JMU_EditViewController", "JMU_EditBankViewController_BANK2", true },
    { "JMU_EditViewController", "JMU_EditBankViewController_BANK3", true },
    { "JMU_EditViewController", "JMU_EditBankViewController_BANK4", true },
    { "JMU_CommunicationViewController", "JMU_CommunicationPanelViewController", true },
    { "JMU_CommunicationViewController", "JMU_CommunicationTouchPanelViewController", true },
    { "JMU_GPIOViewController", "JMU_GPIODeviceViewController", true },
    { "JMU_GPIOViewController", "JMU_GPIOPortViewController", true },
    { "JMU_GPIOViewController", "JMU_GPIOCustomViewController", true },
};

TEST_F(MasterWindow, OpeningTwiceBuildsOneTreeWhoseNamesResolveAsTheSkinNestsThem)
{
    // The window is opened through the menu entry this time. That it ends in the fixture's manager
    // can be seen from Kept::last, which only this manager's window sets here.
    OPtr<FUnknown> entry = adoptRef(MenuObserver::create(nullptr));
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(entry.get()));
    OPtr<IPlugDevice> device = adoptRef(queryInterfaceOf<IPlugDevice>(entry.get()));
    base->initialize(directory());
    void* window = device->getWindow();
    ASSERT_NE(window, nullptr);
    MainViewController* first = Kept::last;
    ASSERT_NE(first, nullptr);
    // Cleared to make a second tree visible, and set back after the check because the first tree
    // is still the live one.
    Kept::last = nullptr;
    EXPECT_EQ(device->getWindow(), window) << "the open window comes to the front";
    EXPECT_EQ(Kept::last, nullptr) << "no second controller tree";
    Kept::last = first;

    std::set<std::string> skinNames;
    const std::string skin = TestSupport::readFile(QM_DESKBRIDGE_SKIN_XML);
    // Only JMU names are taken: the same skin also nests the controllers of the JLU window.
    const std::regex controllerElement(R"re(<controller name="(JMU_\w+)")re");
    for (auto it = std::sregex_iterator(skin.begin(), skin.end(), controllerElement); it != std::sregex_iterator(); ++it)
        skinNames.insert((*it)[1]);
    std::set<std::string> listed;
    for (const NestedController& nested : kNested) {
        listed.insert(nested.name);
        IPlugController* parent = first;
        if (nested.parent) {
            IPlugController* found = nullptr;
            ASSERT_EQ(first->getController(nested.parent, &found), kResultOk);
            parent = found;
            // Given back at once although parent is used below; this relies on the tree holding
            // its own reference while the window is open.
            found->release();
        }
        OPtr<IPlugController3> containers = adoptRef(queryInterfaceOf<IPlugController3>(parent));
        ASSERT_NE(containers, nullptr) << nested.name;
        IPlugController* sub = nullptr;
        EXPECT_EQ(containers->getController(nested.name, &sub), nested.present ? kResultOk : kResultFalse) << nested.name;
        EXPECT_EQ(sub != nullptr, nested.present) << nested.name;
        OPtr<IPlugController> held = adoptRef(sub);
        if (held) {
            OPtr<IPlugController3> pages = adoptRef(queryInterfaceOf<IPlugController3>(held.get()));
            // Whether the controller should be a container is worked out from the table: it is one
            // if some row names it as parent.
            const bool container = std::any_of(std::begin(kNested), std::end(kNested),
                [&](const NestedController& other) { return other.parent && std::string(other.parent) == nested.name; });
            EXPECT_EQ(pages != nullptr, container) << "only containers hold sub-controllers: " << nested.name;
        }
    }
    EXPECT_EQ(skinNames, listed) << "the skin nests the controllers the code answers";

    IPlugController* none = nullptr;
    EXPECT_EQ(first->getController("jmu_editviewcontroller", &none), kResultFalse);
    IPlugValue* value = nullptr;
    EXPECT_EQ(first->getValue("tab_edit", &value), kResultOk);
    value->release();
    // After the release above, value still holds the old pointer. The null check therefore shows
    // that a failed lookup overwrites the result and does not leave it alone.
    EXPECT_EQ(first->getValue("Tab_edit", &value), kResultFalse);
    EXPECT_EQ(value, nullptr);

    // Kept::last is cleared between closing and opening, so a pointer found there afterwards can
    // only come from the new tree.
    manager.closeWindow();
    Kept::last = nullptr;
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(Kept::last, nullptr) << "a window opened after a close builds a new tree";
    EXPECT_EQ(base->terminate(), kResultOk);
}

TEST_F(MasterWindow, TabsFollowTheWorkgroupAndTheGpioTabTakesTheFileButtons)
{
    // Another slot than the first: the communication and GPIO tabs are then disabled, while the
    // keys can still be edited.
    communication.role = 2;
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(valueOf(*Kept::last, "tab_communication")->isEnabled());
    EXPECT_FALSE(valueOf(*Kept::last, "tab_gpio")->isEnabled());
    EXPECT_TRUE(valueOf(*Kept::last, "tab_edit")->isEnabled());
    manager.closeWindow();

    communication.role = 0;
    // Back on the first slot, but with the other product. The GPIO tab returns with the role,
    // whereas the ADR page depends on the product and stays away.
    communication.product = IUnitCommunication::kLumbra;
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(valueOf(*Kept::last, "tab_gpio")->isEnabled());
    valueOf(*Kept::last, "tab_gpio")->applyValue(1);
    EXPECT_FALSE(valueOf(*Kept::last, "file_open")->isEnabled());
    EXPECT_FALSE(valueOf(*Kept::last, "file_save")->isEnabled());
    // Leaving the GPIO tab has to give the file buttons back, not only take them away.
    valueOf(*Kept::last, "tab_edit")->applyValue(1);
    EXPECT_TRUE(valueOf(*Kept::last, "file_save")->isEnabled());

    UserAssignableViewController& tabs = *Kept::last->userAssignable();
    EXPECT_EQ(tabs.page("JMU_UserAssignableADRViewController"), nullptr) << "the ADR keys are the Tessly host's";
    EXPECT_EQ(valueOf(tabs, "adrconnection")->getValue(), 0);
    EXPECT_FALSE(valueOf(tabs, "tab_bank1")->isEnabled()) << "the panel tab starts without bank tabs";
    // The bank tabs belong to the touch panel: they are enabled while it is chosen and disabled
    // again with the panel tab.
    valueOf(tabs, "tab_touchpanel")->applyValue(1);
    EXPECT_TRUE(valueOf(tabs, "tab_bank4")->isEnabled());
    valueOf(tabs, "tab_panel")->applyValue(1);
    EXPECT_FALSE(valueOf(tabs, "tab_bank4")->isEnabled());
}

TEST_F(MasterWindow, ACategoryOnATouchPanelRowStoresItsFirstCommandByTitleAndNamesTheKey)
{
    ASSERT_NE(open(), nullptr);
    KeyPageController& page = touchBank1();
    IValue* category = valueOf(page, "category3");
    const std::vector<std::u16string> categories = choicesOf(category);
    ASSERT_GE(categories.size(), 3u);
    // The last entry is left out of the check because the one for none stands at the end and not
    // in title order.
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end() - 1)) << "the categories are sorted by title";
    EXPECT_EQ(categories.back(), u"---");
    const auto deck = std::find(categories.begin(), categories.end(), u"Deck");
    ASSERT_NE(deck, categories.end());

    // One choice sets the whole key: the category, its first command, and that command's title as
    // the key's name.
    category->applyValue(int32(deck - categories.begin()));
    kiv_setup::IKIV_UserAssignItem* item = findUserAssignEntry(directory(), 1, 2);
    ASSERT_NE(item, nullptr) << "bank 1, key 3";
    EXPECT_STREQ(item->getCategory(), "Deck");
    EXPECT_STREQ(item->getCommand(), "Locate") << "the first command by title";
    EXPECT_EQ(narrow(item->getAssignName()), "Locate");
    EXPECT_EQ(textOf(valueOf(page, "title3")), u"Locate");
    EXPECT_EQ(choicesOf(valueOf(page, "command3")), (std::vector<std::u16string> { u"Locate", u"Start", u"Stop", u"---" }));

    // Set before the command is changed, so that the next lines can tell a kept flag from one that
    // was never on.
    valueOf(page, "repeat3")->applyValue(1);
    EXPECT_TRUE(item->getRepeat());
    // Position 2 of Locate, Start, Stop is Stop. The key's name follows the command until the user
    // types one.
    valueOf(page, "command3")->applyValue(2);
    EXPECT_STREQ(item->getCommand(), "Stop");
    EXPECT_TRUE(item->getRepeat()) << "a command keeps the repeat flag";
    EXPECT_EQ(narrow(item->getAssignName()), "Stop");
    valueOf(page, "title3")->setText(u"Halt");
    EXPECT_EQ(narrow(item->getAssignName()), "Halt");

    // The last position is the entry for none. Unlike a change of command, it also clears the
    // repeat flag.
    category->applyValue(int32(categories.size()) - 1);
    // The item may give null or an empty string for a cleared field; both are accepted as no
    // value.
    EXPECT_EQ(std::string(item->getCategory() ? item->getCategory() : ""), "") << "\"---\" stores no category";
    EXPECT_EQ(std::string(item->getCommand() ? item->getCommand() : ""), "");
    EXPECT_FALSE(item->getRepeat());
    EXPECT_EQ(narrow(item->getAssignName()), "---");
}

TEST_F(MasterWindow, AHostOfThreeHundredCategoriesAndThreeThousandCommandsIsListedWhole)
{
    for (int c = 0; c < 300; ++c) {
        // Adding 1000 gives every number four digits, so the order of the texts is the order of
        // the numbers: Cat1000 comes first and Cat1299 last.
        const std::string name = "Cat" + std::to_string(1000 + c);
        // The first category gets 309 commands and the other 299 get 9 each: 309 and 2691 make
        // 3000.
        const int commands = c == 0 ? 309 : 9;
        for (int i = 0; i < commands; ++i)
            host.commands().addCommand(name, "cmd" + std::to_string(1000 + i), "Command " + std::to_string(1000 + i));
    }
    ASSERT_NE(open(), nullptr);
    KeyPageController& page = touchBank1();
    IValue* category = valueOf(page, "category1");
    // getMax is the last position, so one more is the number of entries. Comparing it with the
    // host's own count also covers categories this test did not add.
    EXPECT_EQ(category->getMax() + 1, host.commands().countCategories() + 1) << "every category and \"---\"";
    const std::vector<std::u16string> categories = choicesOf(category);
    const auto big = std::find(categories.begin(), categories.end(), u"Cat1000");
    ASSERT_NE(big, categories.end());
    category->applyValue(int32(big - categories.begin()));
    const std::vector<std::u16string> commands = choicesOf(valueOf(page, "command1"));
    ASSERT_EQ(commands.size(), 310u) << "every command and \"---\"";
    // The commands take positions 0 to 308, so this is the last one; position 309 holds the entry
    // for none.
    EXPECT_EQ(commands[308], u"Command 1308");
}

TEST_F(MasterWindow, TheSettingsFileSavesAndLoadsTheFourItemsAndRefusesWhatItCannotRead)
{
    ASSERT_NE(open(), nullptr);
    const std::string path = folder.path() + "/keys.xml";
    kiv_setup::IKIV_UserAssignBank* communicationBank = getCommunicationBank(directory(), 1);
    ASSERT_NE(communicationBank, nullptr);
    // The entry is stored by its key number, 4, and read back below with getItem(0), by its place
    // among the bank's entries.
    ASSERT_EQ(communicationBank->setItem(4, "Transport", "Start", true, u"Go"), kResultOk);
    const std::vector<std::u16string> categories = choicesOf(valueOf(touchBank1(), "category2"));
    valueOf(touchBank1(), "category2")->applyValue(int32(std::find(categories.begin(), categories.end(), u"Deck") - categories.begin()));
    host.fileSelector().queueAnswer(path);
    valueOf(*Kept::last, "file_save")->applyValue(1);
    const std::string saved = TestSupport::readFile(path);
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    EXPECT_TRUE(TestSupport::holdsInOrder(saved, { "<JMX-100>", "<UserAssign", "<Edit", "<Automation", "<Communication", "</JMX-100>" }))
        << "the four items in their order";
    EXPECT_FALSE(alerted(host));

    // Both a stored item and a control are changed after the save, so loading has to restore the
    // model and refresh the page as well.
    ASSERT_EQ(communicationBank->setItem(4, "Edit", "Undo", false, u""), kResultOk);
    valueOf(touchBank1(), "repeat2")->applyValue(1);
    host.fileSelector().queueAnswer(path);
    valueOf(*Kept::last, "file_open")->applyValue(1);
    // The bank is asked for again after loading, so the check does not depend on the earlier bank
    // object still being the current one.
    kiv_setup::IKIV_UserAssignItem* restored = getCommunicationBank(directory(), 1)->getItem(0);
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->getCommand(), "Start");
    EXPECT_EQ(narrow(restored->getAssignName()), "Go");
    EXPECT_EQ(valueOf(touchBank1(), "repeat2")->getValue(), 0) << "the pages show the loaded keys at once";
    EXPECT_FALSE(alerted(host));

    const std::string truncated = folder.path() + "/truncated.xml";
    const std::string foreign = folder.path() + "/foreign.xml";
    const std::string oversized = folder.path() + "/oversized.xml";
    TestSupport::writeFile(truncated, saved.substr(0, saved.size() / 2));
    // The content stays well-formed, since only spaces follow the root element; it is the size
    // alone that passes kMaxFileSize.
    TestSupport::writeFile(oversized, saved + std::string(std::size_t(UserAssignableSettingsFile::kMaxFileSize), ' '));
    // The opposite case to the JLU window's test: here JMX-100 is the accepted root element and
    // JLX-100 the foreign one.
    TestSupport::writeFile(foreign, "<?xml version=\"1.0\"?><JLX-100><UserAssign/></JLX-100>");
    // Copy occurs in none of the files, so it would disappear if a refused file were loaded even
    // in part.
    ASSERT_EQ(getCommunicationBank(directory(), 1)->setItem(4, "Edit", "Copy", false, u""), kResultOk);
    for (const std::string& refused : { truncated, foreign, oversized }) {
        // Cleared in each pass, so that the alert found below belongs to this file and not to the
        // one before.
        host.record().clear();
        host.fileSelector().queueAnswer(refused);
        valueOf(*Kept::last, "file_open")->applyValue(1);
        EXPECT_TRUE(alerted(host)) << refused;
        EXPECT_STREQ(getCommunicationBank(directory(), 1)->getItem(0)->getCommand(), "Copy") << "no item changed";
    }
    host.record().clear();
    host.fileSelector().queueAnswer(oversized);
    valueOf(*Kept::last, "file_save")->applyValue(1);
    EXPECT_TRUE(alerted(host)) << "the refused file is not saved over";
    // The length is the saved text plus the padding, so the file has been neither shortened nor
    // replaced.
    EXPECT_EQ(std::filesystem::file_size(oversized), saved.size() + std::size_t(UserAssignableSettingsFile::kMaxFileSize));

    host.record().clear();
    // A directory now has the name of the temporary file, so the save fails before the target is
    // touched.
    std::filesystem::create_directory(path + ".tmp");
    host.fileSelector().queueAnswer(path);
    valueOf(*Kept::last, "file_save")->applyValue(1);
    EXPECT_TRUE(alerted(host)) << "a save that cannot write is told";
    EXPECT_EQ(TestSupport::readFile(path), saved) << "the old file stays";

    // Written whole beside the target, then the replacement fails: what was there stays and
    // the temporary file goes.
    host.record().clear();
    const std::string occupied = folder.path() + "/occupied.xml";
    std::filesystem::create_directory(occupied);
    // A file inside makes the directory one that a rename cannot replace, and gives the test
    // something to find unharmed.
    TestSupport::writeFile(occupied + "/kept", "old");
    host.fileSelector().queueAnswer(occupied);
    valueOf(*Kept::last, "file_save")->applyValue(1);
    EXPECT_TRUE(alerted(host));
    EXPECT_EQ(TestSupport::readFile(occupied + "/kept"), "old");
    // The temporary file was written this time, so it has to be removed when the replacement
    // fails.
    EXPECT_FALSE(std::filesystem::exists(occupied + ".tmp"));
    host.fileSelector().queueAnswer("");
    valueOf(*Kept::last, "file_open")->applyValue(1);
    valueOf(*Kept::last, "file_open")->applyValue(0);
}

TEST(MasterKeyPage, APageOnABankTheItemLacksIsDisabledAndEditsNothing)
{
    hostsim::Host host;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    host.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
    auto* directory = static_cast<IHostServiceDirectory*>(&host.context());
    // Built without a window on bank 1 of an item for which, as the checks show, that bank cannot
    // be edited. The page has to stay disabled and must not fall back to bank 0.
    OPtr<KeyPageController> page = adoptRef(new KeyPageController(directory, kCommunicationTouchPanel, 1));
    ASSERT_EQ(page->initialize(), kResultOk);
    EXPECT_TRUE(page->isDisabled());
    IValue* category = page->getValues().valueObjectByName("category1");
    ASSERT_NE(category, nullptr);
    EXPECT_FALSE(category->isEnabled());
    // Applied although the control is disabled: the page itself has to refuse the edit, for a
    // category and for a title alike.
    category->applyValue(0);
    page->getValues().valueObjectByName("title1")->setText(u"Bank 0 key");
    EXPECT_EQ(getCommunicationBank(directory, 0)->getItemCount(), 0) << "bank 0 keeps its keys";
    EXPECT_EQ(getCommunicationBank(directory, 1)->getItemCount(), 0);
}

// The first radio group of the window is the mode selector, its first alternative the tabs'
// pages.
URadioGroup* firstRadioGroup(UView* view)
{
    // The view itself is tested before its subviews, which are walked in order, so an outer group
    // wins over one nested in it. The pointer is borrowed from the view tree.
    if (auto* group = dynamic_cast<URadioGroup*>(view))
        return group;
    for (int32 i = 0; i < view->getSubviewCount(); ++i) {
        if (URadioGroup* group = firstRadioGroup(view->getSubviewAt(i)))
            return group;
    }
    return nullptr;
}

// Delivers the deferred changes of the handler the window's values defer them to (the
// current one: the host's in this process).
void deliverChanges()
{
    const OPtr<IUpdateManager> updates = adoptRef(queryInterfaceOf<IUpdateManager>(getUpdateHandler()));
    ASSERT_NE(updates, nullptr);
    updates->triggerDeferedUpdates(nullptr);
}

UAlternateView* firstAlternate(UView* view)
{
    // The same walk for the alternatives: the outermost comes first, which here holds the pages of
    // the mode tabs.
    if (auto* group = dynamic_cast<UAlternateView*>(view))
        return group;
    for (int32 i = 0; i < view->getSubviewCount(); ++i) {
        if (UAlternateView* group = firstAlternate(view->getSubviewAt(i)))
            return group;
    }
    return nullptr;
}

TEST_F(MasterWindow, TheWindowAndItsAutomationAndGpioTabsMatchTheirGoldenPictures)
{
    if (!setupWindowDisplay().isRunning())
        GTEST_SKIP() << "Xvfb is needed";
    // Added before the opening, so that the automation menus in the picture have commands to show.
    host.commands().addCommand("Automation", "Read", "Read All");
    host.commands().addCommand("Automation", "Write", "Write All");
    IHostWindow* opened = open();
    ASSERT_NE(opened, nullptr);
    auto* window = static_cast<UWindow*>(CmObject::fromInterface(static_cast<hostsim::HostWindow*>(opened)->getWindow()));
    ASSERT_NE(window, nullptr);
    constexpr int32 kWidth = 520;
    constexpr int32 kHeight = 520;
    const struct {
        // The constant serves both as the mode value and as the index of the page's view, so the
        // pages in the skin must stand in the order of these constants.
        int32 tab;
        const char* golden;
    } tabs[] { { MainViewController::kTabUserAssignable, "master-window" },
        { MainViewController::kTabAutomation, "master-window-automation" },
        { MainViewController::kTabGpio, "master-window-gpio" } };
    URadioGroup* modes = firstRadioGroup(window);
    UAlternateView* pages = firstAlternate(window);
    ASSERT_NE(modes, nullptr);
    ASSERT_NE(pages, nullptr);
    // If the two had different value objects, choosing a tab through one would leave the other
    // behind and the loop below would prove nothing.
    ASSERT_EQ(modes->getValueObject(), pages->getValueObject()) << "the tabs and the pages share the mode value";
    for (const auto& tab : tabs) {
        // The tab is chosen through the window's mode value; its change reaches the pages
        // and the tab buttons when the deferred changes are delivered.
        modes->getValueObject()->setValue(tab.tab);
        deliverChanges();
        ASSERT_EQ(pages->getCurrentView(), pages->getSubviewAt(tab.tab)) << tab.golden;
        for (int32 page = 0; page < pages->getSubviewCount(); ++page) {
            // Every page and button is checked, not only the chosen one, so a page that stays
            // visible underneath is noticed as well.
            EXPECT_EQ(pages->getSubviewAt(page)->isVisible(), page == tab.tab) << tab.golden << " page " << page;
            EXPECT_EQ(modes->getMemberValue(page)->getValue() != 0, page == tab.tab) << tab.golden << " tab " << page;
        }
        OPtr<UBitmap> drawn = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
        window->setDrawDevice(device.get());
        window->paint(URect(0, 0, kWidth, kHeight));
        // The one window is painted for all three tabs, so it must drop the device before this
        // pass releases it.
        window->setDrawDevice(nullptr);
        // A thousandth of the area again: 520 by 520 is 270400, which gives 270.
        ViewTests::expectGoldenPicture(*drawn, QM_SETUP_GOLDEN_DIR, tab.golden, 48, kWidth * kHeight / 1000);
    }
}

// The automation keys: eight menus of the host's automation commands by title and "---"; a
// choice stores the key's entry under "Automation", "---" one without a command; an entry
// whose command the host lacks shows "---".
TEST_F(MasterWindow, TheAutomationKeysStoreTheirCommands)
{
    host.commands().addCommand("Automation", "WriteAll", "Write All");
    host.commands().addCommand("Automation", "ReadAll", "Read All");
    host.commands().addCommand("Automation", "Trim", "Auto Trim");
    OPtr<kiv_setup::IKIV_AutomationAssign> automation = adoptRef(queryInterfaceOf<kiv_setup::IKIV_AutomationAssign>(
        findSetupItem(kiv_setup::kMasterSection, directory(), AutomationViewController::kItemName)));
    ASSERT_NE(automation, nullptr);
    // Three starting states for a row: key 0 has no entry, key 2 a command the host does not know,
    // and key 5 a known one with the repeat flag on. The rows count from 1, so these are command1,
    // command3 and command6.
    automation->removeItem(0);
    ASSERT_EQ(automation->setItem(2, "Automation", "Gone", false, nullptr), kResultOk);
    ASSERT_EQ(automation->setItem(5, "Automation", "ReadAll", true, nullptr), kResultOk);
    ASSERT_NE(open(), nullptr);
    AutomationViewController& page = *Kept::last->automation();
    const std::vector<std::u16string> titles = choicesOf(valueOf(page, "command1"));
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end() - 1)) << "sorted by title";
    EXPECT_EQ(titles.back(), u"---");
    for (int32 key = 2; key <= AutomationViewController::kRowCount; ++key)
        EXPECT_EQ(choicesOf(valueOf(page, ("command" + std::to_string(key)).c_str())), titles) << key;
    // A title that is missing gives titles.size(), one past the end, which is why both positions
    // are asserted before they are used.
    auto positionOf = [&titles](const char16* title) {
        return int32(std::find(titles.begin(), titles.end(), title) - titles.begin());
    };
    ASSERT_LT(positionOf(u"Write All"), int32(titles.size()));
    ASSERT_LT(positionOf(u"Read All"), int32(titles.size()));
    // The first opening only served to learn the titles. The rows are judged in a second window,
    // so the first must not have rewritten the unknown command.
    manager.closeWindow();
    ASSERT_NE(open(), nullptr);
    AutomationViewController& shown = *Kept::last->automation();
    const int32 none = int32(titles.size()) - 1;
    EXPECT_EQ(valueOf(shown, "command3")->getValue(), none) << "an unknown command shows \"---\"";
    EXPECT_EQ(valueOf(shown, "command6")->getValue(), positionOf(u"Read All"));
    EXPECT_EQ(valueOf(shown, "command1")->getValue(), none);

    valueOf(shown, "command1")->applyValue(positionOf(u"Write All"));
    // Choosing none keeps the entry with its category and repeat flag and empties only the
    // command. On the user-assignable pages the same choice clears the category and the flag too.
    valueOf(shown, "command6")->applyValue(none);
    kiv_setup::IKIV_UserAssignItem* first = getAutomationAssign(directory(), 0);
    ASSERT_NE(first, nullptr) << "a key without an entry gets one";
    EXPECT_STREQ(first->getCategory(), "Automation");
    EXPECT_STREQ(first->getCommand(), "WriteAll");
    kiv_setup::IKIV_UserAssignItem* sixth = getAutomationAssign(directory(), 5);
    ASSERT_NE(sixth, nullptr);
    EXPECT_STREQ(sixth->getCategory(), "Automation");
    EXPECT_EQ(std::string(sixth->getCommand() ? sixth->getCommand() : ""), "") << "\"---\" stores no command";
    EXPECT_TRUE(sixth->getRepeat()) << "the entry keeps its repeat flag";
}

// The setup as setup.xml holds it.
std::string setupDocument(KIV_Setup& setup)
{
    // The whole setup goes into one text, so comparing two of them finds a change in any item.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    EXPECT_TRUE(setup.writeSetup(stream.get()));
    return std::string(reinterpret_cast<const char*>(stream->getData()), std::size_t(stream->getSize()));
}

// Opening and closing the window writes nothing back into the setup, whatever it holds: rows
// the automation tab shows as "---" without an entry, a port without a target that keeps
// functions, a device and a terminal, a port on a device of no model, a custom control of no
// type with a stored trigger.
TEST_F(MasterWindow, OpeningAndClosingTheWindowChangesNoSetting)
{
    host.commands().addCommand("Automation", "ReadAll", "Read All");
    // Applied from top to bottom, with some keys repeated on purpose. Port 3 first gets a target,
    // then functions, a device and a terminal, and at last target 0, which leaves stored values
    // behind that the page does not show. Device 2 and custom control 4 lose their model and type
    // in the same way.
    const struct {
        const char* key;
        uint8 value;
    } stored[] {
        { "GPIODevice3Model", 1 },
        { "GPIODevice2Model", 1 },
        { "GPIOInPort3Target", 1 },
        { "GPIOInPort3Function2", 42 },
        { "GPIOInPort3Target", 2 },
        { "GPIOInPort3Function1", 3 },
        { "GPIOInPort3Device", 2 },
        { "GPIOInPort3DevicePort", 5 },
        { "GPIOInPort3Terminal", 1 },
        { "GPIOInPort3Target", 0 },
        { "GPIOOutPort7Target", 2 },
        { "GPIOOutPort7Function1", 4 },
        { "GPIOOutPort7Device", 1 },
        { "GPIOOutPort7DevicePort", 3 },
        { "GPIODevice2Model", 0 },
        { "GPIOCustomControl4Type", 2 },
        { "GPIOCustomControl4Trigger", 1 },
        { "GPIOCustomControl4Type", 0 },
    };
    for (const auto& setting : stored) {
        // Looked up first, so that a misspelt key fails under its own name before anything is
        // written.
        auto* item = findSetupItem(kiv_setup::kMasterSection, directory(), setting.key);
        ASSERT_NE(item, nullptr) << setting.key;
        // The key does not tell which of the three item kinds it belongs to, so each is tried in
        // turn. The chain stops at the first that accepts the value and fails only if none does.
        EXPECT_TRUE(GPIOSettings::writeByte<kiv_setup::IKIV_GPIOPortItem>(directory(), String(setting.key), setting.value)
            || GPIOSettings::writeByte<kiv_setup::IKIV_GPIODeviceItem>(directory(), String(setting.key), setting.value)
            || GPIOSettings::writeByte<kiv_setup::IKIV_GPIOCustomControlItem>(directory(), String(setting.key), setting.value))
            << setting.key;
    }
    OPtr<kiv_setup::IKIV_AutomationAssign> automation = adoptRef(queryInterfaceOf<kiv_setup::IKIV_AutomationAssign>(
        findSetupItem(kiv_setup::kMasterSection, directory(), AutomationViewController::kItemName)));
    ASSERT_NE(automation, nullptr);
    // Row 4 is left without an entry, and row 5 gets a command the host does not have: two states
    // the tab can only show as none.
    automation->removeItem(3);
    ASSERT_EQ(automation->setItem(4, "Automation", "Gone", true, u"Old"), kResultOk);
    // Pending messages are delivered first, so that what follows from the writes above is already
    // in the snapshot.
    FMessenger::instance()->dispatchMessages();
    const std::string before = setupDocument(*setup);
    for (int32 tab : { MainViewController::kTabAutomation, MainViewController::kTabGpio }) {
        ASSERT_NE(open(), nullptr);
        valueOf(*Kept::last, tab == MainViewController::kTabGpio ? "tab_gpio" : "tab_automation")->applyValue(1);
        // A write caused by showing the tab might come only with deferred updates or messages, so
        // both are delivered while the window is open, and the messages once more after it closes.
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
        manager.closeWindow();
        Kept::last = nullptr;
        FMessenger::instance()->dispatchMessages();
        EXPECT_EQ(setupDocument(*setup), before) << tab;
    }
}

// The GPIO tab's pages store what the user sets: a device with its model and address, a
// port routed to the host's talkback on that device, and a custom control of type Pulse that
// a port names.
TEST_F(MasterWindow, TheGpioPagesSetUpDevicesPortsAndCustomControls)
{
    ASSERT_NE(open(), nullptr);
    GPIODeviceViewController& devices = *Kept::last->gpio()->devicePage();
    GPIOPortViewController& ports = *Kept::last->gpio()->portPage();
    GPIOCustomViewController& custom = *Kept::last->gpio()->customPage();
    // Reads a setting from the model and not from the page. It tries the three item kinds in turn
    // and gives -1 if none has the key, a value no uint8 can be taken for.
    auto byte = [this](const char* key) {
        std::optional<uint8> value = GPIOSettings::readByte<kiv_setup::IKIV_GPIOPortItem>(directory(), String(key));
        if (!value)
            value = GPIOSettings::readByte<kiv_setup::IKIV_GPIODeviceItem>(directory(), String(key));
        if (!value)
            value = GPIOSettings::readByte<kiv_setup::IKIV_GPIOCustomControlItem>(directory(), String(key));
        return value ? int(*value) : -1;
    };
    // Lists that depend on another field are rebuilt when the change message arrives, so the test
    // calls this between changing one field and reading the next.
    auto settle = [] { FMessenger::instance()->dispatchMessages(); };

    valueOf(devices, "power2")->applyValue(0);
    EXPECT_EQ(byte("GPIODevice2Enable"), 0);
    // Positions count from 0 and stored models from 1, with 0 left for no model, so position 1
    // stores 2.
    valueOf(devices, "model2")->applyValue(1);
    EXPECT_EQ(byte("GPIODevice2Model"), 2) << "eBOX GPI8";
    valueOf(devices, "ipaddress2")->setText(u"192.168.0.40");
    EXPECT_EQ(GPIOSettings::readText<kiv_setup::IKIV_GPIODeviceItem>(directory(), String("GPIODevice2IPAddress")),
        std::u16string(u"192.168.0.40"));
    settle();

    // Position 0 stores target 1, by the same shift. The choice also decides what the port's
    // function lists offer, so the lists are read only after settle.
    valueOf(ports, "out_target5")->applyValue(0);
    settle();
    EXPECT_EQ(byte("GPIOOutPort5Target"), 1);
    EXPECT_EQ(choicesOf(valueOf(ports, "out_functionA5")), (std::vector<std::u16string> { u"Control Room" }));
    EXPECT_EQ(valueOf(ports, "out_functionB5")->getMax() + 1, 37) << "the output list starts with Talkback";
    ASSERT_EQ(GPIOPortViewController::functions(true).size(), 36u);
    // functions(false) has one more entry at its front, so the comparison starts at 1: its entry 2
    // has the code of entry 1 of functions(true).
    for (std::size_t p = 1; p < GPIOPortViewController::functions(false).size(); ++p)
        EXPECT_EQ(GPIOPortViewController::functions(false)[p].code, GPIOPortViewController::functions(true)[p - 1].code) << p;
    valueOf(ports, "out_functionB5")->applyValue(2);
    EXPECT_EQ(byte("GPIOOutPort5Function2"), 2) << "output position 2 is input position 1, Talkback 2";
    // Position 1 is device 2, whose model was set above. The terminals offered for the port come
    // from that model, so the device must be chosen and the messages delivered first.
    valueOf(ports, "out_device5")->applyValue(1);
    settle();
    EXPECT_EQ(choicesOf(valueOf(ports, "out_port5")).size(), 8u) << "device 2 is an eBOX GPI8";
    // Device port and terminal are stored as the position itself, without the shift by one used
    // for target and model.
    valueOf(ports, "out_port5")->applyValue(6);
    valueOf(ports, "out_terminal5")->applyValue(1);
    EXPECT_EQ(byte("GPIOOutPort5DevicePort"), 6);
    EXPECT_EQ(byte("GPIOOutPort5Terminal"), 1);
    settle();
    EXPECT_FALSE(valueOf(ports, "in_functionA9")->isEnabled()) << "a port without a target offers nothing";
    EXPECT_EQ(choicesOf(valueOf(ports, "in_port9")), (std::vector<std::u16string> { u"- - -" }));

    valueOf(custom, "type7")->applyValue(2);
    EXPECT_EQ(byte("GPIOCustomControl7Type"), 3) << "Pulse";
    EXPECT_EQ(choicesOf(valueOf(custom, "trigger7")), (std::vector<std::u16string> { u"On", u"Off", u"Both" }));
    valueOf(custom, "trigger7")->applyValue(2);
    EXPECT_EQ(byte("GPIOCustomControl7Trigger"), 2);
    // The trigger stood at 2. Since each type brings its own list of triggers, that position is
    // not carried over and starts again at 0.
    valueOf(custom, "type7")->applyValue(1);
    EXPECT_EQ(byte("GPIOCustomControl7Trigger"), 0) << "a new type starts at its first trigger";
    // Control 7 loses its name and control 3 gets one, which gives both kinds of entry in the list
    // of names below.
    valueOf(custom, "name7")->setText(u"");
    valueOf(custom, "name3")->setText(u"Door");
    settle();
    valueOf(ports, "in_target1")->applyValue(1);
    settle();
    const std::vector<std::u16string> names = choicesOf(valueOf(ports, "in_functionA1"));
    // With this target, function A lists the 16 custom controls by position, so control 3 is at
    // index 2 and control 7 at index 6.
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[2], u"Door");
    EXPECT_EQ(names[6], u"7") << "a control without a name is listed by its number";
    EXPECT_FALSE(valueOf(ports, "in_functionB1")->isEnabled());

    const std::string document = setupDocument(*setup);
    const std::string path = folder.path() + "/setup.xml";
    // Written to disk because the checks below are run by an external program on the file.
    TestSupport::writeFile(path, document);
    for (const char* xpath : { "//GPIODevice2Model[@model='2']", "//GPIODevice2IPAddress[@ip='192.168.0.40']",
             "//GPIOOutPort5Function2[@function2='2']", "//GPIOOutPort5DevicePort[@devicePort='6']",
             "//GPIOCustomControl3Name[@name='Door']", "//GPIOInPort1Target[@target='2']" })
        EXPECT_EQ(std::system(("xmllint --noout --xpath \"" + std::string(xpath) + "\" " + path + " >/dev/null").c_str()), 0) << xpath;
}

} // namespace
