#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/menus/IMenuEntryTarget.h"

namespace Quillmark {

// Adapts an outside menu target to the messages of command items: "MenuSelect" becomes
// onSelect, "MenuCanSelect" becomes canSelect. Lives as the owned target of one item.
class UPluginMenuTarget : public CmObject {
    QM_CLASS(UPluginMenuTarget, CmObject)
public:
    explicit UPluginMenuTarget(IMenuEntryTarget* target)
        : m_target(target)
    {
    }

    [[nodiscard]] CmObject* clone() const override { return new UPluginMenuTarget(m_target); }
    int32 handleMessage(FMessage& message) override;

    IMenuEntryTarget* getOutsideTarget() const { return m_target; }

private:
    IPtr<IMenuEntryTarget> m_target;
};

} // namespace Quillmark
