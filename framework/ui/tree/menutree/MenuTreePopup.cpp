/*
 * Shows a menu as a searchable tree in a modal popup and, for a value, writes the choice back.
 * chooseValueFromMenuTree gets a menu from valueMenu, runs runMenuTreePopup on it and passes the
 * returned item to setValueFromItem inside one edit. runMenuTreePopup builds the view first,
 * because placePopup needs its width and preferred height, and then blocks in runModal until the
 * window closes. The controller's informer records the chosen item, which is read once the run is
 * over.
 */
#include "ui/tree/menutree/MenuTreePopup.h"

#include "base/core/object/OPtr.h"
#include "base/objects/tree/GTree.h"
#include "base/core/object/OneTimeProcedure.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/skins/holder/BuiltInSkin.h"
#include "ui/skins/holder/CurrentHolderScope.h"
#include "ui/tree/menutree/UMenuTreeInformer.h"
#include "ui/tree/menutree/UPopupMenuTreeController.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/views/GTreeView.h"

#include <algorithm>

namespace Quillmark::MenuTreePopup {

namespace {

const char8* const kTemplateName = "MenuTreeSelector";
// The popup window's style (focus navigation) and its window flags: closed when
// deactivated, and free to extend beyond the monitors.
constexpr uint32 kPopupStyle = UWindow::kFocusNavigation;
constexpr uint32 kPopupFlags = UPopupWindow::kCloseOnDeactivate | UPopupWindow::kMayLeaveScreen;

// Used when the application's skin has no template of that name.
const char8* const kBuiltInSkin = R"(<skin><templates>
<template name="MenuTreeSelector" size="0,0,230,320" attach="all">
  <label title="Search" size="8,8,60,18" style="autowidth"/>
  <edit name="filter" size="64,8,150,18" style="led|immediate" just="left" attach="left|right"/>
  <view name="tree" size="0,32,230,287" attach="all"/>
</template>
</templates></skin>)";

BuiltInSkin builtInSkin { kBuiltInSkin };

bool showMenuTree(const UPoint& position, IValue& value, UWindow* owner, int32)
{
    // A value that is not a UValue gives false without opening a popup, the same answer as for a
    // popup closed without a choice.
    auto* object = dynamic_cast<UValue*>(&value);
    return object && chooseValueFromMenuTree(position, object, owner, nullptr);
}

bool installMenuTreeShower(OneTimeProcedure&)
{
    MenuTreePopup::setMenuTreeShower(true);
    return true;
}

bool removeMenuTreeShower(OneTimeProcedure&)
{
    MenuTreePopup::setMenuTreeShower(false);
    return true;
}

OneTimeProcedure menuTreeInstallProcedure { true, installMenuTreeShower, "MenuTreePopup", 50 };
OneTimeProcedure menuTreeRemoveProcedure { false, removeMenuTreeShower, "MenuTreePopup", 50 };

} // namespace

void setMenuTreeShower(bool installed)
{
    ControlServices::setMenuTreeShower(installed ? showMenuTree : nullptr);
}

OPtr<UView> createTemplateView(UPopupMenuTreeController& controller)
{
    UIWizard& holder = builtInSkin.holderWith(kTemplateName);
    // The holder has to be current while the view is built, so the scope lives until createView
    // has returned.
    CurrentHolderScope scope(&holder);
    return holder.createView(kTemplateName, &controller);
}

int32 preferredHeight(UPopupMenuTreeController& controller, UView& view)
{
    GTreeView* treeView = controller.getTreeView();
    if (!treeView)
        return view.getHeight();
    GTree* model = controller.getInformer()->getTree();
    // Measured with the groups open so that the height covers the full tree, then collapsed again;
    // showCurrent sets the state the user sees. Content 400 high in a tree view that starts at 32
    // gives 400 + 32 + 20 = 452.
    model->expandAll(true);
    URect content;
    controller.getTreeViewer()->getContentSize(content, true);
    model->expandAll(false);
    return height(content) + treeView->getFrame().top + kHeightMargin;
}

IPtr<UMenu> valueMenu(UValue& value)
{
    if (UMenuValue* menuValue = UMenuValue::fromValue(&value))
        return IPtr<UMenu>(menuValue->getMenuObject());
    OPtr<UMenu> menu = adoptRef(new UMenu);
    String text;
    // The 64-bit counter lets the loop end even when the maximum is the largest int32. Items are
    // added in value order from the minimum, which setValueFromItem relies on to map an index back
    // to a value. A maximum below the minimum leaves the menu empty, and no popup opens.
    for (int64 entry = value.getMin(); entry <= value.getMax(); ++entry) {
        value.textForValue(int32(entry), text);
        UCommandMenuItem* item = menu->addCommandItem(text.wideText(), 0, nullptr);
        if (entry == value.getValue())
            item->setChecked(true);
    }
    return menu;
}

void setValueFromItem(UValue& value, UMenu& menu, UMenuItem& item)
{
    UMenuValue* menuValue = UMenuValue::fromValue(&value);
    bool tags = menuValue && menuValue->usesTags();
    // With a minimum of 10, the third item of a built menu has flat index 2 and sets 12.
    value.setValue(tags ? item.getTag() : menu.getFlatIndex(&item) + value.getMin());
}

URect placePopup(const UPoint& position, int32 popupWidth, int32 preferredHeight, const URect& monitor)
{
    int32 monitorHeight = height(monitor);
    int32 below = monitor.bottom - position.y;
    int32 popupHeight = std::min(preferredHeight, int32(monitorHeight * kMaxHeightShare));
    bool above = false;
    // On a monitor from 0 to 1000 with a preferred height of 700, the popup gets 500. At y = 600
    // there are 400 left below, at least the required 300, so it is cut to 400 and opens
    // downwards. At y = 800 there are 200 left, so it opens upwards from 800 - 500 - 18 = 282.
    if (popupHeight >= below) {
        if (below >= monitorHeight * kRoomBelowShare)
            popupHeight = below;
        else
            above = true;
    }
    int32 x = std::max(position.x, monitor.left);
    x = std::min(x, monitor.right - popupWidth);
    int32 y = above ? position.y - popupHeight - kAboveGap : position.y;
    return URect(x, y, x + popupWidth, y + popupHeight);
}

URect monitorAreaAt(const UPoint& position)
{
    IPlatformInfo* info = PlatformInfo::instance();
    for (int32 index = 0; info && index < info->getMonitorCount(); ++index) {
        Rect area;
        // The first rectangle serves the hit test; the second call overwrites it with the work
        // area, so a position over a taskbar still finds its monitor.
        if (info->getMonitorRect(index, false, area) && URect(area).pointInside(position)
            && info->getMonitorRect(index, true, area))
            return URect(area);
    }
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->getScreenRect() : URect();
}

UMenuItem* runMenuTreePopup(const UPoint& position, UMenu* menu, UWindow* owner, UMenuTreeItemFilter* filter)
{
    if (!menu || menu->countItems() == 0)
        return nullptr;
    OPtr<UPopupMenuTreeController> controller = adoptRef(new UPopupMenuTreeController(menu));
    UMenuTreeInformer* informer = controller->getInformer();
    informer->setItemFilter(filter);
    OPtr<UView> view = createTemplateView(*controller);
    if (!view)
        return nullptr;
    URect frame = placePopup(position, view->getWidth(), preferredHeight(*controller, *view), monitorAreaAt(position));
    view->setSize(URect(0, 0, width(frame), height(frame)), false);
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(&frame, kPopupStyle, nullptr));
    popup->setPopupFlags(kPopupFlags, true);
    popup->setWindowController(controller);
    popup->setFocusView(controller->getTreeViewer());
    popup->addSubview(view.take());
    if (owner)
        owner->addOwnedWindow(popup);
    popup->show();
    informer->showCurrent();
    UPopupWindow::runModal(popup);
    return informer->chosenItem();
}

bool chooseValueFromMenuTree(const UPoint& position, UValue* value, UWindow* owner, UMenuTreeItemFilter* filter)
{
    if (!value)
        return false;
    // Held to the end of the method, because the chosen item is a plain pointer into this menu.
    IPtr<UMenu> menu = valueMenu(*value);
    UMenuValue* menuValue = UMenuValue::fromValue(value);
    UMenuItem* current = menuValue ? menuValue->getCurrentEntry() : nullptr;
    // showCurrent finds the current entry by this check mark. The menu is the value's own and
    // stays in use after the popup, so the mark is taken off whether or not an item was chosen.
    if (current)
        current->setChecked(true);
    UMenuItem* item = runMenuTreePopup(position, menu, owner, filter);
    if (current)
        current->setChecked(false);
    if (!item)
        return false;
    value->beginEdit();
    setValueFromItem(*value, *menu, *item);
    value->endEdit(true);
    return true;
}

} // namespace Quillmark::MenuTreePopup
