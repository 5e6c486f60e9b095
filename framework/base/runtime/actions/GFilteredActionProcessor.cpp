#include "base/runtime/actions/GFilteredActionProcessor.h"

#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/IActionFilter.h"

namespace Quillmark {

QM_REGISTER_CLASS(GFilteredActionProcessor, &GActionProcessorBase::metaClassRecord);

GFilteredActionProcessor::GFilteredActionProcessor(GActionProcessor* target, IActionFilter* filter)
    : m_target(target)
    , m_filter(filter)
{
    if (m_target)
        m_target->addDependent(this);
}

GFilteredActionProcessor::GFilteredActionProcessor(const GFilteredActionProcessor& other)
    : GActionProcessorBase(other)
    , m_target(other.m_target)
    , m_filter(other.m_filter)
{
    if (m_target)
        m_target->addDependent(this);
}

GFilteredActionProcessor::~GFilteredActionProcessor()
{
    if (m_target)
        m_target->removeDependent(this);
}

void GFilteredActionProcessor::notify(CmObject* changed, int32 message)
{
    if (m_target && changed == m_target.get())
        this->changed(message);
}

bool GFilteredActionProcessor::addAction(GAction* action)
{
    return m_target && m_target->addAction(action);
}

bool GFilteredActionProcessor::undo()
{
    return !isLocked() && m_target->undoSelected(getUndoAction());
}

bool GFilteredActionProcessor::redo()
{
    return !isLocked() && m_target->redoSelected(getRedoAction());
}

GAction* GFilteredActionProcessor::getUndoAction()
{
    return m_target && m_filter ? m_target->findUndoable(m_filter.get(), true) : nullptr;
}

GAction* GFilteredActionProcessor::getRedoAction()
{
    return m_target && m_filter ? m_target->findRedoable(m_filter.get(), true) : nullptr;
}

GAction* GFilteredActionProcessor::findAction(IActionFilter* filter)
{
    return m_target ? m_target->findAction(filter) : nullptr;
}

bool GFilteredActionProcessor::collectActions(IActionFilter* filter, ActionList& list)
{
    return m_target && m_target->collectActions(filter, list);
}

bool GFilteredActionProcessor::clearHistory()
{
    if (!m_target || !m_target->clearHistory())
        return false;
    changed(GActionProcessor::kHistoryCleared);
    return true;
}

bool GFilteredActionProcessor::removeAction(GAction* action)
{
    return m_target && m_target->removeAction(action);
}

bool GFilteredActionProcessor::purgeTargets(IActionFilter* filter)
{
    return m_target && m_target->purgeTargets(filter);
}

void GFilteredActionProcessor::setLocked(bool lock)
{
    if (m_target)
        m_target->setLocked(lock);
}

bool GFilteredActionProcessor::isLocked() const
{
    return !m_target || m_target->isLocked();
}

} // namespace Quillmark
