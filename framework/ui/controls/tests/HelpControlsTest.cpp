// Help buttons and switches, and link collections with their menu.
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/help/LinkCollectionMenuController.h"
#include "ui/controls/help/UHelpButton.h"
#include "ui/controls/help/UHelpSwitch.h"
#include "ui/controls/help/ULinkCollection.h"
#include "ui/controls/help/ULinkCollectionEntry.h"
#include "ui/controls/tests/HelpTestSupport.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark::HelpTests {

namespace {

constexpr int32 kLocatorKeys = UKeyCode::kShift | UKeyCode::kAlt | UKeyCode::kCtrl;

} // namespace

// Help controls with an online help that names the locator it is asked for.
struct HelpControls : HelpFixture {
    HelpControls()
    {
        // No map is written under this name, so nothing is read, but the attempt still leaves an
        // instance behind. With the three modifier keys held, that instance shows the locator in
        // an alert instead of opening a document.
        UOnlineHelp::load(*nativePath(folder.at("no map.txt")));
        controller.setModifierState(kLocatorKeys);
    }
    std::string window() { return shown.window->getHelpId().narrowText(); }
};

TEST_F(HelpControls, AButtonShowsItsOwnTopicOrElseItsWindows)
{
    // The button is attached here, which hands its locator to the window as the help id.
    UHelpButton* button = show(adoptRef(new UHelpButton(URect(0, 0, 60, 20), nullptr, "mixer")));
    EXPECT_EQ(textOf(button->getName().wideText()), u"Help");
    EXPECT_TRUE(button->isTypeOf("UTextButton", true));
    EXPECT_EQ(window(), "mixer") << "attached";
    button->getValueObject()->applyValue(1);
    // The press has already shown its alert; delivering the queued notices must not show it a
    // second time.
    deliver();
    EXPECT_EQ(alerts(), (std::vector<std::u16string> { u"Help Locator: mixer" })) << "once";

    // On an attached button an empty locator does clear the window's id, unlike the attaching of a
    // button whose locator is empty, shown at the end.
    button->setHelpLocator("");
    EXPECT_EQ(window(), "");
    shown.window->setHelpId("window topic");
    button->getValueObject()->applyValue(1);
    // The button has no locator now, so the press falls back to the window's id.
    EXPECT_EQ(alerts().back(), u"Help Locator: window topic");

    shown.window->setHelpId("");
    button->getValueObject()->applyValue(1);
    button->getValueObject()->applyValue(0);
    // Two is the number of alerts from the earlier presses, so neither of the last two calls added
    // one.
    EXPECT_EQ(alerts().size(), 2U) << "no locator anywhere, and a release, show nothing";

    OPtr<UHelpButton> unattached = adoptRef(new UHelpButton(URect(0, 0, 60, 20), u"?", ""));
    shown.window->setHelpId("kept");
    show(std::move(unattached));
    EXPECT_EQ(window(), "kept") << "an empty locator leaves the window's";
}

TEST_F(HelpControls, WithoutOnlineHelpAPressDoesNothing)
{
    // Takes away the instance that the fixture's constructor made; the modifier keys are still
    // held, so their state alone shows nothing.
    UOnlineHelp::releaseInstance();
    UHelpButton* button = show(adoptRef(new UHelpButton(URect(0, 0, 60, 20), nullptr, "mixer")));
    button->getValueObject()->applyValue(1);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(HelpControls, ASwitchHandsItsLocatorOnEvenAnEmptyOne)
{
    shown.window->setHelpId("window topic");
    UHelpSwitch* helpSwitch = show(adoptRef(new UHelpSwitch(URect(0, 0, 60, 20), nullptr, "", nullptr)));
    EXPECT_TRUE(helpSwitch->isTypeOf("UTextSwitch", true));
    EXPECT_EQ(textOf(helpSwitch->getName().wideText()), u"Help");
    EXPECT_EQ(window(), "") << "an empty locator clears the window's";
    helpSwitch->getValueObject()->applyValue(1);
    // The alert comes up with nothing after the colon: unlike the button, the switch does not fall
    // back to another topic.
    EXPECT_EQ(alerts(), (std::vector<std::u16string> { u"Help Locator: " }));
    helpSwitch->setHelpLocator("strip");
    EXPECT_EQ(window(), "strip");
    EXPECT_EQ(std::string(helpSwitch->getHelpLocator()), "strip");
}

TEST_F(HelpControls, ClonesKeepTheirLocatorAndClassChain)
{
    UHelpButton button(URect(0, 0, 60, 20), u"?", "mixer");
    OPtr<UHelpButton> buttonCopy = adoptRef(static_cast<UHelpButton*>(button.clone()));
    EXPECT_EQ(std::string(buttonCopy->getHelpLocator()), "mixer");
    UHelpSwitch helpSwitch(URect(0, 0, 60, 20), u"?", "strip", nullptr);
    OPtr<UHelpSwitch> switchCopy = adoptRef(static_cast<UHelpSwitch*>(helpSwitch.clone()));
    EXPECT_EQ(std::string(switchCopy->getHelpLocator()), "strip");
    // With true as its second argument isTypeOf also accepts base classes, so the whole chain can
    // be asked for by name.
    for (const char* name : { "UHelpButton", "UTextButton", "UPlatformControl", "UControl", "UView", "CmObject", "FObject" })
        EXPECT_TRUE(buttonCopy->isTypeOf(name, true)) << name;
    for (const char* name : { "UHelpSwitch", "UTextSwitch", "USwitch", "USwitchBase", "UControl", "UView", "CmObject" })
        EXPECT_TRUE(switchCopy->isTypeOf(name, true)) << name;

    // Presses the copy, which was never attached to a window. One alert means that neither a
    // queued notice nor the original button answered the same press as well.
    buttonCopy->getValueObject()->applyValue(1);
    deliver();
    EXPECT_EQ(alerts().size(), 1U) << "a copy is no dependent of the shared value either";
}

TEST(HelpButtonCreator, TheSchemeMakesHelpButtons)
{
    ASSERT_TRUE(OneTimeProcedure::runInit(50));
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    OPtr<UView> button = scheme->createControl(UScheme::kHelpButton, URect(0, 0, 60, 20), 0, nullptr, nullptr);
    ASSERT_TRUE(button);
    // With false the class itself must match, so a plain text button would not pass.
    EXPECT_TRUE(button->isTypeOf("UHelpButton", false));
    EXPECT_EQ(textOf(button->getName().wideText()), u"Help");
    OneTimeProcedure::runTerm();
}

namespace {

// Each part tests a rule: the second languages list replaces the first, one entry can yield
// several items, an entry without an id is dropped, and the separator and the wiki have an empty
// title and an empty address.
const char* kCollection = "<LinkCollection>"
                          "<languages><us/><de/></languages>"
                          "<entry id='home'><us><title>Home</title><url>http://example.com</url></us>"
                          "<de><title>Start</title><url>http://example.de</url></de>"
                          "<all><title>Forum</title><url>http://forum.example.com</url><category>Community</category></all>"
                          "</entry>"
                          "<entry><us><title>No id</title></us></entry>"
                          "<entry id='Separator'><all/></entry>"
                          "<entry id='wiki'><all><title>Wiki</title><url/><category>Community</category></all></entry>"
                          "<languages><fr/></languages>"
                          "</LinkCollection>";

std::vector<std::u16string> titlesOf(const ULinkCollection& collection)
{
    std::vector<std::u16string> titles;
    for (CmObject* item : collection.getEntries())
        titles.push_back(textOf(static_cast<ULinkCollectionEntry*>(item)->getTitle().wideText()));
    return titles;
}

// The text is taken by value to give the stream a writable buffer that lives until the load is
// done.
bool loadCollection(ULinkCollection& collection, std::string text)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(text.data(), int64(text.size())));
    return collection.load(*stream);
}

} // namespace

TEST(LinkCollection, TheUILanguageIsReadWhenTheLastLanguagesListsIt)
{
    ULinkCollection collection;
    {
        UILanguage french("fr");
        ASSERT_TRUE(loadCollection(collection, kCollection));
        // French is in the last list, so the us sections are not used in its place: the first
        // entry yields its section for all languages alone, and Home is missing.
        EXPECT_EQ(titlesOf(collection), (std::vector<std::u16string> { u"Forum", u"", u"Wiki" }));
    }
    {
        UILanguage german("de");
        // The same collection is loaded again and ends with four items, not seven: a load replaces
        // what was there. German is not in the last list, so the us titles are read. The entry
        // without an id has a us title too and still does not appear.
        ASSERT_TRUE(loadCollection(collection, kCollection));
        EXPECT_EQ(titlesOf(collection), (std::vector<std::u16string> { u"Home", u"Forum", u"", u"Wiki" }))
            << "the last languages list does not name German";
    }
    // Of the two items made from this entry the first, Home, is answered, as its address shows.
    // Ids are compared with their case, so "Home" finds nothing.
    ULinkCollectionEntry* forum = collection.findEntry("home");
    ASSERT_TRUE(forum);
    EXPECT_EQ(textOf(forum->getAddress().wideText()), u"http://example.com");
    EXPECT_FALSE(collection.findEntry("Home"));

    // A wrong root element fails the load and leaves the collection empty rather than with its
    // former items. Text that breaks off fails too.
    EXPECT_FALSE(loadCollection(collection, "<Links><entry id='x'><us><title>X</title></us></entry></Links>"));
    EXPECT_TRUE(collection.getEntries().isEmpty());
    EXPECT_FALSE(loadCollection(collection, "<LinkCollection><entry id='x'>"));
}

using LinkMenu = HelpFixture;

TEST_F(LinkMenu, EntriesGroupByCategoryAndOpenTheirAddress)
{
    std::string file = write("links.xml", kCollection);
    // The number is the tag of the first entry; the others count up from it in the order of the
    // collection: Home 100, Forum 101, the separator 102 and Wiki 103.
    LinkCollectionMenuController controller(100);
    FMessage select("MenuSelect");
    select.setInt(UCommandMenuItem::kTagAttribute, 100);
    // The tag is within reach, but without a loaded collection there is nothing to open and the
    // message is not taken.
    EXPECT_EQ(controller.handleMessage(select), 0) << "no collection";
    controller.loadCollection(nativePath(folder.at("missing.xml")));
    EXPECT_FALSE(controller.getCollection());
    controller.loadCollection(nativePath(file));
    ASSERT_TRUE(controller.getCollection());

    OPtr<UMenu> menu = adoptRef(new UMenu(u"Links"));
    controller.buildMenu(*menu);
    // Four entries make three items: Home, the submenu of the category, and the separator. The
    // submenu stands where its first member, Forum, would stand, and Wiki joins it although it
    // comes after the separator.
    ASSERT_EQ(menu->countItems(), 3);
    EXPECT_EQ(textOf(menu->getItem(0)->getTitle().wideText()), u"Home");
    EXPECT_EQ(menu->getItem(0)->getTag(), 100);
    EXPECT_TRUE(menu->getItem(0)->isEnabled());
    UMenu* community = menu->getItem(1)->getSubMenu();
    ASSERT_TRUE(community);
    EXPECT_EQ(textOf(community->getTitle().wideText()), u"Community");
    ASSERT_EQ(community->countItems(), 2);
    EXPECT_EQ(textOf(menu->getItem(2)->getTitle().wideText()), UCommandMenuItem::kSeparatorTitle);
    // The tag follows the entry's place in the collection, not its place in the submenu, so a
    // message leads back to the right entry.
    EXPECT_EQ(community->getItem(1)->getTag(), 103);
    EXPECT_FALSE(community->getItem(1)->isEnabled()) << "no address";

    community->getItem(0)->select();
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", "http://forum.example.com" }));
    // 99 and 104 lie just outside the tags 100 to 103, so the controller leaves both to others.
    select.setInt(UCommandMenuItem::kTagAttribute, 99);
    EXPECT_EQ(controller.handleMessage(select), 0);
    select.setInt(UCommandMenuItem::kTagAttribute, 104);
    EXPECT_EQ(controller.handleMessage(select), 0);
}

} // namespace Quillmark::HelpTests
