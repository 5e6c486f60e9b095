#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/FUID.h"
#include "base/modules/components/IPluginBase.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A service the service manager started: the instance, its IPluginBase (both with one
// reference, taken over from the caller) and its component's class id. Destroying the
// entry terminates the service when it still has its interface, then releases both.
class FRunningService : public CmObject {
public:
    FRunningService(IPluginBase* service, FUnknown* instance, const FUID& cid);
    ~FRunningService() override;

    FRunningService(const FRunningService&) = delete;
    FRunningService& operator=(const FRunningService&) = delete;

    IPluginBase* getService() const { return m_service; }
    const FUID& getCID() const { return m_cid; }
    // Terminates the service; on success its interface is released and dropped, and the
    // entry can go without a second terminate.
    bool terminate();

private:
    OPtr<IPluginBase> m_service;
    OPtr<FUnknown> m_instance;
    FUID m_cid;
};

} // namespace Quillmark
