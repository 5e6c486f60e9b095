#include "ui/skins/scripting/UIEventHandlerSet.h"

#include "base/core/runtime/Assert.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

UIEventHandlerSet::~UIEventHandlerSet()
{
    for (IPtr<UIEventHandler>& slot : m_slots) {
        if (slot)
            slot->setSet(nullptr);
    }
}

void UIEventHandlerSet::setHandler(int32 index, UIEventHandler* handler)
{
    QM_ASSERT(index >= 0 && index < kSlotCount);
    OPtr<UIEventHandler> adopted = adoptRef(handler);
    if (index < 0 || index >= kSlotCount)
        return;
    IPtr<UIEventHandler>& slot = m_slots[size_t(index)];
    if (slot) {
        slot->setSet(nullptr);
        if (m_current == slot)
            m_current = nullptr;
    }
    slot = adopted;
    if (slot)
        slot->setSet(this);
}

UIEventHandler* UIEventHandlerSet::getHandler(int32 index) const
{
    return index >= 0 && index < kSlotCount ? m_slots[size_t(index)].get() : nullptr;
}

void UIEventHandlerSet::start(int32 index)
{
    IPtr<UIEventHandler> handler = getHandler(index);
    if (!handler) {
        if (m_current)
            m_current->stop(false);
        return;
    }
    if (m_current && m_current != handler)
        m_current->stop(true);
    m_current = handler;
    // The handler may end the view and this set with it: nothing of the set is used after.
    handler->execute();
}

void UIEventHandlerSet::forgetCurrent(UIEventHandler* handler)
{
    if (m_current == handler)
        m_current = nullptr;
}

} // namespace Quillmark
