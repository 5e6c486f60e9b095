/*
 * Keeps a window's properties in the view that fills it, so that the window can be thrown away and
 * built again around the same view. Setters store a value and pass it on while isOnlyContent
 * holds; enterWindow hands the stored ones to a new window. setWindowType drives the change: it
 * resolves the type, leaves the old window, makes the new one, enters it, places it and tells the
 * controller. The frame and m_savedPosition carry the geometry across, so that order matters.
 * Context menu entries lead back into setWindowType, and other messages go to the controller when
 * the window does not already have it.
 */
#include "ui/application/windows/UBaseView.h"

#include "base/objects/text/TranslationTable.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/hostviews/UPlugView.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/application/windows/UFullScreenWindow.h"
#include "ui/application/windows/UPanel.h"
#include "ui/views/controller/IController.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <cstdio>

namespace Quillmark {

namespace {

// The hook lives in a function so that it is constructed on first use, even when it is installed
// during static initialisation.
UBaseView::WindowTypeHook& baseViewWindowTypeHook()
{
    static UBaseView::WindowTypeHook hook;
    return hook;
}

// Set on the main thread only.
UBaseView::DialogWindowMaker g_baseViewDialogMaker = nullptr;

// The innermost base view under a click that gives its controller the focus, while the
// click is dispatched; held so that a view removed meanwhile is not left dangling.
struct BaseViewPendingFocus {
    IPtr<UView> owner;
    int32 depth = 0;
};

// One record serves every base view, because nested onMouseDown calls have to share the depth and
// the owner.
BaseViewPendingFocus& baseViewPendingFocus()
{
    static BaseViewPendingFocus pending;
    return pending;
}

// The platform's window type a view's window type makes (sent as "NewType").
int32 baseViewPlatformType(int32 type)
{
    // leaveForNewWindow is the only caller, and setWindowType refuses popups and dialogs for a
    // view already in a window, so the default case stands for the document window.
    switch (type) {
    case UBaseView::kPanelWindow:
        return UWindow::kFloating;
    case UBaseView::kFullScreenWindow:
        return UWindow::kFull;
    default:
        return UWindow::kDocument;
    }
}

URect baseViewRectAt(const UPoint& position, const UPoint& size)
{
    return URect(position.x, position.y, position.x + size.x, position.y + size.y);
}

// Whether a plug view below view (at any depth) shows a foreign view that can be resized.
bool holdsResizablePlugView(UView& view)
{
    // Depth first: a null subview ends the loop, and each subview is tested itself before its own
    // subviews are searched. The type test comes before the cast and makes it valid.
    for (int32 index = 0; UView* subview = view.getSubviewAt(index); ++index) {
        if (subview->isTypeOf("UPlugView", true) && static_cast<UPlugView*>(subview)->canResize())
            return true;
        if (holdsResizablePlugView(*subview))
            return true;
    }
    return false;
}

} // namespace

void UBaseView::setWindowTypeHook(WindowTypeHook hook) { baseViewWindowTypeHook() = std::move(hook); }

void UBaseView::setDialogWindowMaker(DialogWindowMaker maker)
{
    g_baseViewDialogMaker = maker;
}

// With the default limits of -1 and 10000, checkSize leaves a width of 0 to 10000 unchanged.
UBaseView::UBaseView(const URect& frame, uint32 windowStyle, const char16* name)
    : UView(frame, name)
    , m_windowStyle(windowStyle)
    , m_sizeLimits(kNoMinimum, kNoMinimum, kDefaultMaximum, kDefaultMaximum)
{
}

// The copy shares the controller and the borrowed scheme. m_currentType is left out, so a copy
// starts at kNoWindow even when the source sits in a window.
UBaseView::UBaseView(const UBaseView& other)
    : UView(other)
    , IControllerFocusView()
    , IContentFittingView()
    , m_windowStyle(other.m_windowStyle)
    , m_templateName(other.m_templateName)
    , m_controller(other.m_controller)
    , m_sizeLimits(other.m_sizeLimits)
    , m_background(other.m_background)
    , m_baseFlags(other.m_baseFlags)
    , m_scheme(other.m_scheme)
    , m_stateKey(other.m_stateKey)
    , m_stateVersion(other.m_stateVersion)
    , m_helpId(other.m_helpId)
    , m_savedSize(other.m_savedSize)
    , m_savedPosition(other.m_savedPosition)
{
}

UBaseView::~UBaseView() = default;

// Controller

void UBaseView::setController(IController* controller)
{
    // The cast of a null controller is null too, so null passes this test and clears the
    // controller.
    if (controller == m_controller.get() || dynamic_cast<UView*>(controller))
        return;
    m_controller = controller;
    // Only an empty key is filled in, so a key set earlier survives a change of controller. Views
    // of a derived class get their own class name later, in setWindowType.
    if (!controller || !m_stateKey.isEmpty() || !isA("UBaseView"))
        return;
    if (CmObject* object = CmObject::fromInterface(controller))
        m_stateKey = String(object->getClassName());
}

tresult UBaseView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IControllerFocusView>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IContentFittingView>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

bool UBaseView::restoreControllerFocus()
{
    UWindow* window = getWindow();
    if (!hasBaseFlags(kControllerTakesFocus) || !m_controller || !window)
        return false;
    window->setControllerFocus(m_controller);
    return true;
}

void UBaseView::releaseControllerFocus()
{
    UWindow* window = getWindow();
    // The focus is cleared only if it is still this view's controller; one that another view has
    // set since then stays.
    if (window && m_controller && window->getControllerFocus() == m_controller.get())
        window->setControllerFocus(nullptr);
}

// Filters the controller for handleMessage. A controller that the window also has is left out
// here, as is a view that is its own controller, so that handleMessage does not pass the message
// on to it. Without a window the controller is still answered.
IController* UBaseView::ownController()
{
    UWindow* window = getWindow();
    if (!m_controller || (window && window->getWindowController() == m_controller.get()))
        return nullptr;
    if (CmObject::fromInterface(m_controller) == this)
        return nullptr;
    return m_controller;
}

// Answers the controller's own result, or 0 without a controller. A negative newType leaves
// "NewType" out of the message, as for "MsgWindowized".
int32 UBaseView::notifyController(const char8* name, UWindow* window, int32 newType)
{
    if (!m_controller)
        return 0;
    FMessage message(name);
    message.setObject("Window", static_cast<UView*>(window), false);
    if (newType >= 0)
        message.setInt("NewType", newType);
    return m_controller->interpret(message);
}

// What the view hands to its window

void UBaseView::setHelpId(const char8* helpId)
{
    // Null is kept as an empty string, which giveHelpIdToWindow and enterWindow skip; the window,
    // however, is given the pointer as it came.
    m_helpId = String(helpId ? helpId : "");
    if (isOnlyContent())
        getWindow()->setHelpId(helpId);
}

// Runs on attaching and again on "SetActivePane", so the window takes the help identifier of the
// pane that became active. A view without one leaves the window's as it is.
void UBaseView::giveHelpIdToWindow()
{
    UWindow* window = getWindow();
    if (window && !m_helpId.isEmpty())
        window->setHelpId(m_helpId.narrowText());
}

void UBaseView::setSizeLimits(const URect& limits)
{
    m_sizeLimits = limits;
    if (isOnlyContent())
        getWindow()->setSizeLimits(limits);
}

void UBaseView::setBackground(const UBrush& brush)
{
    m_background = brush;
    setBaseFlags(kOwnBackground, true);
}

UScheme* UBaseView::getScheme() { return m_scheme ? m_scheme : UView::getScheme(); }

bool UBaseView::drawBackground(const URect& update)
{
    // As only content the view leaves its brush to the window, which received it in enterWindow. A
    // brush set after that is stored here but not passed on by setBackground.
    if (!hasBaseFlags(kOwnBackground) || isOnlyContent())
        return UView::drawBackground(update);
    UDrawPort port(this);
    port.attachToView();
    port.setBrush(m_background);
    port.fillRect(update);
    return true;
}

// True implies that getWindow() is not null, and callers dereference it on that ground. A second
// subview in the window makes it false, and from then on the setters only store their values.
bool UBaseView::isOnlyContent()
{
    UWindow* window = getWindow();
    return window && window->getFirstSubview() == this && window->getLastSubview() == this;
}

// Looks at the direct parent only, while getWindow() can also answer for a view nested deeper. The
// cast gives null without a parent or when the parent is some other view.
UWindow* UBaseView::parentWindow() { return dynamic_cast<UWindow*>(getParent()); }

void UBaseView::setName(const char16* name)
{
    UView::setName(name);
    if (isOnlyContent())
        getWindow()->setName(name);
}

bool UBaseView::show()
{
    bool shown = UView::show();
    if (isOnlyContent())
        getWindow()->show();
    return shown;
}

bool UBaseView::hide()
{
    // The focus is given up before the view hides, and only as sole content; a nested view that
    // hides keeps it until removed runs.
    if (isOnlyContent() && hasBaseFlags(kControllerTakesFocus))
        releaseControllerFocus();
    bool hidden = UView::hide();
    if (isOnlyContent())
        getWindow()->hide();
    return hidden;
}

// Geometry

UPoint UBaseView::getContentSize()
{
    // The view's own size is the starting value, which the window's client size replaces when the
    // view is the only content.
    UPoint size(getWidth(), getHeight());
    if (isOnlyContent())
        getWindow()->getClientSize(size);
    return size;
}

void UBaseView::setContentSize(const UPoint& size)
{
    if (isOnlyContent()) {
        getWindow()->setClientSize(size);
        return;
    }
    const URect& frame = getFrame();
    setSize(URect(frame.left, frame.top, frame.left + size.x, frame.top + size.y), true);
}

UPoint UBaseView::getPosition()
{
    const URect& frame = getFrame();
    UPoint position(frame.left, frame.top);
    if (isOnlyContent())
        getWindow()->getPosition(position);
    return position;
}

void UBaseView::setPosition(const UPoint& position)
{
    // The flag makes a later kRestoredWindow keep the caller's centring instead of forcing it on.
    setBaseFlags(kPositionSet, true);
    m_savedPosition = position;
    if (isOnlyContent()) {
        getWindow()->setPosition(position);
        return;
    }
    setSize(baseViewRectAt(position, UPoint(getWidth(), getHeight())), true);
}

bool UBaseView::checkSize(URect& proposed)
{
    if (isOnlyContent())
        return UView::checkSize(proposed);
    // Kept from before the clamping, so that a size changed by the limits answers false. With the
    // default limits a proposed width of 12000 becomes 10000 and no longer equals wanted.
    URect wanted = proposed;
    auto clamp = [this](URect& rect) {
        int32 width = rect.right - rect.left;
        int32 height = rect.bottom - rect.top;
        // The limits are sizes packed in a rectangle: left and top are the minimum width and
        // height, right and bottom the maximum. The maximum is applied last and wins if the two
        // conflict.
        width = std::min(std::max(width, m_sizeLimits.left), m_sizeLimits.right);
        height = std::min(std::max(height, m_sizeLimits.top), m_sizeLimits.bottom);
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    };
    clamp(proposed);
    bool within = UView::checkSize(proposed);
    // The base class gets the rectangle by reference and may change it, so the limits are applied
    // once more.
    clamp(proposed);
    return within && proposed == wanted;
}

bool UBaseView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    // A single subview is followed even without kSizeToContent; a view without a parent does not
    // follow.
    bool follows = getParent() && (getSubviewCount() == 1 || hasBaseFlags(kSizeToContent));
    if (!follows)
        return view->setSize(frame, redraw);
    view->setSize(frame, redraw);
    // A copy of the frame, to see whether autoSize changed it. If so, the parent is asked in turn,
    // so the change travels outward through nested views and stops at the first one whose frame
    // stays the same.
    URect before = getFrame();
    autoSize(0, 0);
    if (getFrame() != before)
        getParent()->resizeSubview(this, getFrame(), redraw);
    return true;
}

void UBaseView::setWindowReplaced(bool replaced)
{
    if (!isOnlyContent())
        return;
    if (replaced)
        getWindow()->keepPlacement();
    else
        getWindow()->clearKeepPlacement();
}

void UBaseView::activate()
{
    if (isOnlyContent())
        getWindow()->activate();
}

void UBaseView::closeWindow()
{
    // Unlike activate, this works for a nested view as well, and closes the whole window around
    // it.
    if (UWindow* window = getWindow())
        window->closeNow();
}

// Tree and input

bool UBaseView::attached(UView* parent)
{
    bool answer = UView::attached(parent);
    giveHelpIdToWindow();
    return answer;
}

bool UBaseView::removed(UView* parent)
{
    // Comes before the base class call because it has to reach the window through getWindow().
    releaseControllerFocus();
    return UView::removed(parent);
}

bool UBaseView::onMouseDown(UPoint& point)
{
    BaseViewPendingFocus& pending = baseViewPendingFocus();
    // The base call below hands the click to the subviews, so an inner base view overwrites the
    // owner set by an outer one. With A around B, A sets itself at depth 1 and B replaces it at
    // depth 2.
    if (m_controller && hasBaseFlags(kControllerTakesFocus))
        pending.owner = this;
    ++pending.depth;
    bool handled = UView::onMouseDown(point);
    // Only the outermost call goes on. In the example B returns at depth 1, then A reaches 0 and
    // gives B's controller the focus, after the click has been handled.
    if (--pending.depth > 0)
        return handled;
    // Moving the owner out empties the shared record before the focus changes, so a click arriving
    // from there starts afresh. The local reference keeps the view alive through the call.
    IPtr<UView> owner = std::move(pending.owner);
    if (auto* base = static_cast<UBaseView*>(owner.get()))
        base->restoreControllerFocus();
    return handled;
}

bool UBaseView::storeAttributes(FAttributes& attributes)
{
    UWindow* window = getWindow();
    // A window whose controller is this very view is not asked; the view then stores its own
    // attributes. window is not null here, since isOnlyContent has already tested it.
    if (isOnlyContent() && CmObject::fromInterface(window->getWindowController()) != this)
        return window->storeAttributes(attributes);
    return UView::storeAttributes(attributes);
}

bool UBaseView::restoreAttributes(FAttributes& attributes)
{
    UWindow* window = getWindow();
    if (isOnlyContent() && CmObject::fromInterface(window->getWindowController()) != this)
        return window->restoreAttributes(attributes);
    return UView::restoreAttributes(attributes);
}

// Window types

void UBaseView::saveWindowType(int32 type, bool force)
{
    FDefaults* section = FDefaultPool::global().getDefaults(m_stateKey.narrowText(), m_stateVersion, true);
    if (!section)
        return;
    int32 existing = 0;
    // Only whether an entry exists matters; its value is not used.
    if (!force && section->queryInt(kStateKey, existing))
        return;
    section->setInt(kStateKey, type);
}

int32 UBaseView::readSavedType()
{
    // Stays the document type when there is no section or no entry.
    int32 type = kDocumentWindow;
    FDefaults* section = FDefaultPool::global().getDefaults(m_stateKey.narrowText(), m_stateVersion, false);
    if (section)
        section->queryInt(kStateKey, type);
    // Any other number falls back to the document type, so a stored 0 or 4 cannot bring kNoWindow
    // or kRestoredWindow back into setWindowType. A stored 6 counts only with kFullScreenAllowed,
    // otherwise it becomes 1.
    bool known = type == kDocumentWindow || type == kPanelWindow || type == kPopupWindow || type == kDialogWindow
        || (type == kFullScreenWindow && hasBaseFlags(kFullScreenAllowed));
    return known ? type : kDocumentWindow;
}

UWindow* UBaseView::setWindowType(int32 type, bool center, bool show, UWindow* owner)
{
    // The key must be there before the saved type is read or written, because it names the
    // preference section.
    if (m_stateKey.isEmpty() && !isA("UBaseView"))
        m_stateKey = String(getClassName());
    // The hook gets references and runs before kRestoredWindow is resolved, so what it puts into
    // type passes through all the tests below.
    if (const WindowTypeHook& hook = baseViewWindowTypeHook())
        hook(*this, type, center, show, owner);
    if (type == kRestoredWindow) {
        // Asking for the saved type also marks the window type as the user's choice, which turns
        // on the menu entries and the saving below.
        setBaseFlags(kUserWindowType, true);
        type = readSavedType();
        center = hasBaseFlags(kPositionSet) ? center : true;
    }
    if (type == kNoWindow)
        return leaveWindow();
    bool dialog = type == kDialogWindow && g_baseViewDialogMaker;
    if (type != kDocumentWindow && type != kPanelWindow && type != kPopupWindow && type != kFullScreenWindow && !dialog)
        return nullptr;
    UWindow* old = parentWindow();
    // A view nested in another view is refused, since only a direct subview of a window can be
    // taken out of it here.
    if (getParent() && !old)
        return nullptr;
    if (old && (type == kPopupWindow || type == kDialogWindow))
        return nullptr;
    // Both branches set the frame and m_savedPosition to the place to open at. This must precede
    // makeWindow, which reads the frame, and enterWindow, which moves it to the origin.
    if (old)
        leaveForNewWindow(*old, type);
    else
        m_savedPosition = UPoint(getFrame().left, getFrame().top);
    // The bits are added to the stored style, so they also apply to windows made later for this
    // view.
    if (holdsResizablePlugView(*this))
        m_windowStyle |= UWindow::kSizable | UWindow::kMaximize;

    OPtr<UWindow> window = makeWindow(type);
    // Full screen is not written here, so restoring later brings back the last ordinary type the
    // user had.
    if (hasBaseFlags(kUserWindowType) && type != kFullScreenWindow)
        saveWindowType(type, true);
    enterWindow(*window);
    // A full-screen window is placed by its monitor, so neither centring nor the saved position
    // applies.
    if (type != kFullScreenWindow) {
        if (center)
            window->center();
        else
            window->setPosition(m_savedPosition);
    }
    if (owner)
        owner->addOwnedWindow(window);
    if (old)
        window->keepPlacement();
    // Sent once the view is inside the new window and before it is shown, so the controller can
    // still adjust the window unseen.
    notifyController("MsgWindowized", window, -1);
    if (show)
        window->show();
    m_currentType = type;
    // The window holds itself while open; the caller borrows it.
    window->keepUntilClosed();
    return window;
}

UWindow* UBaseView::leaveWindow()
{
    UWindow* window = parentWindow();
    if (!window)
        return nullptr;
    // Keeps the window alive through removeSubview and closeNow; the reference ends with the
    // function.
    IPtr<UView> keepWindow(window);
    // A full-screen window's geometry is not recorded, so the place and size of the last ordinary
    // window remain for going back.
    if (window->getWindowType() != UWindow::kFull) {
        window->getPosition(m_savedPosition);
        window->getClientSize(m_savedSize);
    }
    // Adopts a reference without adding one, the counterpart of addRef in enterWindow. It is
    // released at the end of the function, after the last member has been written.
    OPtr<UView> self = adoptRef<UView>(this);
    window->removeSubview(this);
    window->closeNow();
    setSize(baseViewRectAt(m_savedPosition, m_savedSize), true);
    m_currentType = kNoWindow;
    return window;
}

void UBaseView::leaveForNewWindow(UWindow& old, int32 type)
{
    IPtr<UView> keepWindow(&old);
    URect frame;
    if (old.getWindowType() == UWindow::kFull) {
        UPoint size = m_savedSize;
        // There is no usable saved size if the view went straight into full screen, so its present
        // size is taken.
        if (size.x <= 0 || size.y <= 0)
            size = UPoint(getWidth(), getHeight());
        frame = baseViewRectAt(m_savedPosition, size);
    } else {
        old.getPosition(m_savedPosition);
        old.getClientSize(m_savedSize);
        frame = baseViewRectAt(m_savedPosition, m_savedSize);
    }
    // Sent while the view is still in the old window, so the controller can read that window's
    // state before it closes.
    notifyController("MsgWindowTypeChange", &old, baseViewPlatformType(type));
    OPtr<UView> self = adoptRef<UView>(this);
    old.removeSubview(this);
    old.closeNow();
    setSize(frame, false);
}

// Expects a type that setWindowType has let through: the dialog case calls the maker without
// testing it again. The frame must already hold the place and size to open at.
OPtr<UWindow> UBaseView::makeWindow(int32 type)
{
    const URect& frame = getFrame();
    const char16* name = getName().wideText();
    switch (type) {
    case kPanelWindow:
        return adoptRef<UWindow>(new UPanel(&frame, m_windowStyle, name));
    case kPopupWindow:
        return adoptRef<UWindow>(new UPopupWindow(&frame, m_windowStyle, name));
    case kDialogWindow:
        return g_baseViewDialogMaker(frame, m_windowStyle, name, m_scheme);
    case kFullScreenWindow: {
        int64 monitor = 0;
        bool named = attributes().getInt(kMonitorAttribute, monitor);
        auto* full = new UFullScreenWindow(m_windowStyle, named ? int32(monitor) : 0);
        // Without the attribute the monitor under the middle of the frame is used: a frame at left
        // 100 with a width of 800 asks for x = 500.
        if (!named)
            full->moveToMonitorAt(UPoint(frame.left + getWidth() / 2, frame.top + getHeight() / 2));
        return adoptRef<UWindow>(full);
    }
    default:
        return adoptRef<UWindow>(new UDocWindow(&frame, m_windowStyle, name));
    }
}

// Hands over the stored properties first and adds the view last, so the window is already set up
// when the view is attached. The size limits go in before the client size.
void UBaseView::enterWindow(UWindow& window)
{
    window.setName(getName().wideText());
    window.setWindowController(m_controller);
    window.setIdentifier(m_stateKey.wideText());
    window.setDefaultsIndex(m_stateVersion);
    if (window.getWindowType() != UWindow::kFull)
        window.setSizeLimits(m_sizeLimits);
    if (hasBaseFlags(kOwnBackground))
        window.setBackground(m_background);
    if (!m_helpId.isEmpty())
        window.setHelpId(m_helpId.narrowText());
    if (window.getWindowType() != UWindow::kFull)
        window.setClientSize(UPoint(getWidth(), getHeight()));
    // Inside the window the view starts at the origin. Its former place now survives only in
    // m_savedPosition, from which setWindowType positions the window.
    setSize(URect(0, 0, getWidth(), getHeight()), false);
    setAttach(kAttachMask);
    // This reference stands for the window's hold on the view; leaveWindow and leaveForNewWindow
    // adopt and release it.
    addRef();
    window.addSubview(this);
}

// Messages

int32 UBaseView::addWindowTypeEntries(FMessage& message)
{
    UMenu* menu = UMenu::cast(message.getObject("Menu"));
    if (!menu || !hasBaseFlags(kUserWindowType) || !parentWindow())
        return 0;
    menu->addCommandItem(TranslationTable::translateText(u"Always on Top"), kAlwaysOnTopTag, this)->setChecked(m_currentType == kPanelWindow);
    int32 monitors = PlatformScreen::getMonitorCount();
    // With a single monitor only "Always on Top" is offered.
    if (!hasBaseFlags(kFullScreenAllowed) || monitors < 2)
        return 1;
    UWindow* window = parentWindow();
    // -1 matches no index, so no monitor is checked outside full screen.
    int32 shown = window->getWindowType() == UWindow::kFull ? window->getMonitorIndex() : -1;
    // Labels count from 1 and tags from the index: the second monitor reads "Monitor 2" and has
    // the tag 111002.
    for (int32 index = 0; index < std::min(monitors, kMaxMonitorEntries); ++index) {
        char8 text[48];
        std::snprintf(text, sizeof(text), "Full Screen - Monitor %d", index + 1);
        menu->addCommandItem(String(text).wideText(), kFirstMonitorTag + index, this)->setChecked(index == shown);
    }
    return 1;
}

int32 UBaseView::selectWindowTypeEntry(int32 tag)
{
    int32 type = kNoWindow;
    if (tag == kAlwaysOnTopTag) {
        // Choosing the entry again switches back from the panel to a document window; from full
        // screen it leads to the panel.
        type = m_currentType == kPanelWindow ? kDocumentWindow : kPanelWindow;
    } else if (tag >= kFirstMonitorTag && tag <= kFirstMonitorTag + kMaxMonitorEntries) {
        int32 monitor = tag - kFirstMonitorTag;
        UWindow* window = parentWindow();
        bool fullScreen = window && window->getWindowType() == UWindow::kFull;
        int32 shown = fullScreen ? window->getMonitorIndex() : -1;
        // Stored before setWindowType runs, because makeWindow reads the monitor from this
        // attribute.
        attributes().setInt(kMonitorAttribute, monitor);
        // Going from one monitor to another keeps the window and just moves it. Choosing the
        // monitor already in use leaves full screen for a document window.
        if (fullScreen && monitor != shown)
            return window->moveToMonitor(monitor) ? 1 : 0;
        type = fullScreen ? kDocumentWindow : kFullScreenWindow;
    } else {
        return 0;
    }
    // Not centred, so the new window opens at the saved position.
    return setWindowType(type, false, true) ? 1 : 0;
}

int32 UBaseView::handleMessage(FMessage& message)
{
    IController* controller = ownController();
    if (message.isMessage("ContextMenu")) {
        // The view's entries go into the menu before the controller sees the message.
        int32 added = addWindowTypeEntries(message);
        bool excluded = controller && CmObject::fromInterface(controller)
            && CmObject::fromInterface(controller)->isA("GEditUnitController");
        int32 answer = controller && !excluded ? controller->interpret(message) : 0;
        // The controller's nonzero answer wins; otherwise 2 reports that only the view added
        // entries, and 0 that nothing was added.
        return answer ? answer : (added ? 2 : 0);
    }
    if (message.isMessage("MenuSelect")) {
        // The controller is asked first, and the view's own tags are tried only if it answers 0.
        if (int32 answer = controller ? controller->interpret(message) : 0)
            return answer;
        return selectWindowTypeEntry(int32(message.getInt("Tag")));
    }
    if (message.isMessage("SetActivePane")) {
        giveHelpIdToWindow();
        int32 answer = controller ? controller->interpret(message) : 0;
        // Without an answer from the controller the message still counts as handled.
        return answer ? answer : 1;
    }
    // Other messages are passed on only from a view that shares its window or is nested in it, and
    // "Wheel" is never among them.
    if (message.isMessage("Wheel") || isOnlyContent() || !controller || !getWindow())
        return 0;
    return controller->interpret(message);
}

} // namespace Quillmark
