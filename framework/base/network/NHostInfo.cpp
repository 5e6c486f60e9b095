#include "base/network/NHostInfo.h"

#include "base/objects/text/CmString.h"
#include "base/network/LocalHostAddresses.h"

namespace Quillmark {

MetaClass NHostInfo::metaClassRecord {
    nullptr,
    []() -> FUnknown* { return static_cast<IHostInfo*>(new NHostInfo); },
    &IHostInfo::iid,
};

tresult NHostInfo::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostInfo>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

int32 NHostInfo::getHostAddresses(const char8** addresses, const char8** hostName)
{
    if (!addresses || !hostName)
        return kInvalidArgument;
    m_addresses->removeAll();
    if (!getLocalHostAddresses(*m_addresses, m_hostName)) {
        *addresses = nullptr;
        *hostName = nullptr;
        return kResultFalse;
    }
    int32 index = 0;
    for (int32 i = 0; i < m_addresses->count(); ++i)
        addresses[index++] = static_cast<CmString*>(m_addresses->at(i))->narrowText();
    addresses[index] = nullptr;
    *hostName = m_hostName.narrowText();
    return kResultOk;
}

} // namespace Quillmark
