/*
 * Implements the tests that pick windows or views out of a list. Each test checks the item's
 * runtime class first, so null and unrelated objects are refused, and then looks at one property.
 * The names and the controller are held as bare pointers, so they must outlive the filter.
 */
#include "ui/application/desktop/UViewNameFilter.h"
#include "ui/application/desktop/UWindowClassFilter.h"
#include "ui/application/desktop/UWindowControllerClassFilter.h"
#include "ui/application/desktop/UWindowControllerFilter.h"
#include "ui/application/desktop/UWindowIdentifierFilter.h"
#include "ui/application/desktop/UWindowMessageFilter.h"
#include "ui/application/desktop/UWindowTypeFilter.h"

#include "ui/application/windows/UBaseView.h"
#include "ui/views/controller/IController.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

UWindow* windowOf(CmObject* item)
{
    if (!item || !item->isTypeOf("UWindow", true))
        return nullptr;
    // This cast is unchecked and relies on the type test above.
    return static_cast<UWindow*>(static_cast<UView*>(item));
}

} // namespace

bool UWindowTypeFilter::matches(CmObject* item)
{
    UWindow* window = windowOf(item);
    return window && window->getWindowType() == m_type;
}

bool UWindowControllerFilter::matches(CmObject* item)
{
    // An item that is neither a base view nor a window is refused, even when the wanted controller
    // is null.
    IController* controller = nullptr;
    if (item && item->isTypeOf("UBaseView", true))
        controller = static_cast<UBaseView*>(static_cast<UView*>(item))->getController();
    else if (UWindow* window = windowOf(item))
        controller = window->getWindowController();
    else
        return false;
    // Null equals only null: a filter made with null finds the windows that have no controller.
    if (!controller || !m_controller)
        return static_cast<FUnknown*>(controller) == m_controller;
    // One object can show different interface pointers, so the objects behind them are compared.
    return CmObject::fromInterface(controller) == CmObject::fromInterface(m_controller);
}

bool UWindowClassFilter::matches(CmObject* item)
{
    UWindow* window = windowOf(item);
    if (!window)
        return false;
    if (!m_className)
        return true;
    if (window->isTypeOf(m_className, true))
        return true;
    // Only the first subview counts; later or deeper ones are not looked at.
    UView* first = window->getFirstSubview();
    return first && first->isTypeOf(m_className, true);
}

bool UWindowIdentifierFilter::matches(CmObject* item)
{
    UWindow* window = windowOf(item);
    // A null identifier matches nothing, whereas a null class name accepts every window.
    return window && m_identifier && window->getIdentifier().compare(ConstString(m_identifier)) == 0;
}

bool UWindowControllerClassFilter::matches(CmObject* item)
{
    UWindow* window = windowOf(item);
    if (!window)
        return false;
    if (!m_className)
        return true;
    CmObject* controller = CmObject::fromInterface(window->getWindowController());
    return controller && controller->isTypeOf(m_className, true);
}

bool UWindowMessageFilter::matches(CmObject* item)
{
    UWindow* window = windowOf(item);
    if (!window)
        return false;
    if (!m_hasModel)
        return true;
    // Asking runs the window's own message handler; any answer other than 1 refuses the window.
    return window->handleMessage(m_message) == 1;
}

bool UViewNameFilter::matches(CmObject* item)
{
    if (!item || !item->isTypeOf("UView", true) || !m_name)
        return false;
    return static_cast<UView*>(item)->getName().compare(ConstString(m_name)) == 0;
}

} // namespace Quillmark
