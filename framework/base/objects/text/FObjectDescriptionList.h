#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/FObjectDescription.h"
#include "base/objects/text/IObjectDescriptionList.h"

#include <vector>

namespace Quillmark {

// The descriptions a string matcher searches, each held by one reference.
class FObjectDescriptionList : public FObject, public IObjectDescriptionList {
    QM_CLASS(FObjectDescriptionList, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;

    bool add(FUnknown* object, const char16* name, const char16* secondText) override;
    void removeAll() override { m_descriptions.clear(); }
    int32 getCount() override { return int32(m_descriptions.size()); }
    IObjectDescription* getDescription(int32 index) override;

private:
    std::vector<OPtr<FObjectDescription>> m_descriptions;
};

} // namespace Quillmark
