#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/text/IObjectDescription.h"

namespace Quillmark {

// An object (one reference held, may be null) with copies of its name and second text.
class FObjectDescription : public FObject, public IObjectDescription {
    QM_CLASS(FObjectDescription, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    FObjectDescription(FUnknown* object, const char16* name, const char16* secondText);

    tresult queryInterface(const FUID& iid, void** obj) override;

    FUnknown* getObject() override { return m_object.get(); }
    const char16* getName() override { return m_name.wideText(); }
    const char16* getSecondText() override { return m_secondText.wideText(); }

private:
    IPtr<FUnknown> m_object;
    String m_name;
    String m_secondText;
};

} // namespace Quillmark
