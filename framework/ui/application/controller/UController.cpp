#include "ui/application/controller/UController.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/object/Singletons.h"
#include "base/core/runtime/Alert.h"
#include "base/core/runtime/IProgressDialog.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/files/ConfigFile.h"
#include "platform/files/StandardFolders.h"
#include "platform/process/Thread.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UDragImageWindow.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/window/IWindowMenuBar.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

UController* g_controller = nullptr;
IControllerPlatform* g_platform = nullptr;
bool g_startUpFailed = false;
bool g_eventFlushSuppressed = false;
bool g_alertsSuppressed = false;

TranslatableText applicationDisabledText { u"Application Disabled" };

// A progress dialog from the class registry; null when no class answers the id.
OPtr<IProgressDialog> makeProgressDialog()
{
    ClassFactory* factory = ClassFactory::instance();
    FUnknown* made = factory ? factory->createObject(IProgressDialog::iid) : nullptr;
    if (!made)
        return {};
    void* dialog = nullptr;
    tresult answer = made->queryInterface(IProgressDialog::iid, &dialog);
    made->release();
    if (answer != kResultOk)
        return {};
    return adoptRef(static_cast<IProgressDialog*>(dialog));
}

// yieldToEvents: an event at most this often, and at least this often.
constexpr int32 kYieldInterval = 50;
constexpr int32 kEventInterval = 250;

String& vendorFolderName()
{
    static String name(u"Quillmark");
    return name;
}

IControllerPlatform& eventLoopPlatform()
{
    static UEventLoopPlatform platform;
    return platform;
}

int32 elapsed(int32 since, int32 now)
{
    return static_cast<int32>(static_cast<uint32>(now) - static_cast<uint32>(since));
}

FNPath folderPath(const std::string& native)
{
    FNPath path(FNPath::kFolder);
    if (!native.empty())
        path.setNativePath(native.c_str(), FNPath::kFolder);
    return path;
}

std::string nativeOf(const String& text)
{
    return text.narrowText();
}

} // namespace

UController::UController(int32 mode)
    : m_platform(g_platform ? g_platform : &eventLoopPlatform())
    , m_mainThread(platform::currentThreadId())
{
    g_controller = this;
    m_desktop = adoptRef(new UDesktop);
    setViewEventController(this);
    UDragPack::installFactory();
    UDragImageWindow::installForDrops();
    m_idlePass.setFrontStep(this);
    setUpFolders();
    if (!m_platform->start(mode, *this)) {
        m_quitting = true;
        g_startUpFailed = true;
        OneTimeProcedure::terminateAll();
    }
}

UController::~UController()
{
    OneTimeProcedure::runTerm();
    if (m_menuBar)
        m_menuBar->detach(nullptr);
    m_menuBar = nullptr;
    m_platform->terminate(g_startUpFailed);
    m_idlePass.setFrontStep(nullptr);
    m_desktop = nullptr;
    m_keyHandlers.removeAll();
    UApplicationSchemes::releaseSchemes();
    m_idlePass.releaseQueued();
    if (viewEventController() == this) {
        setViewEventController(nullptr);
        UDragSession::setFactory(nullptr);
        OleDropTarget::setImageWindowOpener(nullptr);
    }
    platform::setApplicationDataFolder({});
    if (g_controller == this)
        g_controller = nullptr;
}

UController* UController::instance()
{
    return g_controller;
}

void UController::setPlatform(IControllerPlatform* platform)
{
    g_platform = platform;
}

bool UController::startUpFailed()
{
    return g_startUpFailed;
}

tresult UController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IControllerService>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// Folders: the module's own file and folder, the system's and the temporary folder, and
// the application's settings folder inside the user's one, named after the application
// (its folder name, else its name) with "_64" appended and made when missing. Without a
// user folder the module's folder serves.
void UController::setUpFolders()
{
    std::string moduleFile = platform::moduleFile();
    m_moduleFileName = String(moduleFile.substr(moduleFile.rfind('/') + 1).c_str());
    m_moduleFolder = folderPath(platform::moduleFolder());
    m_systemFolder = folderPath(platform::systemFolder());
    m_temporaryFolder = folderPath(platform::temporaryFolder());
    m_commonFolder = folderPath(platform::systemFolder() + "/" + nativeOf(vendorFolderName()));

    std::string root = platform::configFolder();
    if (root.empty()) {
        m_applicationDataFolder = m_moduleFolder;
        return;
    }
    String name(UApplication::getFolderName());
    FNPath::makeValidFileName(name, u'_', false);
    std::string folder = root + "/" + nativeOf(name) + "_64";
    platform::makeFolders(folder);
    m_applicationDataFolder = folderPath(folder);
    platform::setApplicationDataFolder(folder);
}

const String& UController::getVendorFolderName()
{
    return vendorFolderName();
}

void UController::setVendorFolderName(const char16* name)
{
    vendorFolderName() = String(name ? name : u"");
}

OPtr<FNPath> UController::newFolderPath(int32 kind, bool) const
{
    switch (kind) {
    case kModuleFolder: return adoptRef(new FNPath(m_moduleFolder));
    case kSystemFolder: return adoptRef(new FNPath(m_systemFolder));
    case kTemporaryFolder: return adoptRef(new FNPath(m_temporaryFolder));
    case kApplicationDataFolder: return adoptRef(new FNPath(m_applicationDataFolder));
    default: return nullptr;
    }
}

const char8* UController::getApplicationName()
{
    return UApplication::getApplicationNameText();
}

// Main loop and quitting

void UController::run()
{
    if (m_quitting)
        return;
    if (m_menuBar)
        m_menuBar->attach(nullptr);
    if (!m_quitting)
        m_platform->startApplication();
    if (!m_quitting)
        m_platform->runLoop();
    m_idlePass.releaseQueued();
    if (m_menuBar)
        m_menuBar->detach(nullptr);
}

bool UController::agreeToQuit(const char8* reason)
{
    UApplication* application = UApplication::instance();
    if (application && !application->canQuit(reason))
        return false;
    bool wasClosing = m_desktop && (m_desktop->getWindowFlags() & UDesktop::kClosingAll);
    if (m_desktop && !wasClosing && !m_desktop->closeAllWindows())
        return false;
    m_quitting = true;
    m_platform->stopLoop();
    return true;
}

bool UController::quit(const char8* reason)
{
    if (m_quitting)
        return true;
    return agreeToQuit(reason);
}

int32 UController::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (std::strcmp(name, "Notification") == 0) {
        showAlert(message.getString16("Text"));
        return 1;
    }
    if (std::strcmp(name, "PopupMessage") == 0) {
        UPopupWindow::showMessage(message.getString16("Text"), static_cast<int32>(message.getInt("Duration")));
        return 1;
    }
    if (std::strcmp(name, "Quit") == 0) {
        if (!m_quitting)
            agreeToQuit(nullptr);
        return 1;
    }
    return 0;
}

// Idle

void UController::onIdleFront(int32 now)
{
    if (m_desktop)
        m_desktop->onIdle(now);
}

bool UController::onIdle(bool throttle)
{
    if (!m_idlePass.onIdle(throttle))
        return false;
    if (m_progressWindow || m_progressDialog) {
        m_platform->processEvent(true);
        if (m_progressCancelled)
            closeProgress();
    }
    return true;
}

tresult UController::registerIdleHandler(IIdleHandler* handler)
{
    return m_idlePass.registerIdleHandler(handler);
}

tresult UController::unregisterIdleHandler(IIdleHandler* handler)
{
    return m_idlePass.unregisterIdleHandler(handler);
}

// Event processing

void UController::runModalLoop(UWindow* window)
{
    QM_ASSERT(window);
    if (!window)
        return;
    m_platform->beginModal();
    IPtr<UView> held(window);
    while (!window->isClosing())
        m_platform->processEvent(true);
    m_platform->endModal();
}

void UController::yieldToEvents()
{
    int32 now = ticks();
    bool mouse = m_platform->isMouseEventWaiting();
    if (elapsed(m_lastYield, now) < kYieldInterval && !mouse)
        return;
    bool wasBusy = m_idlePass.setBusy(true);
    if (elapsed(m_lastEvent, now) > kEventInterval || mouse) {
        m_platform->processEvent(false);
        m_lastEvent = m_lastYield = ticks();
    } else {
        m_idlePass.deliverPending();
        flushDisplay();
        m_lastYield = ticks();
    }
    m_idlePass.setBusy(wasBusy);
}

bool UController::pollEvents()
{
    if (m_platform->hasPendingEvent()) {
        m_platform->processEvent(false);
        return !m_quitting;
    }
    if (FMessenger* messenger = FMessenger::instance())
        messenger->dispatchMessages();
    if (UpdateHandler* updates = getUpdateHandler(true))
        updates->triggerDeferedUpdates(nullptr);
    return true;
}

bool UController::waitEvent()
{
    m_platform->processEvent(true);
    return !m_quitting;
}

void UController::processAllEvents()
{
    if (g_eventFlushSuppressed)
        return;
    while (m_platform->hasPendingEvent())
        m_platform->processEvent(false);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->dispatchMessages();
    if (UpdateHandler* updates = getUpdateHandler(true))
        updates->triggerDeferedUpdates(nullptr);
}

void UController::setEventFlushSuppressed(bool suppressed)
{
    g_eventFlushSuppressed = suppressed;
}

void UController::setAlertsSuppressed(bool suppressed)
{
    g_alertsSuppressed = suppressed;
}

bool UController::areAlertsSuppressed()
{
    return g_alertsSuppressed;
}

UpdateHandler* UController::getUpdateHandler(bool create)
{
    if (Singletons::isTerminated())
        return UpdateHandler::instance(false);
    return UpdateHandler::instance(create);
}

// Menu bar and modal flag

bool UController::setMenuBar(IWindowMenuBar* menuBar)
{
    bool hadOne = m_menuBar;
    if (m_menuBar)
        m_menuBar->detach(nullptr);
    m_menuBar = menuBar;
    if (hadOne && m_menuBar)
        m_menuBar->attach(nullptr);
    return true;
}

bool UController::setModalFlag(bool modal)
{
    return std::exchange(m_modal, modal);
}

bool UController::setMouseDownActive(bool active)
{
    return std::exchange(m_mouseDownActive, active);
}

// The windows' input offered to the global event handlers and command handlers

bool UController::offerMouseDown(UWindow* window, uint16 buttons)
{
    IUIEventHandler* handlers = UEventHandlerRegistry::handler();
    return handlers && handlers->onMouseDown(window, buttons);
}

bool UController::offerMouseUp(UWindow* window, uint16 buttons)
{
    IUIEventHandler* handlers = UEventHandlerRegistry::handler();
    return handlers && handlers->onMouseUp(window, buttons);
}

void UController::offerMouseHover(UWindow* window)
{
    if (IUIEventHandler* handlers = UEventHandlerRegistry::handler())
        handlers->onMouseMove(window);
}

void UController::offerMouseLeave(UWindow* window)
{
    if (IUIEventHandler* handlers = UEventHandlerRegistry::handler())
        handlers->onMouseLeave(window);
}

int32 UController::dispatchToCommandHandlers(FMessage& message)
{
    GCommandManager* commands = GCommandManager::instance();
    return commands ? commands->dispatchToHandlers(message) : 0;
}

// Messages

void UController::postQuit(FUnknown* receiver)
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(receiver, new FMessage("Quit"));
}

void UController::postNotification(FUnknown* receiver, const char16* text)
{
    auto* message = new FMessage("Notification");
    message->setString16("Text", text);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(receiver, message);
    else
        message->release();
}

void UController::postPopupMessage(FUnknown* receiver, const char16* text, int32 duration)
{
    auto* message = new FMessage("PopupMessage");
    message->setString16("Text", text);
    message->setInt("Duration", duration);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(receiver, message);
    else
        message->release();
}

// Keys

void UController::addKeyHandler(IKeyHandler* handler)
{
    if (handler)
        m_keyHandlers.add(handler);
}

void UController::removeKeyHandler(IKeyHandler* handler)
{
    int32 index = m_keyHandlers.indexOf(handler);
    if (index >= 0)
        m_keyHandlers.removeAt(index);
}

bool UController::offerKeyToMenuBar(IWindowMenuBar* menuBar, const UKeyCode& key)
{
    OPtr<IKeyHandler> keys = adoptRef(queryInterfaceOf<IKeyHandler>(menuBar));
    return keys && keys->onKeyDown(key);
}

bool UController::isLoneModifier(const UKeyCode& key)
{
    return key.character == 0 && key.virtualKey >= UKeyCode::kShiftKey && key.virtualKey <= UKeyCode::kAltKey;
}

bool UController::dispatchKeyDown(const UKeyCode& key)
{
    using Route = UDesktop::KeyRoute;
    m_lastKeyDown = key;
    if (IUIEventHandler* handlers = UEventHandlerRegistry::handler()) {
        if (handlers->onKeyDown(key))
            return true;
    }
    for (int32 i = m_keyHandlers.count() - 1; i >= 0; --i) {
        if (m_keyHandlers.at(i)->onKeyDown(key))
            return true;
    }
    UApplication* application = UApplication::instance();
    if (m_desktop) {
        if (isLoneModifier(key) && m_desktop->offerKey(Route::kMouseView, key, true, -1))
            return true;
        if (m_desktop->offerKey(Route::kFocusView, key, true, -1))
            return true;
        if (m_desktop->offerKey(Route::kNavigation, key, true, -1))
            return true;
        for (int32 type : { UWindow::kModal, UWindow::kPopup }) {
            if (m_desktop->offerKey(Route::kWindowOfType, key, true, type))
                return true;
        }
        // Inside a modal session the application's answer is final.
        if (m_desktop->isModal() && application)
            return application->handleKey(key);
        if (m_desktop->offerKey(Route::kWindowOfType, key, true, UWindow::kDocument))
            return true;
        UWindow* document = m_desktop->findWindowOfType(UWindow::kDocument);
        if (document && offerKeyToMenuBar(document->getMenuBar(), key))
            return true;
        if (m_desktop->offerKey(Route::kWindowOfType, key, true, UWindow::kFull))
            return true;
    }
    return application && application->handleKey(key);
}

bool UController::dispatchKeyUp(const UKeyCode& key)
{
    using Route = UDesktop::KeyRoute;
    m_lastKeyDown = UKeyCode();
    if (IUIEventHandler* handlers = UEventHandlerRegistry::handler()) {
        if (handlers->onKeyUp(key))
            return true;
    }
    for (int32 i = m_keyHandlers.count() - 1; i >= 0; --i) {
        if (m_keyHandlers.at(i)->onKeyUp(key))
            return true;
    }
    if (!m_desktop)
        return false;
    if (isLoneModifier(key) && m_desktop->offerKey(Route::kMouseView, key, false, -1))
        return true;
    if (m_desktop->offerKey(Route::kFocusView, key, false, -1))
        return true;
    for (int32 type : { UWindow::kModal, UWindow::kPopup, UWindow::kDocument }) {
        if (m_desktop->offerKey(Route::kWindowOfType, key, false, type))
            return true;
    }
    return false;
}

void UController::setActive(bool active)
{
    UApplication* application = UApplication::instance();
    if (!application || active == m_active)
        return;
    m_active = active;
    if (!active) {
        m_modifiers = 0;
        if (m_lastKeyDown.isBound())
            dispatchKeyUp(m_lastKeyDown);
    }
    if (IUIEventHandler* handlers = UEventHandlerRegistry::handler())
        handlers->onApplicationActivated(active);
    application->activate(active);
    if (m_desktop)
        m_desktop->applicationActivated(active);
}

// IControllerService

bool UController::flushDisplay()
{
    m_flushing = true;
    updateModifierState();
    m_platform->flushEvents();
    m_flushing = false;
    return true;
}

void UController::setWaitCursor(bool on)
{
    if (m_desktop)
        m_desktop->setWaitCursor(on);
}

bool UController::isWaitCursor()
{
    return m_desktop && m_desktop->isWaitCursor();
}

void UController::showCursor(bool show)
{
    m_platform->showCursor(show);
}

// The wait dialog is a busy progress dialog, made through its class id by the layer that
// builds it; without that layer the request fails.
tresult UController::openProgress(const char16* text)
{
    if (m_progressWindow || m_progressDialog)
        return kResultFailed;
    OPtr<IProgressDialog> dialog = makeProgressDialog();
    m_progressCancelled = false;
    if (!dialog || dialog->open(IProgressDialog::kBusy, applicationDisabledText.get(), &m_progressCancelled) != kResultOk)
        return kResultFailed;
    dialog->setText(text ? text : applicationDisabledText.get());
    dialog->show();
    m_progressDialog = dialog;
    return kResultOk;
}

tresult UController::openProgressWindow(FUnknown* object)
{
    if (m_progressWindow || m_progressDialog)
        return kResultFailed;
    CmObject* window = CmObject::fromInterface(object);
    if (!window || !window->isTypeOf("UWindow", true))
        return kInvalidArgument;
    m_progressWindow = static_cast<UWindow*>(static_cast<UView*>(window));
    m_progressWindow->show();
    return kResultOk;
}

tresult UController::closeProgress()
{
    if (IPtr<IProgressDialog> dialog = m_progressDialog) {
        m_progressDialog = nullptr;
        dialog->close();
    } else if (UWindow* window = std::exchange(m_progressWindow, nullptr)) {
        window->closeNow();
    } else {
        return kResultFailed;
    }
    m_progressCancelled = false;
    return kResultOk;
}

bool UController::desktopCounterRaised()
{
    return m_desktop && m_desktop->isModal();
}

void UController::sleep(int32 milliseconds)
{
    m_idlePass.clock().sleep(milliseconds);
}

int32 UController::ticks()
{
    return m_idlePass.clock().ticks();
}

bool UController::isMainThread()
{
    return platform::currentThreadId() == m_mainThread;
}

bool UController::isEscapeDown()
{
    return m_platform->isEscapeDown();
}

// Mouse and modifier state

void UController::setMouseState(const UPoint& position, int16 state)
{
    m_mousePosition = position;
    m_mouseState = state;
    m_doubleClick = -1;
    m_dragDetected = false;
}

uint16 UController::getMouseState()
{
    constexpr uint16 buttons = kPrimaryButton | kMiddleButton | kSecondaryButton;
    return static_cast<uint16>(m_mouseState) & buttons;
}

int32 UController::getMouseButtonState()
{
    return m_platform->mouseButtons();
}

UPoint UController::getCursorPosition()
{
    return m_platform->mousePosition();
}

int32 UController::updateModifierState()
{
    m_modifiers = m_platform->modifierKeys();
    return m_modifiers;
}

String UController::getModifierText(int32 bits)
{
    static constexpr struct {
        int32 bit;
        const char8* name;
    } kNames[] = { { 0x1, "Shift" }, { 0x4, "Ctrl" }, { 0x2, "Alt" }, { 0x8, "Meta" } };
    String text;
    for (const auto& entry : kNames) {
        if (!(bits & entry.bit))
            continue;
        if (!text.isEmpty())
            text.append(u'+');
        text.append(entry.name);
    }
    return text;
}

int32 UController::parseModifierText(const char8* text)
{
    if (!text)
        return 0;
    auto holds = [text](const char8* word) { return std::strstr(text, word) != nullptr; };
    int32 bits = 0;
    if (holds("Shift"))
        bits |= 0x1;
    if (holds("Alt") || holds("Option"))
        bits |= 0x2;
    if (holds("Ctrl") || holds("Command"))
        bits |= 0x4;
    if (holds("Meta") || holds("Control"))
        bits |= 0x8;
    return bits;
}

bool UController::isDoubleClick()
{
    if (m_doubleClick < 0)
        m_doubleClick = m_platform->isDoubleClick() ? 2 : 1;
    return m_doubleClick == 2;
}

bool UController::isDrag()
{
    if (!m_dragDetected)
        m_dragDetected = detectDrag();
    return m_dragDetected;
}

// A drag: the buttons of the mouse event stay held and the mouse leaves a 41 x 41 box
// round the event's position, or leaves a 3 x 3 box once the drag time has passed.
bool UController::detectDrag()
{
    int32 buttons = m_mouseState & 0x7;
    int32 start = ticks();
    while (buttons != 0 && getMouseButtonState() == buttons) {
        UPoint now = m_platform->mousePosition();
        int32 dx = std::abs(now.x - m_mousePosition.x);
        int32 dy = std::abs(now.y - m_mousePosition.y);
        if (dx > 20 || dy > 20)
            return true;
        if (elapsed(start, ticks()) >= m_dragTime && (dx > 1 || dy > 1))
            return true;
        flushDisplay();
    }
    return false;
}

} // namespace Quillmark
