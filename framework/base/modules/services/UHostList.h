#pragma once

#include "base/modules/services/IHostList.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A reference-counted list of interface pointers, for lists of objects passed across
// module boundaries. Made by name ("UHostList") or, as its IHostList face, by the class id
// IHostList::iid. Used from one thread at a time.
class UHostList : public CmObject, public IHostList {
    QM_CMOBJECT_CLASS(UHostList, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    UHostList() = default;
    // Releases every entry.
    ~UHostList() override;

    UHostList(const UHostList&) = delete;
    UHostList& operator=(const UHostList&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getCount() override { return m_items.count(); }
    FUnknown* getAt(int32 index) override;
    void add(FUnknown* object) override;
    void remove(FUnknown* object) override;

private:
    TArray<IPtr<FUnknown>> m_items { 0, 10 };
};

} // namespace Quillmark
