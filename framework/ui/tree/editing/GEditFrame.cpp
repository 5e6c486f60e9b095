#include "ui/tree/editing/GEditFrame.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/viewer/GViewer.h"

namespace Quillmark {

GEditFrame::GEditFrame(const URect& frame, GEditUnitController* unit)
    : UView(frame, nullptr)
    , m_unit(unit)
{
    if (unit)
        unit->setFrame(this);
}

GEditFrame::GEditFrame(const GEditFrame& other)
    : UView(other)
    , m_unit(other.m_unit)
{
}

GEditFrame::~GEditFrame()
{
    if (m_unit && m_unit->getFrame() == this)
        m_unit->setFrame(nullptr);
}

bool GEditFrame::onMouseDown(UPoint& point)
{
    if (m_unit)
        m_unit->activate();
    return UView::onMouseDown(point);
}

int32 GEditFrame::handleMessage(FMessage& message)
{
    if (m_unit && message.isMessage("ContextMenu"))
        m_unit->activate();
    return 0;
}

GEditController* GEditFrame::getEditController() const
{
    return m_unit ? m_unit->getEditController() : nullptr;
}

GViewer* GEditFrame::findViewUnderMouse()
{
    if (!m_unit || !m_unit->getWindow())
        return nullptr;
    for (int32 i = 0; i < m_unit->getViewCount(); ++i) {
        GViewer* viewer = m_unit->getView(i);
        UPoint mouse;
        URect visible;
        if (viewer->getMousePos(mouse) && viewer->getVisibleRect(visible) && visible.pointInside(mouse))
            return viewer;
    }
    return nullptr;
}

} // namespace Quillmark
