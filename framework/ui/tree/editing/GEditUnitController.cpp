#include "ui/tree/editing/GEditUnitController.h"

#include "base/core/string/String.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/MessageRouting.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

GViewer* viewerOf(CmObject* item)
{
    return static_cast<GViewer*>(item);
}

}

GEditUnitController::GEditUnitController()
{
    m_views.setOwnership(CmContainer::kShared);
    m_tools.setOwnership(CmContainer::kOwned);
}

GEditUnitController::GEditUnitController(const GEditUnitController& other)
    : FController(other)
    , m_editController(other.m_editController)
    , m_frame(other.m_frame)
    , m_views(other.m_views)
    , m_tools(other.m_tools)
    , m_currentTool(other.m_currentTool)
{
}

GEditUnitController::~GEditUnitController()
{
    m_currentTool = nullptr;
    if (m_frame)
        m_frame->forgetUnit();
    for (auto it = m_views.newIterator(); !it->done(); it->next())
        viewerOf(it->current())->setEditUnit(nullptr);
    m_tools.removeAll();
    m_views.removeAll();
}

void GEditUnitController::notify(CmObject* changed, int32 message)
{
    for (auto it = m_views.newIterator(); !it->done(); it->next())
        viewerOf(it->current())->notify(changed, message);
}

int32 GEditUnitController::handleMessage(FMessage& message)
{
    if (message.isMessage("ContextMenu") || message.isMessage("Wheel"))
        return 0;
    if (message.isMessage("Idle"))
        return 1;
    return routeToMembers(message, getActiveView(), m_views);
}

bool GEditUnitController::getDefaultsName(String& name, int32& version)
{
    name.assign(getClassName());
    version = 0;
    return true;
}

void GEditUnitController::activated(bool)
{
    if (!m_editController)
        return;
    UWindow* window = m_editController->getWindow();
    String title;
    if (window && getTitle(title))
        window->setTitle(title.text());
}

bool GEditUnitController::activate()
{
    return m_editController && m_editController->setActiveUnit(this);
}

bool GEditUnitController::isActive()
{
    return m_editController && m_editController->getActiveUnit() == this;
}

void GEditUnitController::bringViewToFront(GViewer* view)
{
    if (!view || m_views.at(0) == view || m_views.indexOfIdentical(view) < 0)
        return;
    IPtr<GViewer> kept(view);
    m_views.removeAt(m_views.indexOfIdentical(view));
    m_views.prepend(view);
}

bool GEditUnitController::setCurrentTool(GTool* tool)
{
    m_currentTool = tool;
    for (auto it = m_views.newIterator(); !it->done(); it->next())
        giveTool(viewerOf(it->current()));
    return true;
}

void GEditUnitController::giveTool(GViewer* view)
{
    if (!(view->getOptions() & GViewer::kTakesTools))
        return;
    if (!m_currentTool) {
        view->setTool(nullptr);
        return;
    }
    OPtr<GTool> copy = adoptRef(static_cast<GTool*>(m_currentTool->clone()));
    view->setTool(copy.get());
}

void GEditUnitController::addView(GViewer* view)
{
    QM_ASSERT(view, "a view to add");
    if (m_views.indexOfIdentical(view) >= 0)
        return;
    m_views.append(view);
    view->setEditUnit(this);
    if (m_currentTool)
        giveTool(view);
}

void GEditUnitController::removeView(GViewer* view)
{
    if (!view)
        return;
    IPtr<GViewer> kept(view);
    int32 index = m_views.indexOfIdentical(view);
    if (index < 0)
        return;
    m_views.removeAt(index);
    view->setEditUnit(nullptr);
}

GViewer* GEditUnitController::getView(int32 index)
{
    return index >= 0 && index < m_views.count() ? viewerOf(m_views.at(index)) : nullptr;
}

GViewer* GEditUnitController::getActiveView()
{
    for (auto it = m_views.newIterator(); !it->done(); it->next()) {
        if (GViewer* view = viewerOf(it->current()); view->canTakeFocus())
            return view;
    }
    return nullptr;
}

bool GEditUnitController::invalidateViews()
{
    for (auto it = m_views.newIterator(); !it->done(); it->next())
        viewerOf(it->current())->invalidate();
    return true;
}

template<class Action>
void GEditUnitController::forOthers(const UPoint& point, GViewer* source, Action action)
{
    if (!source)
        return;
    UPoint inWindow(point);
    source->clientToWindow(inWindow);
    for (auto it = m_views.newIterator(); !it->done(); it->next()) {
        GViewer* view = viewerOf(it->current());
        if (view == source)
            continue;
        UPoint inView(inWindow);
        view->windowToClient(inView);
        action(view, inView);
    }
}

void GEditUnitController::showCrossHairInOthers(const UPoint& point, CmObject* object, GViewer* source)
{
    forOthers(point, source, [object](GViewer* view, const UPoint& at) {
        view->showCrossHair(at, object, true, true, false);
    });
}

void GEditUnitController::moveCrossHairInOthers(const UPoint& point, CmObject* object, GViewer* source)
{
    forOthers(point, source, [object](GViewer* view, const UPoint& at) { view->moveCrossHair(at, object, true); });
}

void GEditUnitController::hideCrossHairInOthers(GViewer* source)
{
    for (auto it = m_views.newIterator(); !it->done(); it->next()) {
        if (GViewer* view = viewerOf(it->current()); view != source)
            view->hideCrossHair(true);
    }
}

UWindow* GEditUnitController::getWindow()
{
    if (m_frame) {
        if (UWindow* window = m_frame->getWindow())
            return window;
    }
    GViewer* active = getActiveView();
    return active ? active->getWindow() : nullptr;
}

void GEditUnitController::addTool(GTool* tool)
{
    QM_ASSERT(tool, "a tool to add");
    m_tools.append(tool);
}

GTool* GEditUnitController::getTool(int32 index) const
{
    return index >= 0 && index < m_tools.count() ? static_cast<GTool*>(m_tools.at(index)) : nullptr;
}

FDefaults* GEditUnitController::getDefaults()
{
    String name;
    int32 version = 0;
    if (!getDefaultsName(name, version))
        return nullptr;
    return FDefaultPool::global().getDefaults(name.narrowText(), version, true);
}

} // namespace Quillmark
