/*
 * Keeps one running instance per program, owns the main window and drives the idle tick. create
 * first offers the command line to a running instance over a local socket and, if there is none,
 * listens there for later starts; startApplication then shows the window and opens the document.
 * The timer checks whether the mouse left a window, then runs an idle pass. When the application
 * changes between active and inactive, floating windows are hidden and brought back. destroy stops
 * the callbacks before it saves the placement and closes the window.
 */
#include "ui/application/controller/UFrameWindow.h"

#include "base/core/string/CodePage.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNPath.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/idle/IdlePass.h"
#include "platform/system/DebugOutput.h"
#include "platform/network/LocalMessages.h"
#include "platform/process/Process.h"
#include "platform/files/StandardFolders.h"
#include "platform/process/TerminationRequest.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/IControllerPlatform.h"
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UMainFrameWindow.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/desktop/UWindowTypeFilter.h"
#include "ui/application/native/INativeChildWindows.h"
#include "ui/application/native/ModalSession.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/window/IPlatformWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace Quillmark {

namespace {

// The frame's size without a saved one: the screen's less these margins.
constexpr int32 kFrameWidthMargin = 20;
constexpr int32 kFrameHeightMargin = 50;
// A saved frame must overlap the screen shrunk by this on every side.
constexpr int32 kScreenInset = 50;
// Separates the sender's working folder from its command line in a hand-over.
constexpr char kFolderSeparator = '\0';

// The conversion changes the string in place, so it works on a copy.
std::string utf8Of(const String& text)
{
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText();
}

String textOfUtf8(const std::string& text)
{
    String result;
    result.assign(text.c_str());
    result.toWideString(kCodePageUtf8);
    return result;
}

// The program's frame name, which instances of the same program share.
std::string frameClassName()
{
    // The module's path is part of the name, so copies of the program in different folders count
    // as different programs.
    return "QlmkMain " + platform::moduleFile();
}

// FNV-1a: a short, fixed name for the socket of a long class name.
std::uint64_t nameHash(const std::string& text)
{
    // Two processes must get the same value for the same name, which std::hash does not promise.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

} // namespace

UFrameWindow::UFrameWindow(UController& controller, IControllerPlatform& platform)
    : m_controller(controller)
    , m_platform(platform)
    , m_timer(adoptRef(Timer::create(this, IdlePass::kIdlePeriod)))
    , m_lastCursor(platform.mousePosition())
{
}

UFrameWindow::~UFrameWindow()
{
    // Without saving: the placement is written by an explicit destroy with noSave false, after
    // which no main window is left here.
    destroy(true);
}

bool UFrameWindow::create(int32 mode)
{
    m_mode = mode;
    // Asked before any window is made, so a start that hands over shows nothing. A plug-in takes
    // no part in this.
    if (mode != UApplication::kPlugInMode && !handOverToRunningInstance())
        return false;
    if (mode != UApplication::kPlugInMode)
        m_sessionEnd = platform::TerminationRequestWatch::start([this] { queryEndSession(); });
    // In the other modes m_mainWindow stays null, which is why the methods below test it.
    if (mode == UApplication::kStandAlone)
        makeMainWindow();
    if (UDesktop* desktop = m_controller.getDesktop())
        desktop->setMainFrameMade(true);
    return true;
}

bool UFrameWindow::handOverToRunningInstance()
{
    std::string path = instanceSocketPath();
    if (path.empty())
        return true;
    String arguments = getCommandLineArguments();
    // Without arguments only the look whether an instance runs goes out.
    std::string message = arguments.isEmpty() ? std::string() : makeOpenRequest(platform::workingFolder(), arguments);
    switch (platform::sendLocalMessage(path, message)) {
    case platform::LocalSendResult::NoListener:
        break;
    case platform::LocalSendResult::Delivered:
        // False ends this start: the running instance has the command line.
        return false;
    case platform::LocalSendResult::Failed:
        platform::debugOutput("Frame: the running instance did not take the command line\n");
        // Something listens there but did not take the message; this start gives up too, so that
        // two instances do not run side by side.
        return false;
    }
    auto listener = platform::LocalMessageListener::listen(path, [this](const std::string& request) {
        std::string folder;
        String text;
        if (parseOpenRequest(request, folder, text))
            openRequest(text, folder);
        else
            platform::debugOutput("Frame: an open request without its folder was dropped\n");
    });
    // Another start that got there first runs now: this one hands over to it after all.
    if (listener.isError() && listener.error().kind() == platform::ErrorKind::Exists)
        return platform::sendLocalMessage(path, message) != platform::LocalSendResult::Delivered;
    if (listener.isError())
        platform::debugOutput("Frame: later starts cannot reach this instance\n");
    else
        m_listener = std::move(listener.value());
    return true;
}

void UFrameWindow::makeMainWindow()
{
    // Also fills m_showMaximized, which startApplication uses once the window is shown.
    URect frame = initialRect(m_showMaximized);
    UApplication* application = UApplication::instance();
    String title(application ? application->getTitle() : "");
    m_mainWindow = adoptRef(new UMainFrameWindow(frame, title.wideText()));
    if (UDesktop* desktop = m_controller.getDesktop())
        desktop->setFrameWindow(m_mainWindow.get());
}

URect UFrameWindow::initialRect(bool& maximized) const
{
    UDesktop* desktop = m_controller.getDesktop();
    URect screen = desktop ? desktop->getScreenRect() : URect();
    // A 1920 x 1080 screen gives a frame of 1900 x 1030 at the origin. Without a saved placement
    // the window is also maximized, and this is the rectangle it was made with.
    URect rect(0, 0, screen.right - screen.left - kFrameWidthMargin, screen.bottom - screen.top - kFrameHeightMargin);
    maximized = true;
    FDefaults* saved = FDefaultPool::global().getDefaults(kPlacementSection, 0, false);
    auto* placement = saved ? static_cast<FAttributes*>(saved->getObject(kPlacementName, "FAttributes")) : nullptr;
    if (!placement)
        return rect;
    // The static_cast below relies on the class name asked for here.
    OPtr<CmObject> size = adoptRef(placement->getObject(kSize, "URect"));
    if (!size)
        return rect;
    int32 savedMaximized = 1;
    if (placement->getInt32(kMaximized, savedMaximized))
        maximized = savedMaximized != 0;
    rect = *static_cast<URect*>(size.get());
    // On a 1920 x 1080 screen this is 50, 50 to 1870, 1030. A frame saved at 1900 on a second
    // screen that is gone starts right of 1870, so the overlap is empty and the frame moves to the
    // origin with its size kept.
    Rect inner(screen.left + kScreenInset, screen.top + kScreenInset, screen.right - kScreenInset, screen.bottom - kScreenInset);
    Rect overlap(std::max(rect.left, inner.left), std::max(rect.top, inner.top), std::min(rect.right, inner.right),
        std::min(rect.bottom, inner.bottom));
    if (overlap.isEmpty())
        rect.moveTo(UPoint(0, 0));
    return rect;
}

void UFrameWindow::destroy(bool noSave)
{
    // The timer, the listener and the termination watch all call back into this object, so they
    // end before the window does.
    if (m_timer)
        m_timer->stop();
    m_listener = nullptr;
    m_sessionEnd = nullptr;
    UDesktop* desktop = m_controller.getDesktop();
    if (desktop)
        desktop->setMainFrameMade(false);
    if (!m_mainWindow)
        return;
    // The placement is read from the window, so this has to come before the close.
    if (!noSave)
        savePlacement();
    if (desktop && desktop->getFrameWindow() == m_mainWindow.get())
        desktop->setFrameWindow(nullptr);
    // The member is emptied before the close, so a destroy called from inside it finds no window,
    // while the local reference keeps the window alive until the close is done.
    OPtr<UMainFrameWindow> window = std::move(m_mainWindow);
    window->closeNow();
}

void UFrameWindow::savePlacement()
{
    URect rect(m_mainWindow->getFrame());
    IPlatformWindow* platformWindow = m_mainWindow->getPlatformWindow();
    bool maximized = m_mainWindow->isMaximized();
    // For a maximized or minimized window the restored rectangle is saved; otherwise the next
    // start would take the filled screen or the minimized frame for the normal size.
    if (platformWindow && (maximized || m_mainWindow->isMinimized())) {
        Rect restored;
        if (platformWindow->getRestoredRect(restored))
            rect = URect(restored);
    }
    FDefaultPool& pool = FDefaultPool::global();
    FDefaults* section = pool.getDefaults(kPlacementSection, 0, true);
    if (!section)
        return;
    auto* placement = static_cast<FAttributes*>(section->getObject(kPlacementName, "FAttributes"));
    if (!placement) {
        placement = new FAttributes;
        section->setObject(kPlacementName, placement);
    }
    placement->setInt64(kMaximized, maximized ? 1 : 0);
    placement->setObject(kSize, new URect(rect), true);
}

void UFrameWindow::startApplication()
{
    UApplication* application = UApplication::instance();
    if (m_mainWindow) {
        String title(application ? application->getTitle() : "");
        // The window got its title when it was made; the application is asked again in case it has
        // another by now.
        m_mainWindow->setName(title.wideText());
        m_mainWindow->show();
        if (m_showMaximized)
            m_mainWindow->maximize(true);
        // Painted at once, since opening the document may keep the thread busy before the next
        // paint.
        m_mainWindow->redrawNow();
    }
    // Does nothing without arguments. The document is opened before onStartedUp is called.
    openDocumentFromText(getCommandLineArguments(), platform::workingFolder());
    if (m_mainWindow) {
        if (IPlatformWindow* platformWindow = m_mainWindow->getPlatformWindow())
            platformWindow->bringToFront();
    }
    if (application)
        application->onStartedUp();
}

// The answer to the system's request to end: true once the controller is quitting. In plug-in mode
// it agrees without asking the controller to quit.
bool UFrameWindow::queryEndSession()
{
    if (m_mode == UApplication::kPlugInMode)
        return true;
    return m_controller.quit(UController::kEndSession);
}

void UFrameWindow::openRequest(const String& text, const std::string& folder)
{
    // An empty request does not even bring the frame to the front.
    if (text.isEmpty())
        return;
    ModalSession::bringFrameToFront();
    openDocumentFromText(text, folder);
}

std::string UFrameWindow::instanceSocketPath()
{
    std::string folder = platform::userRuntimeFolder();
    if (folder.empty())
        return {};
    // The name takes 27 characters and the closing zero, whatever the length of the class name.
    char name[40];
    std::snprintf(name, sizeof(name), "/qlmk-%016llx.sock", static_cast<unsigned long long>(nameHash(frameClassName())));
    std::string path = folder + name;
    // A socket there could neither listen nor be reached: the start runs on its own, as
    // without a runtime folder, instead of taking the failed look for another for one.
    if (!platform::isLocalSocketPath(path)) {
        platform::debugOutput("Frame: the runtime folder's path is too long for a local socket; later starts"
                              " cannot reach this instance\n");
        return {};
    }
    return path;
}

String UFrameWindow::getCommandLineArguments()
{
    // The arguments become one text with single spaces between them, and documentPathOf reads it
    // as one path: a name such as my notes.txt typed without quotes arrives as two arguments and
    // still names one file.
    std::string joined;
    for (const std::string& argument : platform::commandLineArguments()) {
        if (!joined.empty())
            joined.push_back(' ');
        joined += argument;
    }
    return textOfUtf8(joined);
}

void UFrameWindow::openDocumentFromText(const String& text, const std::string& folder)
{
    UApplication* application = UApplication::instance();
    FNPath path;
    if (application && documentPathOf(text, folder, path))
        application->openFile(path, nullptr);
}

bool UFrameWindow::documentPathOf(const String& text, const std::string& folder, FNPath& path)
{
    std::string native;
    // Quotes are dropped wherever they stand. Going byte by byte is sound in UTF-8, where no byte
    // of a longer character equals a quote.
    for (char c : utf8Of(text)) {
        if (c != '"')
            native.push_back(c);
    }
    // Must come before front(), which is undefined on an empty string.
    if (native.empty())
        return false;
    // A later start names its files from its own working folder.
    if (native.front() != '/' && !folder.empty())
        native = folder + "/" + native;
    path.setNativePath(native.c_str(), FNPath::kFile);
    return true;
}

std::string UFrameWindow::makeOpenRequest(const std::string& folder, const String& text)
{
    // A path cannot contain a zero byte, so the first one in the message ends the folder. The
    // folder /home/a and the text b.txt make 7 + 1 + 5 = 13 bytes, which must be sent by length
    // and not as a C string.
    return folder + kFolderSeparator + utf8Of(text);
}

bool UFrameWindow::parseOpenRequest(const std::string& message, std::string& folder, String& text)
{
    std::size_t separator = message.find(kFolderSeparator);
    // A message without the separator is refused, and folder and text stay untouched.
    if (separator == std::string::npos)
        return false;
    folder = message.substr(0, separator);
    text = textOfUtf8(message.substr(separator + 1));
    return true;
}

bool UFrameWindow::setTickDropped(bool dropped)
{
    // Returns the former state so that the caller can put it back and calls can nest. The timer
    // itself runs on.
    return std::exchange(m_dropped, dropped);
}

void UFrameWindow::onTimer(Timer*)
{
    // A dropped tick is not made up for later; the next one does the work.
    if (m_dropped)
        return;
    checkMouseLeave();
    m_controller.onIdle(false);
}

// Tells a window that the mouse has left it when the cursor moved to a place where that window is
// no longer the one found. It compares positions on each tick, so it needs no event from the
// window system.
void UFrameWindow::checkMouseLeave()
{
    // A drag follows the mouse itself, across windows.
    if (UDragPack::getCurrent())
        return;
    UPoint cursor = m_platform.mousePosition();
    if (cursor == m_lastCursor)
        return;
    // Stored before the tests below, so each new position is looked at once and a resting cursor
    // costs nothing.
    m_lastCursor = cursor;
    UDesktop* desktop = m_controller.getDesktop();
    if (!desktop)
        return;
    UWindow* window = desktop->getMouseWindow();
    // The window that captured the mouse still follows it outside its own area, so it is not told
    // of a leave.
    if (!window || window == desktop->getCaptureWindow())
        return;
    if (windowAt(cursor) == window)
        return;
    UPoint point = cursor;
    // The event carries client coordinates, which may lie outside the window.
    window->screenToClient(point);
    UWindow::dispatchMouseEvent(window, UWindow::kMouseLeft, point, 0, 0);
}

namespace {

// Marks a floating window hidden because the application went inactive.
constexpr const char8* kRestoreVisible = "RestoreVisible";

} // namespace

bool UFrameWindow::followMouseMove(void* nativeWindow, const UPoint& point, uint16 buttons, uint32 modifiers)
{
    UDesktop* desktop = UDesktop::instance();
    // A window the desktop knows is refused, as this is for native windows inside ours.
    if (!desktop || !nativeWindow || desktop->findWindowByHandle(nativeWindow))
        return false;
    INativeChildWindows& children = INativeChildWindows::installed();
    UPoint mapped = point;
    // Climbs through the parents until one belongs to the desktop, adding each passed window's
    // offset. The point 5, 5 in a child at 10, 20 becomes 15, 25 in its parent. The offset of the
    // window found is not added, so the point ends up in its own coordinates.
    for (void* handle = nativeWindow; handle; handle = children.getParent(handle)) {
        if (UWindow* window = desktop->findWindowByHandle(handle))
            return UWindow::dispatchMouseEvent(window, UWindow::kMouseMoved, mapped, buttons, modifiers);
        Rect rect = children.getWindowRect(handle);
        mapped.x += rect.left;
        mapped.y += rect.top;
    }
    return false;
}

void UFrameWindow::cancelMouseMode()
{
    if (UDesktop* desktop = m_controller.getDesktop())
        desktop->setCaptureWindow(nullptr);
}

void UFrameWindow::showFloatingWindows(bool show)
{
    UDesktop* desktop = m_controller.getDesktop();
    // Nothing to do when the application is already in the wanted state, so repeated calls do not
    // hide or restore twice.
    if (!desktop || m_controller.isApplicationActive() == show)
        return;
    if (show)
        restoreFloatingWindows(*desktop);
    else
        hideFloatingWindows(*desktop);
    // Set last: code that runs while the windows are hidden or shown still sees the former state.
    m_controller.setActive(show);
}

void UFrameWindow::applicationActivated(bool active)
{
    if (m_controller.isQuitting())
        return;
    // With the main window minimized the application counts as inactive, so its floating windows
    // stay hidden.
    active = active && !(m_mainWindow && m_mainWindow->isMinimized());
    showFloatingWindows(active);
    UDesktop* desktop = m_controller.getDesktop();
    if (!active || !desktop || !m_mainWindow || !m_mainWindow->isEnabled())
        return;
    UWindow* document = desktop->findWindowOfType(UWindow::kDocument);
    if (document && document != desktop->getActiveWindow())
        document->onActivate(true);
}

// A hidden window leaves the desktop's list: the frame keeps the ones it hid.
void UFrameWindow::hideFloatingWindows(UDesktop& desktop)
{
    UWindowTypeFilter floating(UWindow::kFloating);
    CmArray windows;
    // Gathered into an array first, because hiding takes windows out of the desktop's list.
    desktop.collectWindows(floating, windows);
    for (int32 i = 0; i < windows.count(); ++i) {
        auto* window = static_cast<UWindow*>(static_cast<UView*>(windows.at(i)));
        if (!window->isShown())
            continue;
        window->hide();
        // The mark lets other code cancel the return: without it restoreFloatingWindows forgets
        // the window.
        window->attributes().setInt(kRestoreVisible, 1);
        // Holds a reference, so the entry stays valid even if the window is closed while hidden.
        m_hiddenFloating.push_back(IPtr<UWindow>(window));
    }
}

// A window closed meanwhile, or shown or unmarked by someone else, is forgotten; one
// bound to an owner that is not the active window waits for the next activation.
void UFrameWindow::restoreFloatingWindows(UDesktop& desktop)
{
    std::vector<IPtr<UWindow>> waiting;
    for (IPtr<UWindow>& window : m_hiddenFloating) {
        int64 restore = 0;
        if (!window->isWindowOpen() || window->isShown() || !window->attributes().getInt(kRestoreVisible, restore) || restore <= 0)
            continue;
        UWindow* owner = window->getOwnerWindow();
        if ((window->getStyle() & UWindow::kFollowsOwner) && owner && owner != desktop.getActiveWindow()) {
            // Keeps its mark and its reference for the next call.
            waiting.push_back(std::move(window));
            continue;
        }
        window->attributes().remove(kRestoreVisible);
        window->show();
    }
    // Drops the references to the windows shown or forgotten above.
    m_hiddenFloating = std::move(waiting);
}

// The first match in the desktop's order wins, so where windows overlap the answer depends on that
// order. Invisible windows and those of type kRender are passed over.
UWindow* UFrameWindow::windowAt(const UPoint& screen)
{
    UDesktop* desktop = UDesktop::instance();
    if (!desktop)
        return nullptr;
    for (auto it = desktop->getWindows().newIterator(); !it->done();) {
        auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
        if (!window->isVisible() || window->getWindowType() == UWindow::kRender)
            continue;
        UPoint point = screen;
        window->screenToClient(point);
        // The right and bottom edges lie outside: a window 200 wide takes x from 0 to 199.
        if (point.x >= 0 && point.y >= 0 && point.x < window->getWidth() && point.y < window->getHeight())
            return window;
    }
    return nullptr;
}

} // namespace Quillmark
