/*
 * Lets an inner popup run without closing the outer one.
 */
#include "ui/application/popups/UPopupWindowNesting.h"

#include "ui/application/popups/UPopupWindow.h"

namespace Quillmark {

UPopupWindowNesting::UPopupWindowNesting(UWindow* window)
{
    if (!window || !window->isTypeOf("UPopupWindow", true))
        return;
    m_outer = static_cast<UPopupWindow*>(window);
    m_outerClosedOnDeactivate = m_outer->hasPopupFlags(UPopupWindow::kCloseOnDeactivate);
    m_outer->setPopupFlags(UPopupWindow::kCloseOnDeactivate, false);
}

UPopupWindowNesting::~UPopupWindowNesting()
{
    if (!m_outer)
        return;
    m_outer->setPopupFlags(UPopupWindow::kCloseOnDeactivate, m_outerClosedOnDeactivate);
    m_outer->activate();
}

bool UPopupWindowNesting::run(UPopupWindow* inner)
{
    if (!m_outer)
        return UPopupWindow::runModal(inner);
    // runModal could find the outer popup recorded as running and close both, so the inner one
    // goes straight to the loop.
    UPopupWindow::runModalLoop(inner);
    return true;
}

} // namespace Quillmark
