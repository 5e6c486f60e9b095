#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/markup/FXmlObject.h"

namespace Quillmark {

// A place that names a stored object by its ID. It is bound to the instance of that ID at
// the end of the read that made it; until then, and when the document holds no such
// instance, it stands for nothing.
class FXmlReference : public FXmlObject {
    QM_CLASS(FXmlReference, FXmlObject)
public:
    explicit FXmlReference(uint64 key)
        : FXmlObject(key)
    {
    }
    FXmlReference(const FXmlReference& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new FXmlReference(*this); }

    CmObject* getObject() override { return m_target ? m_target->getObject() : nullptr; }
    FAttributes* getStoredState() const override
    {
        return m_target ? m_target->getStoredState() : nullptr;
    }
    bool hasClassName(const char8* className) const override
    {
        return m_target && m_target->hasClassName(className);
    }

    FXmlObject* getTarget() const { return m_target; }
    void setTarget(FXmlObject* target) { m_target = target; }

private:
    IPtr<FXmlObject> m_target;
};

} // namespace Quillmark
