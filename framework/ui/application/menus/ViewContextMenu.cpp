/*
 * Gathers a context menu from a view and its ancestors and pops it up. showViewContextMenu picks
 * the screen point, has buildViewContextMenu collect the entries for it and shows the result
 * through popupAt; popupMenuAtMouse takes the same last step with a ready menu. Both paths tidy
 * the menu before popupAt tests whether it is empty.
 */
#include "ui/application/menus/ViewContextMenu.h"

#include "base/objects/text/FLanguage.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

UPoint topLeftOnScreen(UView* view)
{
    UPoint corner(0, 0);
    return view->clientToScreen(corner);
}

// The desktop's mouse position, with the view's window brought to the front; the view's
// corner when the desktop knows no position.
UPoint mouseOnScreen(UView* view)
{
    UDesktop* desktop = UDesktop::instance();
    UPoint mouse;
    // When no mouse position is known, the window is not activated either.
    if (!desktop || !desktop->getMousePos(mouse))
        return topLeftOnScreen(view);
    if (UWindow* window = view->getWindow(); window && desktop->getActiveWindow() != window)
        window->activate();
    return mouse;
}

// The menu flags of the user-interface language.
uint32 contextMenuFlags()
{
    return FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex()) ? uint32(UMenuItem::kNoMnemonic) : 0;
}

// True means the popup was run, whether or not an entry was chosen.
bool popupAt(UMenu& menu, const UPoint& where)
{
    if (menu.countItems() == 0)
        return false;
    menu.popup(where, -1, nullptr, UMenu::kNoPreselectTag);
    return true;
}

}

OPtr<UMenu> buildViewContextMenu(UView* view, const UPoint* position, bool& handled)
{
    handled = false;
    if (!view)
        return nullptr;
    UPoint screen = position ? *position : topLeftOnScreen(view);
    OPtr<UMenu> menu = adoptRef(new UMenu(nullptr, contextMenuFlags()));
    FMessage request("ContextMenu");
    request.setObject("Menu", menu.get(), false);
    request.setObject("BaseView", view, false);
    request.setObject("Window", view->getWindow(), false);
    int32 noted = 0;
    for (UView* asked = view; asked; asked = asked->getParent()) {
        // noted is the item count after the last separator, so a view that adds nothing causes no
        // second one. If the first view adds 2 entries, the separator makes 3 and noted becomes 3;
        // a parent adding none leaves 3, and the next pass adds no separator.
        if (menu->countItems() != noted) {
            menu->addSeparator();
            noted = menu->countItems();
        }
        // screenToClient changes the point in place, so each view starts from a fresh copy of the
        // screen position.
        UPoint where(screen);
        asked->screenToClient(where);
        request.setObject("Where", &where, false);
        request.setObject("View", asked, false);
        int32 answer = asked->handleMessage(request);
        // The attribute refers to a local point that ends with this pass, so it is removed before
        // any way out of the loop body.
        request.removeAttribute("Where");
        // A veto also discards the entries collected from earlier views, as the menu is released
        // on return.
        if (answer == -1)
            return nullptr;
        if (answer == 1) {
            handled = true;
            break;
        }
    }
    menu->tidy();
    return menu;
}

bool showViewContextMenu(UView* view, bool atMouse)
{
    if (!view)
        return false;
    UPoint position = atMouse ? mouseOnScreen(view) : topLeftOnScreen(view);
    bool handled = false;
    OPtr<UMenu> menu = buildViewContextMenu(view, &position, handled);
    if (menu && popupAt(*menu, position))
        return true;
    // Without a popup, a view that answered 1 but added no entries still counts as having handled
    // the request.
    return handled;
}

bool popupMenuAtMouse(UMenu* menu, UView* view)
{
    if (!menu || !view)
        return false;
    UPoint position = mouseOnScreen(view);
    menu->tidy();
    return popupAt(*menu, position);
}

} // namespace Quillmark
