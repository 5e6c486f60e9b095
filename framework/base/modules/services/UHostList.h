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
    // The entries of source that are not null, each with a reference of its own.
    explicit UHostList(const IHostList& source);
    // Releases every entry.
    ~UHostList() override;

    UHostList(const UHostList&) = delete;
    UHostList& operator=(const UHostList&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // 1 for anything but a host list. Otherwise entry by entry over this list's entries,
    // the first that differs decides: a missing entry or one that is no framework object
    // sorts first on this side (-1) and last on the other (1), else the entries' own
    // comparison. 0 when this list's entries all compare equal, also when the other list
    // is longer.
    int32 compare(const CmObject* other) const override;

    int32 getCount() override { return m_items.count(); }
    FUnknown* getAt(int32 index) override;
    void add(FUnknown* object) override;
    void remove(FUnknown* object) override;

private:
    // The framework object behind item, or null; no reference is kept.
    static const CmObject* frameworkObject(FUnknown* item);

    TArray<IPtr<FUnknown>> m_items { 0, 10 };
};

} // namespace Quillmark
