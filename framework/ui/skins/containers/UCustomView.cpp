/*
 * Hosts the views that a UCustomViewSettings builds and passes events on to it. The constructor
 * binds the settings to the view; the first attach restores the stored state and builds the
 * content, removal stores the state again, and the destructor undoes the binding. Right clicks end
 * in a context menu, either that of a nested custom view or this view's own, and with the extended
 * style the same menu is added to one that arrives by message.
 */
#include "ui/skins/containers/UCustomView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/skins/containers/UCustomViewSettings.h"
#include "ui/skins/containers/UCustomViewSizeHandle.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr const char8* kCustomContextMenuMessage = "ContextMenu";
constexpr const char8* kCustomExpandAwareMessage = "UExpandViewAware";
// The answer of a "ContextMenu" that added entries.
constexpr int32 kMenuExtended = 2;
// Compared for equality with the button state, so a second button held down sends the click to the
// base class.
constexpr int16 kRightButtonAlone = 4;

uint32 customLayoutStyle(const UCustomViewSettings& settings)
{
    const uint32 axis = settings.hasStyle(UCustomViewSettings::kVertical) ? ULayout::kVertical : ULayout::kHorizontal;
    return axis | ULayout::kEqualSize;
}

} // namespace

UCustomView::UCustomView(const URect& frame, UCustomViewSettings* settings, IController* controller)
    : UView(frame, nullptr)
    , m_layout(customLayoutStyle(*settings))
{
    QM_ASSERT(settings, "a custom view needs its settings");
    m_settings = adoptRef(settings);
    // The layout is a member, so from here on the settings point into this view and the destructor
    // must clear that pointer.
    m_settings->bind(this, controller, &m_layout);
    // A surrounding custom view looks for this flag in onMouseDown before it passes a right click
    // on; views with kExtended go without it.
    setFlags(kRightClickTarget, !m_settings->hasStyle(UCustomViewSettings::kExtended));
}

// The copy shares the settings but does not bind them: they stay bound to the view that bind last
// named. The build state is copied too, so the copy of an already built view does not build again
// when it is attached.
UCustomView::UCustomView(const UCustomView& other)
    : UView(other)
    , m_layout(other.m_layout)
    , m_settings(other.m_settings)
    , m_state(other.m_state)
{
}

UCustomView::~UCustomView()
{
    // The messenger borrows its receivers: a family message still queued must not reach
    // this view.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
    // Another view that shares these settings may be the bound one, and its binding must survive
    // this destructor. The controller is passed on unchanged.
    if (m_settings && m_settings->getView() == this)
        m_settings->bind(nullptr, m_settings->getController(), nullptr);
}

bool UCustomView::attached(UView* parent)
{
    const bool result = UView::attached(parent);
    if (!(m_state & kNotBuilt))
        return result;
    // Cleared before the build, so later attaches return early and keep the content that is there.
    m_state &= uint16(~kNotBuilt);
    m_settings->restoreState();
    m_settings->rebuild();
    return result;
}

bool UCustomView::removed(UView* parent)
{
    // storeSetup measures the item views, so the state is taken before the base class handles the
    // removal.
    m_settings->saveState();
    const bool result = UView::removed(parent);
    if (IController* controller = m_settings->getController()) {
        FMessage message(UCustomViewSettings::kCloseStateMessage);
        controller->interpret(message);
    }
    return result;
}

bool UCustomView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    if (!UView::resizeSubview(view, frame, redraw))
        return false;
    m_layout.layout(*this);
    if (m_settings->hasStyle(UCustomViewSettings::kSizeWindow)) {
        if (UWindow* window = getWindow())
            window->autoSize(0, 0);
    }
    return true;
}

int32 UCustomView::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (std::strcmp(name, kCustomContextMenuMessage) == 0) {
        CmObject* object = message.getObject("Menu");
        if (!object || !object->isTypeOf("UMenu", true) || !m_settings->hasStyle(UCustomViewSettings::kExtended)
            || m_settings->hasStyle(UCustomViewSettings::kNoMenu))
            return 0;
        static_cast<UMenu*>(object)->addItem(m_settings->buildMenu().take());
        return kMenuExtended;
    }
    if (std::strcmp(name, kCustomExpandAwareMessage) == 0)
        return 1;
    if (std::strcmp(name, UCustomViewSettings::kShowFamilyMessage) == 0)
        return m_settings->handleMessage(message);
    return 0;
}

bool UCustomView::onMouseDown(UPoint& p)
{
    UController* controller = UController::instance();
    const int32 modifiers = controller ? controller->getModifierState() : 0;
    const bool altAndControl = (modifiers & UKeyCode::kAlt) && (modifiers & UKeyCode::kCtrl);
    if (m_settings->hasStyle(UCustomViewSettings::kExtended) || !controller
        || controller->getMouseButtons() != kRightButtonAlone || altAndControl)
        return UView::onMouseDown(p);
    UView* under = findViewAt(p, true, nullptr);
    // The view under the pointer gets the click first; when it declines, the nested custom views
    // are tried and then this view's own menu.
    if (under && under != this && under->hasFlags(kRightClickTarget)) {
        UPoint local(p);
        clientToWindow(local);
        under->windowToClient(local);
        if (under->onMouseDown(local))
            return true;
    }
    if (showNestedMenu(p))
        return true;
    UPoint screen(p);
    clientToScreen(screen);
    m_settings->showContextMenu(screen);
    return true;
}

bool UCustomView::showNestedMenu(const UPoint& p)
{
    CmLinkedList nested;
    findSubviewsOfClass("UCustomView", nested, true);
    // The point travels through window coordinates, which both views share, into the nested view's
    // own. The first view it hits in list order shows its menu and ends the search.
    for (int32 i = 0; i < nested.count(); i++) {
        auto* view = static_cast<UCustomView*>(nested.at(i));
        UPoint local(p);
        clientToWindow(local);
        view->windowToClient(local);
        if (!view->hitTest(local))
            continue;
        UPoint screen(local);
        view->clientToScreen(screen);
        view->getSettings()->showContextMenu(screen);
        return true;
    }
    return false;
}

void UCustomView::addSizeHandle(UView& itemView, bool vertical)
{
    itemView.setAttach(vertical ? (kAttachTop | kAttachBottom) : (kAttachLeft | kAttachRight));
    const int32 width = itemView.getWidth();
    const int32 height = itemView.getHeight();
    // In a row, an item of 100 by 20 gets a bar from x 95 to 99 over the full height, with one
    // pixel left free beyond it; in a column the bar runs from y 15 to 19 over the full width.
    const URect bar = vertical ? URect(0, height - kHandleInset, width, height - kHandleInset + kHandleThickness)
                               : URect(width - kHandleInset, 0, width - kHandleInset + kHandleThickness, height);
    OPtr<UValue> hover = adoptRef(new UValue);
    auto* pad = new UHoverPad(URect(0, 0, width, height), hover.get(), 0, 0, 0, 1);
    pad->setAttach(kAttachMask);
    itemView.addSubview(pad);
    auto* handle = new UCustomViewSizeHandle(bar, hover.get());
    handle->setAttach(vertical ? (kAttachLeft | kAttachRight | kAttachBottom) : (kAttachTop | kAttachRight | kAttachBottom));
    itemView.addSubview(handle);
}

} // namespace Quillmark
