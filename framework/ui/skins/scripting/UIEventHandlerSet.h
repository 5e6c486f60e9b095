#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/skins/scripting/UIEventHandler.h"

#include <array>

namespace Quillmark {

// The handlers of one view, one slot per event, and the handler started last.
class UIEventHandlerSet : public CmObject {
    QM_CLASS(UIEventHandlerSet, CmObject)
public:
    static constexpr int32 kSlotCount = 6;

    UIEventHandlerSet() = default;
    UIEventHandlerSet(const UIEventHandlerSet&) = delete;
    UIEventHandlerSet& operator=(const UIEventHandlerSet&) = delete;
    // Releases the handlers.
    ~UIEventHandlerSet() override;

    // Takes over the caller's reference to handler (null empties the slot) and releases
    // the one it replaces.
    void setHandler(int32 index, UIEventHandler* handler);
    UIEventHandler* getHandler(int32 index) const;
    // Starts the slot's handler, stopping a different current one as taken over; an empty
    // slot (or index -1) stops the current one, which stays current.
    void start(int32 index);
    UIEventHandler* getCurrent() const { return m_current; }
    // Forgets handler when it is the current one.
    void forgetCurrent(UIEventHandler* handler);

private:
    std::array<IPtr<UIEventHandler>, kSlotCount> m_slots;
    // One of the slots' handlers, or null.
    UIEventHandler* m_current = nullptr;
};

} // namespace Quillmark
