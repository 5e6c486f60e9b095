#pragma once

#include "base/objects/object/CmObject.h"
#include "base/runtime/values/IAttributeSet.h"
#include "base/objects/attributes/FAttributeList.h"

#include <memory>

namespace Quillmark {

// A sorted list of named values (the kind of list a message keeps) offered through
// IAttributeSet, so that code that knows only interfaces can make one by class id, fill
// it and copy its numbers and texts into another set. It has no class name of its own.
//
// setObject never takes over the caller's reference: a CmObject is stored borrowed and
// must outlive the entry; any other interface is wrapped in a holder that adds a
// reference of its own.
class CmAttributeSet : public CmObject, public IAttributeSet {
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Owns a list of its own.
    CmAttributeSet();
    // Works on list, which belongs to someone else and must outlive this set.
    explicit CmAttributeSet(FStringIDAttributeList& list);
    CmAttributeSet(const CmAttributeSet&) = delete;
    CmAttributeSet& operator=(const CmAttributeSet&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    bool setInt(const char8* name, int64 value) override;
    bool getInt(const char8* name, int64& value) override;
    int64 getIntValue(const char8* name) override;
    bool setFloat(const char8* name, double value) override;
    bool getFloat(const char8* name, double& value) override;
    double getFloatValue(const char8* name) override;
    bool setString(const char8* name, const char16* text) override;
    const char16* getString(const char8* name) override;
    bool hasAttribute(const char8* name) override;
    bool removeAttribute(const char8* name) override;
    bool isEmpty() override;
    int32 copyTo(IAttributeSet* other) override;
    bool setBinary(const char8* name, const void* data, int32 size) override;
    const void* getBinaryData(const char8* name, uint32 minimumSize) override;
    bool getBinary(const char8* name, const void*& data, int32& size) override;
    bool setObject(const char8* name, FUnknown* object) override;
    CmObject* getObject(const char8* name) override;

private:
    std::unique_ptr<FStringIDAttributeList> m_ownList;
    FStringIDAttributeList& m_list;
};

} // namespace Quillmark
