/*
 * Swaps the desktop's capture window and back again, so nested guards must end in reverse order of
 * creation.
 */
#include "ui/views/layout/UMouseCapture.h"

#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

UMouseCapture::UMouseCapture(UView* view)
{
    UWindow* window = view ? view->getWindow() : nullptr;
    IViewDesktop* desktop = viewDesktop();
    // Without a window or desktop m_captured stays false and the destructor does nothing.
    if (!window || !desktop)
        return;
    m_previous = desktop->getCaptureWindow();
    desktop->setCaptureWindow(window);
    m_captured = true;
}

UMouseCapture::~UMouseCapture()
{
    IViewDesktop* desktop = viewDesktop();
    if (m_captured && desktop)
        desktop->setCaptureWindow(m_previous);
}

} // namespace Quillmark
