/*
 * Composes the panes once, at the first attach that has a controller, and adds the result as a
 * subview that fills the client area.
 */
#include "ui/skins/containers/UWindowComposerView.h"

#include "ui/skins/containers/UWindowComposerController.h"

namespace Quillmark {

UWindowComposerView::UWindowComposerView(const URect& size, UWindowComposerController* controller)
    : UView(size, nullptr)
    , m_controller(controller)
{
}

UWindowComposerView::UWindowComposerView(const UWindowComposerView& other)
    : UView(other)
    , m_controller(other.m_controller)
    , m_builtFlags(other.m_builtFlags)
{
}

UWindowComposerView::~UWindowComposerView() = default;

bool UWindowComposerView::attached(UView* parent)
{
    const bool result = UView::attached(parent);
    // Later attaches keep what was built.
    if (!m_controller || (m_builtFlags & kBuilt))
        return result;
    removeAll();
    URect client(0, 0, getWidth(), getHeight());
    if (OPtr<UView> composed = m_controller->compose(client)) {
        composed->setSize(client, true);
        composed->setAttach(kAttachMask);
        addSubview(composed.take());
    }
    // Set even when nothing was composed, so a failed build is not tried again at the next attach.
    m_builtFlags |= kBuilt;
    return result;
}

} // namespace Quillmark
