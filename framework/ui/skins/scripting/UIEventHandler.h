#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UIEventHandlerSet;

// What a view runs for one of its UI events; it belongs to the handler set of its view.
class UIEventHandler : public CmObject {
    QM_CLASS(UIEventHandler, CmObject)
public:
    UIEventHandler() = default;
    // A copy belongs to no set.
    UIEventHandler(const UIEventHandler& other)
        : CmObject(other)
    {
    }
    UIEventHandler& operator=(const UIEventHandler&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UIEventHandler(*this); }

    // Starts; nothing here.
    virtual void execute() { }
    // Another handler of the set takes over (takenOver), or the event has none; nothing
    // here.
    virtual void stop(bool takenOver) { (void)takenOver; }
    // The set forgets this handler as its current one.
    virtual void detach();

    // Not retained: the set owns the handler.
    void setSet(UIEventHandlerSet* set) { m_set = set; }
    UIEventHandlerSet* getSet() const { return m_set; }

private:
    UIEventHandlerSet* m_set = nullptr;
};

} // namespace Quillmark
