#include "ui/controls/ControlServices.h"

namespace Quillmark::ControlServices {

namespace {

// Set and read on the main thread only.
ViewEventFirer g_viewEventFirer = nullptr;
ValueMenuShower g_valueMenuShower = nullptr;

} // namespace

void setViewEventFirer(ViewEventFirer firer)
{
    g_viewEventFirer = firer;
}

void setValueMenuShower(ValueMenuShower shower)
{
    g_valueMenuShower = shower;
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

} // namespace Quillmark::ControlServices
