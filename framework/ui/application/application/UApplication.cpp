/*
 * Takes the application from construction through start, event loop and shutdown, and answers for
 * its skins, menus, texts and switches. The constructor installs the global hooks and makes the
 * controller; run() then loads translations and schemes, runs the init procedures of levels 0, 99
 * and 100 around the building of the menu bar, waits for the skin loader and enters the
 * controller's loop. Failures on the way are carried by m_failed, and the skin loader reports
 * through the atomic m_skinStatus. The destructor calls shutdown(), which joins the loader before
 * it takes down what the loader works with.
 */
#include "ui/application/application/UApplication.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/object/Singletons.h"
#include "base/core/runtime/Alert.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/core/string/CodePage.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/network/lan/NMessenger.h"
#include "base/preferences/FDefaultPool.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "platform/loop/SystemClock.h"
#include "ui/application/application/IApplicationDialogs.h"
#include "ui/application/application/IApplicationSkins.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/crash/CrashReport.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/menus/ViewContextMenu.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/graphics/text/FontFolder.h"
#include "ui/views/dragdrop/ole/QlmkClipboard.h"
#include "ui/views/scheme/USystemScheme.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace Quillmark {

namespace {

// The application constructed last; a destructor clears it only when it still points to that
// object.
UApplication* g_application = nullptr;
// Made by the constructor and deleted by shutdown(); the rest of the code reaches the controller
// through UController::instance().
UController* g_ownedController = nullptr;

TranslatableText defaultName { u"Application" };

// Menu tags the application answers itself.
constexpr int32 kQuitTag = 7;
constexpr int32 kAboutTag = 16;

// Shared by the whole module rather than kept per application. The getters hand out pointers into
// these strings, so a caller should not hold one across a later set.
struct ApplicationTexts {
    String name;
    String folderName;
    String version { "Uninitialized" };
    String build;
    int32 intSetting = -1;
};

ApplicationTexts& texts()
{
    // Constructed on first use, so the texts can be set or read whatever the order in which static
    // objects are initialized.
    static ApplicationTexts values;
    return values;
}

// A skin loader started before the application reads it on its own thread while the start
// installs it.
std::atomic<IApplicationSkins*> installedSkins { nullptr };
// A plain pointer is enough here, unlike for the skins, because the dialogs belong to the main
// thread.
IApplicationDialogs* installedDialogs = nullptr;

// How often the start looks at the skin loader's status.
constexpr int32 kSkinStatusPollMs = 100;

// The thread of startSkinLoader: the last skin loaded without telling the user.
class SkinLoader : public FThread {
public:
    // Keeps references to the application and its status, so the thread must be joined before the
    // application goes; joinSkinLoader does that.
    SkinLoader(UApplication& application, std::atomic<int32>& status)
        : FThread("FThread")
        , m_application(application)
        , m_status(status)
    {
    }

    uint32 run() override
    {
        m_status = UApplication::kSkinLoading;
        // The result is written once the load has returned, so whoever sees a status other than
        // kSkinLoading knows that the load is over.
        m_status = m_application.loadLastSkin(false) ? UApplication::kSkinLoaded : UApplication::kSkinFailed;
        return 0;
    }

private:
    UApplication& m_application;
    std::atomic<int32>& m_status;
};

// text with its "%s" replaced by the wide form of value, shown to the user.
void alertWith(const char16* text, const ConstString& value)
{
    String shown(text);
    String inserted(value);
    // The value may be 8-bit, but the replacement needs UTF-16 on both sides.
    inserted.toWideString();
    shown.replaceText(u"%s", inserted.wideText(), false);
    showAlert(shown.wideText());
}

void alertParsingFailed(const String& errorText, const String& errorContext)
{
    // An empty part drops out together with its lead-in. With error "bad tag" and context "line"
    // the alert ends in ": bad tag", then a new line with "Context: line".
    String text(UApplication::kParsingFailedText);
    if (!errorText.isEmpty())
        text.append(": ").append(errorText);
    if (!errorContext.isEmpty())
        text.append("\nContext: ").append(errorContext);
    text.toWideString();
    showAlert(text.wideText());
}

bool existsOnDisk(const FNPath& path)
{
    // The query gets a copy, so it cannot change the caller's path.
    FNPath copy(path);
    return FNFileSystem::instance().exists(&copy);
}

} // namespace

IApplicationSkins* applicationSkins()
{
    return installedSkins;
}

void setApplicationSkins(IApplicationSkins* skins)
{
    installedSkins = skins;
}

IApplicationDialogs* applicationDialogs()
{
    return installedDialogs;
}

void setApplicationDialogs(IApplicationDialogs* dialogs)
{
    installedDialogs = dialogs;
}

UApplication::UApplication(int32 mode, const char8* name)
    : m_mode(mode)
{
    if (!Singletons::isTerminated())
        UpdateHandler::instance(true);
    m_thread = FThread::describeCallingThread("GUI");
    setApplicationName(name);
    g_application = this;
    setViewApplication(this);
    setModuleApplication(this);
    setColumnHeaderMaker(&m_columnViewMaker);
    // Made after the hooks above are set, so whatever the controller's constructor runs already
    // finds this application through instance().
    g_ownedController = new UController(mode);
    // A constructor has no result, so a controller that is quitting from the outset is noted in
    // m_failed; run() tests the controller again for itself.
    if (g_ownedController->isQuitting())
        m_failed = true;
    setCommandEnvironment(&m_commandEnvironment);
    m_warnings.setOwnership(CmContainer::kOwned);
    UToolTipHandler::makeInstance();
}

UApplication::~UApplication()
{
    // Runs while the globals still point to this object, since the services being ended may ask
    // for the application.
    shutdown();
    // When a later application has taken over the pointer, the hooks are its own and stay.
    if (g_application == this) {
        g_application = nullptr;
        setViewApplication(nullptr);
        setModuleApplication(nullptr);
        setColumnHeaderMaker(nullptr);
    }
}

UApplication* UApplication::instance()
{
    return g_application;
}

// The framework's services end in a fixed order: the clipboard (handed to a clipboard
// manager, so that what the user copied stays, then emptied), the skin loader and the LAN
// messenger's threads, a start-up window still open, the term procedures, the modules of the component registry, the skin manager,
// the controller, the procedure lists themselves and last the drawing back end.
void UApplication::shutdown()
{
    // The destructor calls this again after an explicit shutdown. The flag is set before any work,
    // so a call nested in one of the steps below returns as well.
    if (m_shutDown)
        return;
    m_shutDown = true;
    QlmkClipboard::handOverAndClear();
    // The loader thread uses this object, the skins layer and the preferences, so it has to end
    // before the steps that release them.
    joinSkinLoader();
    if (NMessenger* lan = NMessenger::instance())
        lan->stop();
    // No tip outlives the windows of this application.
    if (UToolTipHandler* tips = UToolTipHandler::instance())
        tips->hideTip(true);
    // A start-up window still open goes before the controller and its desktop.
    UApplication::closeStartupWindow();
    UWindowManager::destroyInstance();
    OneTimeProcedure::runTerm();
    FComponentRegistry::instance().unloadAll();
    if (IApplicationSkins* skins = applicationSkins())
        skins->releaseManager();
    delete g_ownedController;
    g_ownedController = nullptr;
    OneTimeProcedure::terminateAll();
    Graphics::setGraphicsFactory(nullptr);
    // An environment that someone else has installed since stays in place.
    if (commandEnvironment() == &m_commandEnvironment)
        setCommandEnvironment(nullptr);
}

void UApplication::menuRemoved(UMenu* menu)
{
    if (UWindowManager* manager = UWindowManager::existingInstance())
        manager->removeMenu(menu);
}

void UApplication::run()
{
    // Each stage relies on the one before: texts and schemes come before the start-up window, that
    // window before the init procedures, and the menu bar before level 100. onStart and runInit
    // return nothing and report failure through m_failed, which is therefore tested after each.
    UController* controller = UController::instance();
    if (!controller || controller->isQuitting()) {
        m_failed = true;
        return;
    }
    loadTranslations(*controller);
    loadFontFolder();
    makeDefaultSchemes();
    onStart();
    // No start-up window is open and no init procedure has been run here yet, so there is nothing
    // to undo. A failure noted by the constructor also ends the start here.
    if (m_failed)
        return;
    showAbout(true);
    runInit();
    if (m_failed) {
        closeStartupWindow();
        OneTimeProcedure::terminateAll();
        return;
    }
    // The one level whose result decides: a false answer ends the start, while the results of
    // levels 0 and 100 are not looked at.
    if (!OneTimeProcedure::runInit(99)) {
        closeStartupWindow();
        OneTimeProcedure::terminateAll();
        m_failed = true;
        return;
    }
    OPtr<UMenuBar> menuBar = createMenuBar();
    controller->setMenuBar(menuBar);
    // An init procedure may have asked to quit; the loop is then not entered, and the services are
    // left to shutdown().
    if (controller->isQuitting())
        return;
    startUp();
    controller->run();
}

// A "BABELFISH" file or folder beside the module keeps the built-in texts with their
// American English corrections, whatever language was chosen.
void UApplication::loadTranslations(UController& controller)
{
    TranslationTable* table = TranslationTable::instance();
    if (!table)
        return;
    FNPath marker(u"BABELFISH", controller.getModuleFolder(), FPath::kFile);
    if (FNFileSystem::instance().exists(&marker))
        table->loadForLanguage(FLanguage::languageCode(0));
    else
        table->load(false);
}

void UApplication::startUp()
{
    // Runs while the skin loader may still be at work, so the two overlap. The start-up window
    // stays up until both are done.
    OneTimeProcedure::runInit(100);
    awaitSkinLoader();
    closeStartupWindow();
}

void UApplication::awaitSkinLoader()
{
    if (m_skinStatus == kNoSkinLoader)
        return;
    // Blocks the calling thread. A load that ends just after a look is noticed up to 100 ms later.
    while (m_skinStatus == kSkinLoading)
        platform::sleepMilliseconds(kSkinStatusPollMs);
    joinSkinLoader();
    UController* controller = UController::instance();
    // Without a skin the application does not go on: the controller is told to quit before run()
    // enters its loop.
    if (m_skinStatus == kSkinFailed && controller)
        controller->quit(nullptr);
}

void UApplication::runInit()
{
    OneTimeProcedure::runInit(0);
}

bool UApplication::createDefaultSchemes()
{
    // One scheme serves as main, dialog and current scheme, so a change made to it shows in all
    // three roles; the system scheme is a separate object.
    OPtr<UScheme> main = adoptRef(new UScheme);
    OPtr<UScheme> system = adoptRef<UScheme>(new USystemScheme);
    UApplicationSchemes::setMainScheme(main.get());
    UApplicationSchemes::setDialogScheme(main.get());
    UApplicationSchemes::setSystemScheme(system.get());
    UApplicationSchemes::setCurrentScheme(main.get());
    return true;
}

void UApplication::makeDefaultSchemes()
{
    // The set-up works on the schemes just installed and is skipped when none were created.
    if (createDefaultSchemes())
        UApplicationSchemes::setUpSchemes();
}

// Skins

void UApplication::startSkinLoader()
{
    QM_ASSERT(!m_skinLoader && m_skinStatus == kNoSkinLoader, "the skin loader starts once");
    // Set before the thread starts. Otherwise awaitSkinLoader could still find kNoSkinLoader and
    // return without waiting for a thread that has not run yet.
    m_skinStatus = kSkinLoading;
    m_skinLoader = std::make_unique<SkinLoader>(*this, m_skinStatus);
    m_skinLoader->start();
    // Without a handle there is no thread to write a result, and awaitSkinLoader would poll
    // kSkinLoading for ever.
    if (!m_skinLoader->getHandle())
        m_skinStatus = kSkinFailed;
}

void UApplication::joinSkinLoader()
{
    // Does nothing when no loader was started or it is already joined, so awaitSkinLoader and
    // shutdown() can both call it.
    if (!m_skinLoader)
        return;
    m_skinLoader->waitDone(-1);
    m_skinLoader.reset();
}

bool UApplication::loadLastSkin(bool report)
{
    // Tries up to three candidates in turn: the path stored by the last successful load, the
    // manager's default and the manager's first pack. The first that loads ends the search.
    IApplicationSkins* skins = applicationSkins();
    if (!skins || !skins->hasManager())
        return false;
    // Paths already handed to loadSkin. If the stored path fails to load and the default is the
    // same path, the default is passed over at once and the first pack is tried, without a second
    // alert for the same file.
    std::vector<FNPath> tried;
    auto load = [&](const FNPath& path) {
        for (const FNPath& earlier : tried) {
            if (earlier.isEqual(&path))
                return false;
        }
        tried.push_back(path);
        return loadSkin(path, report);
    };
    CmObject* stored = FDefaultPool::global().getObject(kSkinSection, kLastSkinKey, kLastSkinClass, 0);
    if (stored) {
        // A copy: the load replaces the stored path.
        FNPath last(*static_cast<FNPath*>(stored));
        // The checks run silently even when report is set: a last skin that has since gone is no
        // error while other candidates remain. A path refused here is not entered in tried.
        if (skins->checkSkin(last, false) && skins->contains(last) && existsOnDisk(last) && load(last))
            return true;
    }
    FNPath path;
    if (skins->getDefaultSkin(path) && load(path))
        return true;
    return skins->getFirstPack(path) && load(path);
}

bool UApplication::loadSkin(const FNPath& path, bool report)
{
    IApplicationSkins* skins = applicationSkins();
    if (!skins)
        return false;
    // The holder must exist before the load below, which reads the file into it.
    skins->makeHolder();
    if (!existsOnDisk(path)) {
        if (report) {
            String text;
            path.getFullPath(text);
            alertWith(kSkinNotFoundText, text);
        }
        return false;
    }
    // Without a manager there is no catalogue to ask, and the file is loaded on the strength of
    // its existence alone.
    if (skins->hasManager()) {
        // With report set, checkSkin itself tells the user the reason, so no alert follows here.
        if (!skins->checkSkin(path, report))
            return false;
        if (!skins->contains(path)) {
            if (report)
                alertWith(kInvalidSkinText, path.getName());
            return false;
        }
    }
    String errorText;
    String errorContext;
    if (!skins->load(path, errorText, errorContext)) {
        if (report)
            alertParsingFailed(errorText, errorContext);
        return false;
    }
    // The skin is already in the holder at this point. A refusal still counts as failure, so it
    // becomes neither the manager's current skin nor the stored last one.
    if (!onSkinLoaded())
        return false;
    skins->setCurrentSkin(path);
    // Stored after every step has succeeded, so a failed load leaves the last working path for the
    // next start.
    FDefaultPool::global().setObject(kSkinSection, kLastSkinKey, new FNPath(path), 0);
    return true;
}

OPtr<UView> UApplication::createControl(UIElement*, IController*) { return nullptr; }

UScheme* UApplication::getCurrentScheme()
{
    return UScheme::resolve(UApplicationSchemes::getCurrentScheme());
}

UScheme* UApplication::getDefaultScheme()
{
    return UApplicationSchemes::getMainScheme();
}

// The module's key commands when it has any, else the controller's menu bar.
bool UApplication::handleKey(const UKeyCode& key)
{
    GCommandManager* manager = GCommandManager::instance();
    // Once there are key commands the menu bar is not asked, not even for a key that performKey
    // turns down.
    if (manager && manager->countKeyCommands() > 0)
        return manager->performKey(key);
    UController* controller = UController::instance();
    return controller && UController::offerKeyToMenuBar(controller->getMenuBar(), key);
}

// Menus

namespace {

// One entry of the default menus: title, tag, item name and key ("~-~" a separator).
struct DefaultEntry {
    const char16* title;
    int32 tag;
    // Null marks a separator: defaultMenu tests this field, not the title.
    const char16* name;
    UKeyCode key;
    uint32 flags;
};

constexpr uint8 kCtrl = UKeyCode::kCtrl;

const DefaultEntry kFileEntries[] = {
    { u"New", 1, u"kNewMenuItem", { u'N', 0, kCtrl }, 0 },
    { u"Open...", 2, u"kOpenMenuItem", { u'O', 0, kCtrl }, 0 },
    { u"Close", 3, u"kCloseMenuItem", { u'W', 0, kCtrl }, 0 },
    { UCommandMenuItem::kSeparatorTitle, 0, nullptr, {}, 0 },
    { u"Save", 4, u"kSaveMenuItem", { u'S', 0, kCtrl }, 0 },
    { u"Save As...", 5, u"kSaveAsMenuItem", {}, 0 },
    { u"Revert", 6, u"kRevertMenuItem", {}, 0 },
    { UCommandMenuItem::kSeparatorTitle, 0, nullptr, {}, 0 },
    { u"Quit", kQuitTag, u"quit item", { u'Q', 0, kCtrl }, 0 },
};

// Undo and Redo keep their state (fixed) and start disabled.
const DefaultEntry kEditEntries[] = {
    { u"Undo", 8, u"kUndoMenuItem", { u'Z', 0, kCtrl }, UMenuItem::kStateFixed },
    { u"Redo", 9, u"kRedoMenuItem", { u'Y', 0, kCtrl }, UMenuItem::kStateFixed },
    { UCommandMenuItem::kSeparatorTitle, 0, nullptr, {}, 0 },
    { u"Cut", 10, u"kCutMenuItem", { u'X', 0, kCtrl }, 0 },
    { u"Copy", 11, u"kCopyMenuItem", { u'C', 0, kCtrl }, 0 },
    { u"Paste", 12, u"kPasteMenuItem", { u'V', 0, kCtrl }, 0 },
    { u"Delete", 13, u"kDeleteMenuItem", { 0, UKeyCode::kDeleteKey, 0 }, 0 },
    { UCommandMenuItem::kSeparatorTitle, 0, nullptr, {}, 0 },
    { u"Select All", 14, u"kSelectAllMenuItem", { u'A', 0, kCtrl }, 0 },
    { u"Select None", 15, u"kSelectNoneMenuItem", {}, 0 },
};

// Builds a menu from a table whose length is deduced from the array. Titles are translated, while
// names are set as they stand and so do not depend on the language. Selections go to target with
// the entry's tag.
template<size_t count>
UMenu* defaultMenu(const char16* title, uint32 menuFlags, const DefaultEntry (&entries)[count], CmObject* target)
{
    auto* menu = new UMenu(TranslationTable::translateText(title), menuFlags);
    for (const DefaultEntry& entry : entries) {
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        UCommandMenuItem* item
            = menu->addCommandItem(TranslationTable::translateText(entry.title), entry.tag, target, nullptr, entry.flags);
        item->setName(entry.name);
        item->setKey(entry.key);
    }
    return menu;
}

} // namespace

OPtr<UMenuBar> UApplication::createMenuBar()
{
    OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
    // Both menus are kept in members as well, because findMenuItem searches them directly.
    m_fileMenu = defaultMenu(u"File", 0, kFileEntries, this);
    bar->addMenu(m_fileMenu);
    m_editMenu = defaultMenu(u"Edit", UMenuItem::kKeepEnabled, kEditEntries, this);
    bar->addMenu(m_editMenu);
    return bar;
}

UMenuItem* UApplication::findMenuItem(int32 tag)
{
    UMenu* menu = nullptr;
    // The ranges mirror the tables above: 1 to 7 are the File entries and 8 to 15 the Edit
    // entries, so tag 12 (Paste) is looked up in the Edit menu. An entry with a new tag needs its
    // range widened here.
    if (tag >= 1 && tag <= 7)
        menu = m_fileMenu;
    else if (tag >= 8 && tag <= 15)
        menu = m_editMenu;
    else if (tag == kAboutTag) {
        UController* controller = UController::instance();
        CmObject* bar = controller ? CmObject::fromInterface(controller->getMenuBar()) : nullptr;
        // The controller hands out an interface, so the cast is made only after the object's class
        // is confirmed.
        if (bar && bar->isTypeOf("UMenuBar", true))
            menu = static_cast<UMenuBar*>(bar)->getFixedMenu();
    }
    return menu ? menu->findItemByTag(tag) : nullptr;
}

// Texts

const char8* UApplication::getApplicationName()
{
    return getApplicationNameText();
}

const char8* UApplication::getApplicationNameText()
{
    return texts().name.narrowText();
}

void UApplication::setApplicationName(const char8* name)
{
    // Null selects the translatable default. The text is then converted to the ANSI code page,
    // because getApplicationName answers 8-bit text.
    String text = name ? String(name) : String(defaultName.get());
    text.toMultiByte(kCodePageAnsi);
    texts().name = text;
}

const char8* UApplication::getVersion()
{
    return texts().version.narrowText();
}

const char8* UApplication::getBuild()
{
    return texts().build.narrowText();
}

void UApplication::setVersion(const char8* version, const char8* build)
{
    // Null becomes an empty text, which also replaces the initial "Uninitialized". The crash
    // report gets the stored texts rather than the arguments, so it is not handed a null from
    // here.
    texts().version = String(version ? version : "");
    texts().build = String(build ? build : "");
    CrashReport::noteVersion(getVersion(), getBuild());
}

void UApplication::setIntSetting(int32 value)
{
    texts().intSetting = value;
}

int32 UApplication::getIntSetting()
{
    return texts().intSetting;
}

String UApplication::getFolderName()
{
    // The application's name stands in until a folder name is set; setting null or an empty text
    // brings the name back.
    return texts().folderName.isEmpty() ? texts().name : texts().folderName;
}

void UApplication::setFolderName(const char8* name)
{
    texts().folderName = String(name ? name : "");
}

// Start-up window

void UApplication::showAbout(bool atStart)
{
    if (IApplicationDialogs* dialogs = applicationDialogs()) {
        OPtr<UWindow> box = dialogs->showAboutBox(atStart);
        // The start box stays open after this call and is kept for closeStartupWindow. The other
        // box has already run modally and leaves nothing to keep.
        if (atStart)
            m_startupWindow = box;
        return;
    }
    // Without dialogs the start shows nothing, since an alert would hold it up until answered.
    if (atStart)
        return;
    String text(getApplicationName());
    text.toWideString();
    showAlert(text.wideText());
}

void UApplication::closeStartupWindow()
{
    // Taken out of the member before closing, so a call made while the window closes finds none.
    OPtr<UWindow> window = std::move(m_startupWindow);
    if (window)
        window->close();
}

void UApplication::showStartupText(const char16* text)
{
    IApplicationDialogs* dialogs = applicationDialogs();
    if (!m_startupWindow || !dialogs)
        return;
    dialogs->setStartupText(*m_startupWindow, text);
    // During the start the controller's loop is not running yet, so the new text is pushed to the
    // screen from here.
    if (UController* controller = UController::instance())
        controller->flushDisplay();
}

tresult UApplication::queryApplicationInterface(const FUID&, void** obj)
{
    // Clears the result even though nothing is offered, so the caller is not left with an old
    // pointer.
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

bool UApplication::openFiles(const CmContainer& paths)
{
    // Items that are no FNPath are skipped, and a file that fails does not stop the rest. With
    // three paths of which one fails, opened is 2 and the answer is true.
    int32 opened = 0;
    for (auto it = paths.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (item && item->isTypeOf("FNPath", true) && openFile(*static_cast<FNPath*>(item), nullptr))
            ++opened;
    }
    return opened > 0;
}

// Switches

void UApplication::registerSwitches(const Switch* table, int32 count)
{
    for (int32 i = 0; table && i < count; ++i) {
        // The first registration of a name wins; later ones leave its value alone. A null table
        // ends the loop before it starts.
        if (!table[i].name || m_switches.count(table[i].name))
            continue;
        VariantValue value;
        value.type = VariantValue::kFloat;
        value.floatValue = table[i].value;
        m_switches.emplace(table[i].name, value);
    }
}

bool UApplication::isSwitchZero(const char8* name)
{
    // An unknown or null name answers true, just like a switch set to zero; getSwitch tells the
    // two apart.
    auto found = name ? m_switches.find(name) : m_switches.end();
    if (found == m_switches.end())
        return true;
    const VariantValue& value = found->second;
    // The type is tested by bits, integer first, so a value that carries both bits is judged by
    // its integer.
    if (value.type & VariantValue::kInteger)
        return value.intValue == 0;
    if (value.type & VariantValue::kFloat)
        return value.floatValue == 0.0;
    return true;
}

tresult UApplication::getSwitch(const char8* name, VariantValue& out)
{
    auto found = name ? m_switches.find(name) : m_switches.end();
    // out is left untouched when there is no such switch.
    if (found == m_switches.end())
        return kResultFalse;
    out = found->second;
    return kResultOk;
}

int32 UApplication::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    int32 tag = static_cast<int32>(message.getInt("Tag"));
    // Answers 1 for a selection dealt with here and 0 for other tags, such as Save (4), which the
    // default menus also send to this object.
    if (std::strcmp(name, "MenuSelect") == 0) {
        if (tag == kQuitTag) {
            if (UController* controller = UController::instance())
                controller->quit(nullptr);
            return 1;
        }
        if (tag == kAboutTag) {
            showAbout(false);
            return 1;
        }
        return 0;
    }
    // Covers the same two tags as the selection above; a tag added there has to be added here too.
    if (std::strcmp(name, "MenuCanSelect") == 0)
        return tag == kQuitTag || tag == kAboutTag ? 1 : 0;
    return 0;
}

// The main frame window is the desktop's frame window; a plug-in has none of its own.
void UApplication::activateMainFrameWindow()
{
    // Tested before the desktop is asked for, so a plug-in leaves its host's windows alone.
    if (m_mode == kPlugIn)
        return;
    UDesktop* desktop = UDesktop::instance();
    if (UWindow* frame = desktop ? desktop->getFrameWindow() : nullptr)
        frame->activate();
}

bool UApplication::showContextMenu(UView* view, bool atMouse)
{
    return showViewContextMenu(view, atMouse);
}

uint32 UApplication::newUniqueNumber()
{
    static uint32 previous = 0;
    uint32 seconds = static_cast<uint32>(platform::realTimeMicroseconds() / 1000000);
    uint32 ticks = static_cast<uint32>(platform::monotonicMicroseconds() / 1000);
    // Seconds from the real-time clock and milliseconds from the monotonic one: 5 seconds and
    // 12345 ticks give 5000 + 345 = 5345. The product is kept modulo 2 to the power of 32.
    uint32 number = seconds * 1000 + ticks % 1000;
    // The two clocks do not turn over together, so the number can repeat or fall back. A second
    // call giving 5345 again answers 5346, and counting goes on by one until the clocks have
    // passed the previous number.
    if (number <= previous)
        number = previous + 1;
    previous = number;
    return number;
}

} // namespace Quillmark
