/*
 * Runs the menu-tree popup without blocking: popup opens it and returns, and close later completes
 * the choice. Between the two calls the members hold the menu, the controller, the window and the
 * open edit, with m_busy telling that they are valid. A pick in the tree is recorded by the
 * informer, and close takes it from there to set the value. The building, measuring and value
 * mapping come from MenuTreePopup.
 */
#include "ui/tree/menutree/UMenuTreePopupupSelector.h"

#include "base/core/object/OPtr.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/tree/menutree/MenuTreePopup.h"
#include "ui/tree/menutree/UMenuTreeInformer.h"
#include "ui/tree/menutree/UPopupMenuTreeController.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/input/UKeyCode.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The popup's window style (focus navigation), window flag (free to leave the monitors)
// and style flag (0x40000).
constexpr uint32 kSelectorStyle = UWindow::kFocusNavigation;
constexpr uint32 kSelectorWindowFlags = UPopupWindow::kMayLeaveScreen;
constexpr uint32 kSelectorStyleFlag = 0x40000;
// The popup takes at most this share of the monitor's height.
constexpr double kSelectorHeightShare = 2.0 / 3.0;
// What the listener hears: a choice, and a popup that was already closing.
constexpr int32 kChose = 1;

// rect moved inside area, as far as it fits.
URect keptInside(URect rect, const URect& area)
{
    // A rectangle from 870 to 1100 in an area from 0 to 1000 moves by -100, one from -50 to 180 by
    // 50. When it is larger than the area, the left and top edges win and the rest sticks out.
    int32 dx = std::max(area.left - rect.left, std::min(0, area.right - rect.right));
    int32 dy = std::max(area.top - rect.top, std::min(0, area.bottom - rect.bottom));
    return URect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

} // namespace

UMenuTreePopupupSelector::UMenuTreePopupupSelector(UValue* value, UWindow* window, int32 monitor)
    : m_value(value)
    , m_window(window)
    , m_monitor(monitor)
{
}

UMenuTreePopupupSelector::~UMenuTreePopupupSelector()
{
    // Ends the edit and takes off the check mark that popup left open.
    if (m_busy)
        close(false);
}

tresult UMenuTreePopupupSelector::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IPopupSelector>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

URect UMenuTreePopupupSelector::monitorArea() const
{
    Rect area;
    IPlatformInfo* info = PlatformInfo::instance();
    if (m_monitor >= 0 && info && info->getMonitorRect(m_monitor, true, area))
        return URect(area);
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->getScreenRect() : URect();
}

tresult UMenuTreePopupupSelector::popup()
{
    if (m_busy)
        return kBusy;
    if (!m_value)
        return kResultFailed;
    IPtr<UMenu> menu = MenuTreePopup::valueMenu(*m_value);
    if (!menu || menu->countItems() == 0)
        return kResultFailed;
    OPtr<UPopupMenuTreeController> controller = adoptRef(new UPopupMenuTreeController(menu));
    OPtr<UView> view = MenuTreePopup::createTemplateView(*controller);
    if (!view)
        return kResultFailed;
    // The steps that can fail are done by now, so a failed call leaves the value and the members
    // untouched.
    m_menu = menu;
    m_controller = controller;
    UMenuValue* menuValue = UMenuValue::fromValue(m_value);
    m_checked = menuValue ? menuValue->getCurrentEntry() : nullptr;
    if (m_checked)
        m_checked->setChecked(true);
    // An edit already running belongs to someone else; close ends the edit only if it was begun
    // here.
    m_editing = !m_value->isEditing();
    if (m_editing)
        m_value->beginEdit();
    URect monitor = monitorArea();
    // On a monitor 900 high the limit is 600, so a preferred height of 452 is kept.
    int32 popupHeight = std::min(MenuTreePopup::preferredHeight(*controller, *view),
        int32(height(monitor) * kSelectorHeightShare));
    URect frame = keptInside(URect(monitor.left, monitor.top, monitor.left + view->getWidth(), monitor.top + popupHeight),
        monitor);
    view->setSize(URect(0, 0, width(frame), height(frame)), false);
    m_popup = adoptRef(new UPopupWindow(&frame, kSelectorStyle | kSelectorStyleFlag, nullptr));
    m_popup->setPopupFlags(kSelectorWindowFlags, true);
    m_popup->setWindowController(controller);
    m_popup->addSubview(view.take());
    if (m_window)
        m_window->addOwnedWindow(m_popup);
    m_popup->setFocusView(controller->getTreeViewer());
    // Set before show, so that a close arriving during show is not ignored. The line after show
    // uses the local controller, which stays valid even if close has cleared the member.
    m_busy = true;
    m_popup->show();
    controller->getInformer()->showCurrent();
    return kResultOk;
}

tresult UMenuTreePopupupSelector::scrollLines(int32 n)
{
    if (n == 0)
        return kInvalidArgument;
    GTreeViewer* tree = m_controller ? m_controller->getTreeViewer() : nullptr;
    if (!tree)
        return kResultFailed;
    // The sign selects the key and the amount the number of presses: -3 sends Up three times.
    UKeyCode key(0, uint8(n < 0 ? kUpArrowKey : kDownArrowKey), 0);
    for (int32 i = 0; i < std::abs(n); ++i)
        tree->onKeyDown(key);
    return kResultOk;
}

void UMenuTreePopupupSelector::close(bool choose)
{
    if (!m_busy)
        return;
    // Cleared first, so a second close made from the listener returns at once and isOpen already
    // answers false there.
    m_busy = false;
    UMenuTreeInformer* informer = m_controller->getInformer();
    UMenuItem* item = informer->chosenItem();
    GTreeViewer* tree = m_controller->getTreeViewer();
    // An item picked in the tree is taken whatever choose says; choose merely adds the current
    // entry as a fallback, and a group there counts as no item.
    if (!item && choose && tree && tree->getCurrentEntry()) {
        UMenuItem* current = UMenuItem::cast(tree->getCurrentEntry()->getDataObject());
        item = current && !current->getSubMenu() ? current : nullptr;
    }
    // Read before deferClose, so that it tells of a closing begun elsewhere and not of the one
    // started here.
    bool wasClosing = m_popup->isClosing();
    if (!wasClosing)
        m_popup->deferClose();
    if (TrackMixer::IPopupSelectorNotification* listener = m_listener) {
        // Forgotten before the call, so a listener hears one close and has to be set again for the
        // next popup. It is told before the value changes, and kChose follows the argument, not
        // whether an item was found.
        m_listener = nullptr;
        listener->popupClosed(this, (choose ? kChose : 0) | (wasClosing ? TrackMixer::IPopupSelectorNotification::kClosedByUser : 0));
    }
    if (m_checked)
        m_checked->setChecked(false);
    m_checked = nullptr;
    // Needs m_menu for the item's index, so the members are released after this step.
    if (item)
        MenuTreePopup::setValueFromItem(*m_value, *m_menu, *item);
    if (m_editing)
        m_value->endEdit(item != nullptr);
    m_menu = nullptr;
    m_controller = nullptr;
    m_popup = nullptr;
}

} // namespace Quillmark
