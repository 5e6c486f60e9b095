#include "ui/controls/ControlServices.h"

namespace Quillmark::ControlServices {

namespace {

// Set and read on the main thread only.
ViewEventFirer g_viewEventFirer = nullptr;
ValueMenuShower g_valueMenuShower = nullptr;
MenuTreeShower g_menuTreeShower = nullptr;

} // namespace

void setViewEventFirer(ViewEventFirer firer)
{
    g_viewEventFirer = firer;
}

void setValueMenuShower(ValueMenuShower shower)
{
    g_valueMenuShower = shower;
}

void setMenuTreeShower(MenuTreeShower shower)
{
    g_menuTreeShower = shower;
}

void fireViewEvent(UView& view, int32 event)
{
    if (g_viewEventFirer)
        g_viewEventFirer(view, event);
}

int32 showValueMenu(const UPoint& screenPoint, IValue& value, int32 flags, bool commandMenu)
{
    return g_valueMenuShower ? g_valueMenuShower(screenPoint, value, flags, commandMenu) : -1;
}

bool showMenuTree(const UPoint& screenPoint, IValue& value, UWindow* window, int32 flags)
{
    return g_menuTreeShower && g_menuTreeShower(screenPoint, value, window, flags);
}

} // namespace Quillmark::ControlServices
