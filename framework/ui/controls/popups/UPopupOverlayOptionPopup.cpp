#include "ui/controls/popups/UPopupOverlayOptionPopup.h"

#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/popups/UPopupOverlayManager.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UNearestViewNavigator.h"
#include "ui/views/view/UViewClassFilter.h"

namespace Quillmark {

namespace {

constexpr int32 kOrderAxis = 0;
constexpr int32 kHorizontalAxis = 1;
constexpr int32 kVerticalAxis = 2;

// The navigator every option popup shares: among the controls of the popup, Tab takes them
// by their left edge, then their top edge, and an arrow the nearest one on its side.
UViewNavigator& controlNavigator()
{
    static UViewClassFilter controls("UControl");
    static UNearestViewNavigator navigator(&controls);
    return navigator;
}

bool moveDesktopFocus(bool forward, bool arrowMode, int32 axis)
{
    UDesktop* desktop = UDesktop::instance();
    return desktop && desktop->getFocus().moveFocus(forward, arrowMode, axis, 0);
}

} // namespace

UPopupOverlayOptionPopup::UPopupOverlayOptionPopup(const URect& frame, UView* contentView)
    : UPopupWindow(&frame, kTransparent, nullptr)
{
    QM_ASSERT(contentView, "an option popup needs its content view");
    setOpacity(kOptionOpacity);
    setPopupFlags(kCloseOnDeactivate, true);
    registerKeyHandler();
    contentView->setAttach(kAttachMask);
    addSubview(IPtr<UView>(contentView).take());
    autoSize(0, 0);
}

UPopupOverlayOptionPopup::UPopupOverlayOptionPopup(const UPopupOverlayOptionPopup& other)
    : UPopupWindow(other)
    , IKeyHandler()
    , IFocusNavigator()
{
    registerKeyHandler();
}

UPopupOverlayOptionPopup::~UPopupOverlayOptionPopup()
{
    UController* controller = UController::instance();
    if (m_keyHandlerRegistered && controller)
        controller->removeKeyHandler(this);
}

void UPopupOverlayOptionPopup::registerKeyHandler()
{
    UController* controller = UController::instance();
    if (!controller)
        return;
    controller->addKeyHandler(this);
    m_keyHandlerRegistered = true;
}

tresult UPopupOverlayOptionPopup::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IKeyHandler>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IFocusNavigator>(iid, this, obj))
        return kResultOk;
    return UPopupWindow::queryInterface(iid, obj);
}

bool UPopupOverlayOptionPopup::onKeyDown(const UKeyCode& key)
{
    switch (key.virtualKey) {
    case UKeyCode::kTabKey:
        moveDesktopFocus((key.modifiers & UKeyCode::kShift) == 0, false, kOrderAxis);
        break;
    case UKeyCode::kReturnKey:
    case UKeyCode::kEscapeKey:
    case UKeyCode::kEnterKey:
        close();
        break;
    case UKeyCode::kSpaceKey:
        pressFocusedControl();
        break;
    case UKeyCode::kLeftKey:
        moveDesktopFocus(false, true, kHorizontalAxis);
        break;
    case UKeyCode::kUpKey:
        moveDesktopFocus(false, true, kVerticalAxis);
        break;
    case UKeyCode::kRightKey:
        moveDesktopFocus(true, true, kHorizontalAxis);
        break;
    case UKeyCode::kDownKey:
        moveDesktopFocus(true, true, kVerticalAxis);
        break;
    default:
        break;
    }
    return true;
}

// The desktop's focus view when it is a control of this popup.
void UPopupOverlayOptionPopup::pressFocusedControl()
{
    UDesktop* desktop = UDesktop::instance();
    UView* focus = desktop ? desktop->getFocusView() : nullptr;
    if (!focus || focus->getWindow() != this || !focus->isTypeOf("UControl", true))
        return;
    URect client;
    focus->getClientSize(client);
    UPoint centre(client.left + width(client) / 2, client.top + height(client) / 2);
    focus->onMouseDown(centre);
}

UView* UPopupOverlayOptionPopup::getNextFocus(UView* current, bool forward, bool arrowMode, int32 axis)
{
    // Tab goes backwards with Shift; an arrow goes the way it points.
    bool tab = !arrowMode;
    bool flag = tab ? !forward : forward;
    return controlNavigator().move(current, UViewNavigator::navigationKind(axis, flag, tab), nullptr);
}

bool UPopupOverlayOptionPopup::setSize(const URect& frame, bool redraw)
{
    if (!hasFlags(kChildLayoutLocked))
        return UPopupWindow::setSize(frame, redraw);
    UPopupOverlayManager::instance()->postResize(frame);
    return true;
}

void UPopupOverlayOptionPopup::closeNow()
{
    UPopupOverlayManager::instance()->closeMasker();
    UPopupWindow::closeNow();
}

} // namespace Quillmark
