#include "ui/application/desktop/UDesktop.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/IControllerPlatform.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/CmCompositeFilter.h"
#include "ui/application/desktop/UViewNameFilter.h"
#include "ui/application/desktop/UWindowClassFilter.h"
#include "ui/application/desktop/UWindowControllerClassFilter.h"
#include "ui/application/desktop/UWindowControllerFilter.h"
#include "ui/application/desktop/UWindowIdentifierFilter.h"
#include "ui/application/desktop/UWindowMessageFilter.h"
#include "ui/application/desktop/UWindowTypeFilter.h"

#include <memory>
#include <utility>

namespace Quillmark {

namespace {

UDesktop* g_desktop = nullptr;

// Most windows one call of closeWindows closes.
constexpr int32 kMostCloses = 1000;

UWindow* asWindow(CmObject* item)
{
    return static_cast<UWindow*>(static_cast<UView*>(item));
}

CmObject* asItem(UWindow* window)
{
    return static_cast<UView*>(window);
}

// Takes the first entry of the item out of the list, by identity; whether there was one.
bool removeIdentical(CmLinkedList& list, const CmObject* item)
{
    int32 index = list.indexOfIdentical(item);
    return index >= 0 && list.removeAt(index);
}

FUnknown* createDesktopServices()
{
    if (!g_desktop)
        return nullptr;
    g_desktop->addRef();
    return static_cast<IDesktopServices*>(g_desktop);
}

MetaClass desktopServicesClass { nullptr, createDesktopServices, &IDesktopServices::iid };
MetaClass desktopServicesClass2 { nullptr, createDesktopServices, &IDesktopServices::iid2 };
MetaClass desktopServicesClass3 { nullptr, createDesktopServices, &IDesktopServices::iid3 };

// The message of the model searches: "ModelCompare" with the model (or the list of
// models) under attrName, not adopted; without one every window passes.
class ModelFilter {
public:
    ModelFilter(const char8* attrName, CmObject* model)
        : m_message("ModelCompare")
    {
        if (model)
            m_message.setObject(attrName, model, false);
        m_filter = std::make_unique<UWindowMessageFilter>(m_message, model != nullptr);
    }
    CmObjectFilter& filter() { return *m_filter; }

private:
    FMessage m_message;
    std::unique_ptr<UWindowMessageFilter> m_filter;
};

UWindow* findOfClassByModel(const UDesktop& desktop, const char8* className, const char8* attrName,
    CmObject* model)
{
    UWindowClassFilter byClass(className);
    ModelFilter byModel(attrName, model);
    CmCompositeFilter both(CmCompositeFilter::kAll);
    both.add(&byClass);
    both.add(&byModel.filter());
    return desktop.findWindow(both);
}

bool collectOfClassByModel(const UDesktop& desktop, const char8* className, CmContainer& list,
    const char8* attrName, CmObject* model)
{
    UWindowClassFilter byClass(className);
    ModelFilter byModel(attrName, model);
    CmCompositeFilter both(CmCompositeFilter::kAll);
    both.add(&byClass);
    both.add(&byModel.filter());
    return desktop.collectWindows(both, list);
}

} // namespace

UDesktop::UDesktop()
{
    g_desktop = this;
    setViewDesktop(this);
}

UDesktop::UDesktop(const UDesktop& other)
    : UWindow(other)
    , IDesktopServices()
    , IViewDesktop()
    , m_keyFocusView(other.m_keyFocusView)
    , m_previousFocus(other.m_previousFocus)
    , m_pendingFocus(other.m_pendingFocus)
    , m_savedFocus(other.m_savedFocus)
    , m_editingView(other.m_editingView)
    , m_activeWindow(other.m_activeWindow)
    , m_mouseWindow(other.m_mouseWindow)
    , m_captureWindow(other.m_captureWindow)
    , m_frameWindow(other.m_frameWindow)
    , m_windows(other.m_windows)
    , m_modalCount(other.m_modalCount)
    , m_waitCursorShown(other.m_waitCursorShown)
    , m_idleViews(other.m_idleViews)
{
}

UDesktop::~UDesktop()
{
    // The list holds no references: the windows still registered are only unlinked.
    m_windows.removeAll();
    if (g_desktop == this) {
        g_desktop = nullptr;
        setViewDesktop(nullptr);
    }
}

UDesktop* UDesktop::instance()
{
    return g_desktop;
}

tresult UDesktop::queryInterface(const FUID& iid, void** obj)
{
    if (obj && IDesktopServices::isId(iid)) {
        addRef();
        *obj = static_cast<IDesktopServices*>(this);
        return kResultOk;
    }
    return UWindow::queryInterface(iid, obj);
}

CmObject* UDesktop::clone() const
{
    return static_cast<UView*>(new UDesktop(*this));
}

// Window list

void UDesktop::addWindow(UWindow* window)
{
    if (!window)
        return;
    bool takesFocus = window->getWindowType() != kChild && !(window->getStyle() & kNoActivate);
    if (takesFocus && m_editingView) {
        UView* editing = std::exchange(m_editingView, nullptr);
        if (editing == m_keyFocusView) {
            if (UWindow* editWindow = editing->getWindow())
                editWindow->setFocusView(nullptr);
            m_keyFocusView = nullptr;
            m_savedFocus = nullptr;
        }
    }
    m_windows.prepend(asItem(window));
}

bool UDesktop::removeWindow(UWindow* window)
{
    if (!window)
        return true;
    removeIdentical(m_windows, asItem(window));
    if (getWindowFlags() & kClosingAll)
        return true;
    if (window->getWindowType() == kDocument)
        setWindowFlags(kDocumentWindowGone, true);
    if (m_mouseWindow == window)
        m_mouseWindow = nullptr;
    if (m_captureWindow == window)
        m_captureWindow = nullptr;
    if (m_frameWindow == window)
        m_frameWindow = nullptr;
    if (m_activeWindow == window)
        m_activeWindow = nullptr;
    if (m_keyFocusView && m_keyFocusView->getWindow() == window)
        m_keyFocusView = nullptr;
    if (m_editingView && m_editingView->getWindow() == window)
        m_editingView = nullptr;
    return true;
}

void UDesktop::bringToFront(UWindow* window)
{
    if (!window || m_windows.at(0) == asItem(window) || !containsWindow(window))
        return;
    removeIdentical(m_windows, asItem(window));
    m_windows.prepend(asItem(window));
}

void UDesktop::sendToBack(UWindow* window)
{
    int32 count = m_windows.count();
    if (!window || count == 0 || m_windows.at(count - 1) == asItem(window) || !containsWindow(window))
        return;
    removeIdentical(m_windows, asItem(window));
    m_windows.append(asItem(window));
}

bool UDesktop::containsWindow(UWindow* window) const
{
    return window && m_windows.containsIdentical(asItem(window));
}

void UDesktop::addOwnedWindow(UWindow* window)
{
    if (!window || window->getOwnerWindow())
        return;
    UWindow::addOwnedWindow(window);
}

// Searches

UWindow* UDesktop::findWindow(CmObjectFilter& filter) const
{
    for (auto it = m_windows.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (filter.matches(item))
            return asWindow(item);
    }
    return nullptr;
}

bool UDesktop::collectWindows(CmObjectFilter& filter, CmContainer& list) const
{
    bool any = false;
    for (auto it = m_windows.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (filter.matches(item)) {
            list.add(item);
            any = true;
        }
    }
    return any;
}

UWindow* UDesktop::findWindowByController(FUnknown* controller) const
{
    UWindowControllerFilter filter(controller);
    return findWindow(filter);
}

UWindow* UDesktop::findWindowOfType(int32 type) const
{
    UWindowTypeFilter filter(type);
    return findWindow(filter);
}

bool UDesktop::isFrontWindowOfItsType(UWindow* window)
{
    return window && findWindowOfType(window->getWindowType()) == window;
}

UWindow* UDesktop::findWindowByName(const char16* name) const
{
    UViewNameFilter filter(name);
    return findWindow(filter);
}

bool UDesktop::collectWindowsOfClass(const char8* className, CmContainer& list) const
{
    UWindowClassFilter filter(className);
    return collectWindows(filter, list);
}

UWindow* UDesktop::findWindowByControllerClass(const char8* className) const
{
    UWindowControllerClassFilter filter(className);
    return findWindow(filter);
}

bool UDesktop::collectWindowsByControllerClass(const char8* className, CmContainer& list) const
{
    UWindowControllerClassFilter filter(className);
    return collectWindows(filter, list);
}

UWindow* UDesktop::findWindowByModel(const char16* identifier, CmObject* model) const
{
    UWindowIdentifierFilter byIdentifier(identifier);
    ModelFilter byModel("Model", model);
    CmCompositeFilter both(CmCompositeFilter::kAll);
    both.add(&byIdentifier);
    both.add(&byModel.filter());
    return findWindow(both);
}

UWindow* UDesktop::findWindowOfClassByModel(const char8* className, CmObject* model) const
{
    return findOfClassByModel(*this, className, "Model", model);
}

UWindow* UDesktop::findWindowOfClassByModels(const char8* className, CmContainer* models) const
{
    return findOfClassByModel(*this, className, "Models", models);
}

bool UDesktop::collectWindowsOfClassByModel(const char8* className, CmContainer& list, CmObject* model) const
{
    return collectOfClassByModel(*this, className, list, "Model", model);
}

bool UDesktop::collectWindowsOfClassByModels(const char8* className, CmContainer& list,
    CmContainer* models) const
{
    return collectOfClassByModel(*this, className, list, "Models", models);
}

bool UDesktop::collectSubviewsOfClass(const char8* className, CmContainer& list, bool deep) const
{
    bool any = false;
    for (auto it = m_windows.newIterator(); !it->done();) {
        CmObject* item = it->next();
        any = asWindow(item)->findSubviewsOfClass(className, list, deep) || any;
    }
    return any;
}

// Broadcast and closing

int32 UDesktop::handleMessage(FMessage& message)
{
    // Receivers open and close windows: the windows of now, while they stay registered.
    CmLinkedList now(m_windows);
    for (auto it = now.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (m_windows.containsIdentical(item))
            item->handleMessage(message);
    }
    return 1;
}

bool UDesktop::closeWindows(CmObjectFilter& filter)
{
    bool closed = false;
    for (int32 i = 0; i < kMostCloses; ++i) {
        UWindow* window = findWindow(filter);
        if (!window)
            break;
        window->closeNow();
        // A window that does not leave the list would be found again and again.
        if (containsWindow(window))
            removeIdentical(m_windows, asItem(window));
        closed = true;
    }
    return closed;
}

bool UDesktop::close()
{
    CmLinkedList owned(getOwnedWindows());
    for (auto it = owned.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (!asWindow(item)->close())
            return false;
    }
    return true;
}

bool UDesktop::closeAllWindows()
{
    setWindowFlags(kClosingAll, true);
    if (!close()) {
        setWindowFlags(kClosingAll, false);
        return false;
    }
    while (CmObject* head = m_windows.at(0)) {
        UWindow* window = asWindow(head);
        if (window->isClosing())
            removeIdentical(m_windows, head);
        else
            window->closeNow();
        if (m_windows.at(0) == head)
            removeIdentical(m_windows, head);
    }
    return true;
}

void UDesktop::onIdle(int32)
{
}

bool UDesktop::offerKey(KeyRoute, const UKeyCode&, bool, int32)
{
    return false;
}

// The active window loses its link when the whole application goes to the background.
void UDesktop::applicationActivated(bool active)
{
    if (!active)
        m_activeWindow = nullptr;
}

// IViewDesktop

void UDesktop::setIdleView(UView* view, bool enabled)
{
    if (!view)
        return;
    if (enabled) {
        m_idleViews.append(view);
        return;
    }
    // A view entered twice is called twice per pass; leaving takes one entry.
    removeIdentical(m_idleViews, view);
}

void UDesktop::forgetView(UView* view)
{
    if (!view)
        return;
    if (m_keyFocusView == view)
        m_keyFocusView = nullptr;
    if (m_savedFocus == view)
        m_savedFocus = nullptr;
    if (m_editingView == view)
        m_editingView = nullptr;
    if (m_previousFocus == view)
        m_previousFocus = nullptr;
    if (m_pendingFocus == view)
        m_pendingFocus = nullptr;
    // A view being destroyed leaves every idle entry; a window being destroyed is unlinked
    // by identity alone, its type is gone already.
    while (removeIdentical(m_idleViews, view)) {
    }
    while (removeIdentical(m_windows, view)) {
    }
    for (UWindow** link : { &m_activeWindow, &m_mouseWindow, &m_captureWindow, &m_frameWindow }) {
        if (*link && static_cast<UView*>(*link) == view)
            *link = nullptr;
    }
}

void UDesktop::windowActivated(UWindow* window, bool active)
{
    if (active) {
        m_activeWindow = window;
        return;
    }
    if (m_activeWindow == window)
        m_activeWindow = nullptr;
}

void UDesktop::adoptWindowFocus(UWindow* window)
{
    if (!window || (getWindowFlags() & kFocusLocked))
        return;
    m_keyFocusView = window->getFocusView();
}

// IDesktopServices

IWindow* UDesktop::getFirstDocumentWindow()
{
    return faceOf(findWindowOfType(kDocument));
}

IWindow* UDesktop::getFirstFloatingWindow()
{
    return faceOf(findWindowOfType(kFloating));
}

int32 UDesktop::findValueUnderMouse(IValue**, const char8*)
{
    return 1;
}

int32 UDesktop::getMousePosition(int32* x, int32* y)
{
    UController* controller = UController::instance();
    if (!controller || !x || !y)
        return 1;
    UPoint position = controller->getPlatform().mousePosition();
    *x = position.x;
    *y = position.y;
    return 0;
}

int32 UDesktop::setMousePosition(int32 x, int32 y)
{
    if (UController* controller = UController::instance())
        controller->getPlatform().setMousePosition(UPoint(x, y));
    return 0;
}

} // namespace Quillmark
