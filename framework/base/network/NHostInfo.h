#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"
#include "base/network/IHostInfo.h"

namespace Quillmark {

// The component behind IHostInfo, created by its id.
class NHostInfo : public CmObject, public IHostInfo {
    QM_REFCOUNT_METHODS(CmObject)
public:
    NHostInfo() = default;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // Lists the current addresses, each once.
    int32 getHostAddresses(const char8** addresses, const char8** hostName) override;

private:
    static MetaClass metaClassRecord;

    OPtr<CmLinkedList> m_addresses = adoptRef(new CmLinkedList);
    String m_hostName;
};

} // namespace Quillmark
