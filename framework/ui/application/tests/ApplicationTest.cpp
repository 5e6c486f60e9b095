/*
 * Exercises the application object against a fake platform layer, from its start through idle
 * ticks to its end. One-time procedures, an auto loader and an auto saver write to one
 * process-wide journal, whose order shows how start and end are sequenced. Most tests build their
 * surroundings in the same order, with settings folder, fake platform and platform installation
 * before the application, so that these are still there while the application ends. Cases that
 * need untouched process-wide state run in the child of a death test and report back through the
 * exit code.
 */
#include "ui/application/application/UPluginApplication.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/modules/components/FCompiledInComponentDescription.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/IModuleApplication.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslationTable.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/files/StandardFolders.h"
#include "platform/process/Thread.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/commands/ICommandEnvironment.h"
#include "ui/application/controller/UController.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The list is a function-local static, so it exists at first use, whatever order the
// namespace-scope objects are built in. It grows for the whole life of the process; a test that
// wants only the later entries has to clear it first.
std::vector<std::string>& journal()
{
    static std::vector<std::string> entries;
    return entries;
}

// One body serves the four procedures below, so the name it logs is what tells their entries
// apart.
bool record(OneTimeProcedure& procedure)
{
    journal().push_back(procedure.name());
    return true;
}

// Building these objects is enough for the application to find them; no test runs them directly.
// The three with true run during initialize() in rising level order: 0, 99, 100.
OneTimeProcedure level0 { true, record, "level 0", 0 };
OneTimeProcedure level99 { true, record, "level 99", 99 };
OneTimeProcedure level100 { true, record, "level 100", 100 };
// The false makes this one run at the application's end. Its level 50 lies between those above,
// yet its entry comes after all of theirs and after the auto saver's.
OneTimeProcedure term { false, record, "term", 50 };

// Starts from 0, which differs from the stored 7, so an answer of 7 shows that the "Defaults" file
// has been read into the pool by the time of the call.
int32 probeValue()
{
    int32 value = 0;
    FDefaultPool::global().queryInt("Probe", "value", &value);
    return value;
}

// Holds one group, "Probe", with the integer "value" at 7. The tests recognise that number again
// in "loader 7" and in the value read after a failed start, so a change here has to be made there
// too.
const char* kStoredDefaults = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<Defaults>\n"
                              "   <list name=\"Entries\" type=\"list\">\n"
                              "      <item>\n"
                              "         <string name=\"Group\" value=\"Probe\"/>\n"
                              "         <member name=\"Values\">\n"
                              "            <int name=\"value\" value=\"7\"/>\n"
                              "         </member>\n"
                              "      </item>\n"
                              "   </list>\n"
                              "</Defaults>\n";

// The settings folder of the application "Desk Test" under a temporary configuration
// folder, holding a "Defaults" file. The configuration folder is the test's own until the
// object goes: the controllers that later tests make do not make their folders in it again.
struct SettingsFolder {
    // The file has to be in place before an application initializes, since that is when it is
    // read. Both members are already built when this body runs, so folder() can use the root.
    SettingsFolder()
    {
        std::filesystem::create_directories(folder());
        TestSupport::writeFile(folder() + "/Defaults.xml", kStoredDefaults);
    }
    // This must match the folder that the controller works out from XDG_CONFIG_HOME and the
    // application name; startTickAndEnd() compares the two. For a root of /tmp/x it is
    // "/tmp/x/quillmark/Desk Test_64".
    std::string folder() const { return root.path() + "/quillmark/Desk Test_64"; }
    // Declared before the variable below, whose initial value is this path. Members go in reverse
    // order, so the environment variable is let go while the folder object still exists.
    TestSupport::TemporaryFolder root { "qm-application" };
    TestSupport::ScopedVariable configuration { "XDG_CONFIG_HOME", root.path() };
};

// Keeps what the two overridden hooks receive, so that a test can tell whether the module layer
// and the component registry reached the application.
class DeskApplication : public UPluginApplication {
public:
    DeskApplication()
        : UPluginApplication("Desk Test")
    {
    }
    void showStartupText(const char16* text) override { statusTexts.push_back(String(text).narrowText()); }
    void componentAdded(CmObject* component) override { added.push_back(component); }

    std::vector<std::string> statusTexts;
    // Plain pointers with no reference taken: good for counting, not for use after a component has
    // left the registry.
    std::vector<CmObject*> added;
};

// A component factory that makes nothing. The test that registers it checks the registration and
// the hook, and asks for no instance.
FUnknown* createNothing(void*, FUnknown*, FComponentDescription*)
{
    return nullptr;
}

// Notes whether the commands see an idle pass running while it calls the handler.
class IdleProbe : public FObject, public IIdleHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override { return FObject::queryInterface(iid, obj); }
    // The flag is overwritten by each call, so it describes the latest one, while the counter adds
    // up the calls from platform ticks and from runIdleTick() alike.
    void onIdle() override
    {
        ++calls;
        sawPassRunning = commandEnvironment()->isIdlePassRunning();
    }
    int calls = 0;
    bool sawPassRunning = false;
};

// Whether two schemes hold the same 40 colours.
bool sameColors(UScheme& a, UScheme& b)
{
    for (int32 i = 0; i < UScheme::kColorCount; ++i) {
        if (!(a.getColor(i) == b.getColor(i)))
            return false;
    }
    return true;
}

// Makes the death tests of its scope run in a new run of the program ("threadsafe"
// style), whatever ran before: an application starts and ends once per process, and a
// controller that ended before it has emptied the one-time procedure lists.
class FreshProcess {
public:
    FreshProcess() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ~FreshProcess() { GTEST_FLAG_SET(death_test_style, m_previous); }

private:
    // This initializer runs before the constructor's body, so it keeps the style that was set
    // before the change. The destructor puts it back for the tests that follow.
    std::string m_previous = GTEST_FLAG_GET(death_test_style);
};

// Ends the child of a death test: its failures go to the standard error, which the
// parent shows, and the exit code tells whether there were any.
[[noreturn]] void exitWithTheFailures()
{
    // In the child this result holds the expectations that failed there. The parent can't see them
    // as failures of its own, which is why they are printed and turned into an exit code.
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                part.message());
    }
    // std::exit() does not destroy the local objects of the functions still running. Callers
    // therefore close the block that holds their application first, so that its end has run and
    // its failures are counted here.
    std::exit(result->Failed() ? 1 : 0);
}

} // namespace

// A platform that fails to start is noticed by the constructor already: hasFailed() is true before
// initialize() is called. That call then answers false, but the stored 7 can be read afterwards.
// The child folds all conditions into one flag, so a failure shows as exit code 1 without telling
// which condition it was.
TEST(PluginApplication, AFailedPlatformStartStillReadsDefaultsAndAnswersFalse)
{
    FreshProcess fresh;
    EXPECT_EXIT(
        {
            bool passed = false;
            {
                SettingsFolder settings;
                FakeControllerPlatform platform;
                platform.startSucceeds = false;
                PlatformInstalled installed(&platform);
                bool failedAtOnce = false;
                bool started = true;
                int32 read = 0;
                {
                    DeskApplication application;
                    failedAtOnce = application.hasFailed();
                    started = application.initialize();
                    read = probeValue();
                }
                // The controller ended the procedure lists when its platform failed.
                bool ranNone = journal().empty();
                passed = failedAtOnce && !started && read == 7 && ranNone;
            }
            std::exit(passed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// Starts the application on the fake platform, lets it run one tick and ends it.
void startTickAndEnd()
{
    // These three are declared before the application's block and so outlast it. The settings
    // folder in particular must still exist when the application ends, because "Defaults.xml" is
    // written then and read back below.
    SettingsFolder settings;
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    // The loader and saver lambdas capture nothing, so they reach the journal through this static
    // pointer.
    static std::vector<std::string>* hooks = &journal();
    // The entry carries the value found at the time of the call. "loader 7" therefore proves that
    // loaders run after the file is read; before it the entry would be "loader 0".
    FDefaultPool::addAutoLoader([] { hooks->push_back("loader " + std::to_string(probeValue())); });
    // Puts a new group into the pool while the application ends. It can be in the file only if
    // savers run before the pool is written.
    FDefaultPool::addAutoSaver([] {
        hooks->push_back("saver");
        FDefaultPool::global().setInt("Saved", "value", 3);
    });
    // Remembered to check that the start leaves the working directory of the process as it was.
    std::string folderBefore = std::filesystem::current_path();
    {
        DeskApplication application;
        EXPECT_EQ(UApplication::instance(), &application);
        EXPECT_EQ(application.getWindowMode(), IViewApplication::kPlugIn);
        EXPECT_TRUE(application.isTypeOf("UApplication", true));
        // A failing ASSERT leaves only this function. The caller still goes on to
        // exitWithTheFailures(), so the failure reaches the parent.
        ASSERT_TRUE(application.initialize());
        // Start procedures come first, by level, then the auto loader. "term" must not be among
        // the entries yet.
        EXPECT_EQ(journal(),
            (std::vector<std::string> { "level 0", "level 99", "level 100", "loader 7" }));
        EXPECT_EQ(platform.startedMode, 3);
        EXPECT_EQ(std::filesystem::current_path(), folderBefore);

        UController* controller = UController::instance();
        ASSERT_NE(controller, nullptr);
        std::string folder;
        controller->getApplicationDataFolder().getNativePath(folder);
        EXPECT_EQ(folder, settings.folder());

        // The module layer's start-up texts and the component-added hook reach the
        // application.
        showModuleStatusText(u"scanning");
        // Registering a component calls componentAdded() once and adds no status text, so the list
        // of texts still holds just "scanning".
        FComponentRegistry& registry = FComponentRegistry::instance();
        FUID classId { 0x1A2B3C4D, 0x11112222, 0x33334444, 0x55556666 };
        ASSERT_TRUE(registry.registerCompiledInComponent(1, "Desk Test Category", "Desk Component",
            classId, createNothing, nullptr));
        EXPECT_EQ(application.statusTexts, (std::vector<std::string> { "scanning" }));
        ASSERT_EQ(application.added.size(), 1U);
        // The registry is a process-wide instance, so the entry is taken out again once it has
        // been checked.
        registry.removeComponent(classId);

        // Application menu requests: quit (7) and about (16) are the application's own.
        FMessage canSelect("MenuCanSelect");
        // The same message is asked twice with a new "Tag". 7 answers 1; 8, which is Undo in the
        // default menu bar, answers 0.
        canSelect.setInt("Tag", 7);
        EXPECT_EQ(application.handleMessage(canSelect), 1);
        canSelect.setInt("Tag", 8);
        EXPECT_EQ(application.handleMessage(canSelect), 0);
        platform.tick();
        // Emptied as the last step of the block, so that what the journal holds afterwards was
        // added by the application's end alone.
        journal().clear();
    }
    // The saver has to come before "term": defaults are gathered first, then the end procedures
    // run.
    EXPECT_EQ(journal(), (std::vector<std::string> { "saver", "term" }));
    std::string saved = TestSupport::readFile(settings.folder() + "/Defaults.xml");
    EXPECT_NE(saved.find("name=\"Group\" value=\"Saved\""), std::string::npos) << saved;
    // The group read at the start is written out again beside the new one, so saving keeps the
    // stored groups that nobody changed.
    EXPECT_NE(saved.find("name=\"Group\" value=\"Probe\""), std::string::npos) << saved;
    EXPECT_EQ(FDefaultPool::global().getDefaults("Probe", 0, true), nullptr) << "the pool is closed";
    EXPECT_EQ(UApplication::instance(), nullptr);
    EXPECT_EQ(UController::instance(), nullptr);
    EXPECT_EQ(moduleApplication(), nullptr);
}

} // namespace

TEST(PluginApplication, StartsInModeThreeOnTheTestsTickAndSavesAtItsEnd)
{
    FreshProcess fresh;
    EXPECT_EXIT(
        {
            startTickAndEnd();
            exitWithTheFailures();
        },
        ::testing::ExitedWithCode(0), "");
}

// A module that started the skin loader before its start waits for it; with no skin to
// load, the start quits through the controller and hands no loaded values out.
TEST(PluginApplication, AFailedSkinLoaderQuitsTheModulesStart)
{
    // A failed skin does not make initialize() answer false. It shows in getSkinStatus() and in
    // the controller that is quitting, and the auto loader is not called, so the flag stays false.
    // The flag is static because the loader lambda captures nothing.
    FreshProcess fresh;
    EXPECT_EXIT(
        {
            {
                SettingsFolder settings;
                FakeControllerPlatform platform;
                PlatformInstalled installed(&platform);
                static bool loaded = false;
                FDefaultPool::addAutoLoader([] { loaded = true; });
                DeskApplication application;
                application.startSkinLoader();
                EXPECT_TRUE(application.initialize());
                EXPECT_EQ(application.getSkinStatus(), UApplication::kSkinFailed);
                EXPECT_TRUE(UController::instance()->isQuitting());
                EXPECT_FALSE(loaded);
            }
            exitWithTheFailures();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Application, SwitchesKeepTheirFirstValues)
{
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    UApplication application(UApplication::kStandAlone, nullptr);
    // Both lists name "zero", first with 0 and then with 5. The first value stays, so
    // isSwitchZero("zero") is true, while "two", new in the second list, is added. A name that was
    // never registered counts as zero too.
    UApplication::Switch first[] = { { "zero", 0.0F }, { "one", 1.0F } };
    UApplication::Switch second[] = { { "zero", 5.0F }, { "two", 2.0F } };
    application.registerSwitches(first, 2);
    application.registerSwitches(second, 2);
    EXPECT_TRUE(application.isSwitchZero("zero"));
    EXPECT_FALSE(application.isSwitchZero("one"));
    EXPECT_FALSE(application.isSwitchZero("two"));
    EXPECT_TRUE(application.isSwitchZero("missing"));

    // Filled with the integer 42 beforehand to show that a lookup that fails leaves the caller's
    // value untouched. The successful lookup below then delivers a float.
    VariantValue value;
    value.type = VariantValue::kInteger;
    value.intValue = 42;
    EXPECT_EQ(application.getSwitch("missing", value), kResultFalse);
    EXPECT_EQ(value.intValue, 42);
    ASSERT_EQ(application.getSwitch("two", value), kResultOk);
    EXPECT_EQ(value.floatValue, 2.0);

    // With a null name and no initialize() call the application answers these fixed texts, not
    // null.
    EXPECT_STREQ(application.getApplicationName(), "Application");
    EXPECT_STREQ(application.getVersion(), "Uninitialized");
    // The record of the thread that made the application.
    FThread* thread = application.getThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->getName(), "GUI");
    EXPECT_TRUE(thread->isStarted());
    // The id is that of the calling thread: the record describes the thread that is already
    // running and starts no new one.
    EXPECT_EQ(thread->getThreadId(), platform::currentThreadId());
    ASSERT_NE(thread->getHandle(), nullptr);
    EXPECT_EQ(thread->getHandle()->id(), platform::currentThreadId());
    EXPECT_EQ(thread->getPriority(), FThread::kNormalPriority);
    // Kept in a variable so that the two calls have a fixed order. The later number must be the
    // larger one.
    uint32 number = UApplication::newUniqueNumber();
    EXPECT_GT(UApplication::newUniqueNumber(), number);
}

TEST(Application, TheDefaultMenuBarTargetsTheApplicationAndTakesItsKeys)
{
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    UApplication application(UApplication::kStandAlone, nullptr);
    UController& controller = *UController::instance();
    OPtr<UMenuBar> bar = application.createMenuBar();
    ASSERT_EQ(bar->countMenus(), 2);
    EXPECT_EQ(bar->getMenu(0), application.getFileMenu());
    EXPECT_EQ(bar->getMenu(1), application.getEditMenu());
    EXPECT_EQ(application.getFileMenu()->countItems(), 9);
    // Tag 12 is found before the controller has a menu bar, so the lookup covers the application's
    // own menus as well. Tag 16 sits in a menu added later and is found only once the controller
    // has the bar.
    UMenuItem* paste = application.findMenuItem(12);
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->getName(), "kPasteMenuItem");
    EXPECT_EQ(paste->getTarget(), &application);
    EXPECT_FALSE(application.findMenuItem(8)->isEnabled()) << "Undo starts disabled";
    EXPECT_FALSE(application.findMenuItem(8)->canSelect()) << "and keeps its state";
    EXPECT_EQ(application.findMenuItem(16), nullptr) << "the controller has no bar yet";
    EXPECT_EQ(application.findMenuItem(17), nullptr);

    controller.setMenuBar(bar);
    auto* help = new UMenu(u"Help");
    help->addCommandItem(u"About", 16, &application);
    bar->addFixedMenu(help);
    EXPECT_EQ(application.findMenuItem(16)->getTitle(), "About");

    // Ctrl+Q, which no view takes, reaches the bar through the application and quits.
    bar->install(nullptr);
    EXPECT_TRUE(controller.dispatchKeyDown(UKeyCode(u'Q', 0, UKeyCode::kCtrl)));
    EXPECT_TRUE(controller.isQuitting());
    // Takes the bar away from the controller while the bar, the controller and the application all
    // still exist.
    controller.setMenuBar(nullptr);
}

TEST(PluginApplication, OneMainSchemeStandsInForTheMissingSchemesUntilTheEnd)
{
    SettingsFolder settings;
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    // Made outside the application's block and held by this pointer, so its colours can be
    // compared whatever the application does with its own reference.
    OPtr<UScheme> dialog = adoptRef(new UScheme);
    UScheme systemColors;
    systemColors.loadSystemColors();
    // Checks the starting point: if the new scheme already had the system colours, the comparison
    // after initialize() would prove nothing.
    ASSERT_FALSE(sameColors(*dialog, systemColors)) << "the set-up must show";
    {
        DeskApplication application;
        UApplicationSchemes::setDialogScheme(dialog.get());
        EXPECT_EQ(application.getCurrentScheme(), nullptr);
        ASSERT_TRUE(application.initialize());

        UScheme* main = UApplicationSchemes::getMainScheme();
        ASSERT_NE(main, nullptr);
        EXPECT_NE(main, dialog.get());
        EXPECT_EQ(UApplicationSchemes::getDialogScheme(), dialog.get()) << "a scheme that exists stays";
        // Only the missing schemes are filled in, and by one object: main and system are the same
        // scheme, while the dialog scheme set above stays. Colours are loaded into both objects.
        EXPECT_EQ(UApplicationSchemes::getSystemScheme(), main);
        EXPECT_EQ(application.getCurrentScheme(), main);
        EXPECT_EQ(application.getDefaultScheme(), main);
        EXPECT_TRUE(sameColors(*main, systemColors));
        EXPECT_TRUE(sameColors(*dialog, systemColors)) << "each distinct scheme is set up";

        // Lives on the stack, so the override has to be set back to null before the block ends. It
        // changes the current scheme but not the default one.
        UScheme override;
        UScheme::setOverrideScheme(&override);
        EXPECT_EQ(application.getCurrentScheme(), &override);
        EXPECT_EQ(application.getDefaultScheme(), main);
        UScheme::setOverrideScheme(nullptr);
        // A factory exists at this point, so the null answer after the block shows that the
        // application's end has let it go.
        ASSERT_NE(Graphics::getGraphicsFactory(true), nullptr);
    }
    EXPECT_EQ(Graphics::getGraphicsFactory(false), nullptr) << "the drawing back end ends last";
    EXPECT_EQ(UApplicationSchemes::getMainScheme(), nullptr);
    EXPECT_EQ(UApplicationSchemes::getDialogScheme(), nullptr);
    EXPECT_EQ(UApplicationSchemes::getSystemScheme(), nullptr);
    EXPECT_EQ(UApplicationSchemes::getCurrentScheme(), nullptr);
}

TEST(Application, AStandAloneProgramMakesANewMainSchemeAndASeparateSystemScheme)
{
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    UApplication application(UApplication::kStandAlone, nullptr);
    ASSERT_TRUE(application.createDefaultSchemes());
    // Kept only to compare addresses; it is not used as a scheme after the second call, which puts
    // another main scheme in its place.
    UScheme* first = UApplicationSchemes::getMainScheme();
    ASSERT_TRUE(application.createDefaultSchemes());
    UScheme* main = UApplicationSchemes::getMainScheme();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main, first);
    EXPECT_EQ(UApplicationSchemes::getDialogScheme(), main);
    EXPECT_EQ(application.getCurrentScheme(), main);
    // Unlike the plug-in start, where main and system are one object, this gives the system scheme
    // an object and a class of its own.
    UScheme* system = UApplicationSchemes::getSystemScheme();
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system, main);
    EXPECT_TRUE(system->isTypeOf("USystemScheme", false));
}

TEST(PluginApplication, CommandsSeeTheControllerTheDesktopAndTheApplication)
{
    SettingsFolder settings;
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    // The environment comes with the constructor: it is null here and set right after the
    // application is made, without any initialize() call.
    EXPECT_EQ(commandEnvironment(), nullptr);
    {
        DeskApplication application;
        ICommandEnvironment* environment = commandEnvironment();
        ASSERT_NE(environment, nullptr);
        UController& controller = *UController::instance();
        EXPECT_TRUE(environment->isPlugInApplication());
        EXPECT_TRUE(environment->isMainThread());
        // Starts as true, so false can come only from the other thread. The join comes before the
        // read, which also keeps the captured references valid.
        bool elsewhere = true;
        std::thread([&] { elsewhere = environment->isMainThread(); }).join();
        EXPECT_FALSE(elsewhere);

        // Lives on the stack, so it has to be unregistered before this block ends.
        IdleProbe probe;
        ASSERT_EQ(controller.registerIdleHandler(&probe), kResultOk);
        EXPECT_FALSE(environment->isIdlePassRunning());
        platform.tick();
        EXPECT_TRUE(probe.sawPassRunning);
        EXPECT_FALSE(environment->isIdlePassRunning());
        // Runs the idle handlers as a platform tick does: one call from the tick and one from here
        // make 2.
        environment->runIdleTick(1);
        EXPECT_EQ(probe.calls, 2);
        EXPECT_EQ(controller.unregisterIdleHandler(&probe), kResultOk);

        // Each call answers the flag's previous value: 0 at first, then the 1 that was just set.
        // The second call also ends the modal state for the rest of the test.
        EXPECT_EQ(environment->setModalFlag(1), 0);
        EXPECT_TRUE(controller.isModal());
        EXPECT_EQ(environment->setModalFlag(0), 1);

        // Showing a window is what makes the desktop count it. Index 0 is then valid, and index 1,
        // one past the last, answers null.
        ViewTests::ShownWindow shown;
        ASSERT_EQ(environment->countWindows(), 1);
        EXPECT_EQ(environment->getWindow(0), shown.window.get());
        EXPECT_EQ(environment->getWindow(1), nullptr);
        EXPECT_FALSE(environment->takesAllActions(shown.window));
        for (int32 state : { IPlatformWindow::kModalLoop, IPlatformWindow::kModalNoLoop }) {
            shown.platform->modalState = state;
            EXPECT_TRUE(environment->takesAllActions(shown.window)) << state;
        }

        FMessage canSelect("MenuCanSelect");
        canSelect.setInt("Tag", 7);
        EXPECT_EQ(environment->applicationHandleMessage(canSelect), 1);
        shown.window->closeNow();
    }
    EXPECT_EQ(commandEnvironment(), nullptr);
}

TEST(PluginApplication, KeepsTheBuiltInTextsAndReadsNoLanguage)
{
    SettingsFolder settings;
    // The file names a language and the index is set to 5 by hand. If the start read the file or
    // chose a language, one of the checks below would see the index change.
    TestSupport::writeFile(settings.folder() + "/lang.cfg", "de");
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    TranslationTable* table = TranslationTable::instance();
    ASSERT_NE(table, nullptr);
    int32 languageBefore = FLanguage::uiLanguageIndex();
    FLanguage::setUILanguageIndex(5);
    {
        DeskApplication application;
        ASSERT_TRUE(application.initialize());
        const char16* source = u"Window";
        EXPECT_EQ(table->translate(source), source);
        // Passed without its terminating zero, hence the size less one. The table refuses it
        // because the plug-in start has limited it to the built-in texts.
        const char8 file[] = "\xEF\xBB\xBF<T><LanguageTable><language key=\"de\">Deutsch</language></LanguageTable></T>";
        EXPECT_FALSE(table->loadMemory(file, static_cast<int32>(sizeof file - 1), true)) << "nothing is read";
        EXPECT_EQ(FLanguage::uiLanguageIndex(), 5) << "no language is chosen";
    }
    EXPECT_EQ(TestSupport::readFile(settings.folder() + "/lang.cfg"), "de");
    // The table and the language index belong to the process, not to the application, so the test
    // undoes both for those that follow.
    table->setBuiltInOnly(false);
    FLanguage::setUILanguageIndex(languageBefore);
}

namespace {

// A "BABELFISH" file beside the test program while it lives.
struct BabelfishFile {
    BabelfishFile() { TestSupport::writeFile(path, ""); }
    ~BabelfishFile() { std::filesystem::remove(path); }
    // Set before the constructor's body runs, which writes the file at this path.
    std::string path = platform::moduleFolder() + "/BABELFISH";
};

// The stand-alone start with "lang.cfg" holding "de" and the interface language Italian,
// and no translations beside the module or in it.
void runStandAlone(bool babelfish)
{
    SettingsFolder settings;
    TestSupport::writeFile(settings.folder() + "/lang.cfg", "de");
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    // Null when no marker is wanted, so no file is made. Otherwise the file is there before the
    // application is made and is removed when this function returns.
    std::unique_ptr<BabelfishFile> marker(babelfish ? new BabelfishFile : nullptr);
    // Differs from both the "de" in the file and the 0 expected without the marker, so the final
    // index tells whether the start touched the setting.
    int32 italian = FLanguage::indexOfCode("it");
    FLanguage::setUILanguageIndex(italian);
    UApplication application(UApplication::kStandAlone, "Desk Test");
    application.run();
    EXPECT_FALSE(application.hasFailed());
    TranslationTable* table = TranslationTable::instance();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->getLanguageCode(), "us");
    // Without the marker "de" is read and checked against the missing declarations, which
    // tells the language settings American English.
    EXPECT_EQ(FLanguage::uiLanguageIndex(), babelfish ? italian : 0);
}

} // namespace

TEST(Application, TheStandAloneStartChoosesTheLanguageUnlessBabelfishIsBesideTheModule)
{
    FreshProcess fresh;
    // Each pass starts an application and so needs a child of its own. The streamed value tells
    // which of the two passes failed.
    for (bool babelfish : { false, true }) {
        EXPECT_EXIT(
            {
                runStandAlone(babelfish);
                exitWithTheFailures();
            },
            ::testing::ExitedWithCode(0), "")
            << babelfish;
    }
}
