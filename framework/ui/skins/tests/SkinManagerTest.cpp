/*
 * Exercises how skin packs are found beside a module, checked, listed, chosen and loaded, using
 * real files in a temporary folder tree. The fixture swaps the alert handler for one that appends
 * to a shared list, so a test can tell a quiet refusal from one reported to the user. The tests
 * share process-wide state: the alert list, the global skin manager, the preferences pool and the
 * UIWizard instance. The fixture therefore resets these around each test, and loops over cases
 * reset what would leak from one case into the next. Later tests work through a global manager,
 * because UApplication's loading and the loader thread take no manager as an argument.
 */
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/manager/ApplicationSkins.h"
#include "ui/skins/manager/FSkinManager.h"
#include "ui/skins/manager/FSkinPack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::SkinManagerTests {

// The handler receives nothing but the text, so the list it fills has to be reachable without an
// object. The function-local static is built on first use and outlives each fixture, hence the
// clear() in the constructor.
std::vector<std::u16string>& alerts()
{
    static std::vector<std::u16string> texts;
    return texts;
}

void recordAlert(const char16* text) { alerts().emplace_back(text); }

// Converts a copy because toMultiByte changes the string in place and the argument is const. The
// result is a std::string of its own, so it stays valid after the copy is gone.
std::string narrow(const ConstString& text)
{
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText();
}

// Gives the single template the same name as the skin, which lets loaded("Blue") tell later whose
// description is active. Without an application the header has no Application entry, and such a
// skin is accepted; "Other Tool" differs from the fixture's application name and gets the pack
// refused. Both arguments go into the XML unescaped, so they must hold no markup characters.
std::string skinText(const std::string& name, const std::string& application = "")
{
    std::string header = "<info name=\"Skin-Name\" value=\"" + name + "\"/>";
    if (!application.empty())
        header += "<info name=\"Application\" value=\"" + application + "\"/>";
    return "<skin><header>" + header + "</header><templates><template name=\"" + name
        + "\"/></templates></skin>";
}

// A module folder four levels deep, so that every place of the skins folder lies inside
// the test's folder, and an application named "Skin Manager Test".
class SkinManagerTest : public FileSystemFixture {
protected:
    SkinManagerTest()
    {
        // The members are complete before this body runs, so the application already exists when
        // the skins are installed. The old alert handler is kept for the destructor to put back.
        makeFolder(kModule);
        alerts().clear();
        m_previousAlert = setAlertHandler(recordAlert);
        ApplicationSkins::install();
        // The pool outlives a test; a last skin left there would change what loadLastSkin tries
        // first.
        FDefaultPool::global().removeDefaults(UApplication::kSkinSection, 0);
    }
    ~SkinManagerTest() override
    {
        // Runs before the members are destroyed, so the global manager is let go while the
        // application and the platform still exist.
        FSkinManager::setInstance(nullptr);
        FDefaultPool::global().removeDefaults(UApplication::kSkinSection, 0);
        setAlertHandler(m_previousAlert);
        UIWizard::releaseInstance();
    }

    FNPath moduleFolder() const { return path(kModule, FPath::kFolder); }
    // The packs of the tables: a folder pack, an archive pack, a pack of another
    // application and two entries that are no packs.
    void fillSkinsFolder(const std::string& folder)
    {
        makeFolder(folder + "/Blue");
        write(folder + "/Blue/skin.xml", skinText("Blue"));
        // globalManager() may fill the same folder several times within one test; without
        // overwrite_existing the second copy would throw because Red.qrf is already there.
        std::filesystem::copy_file(
            QM_SKIN_PACK_ARCHIVE, native(folder + "/Red.qrf"), std::filesystem::copy_options::overwrite_existing);
        write(folder + "/Other.xml", skinText("Other", "Other Tool"));
        makeFolder(folder + "/Empty");
        write(folder + "/notes.txt", "not a skin");
    }
    // Keeps the manager's index order, so comparing with an expected list checks the order of the
    // packs as well as their presence.
    std::vector<std::string> catalogue(const FSkinManager& manager) const
    {
        std::vector<std::string> names;
        for (int32 index = 0; index < manager.countPacks(); ++index)
            names.push_back(relative(*manager.getPack(index)->getLocation()));
        return names;
    }

    // A global manager over the filled skins folder with the default skin name.
    FSkinManager& globalManager(const char16* defaultName)
    {
        // The local OPtr gives up its reference on return, so the result depends on the global
        // instance to keep the manager alive. Use it no longer than until the next setInstance
        // call.
        fillSkinsFolder("a/b/c/bin/Skins");
        OPtr<FSkinManager> manager = adoptRef(new FSkinManager);
        manager->scanSkinsBeside(moduleFolder(), defaultName);
        FSkinManager::setInstance(manager.get());
        return *manager;
    }
    // The skin file the preferences name as the last one loaded, relative; empty for none.
    std::string lastSkin() const
    {
        // The cast relies on the class passed to getObject; the tests also store this key as an
        // FNPath. A missing entry gives an empty string, which is how the tests see that no load
        // was recorded.
        CmObject* stored = FDefaultPool::global().getObject(
            UApplication::kSkinSection, UApplication::kLastSkinKey, UApplication::kLastSkinClass, 0);
        return stored ? relative(*static_cast<FNPath*>(stored)) : std::string();
    }
    // Whether the loaded skin holds the template: the name of its pack, "main" in Red.qrf.
    static bool loaded(const char8* name)
    {
        // Yields false both when no skin is loaded and when another skin is, so it also proves
        // which one won.
        UIDescription* description = UIWizard::instance().findDescription();
        return description && description->findTemplate(name);
    }

    static constexpr char kModule[] = "a/b/c/bin";
    // Declaration order matters here: m_installed takes the address of m_platform, and the
    // application is built after both. Destruction runs in reverse, so the platform outlasts the
    // application.
    AppTest::FakeControllerPlatform m_platform;
    AppTest::PlatformInstalled m_installed { &m_platform };
    UApplication m_application { UApplication::kStandAlone, "Skin Manager Test" };
    AlertHandler m_previousAlert = nullptr;
};

TEST_F(SkinManagerTest, TheSkinsFolderIsSearchedInFourPlaces)
{
    // Seen from a/b/c/bin, the search covers the module folder itself and the three folders above
    // it: bin, c, b and a. The last entry lies one level higher still and must give 0.
    const std::vector<std::pair<std::string, int32>> cases {
        { "a/b/c/bin/Skins", 1 },
        { "a/b/c/skins", 1 },
        { "a/b/skins", 1 },
        { "a/skins", 1 },
        { "skins", 0 },
    };
    for (const auto& [folder, count] : cases) {
        makeFolder(folder);
        write(folder + "/Plain.xml", skinText("Plain"));
        // A fresh manager for each case, since packs held from an earlier one would add to the
        // count.
        FSkinManager manager;
        EXPECT_EQ(manager.scanSkinsBeside(moduleFolder(), u"Plain"), count) << folder;
        // Without this the folder of one case would still be found in the next, and the final 0
        // would become 1.
        std::filesystem::remove_all(native(folder));
    }
}

TEST_F(SkinManagerTest, TheScanAddsTheValidPacksOnceAndFindsTheDefault)
{
    fillSkinsFolder("a/b/c/bin/Skins");
    FSkinManager manager;
    EXPECT_EQ(manager.scanSkinsBeside(moduleFolder(), u"Red"), 2);
    const std::vector<std::string> expected { "a/b/c/bin/Skins/Blue/skin.xml", "a/b/c/bin/Skins/Red.qrf" };
    EXPECT_EQ(catalogue(manager), expected);
    // The default is matched by the file's name, not by its title: "Red" finds Red.qrf although
    // that pack calls itself "Red Desk".
    EXPECT_EQ(relative(manager.getDefaultSkin()), "a/b/c/bin/Skins/Red.qrf");
    EXPECT_TRUE(alerts().empty()) << "the scan tells the user nothing";
    ASSERT_EQ(manager.countPacks(), 2);

    // The pack named the application in other letter case, with its information.
    FSkinPack& red = *manager.getPack(1);
    EXPECT_EQ(narrow(red.getSkinName()), "Red Desk");
    EXPECT_EQ(narrow(red.getAuthor()), "Ann");
    EXPECT_EQ(narrow(red.getContact()), "ann@example.org");
    EXPECT_EQ(narrow(red.getComment()), "warm");
    EXPECT_NE(red.getPreview(), nullptr);

    // A second scan again returns 2 while the catalogue stays the same, so the result is not the
    // number of packs newly added.
    EXPECT_EQ(manager.scanSkinsBeside(moduleFolder(), u"Red"), 2);
    EXPECT_EQ(catalogue(manager), expected);

    // The match is case-sensitive. With no pack called "red" the default skin keeps the bare name
    // and has no folder.
    FSkinManager lowerCase;
    EXPECT_EQ(lowerCase.scanSkinsBeside(moduleFolder(), u"red"), 2);
    EXPECT_EQ(narrow(lowerCase.getDefaultSkin().getName()), "red");
    EXPECT_TRUE(lowerCase.getDefaultSkin().getFolder().isEmpty());
}

TEST_F(SkinManagerTest, APackOfAnotherApplicationIsRefusedAndToldWhenAsked)
{
    fillSkinsFolder("a/b/c/bin/Skins");
    FNPath other = path("a/b/c/bin/Skins/Other.xml");
    FSkinManager manager;
    // addPack refuses without an alert, while checkSkin with true as its second argument reports
    // the same file.
    EXPECT_FALSE(manager.addPack(other));
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(manager.checkSkin(other, true));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0], u"'Other.xml' is no valid skin file for this application!");
    EXPECT_EQ(manager.countPacks(), 0);

    write("broken.xml", "<skin><header><info name=\"x\"></header></skin>");
    EXPECT_FALSE(manager.checkSkin(path("broken.xml"), true));
    ASSERT_EQ(alerts().size(), 2u);
    // rfind with position 0 tests for a prefix; the parser's own text follows and is left open.
    EXPECT_EQ(alerts()[1].rfind(u"Skin validation failed: ", 0), 0u);
    // A missing file is refused without an alert even though reporting was asked for, so the count
    // stays at 2.
    EXPECT_FALSE(manager.checkSkin(path("missing.xml"), true));
    EXPECT_EQ(alerts().size(), 2u);
}

// The archive reader refuses a name that leads out of its folder: such a pack is invalid.
TEST_F(SkinManagerTest, AnArchiveWithANameLeadingOutIsNoPack)
{
    makeFolder("a/b/c/bin/Skins");
    std::string bytes = TestSupport::readFile(QM_SKIN_PACK_ARCHIVE);
    // Searching from the end picks the last place the name occurs in the archive. The replacement
    // is also 11 characters long, so the size of the file and the offsets of everything behind it
    // stay unchanged.
    const size_t name = bytes.rfind("preview.png");
    ASSERT_NE(name, std::string::npos);
    bytes.replace(name, 11, "..\\evil.png");
    write("a/b/c/bin/Skins/Crafted.qrf", bytes);
    FSkinManager manager;
    EXPECT_EQ(manager.scanSkinsBeside(moduleFolder(), u"Crafted"), 0);
    EXPECT_FALSE(manager.checkSkin(path("a/b/c/bin/Skins/Crafted.qrf"), true));
}

TEST_F(SkinManagerTest, TheListNamesEachPackAndTheCurrentOneIsKeptOnce)
{
    fillSkinsFolder("a/b/c/bin/Skins");
    FSkinManager manager;
    manager.scanSkinsBeside(moduleFolder(), u"Blue");
    FNPath red = path("a/b/c/bin/Skins/Red.qrf");
    // This description was not read from either file. Its name shows whether setCurrentSkin takes
    // the title from the description or from the pack already held.
    UIDescription renamed;
    renamed.setInfo("Skin-Name", "Renamed", true);
    manager.setCurrentSkin(red, renamed);
    // Red.qrf is held already, so it becomes current without a new entry, and its title stays "Red
    // Desk".
    EXPECT_EQ(manager.countPacks(), 2);
    ASSERT_EQ(manager.getCurrentPack(), manager.getPack(1));
    EXPECT_EQ(narrow(manager.getPack(1)->getSkinName()), "Red Desk");

    OPtr<UStringListValue> list = manager.createSkinList();
    ASSERT_EQ(list->countStrings(), 2);
    // Each entry joins the skin's title and its file name, and the list's value is the index of
    // the current pack, here 1 for Red.qrf.
    EXPECT_EQ(narrow(ConstString(list->getString(0))), "Blue - skin.xml");
    EXPECT_EQ(narrow(ConstString(list->getString(1))), "Red Desk - Red.qrf");
    EXPECT_EQ(list->getValue(), 1);
    OPtr<UMenu> menu = manager.createSkinMenu(&manager);
    ASSERT_TRUE(menu);
    EXPECT_EQ(narrow(menu->getTitle()), "Skins");

    // No such file is written in this test, so the third pack can take its title from nowhere but
    // the description.
    FNPath loose = path("Loose.xml");
    manager.setCurrentSkin(loose, renamed);
    EXPECT_EQ(manager.countPacks(), 3);
    EXPECT_EQ(narrow(manager.getCurrentPack()->getSkinName()), "Renamed");
}

TEST_F(SkinManagerTest, AChosenPackLoadsWhenPostedMessagesAreDelivered)
{
    FSkinManager& manager = globalManager(u"Blue");
    ASSERT_EQ(manager.countPacks(), 2);
    FMessenger& messenger = *FMessenger::instance();

    // The tag is the index of a pack. With two packs, 5 is out of range: the message counts as
    // handled, yet no load is posted.
    FMessage outside("MenuSelect");
    outside.setInt("Tag", 5);
    EXPECT_EQ(manager.handleMessage(outside), 1);
    EXPECT_FALSE(messenger.isPending(&manager, nullptr));

    FMessage choice("MenuSelect");
    choice.setInt("Tag", 0);
    EXPECT_EQ(manager.handleMessage(choice), 1);
    EXPECT_TRUE(messenger.isPending(&manager, "loadSkin"));
    // The choice merely posts "loadSkin"; the skin is read when dispatchMessages delivers it.
    // Checking before and after the dispatch pins down that delay.
    EXPECT_EQ(UIWizard::instance().findDescription(), nullptr) << "nothing loads at once";
    messenger.dispatchMessages();
    UIDescription* loaded = UIWizard::instance().findDescription();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->findTemplate("Blue"), nullptr);
    EXPECT_EQ(manager.getCurrentPack(), manager.getPack(0));
    EXPECT_EQ(lastSkin(), "a/b/c/bin/Skins/Blue/skin.xml");
    EXPECT_TRUE(alerts().empty());
}

// The application's load refuses, in this order, a missing file, one the manager finds
// invalid and one it does not hold, and tells why only when asked; without a manager only
// the file and its reading count.
TEST_F(SkinManagerTest, TheApplicationLoadsOnlyTheSkinsTheManagerHolds)
{
    write("Loose.xml", skinText("Loose"));
    write("Broken.xml", "<skin><templates><template name=\"x\"></templates></skin>");
    struct Case {
        const char* file;
        bool withManager;
        std::u16string alert;
    };
    // The path's full text, as the framework writes it.
    String missingText;
    path("missing.xml").getFullPath(missingText);
    missingText.toWideString();
    const std::u16string missing(missingText.wideText());
    const std::vector<Case> cases {
        { "missing.xml", true, u"Skin file '" + missing + u"' not found!" },
        { "a/b/c/bin/Skins/Other.xml", true, u"'Other.xml' is no valid skin file for this application!" },
        { "Loose.xml", true, u"'Loose.xml' is not a valid skin file for this application!" },
        { "Broken.xml", false, u"Skin parsing failed: " },
    };
    for (const Case& item : cases) {
        // Starts each case without a manager, so that one from an earlier case cannot decide this
        // one.
        FSkinManager::setInstance(nullptr);
        if (item.withManager)
            globalManager(u"Blue");
        for (bool report : { false, true }) {
            alerts().clear();
            EXPECT_FALSE(m_application.loadSkin(path(item.file), report)) << item.file;
            if (!report) {
                EXPECT_TRUE(alerts().empty()) << item.file;
                continue;
            }
            ASSERT_EQ(alerts().size(), 1u) << item.file;
            // Compares just the expected beginning, because the parsing error continues with
            // further text; for the other cases the expected text is complete up to its length.
            EXPECT_EQ(alerts()[0].substr(0, item.alert.size()), item.alert) << item.file;
        }
        EXPECT_EQ(UIWizard::instance().findDescription(), nullptr) << "nothing loaded: " << item.file;
        // A refused load must leave the preferences alone, or the next start would try a skin that
        // failed.
        EXPECT_EQ(lastSkin(), "") << item.file;
    }

    FSkinManager::setInstance(nullptr);
    EXPECT_TRUE(m_application.loadSkin(path("Loose.xml"), true)) << "without a manager any skin file loads";
    EXPECT_TRUE(loaded("Loose"));
    EXPECT_EQ(lastSkin(), "Loose.xml");

    FSkinManager& manager = globalManager(u"Blue");
    EXPECT_TRUE(m_application.loadSkin(path("a/b/c/bin/Skins/Red.qrf"), true));
    EXPECT_TRUE(loaded("main"));
    EXPECT_EQ(manager.getCurrentPack(), manager.getPack(1));
    EXPECT_EQ(lastSkin(), "a/b/c/bin/Skins/Red.qrf");
    // The one alert is left from the last reported case, Broken.xml, as the loop clears the list
    // before each attempt and not after it. The two loads since then added none.
    EXPECT_TRUE(alerts().size() == 1u) << "the successful loads tell nothing";
}

// The last skin when the manager holds it, else the default skin, else the first pack.
TEST_F(SkinManagerTest, TheLastSkinIsTriedFirstThenTheDefaultThenTheFirstPack)
{
    struct Case {
        const char* stored;
        const char16* defaultName;
        const char* template_;
    };
    // The second case stores a file the manager does not hold, so the default Red is used and no
    // alert is raised. In the fourth, Green matches no pack: it is reported once, then the first
    // pack, Blue, is loaded.
    const std::vector<Case> cases {
        { "a/b/c/bin/Skins/Red.qrf", u"Blue", "main" },
        { "Loose.xml", u"Red", "main" },
        { "", u"Red", "main" },
        { "", u"Green", "Blue" },
    };
    write("Loose.xml", skinText("Loose"));
    for (const Case& item : cases) {
        // Drops the skin of the previous case; otherwise "main" from the first case would satisfy
        // the second even if nothing had loaded.
        UIWizard::releaseInstance();
        FSkinManager::setInstance(nullptr);
        globalManager(item.defaultName);
        if (*item.stored)
            FDefaultPool::global().setObject(
                UApplication::kSkinSection, UApplication::kLastSkinKey, new FNPath(path(item.stored)), 0);
        else
            FDefaultPool::global().removeDefaults(UApplication::kSkinSection, 0);
        EXPECT_TRUE(m_application.loadLastSkin(true)) << item.template_;
        EXPECT_TRUE(loaded(item.template_)) << item.template_;
    }
    EXPECT_TRUE(alerts().size() == 1u) << "only the default \"Green\" that is no file is told";

    // The default skin is the first pack: a pack gone from the disk is tried once.
    UIWizard::releaseInstance();
    FSkinManager::setInstance(nullptr);
    globalManager(u"Blue");
    FDefaultPool::global().setObject(UApplication::kSkinSection, UApplication::kLastSkinKey,
        new FNPath(path("a/b/c/bin/Skins/Blue/skin.xml")), 0);
    // Removed after the scan, so the manager still holds the pack. Last skin, default and first
    // pack are now the same path, and the single alert shows that it was not tried three times.
    std::filesystem::remove(native("a/b/c/bin/Skins/Blue/skin.xml"));
    alerts().clear();
    EXPECT_FALSE(m_application.loadLastSkin(true));
    EXPECT_EQ(alerts().size(), 1u);
    FSkinManager::setInstance(nullptr);
    EXPECT_FALSE(m_application.loadLastSkin(true)) << "without a manager there is nothing to try";
}

// The loader thread moves the status to loading and then to loaded or failed; the start
// waits for it and quits after a failure.
TEST_F(SkinManagerTest, TheSkinLoaderThreadLoadsTheLastSkinBeforeTheStartEnds)
{
    EXPECT_EQ(m_application.getSkinStatus(), UApplication::kNoSkinLoader);
    globalManager(u"Red");
    m_application.startSkinLoader();
    // Checks no exact state, since the thread may be loading or already finished by now. The
    // outcome is settled once startUp returns.
    EXPECT_NE(m_application.getSkinStatus(), UApplication::kNoSkinLoader);
    m_application.startUp();
    EXPECT_EQ(m_application.getSkinStatus(), UApplication::kSkinLoaded);
    EXPECT_TRUE(loaded("main"));
    EXPECT_FALSE(UController::instance()->isQuitting());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(SkinManagerTest, AFailedSkinLoaderQuitsTheStartWithoutTellingTheUser)
{
    // No global manager is set in this test, so there is no skin for the thread to try and the
    // status ends as failed.
    m_application.startSkinLoader();
    m_application.startUp();
    EXPECT_EQ(m_application.getSkinStatus(), UApplication::kSkinFailed);
    EXPECT_TRUE(UController::instance()->isQuitting());
    EXPECT_TRUE(alerts().empty());
}

} // namespace Quillmark::SkinManagerTests
