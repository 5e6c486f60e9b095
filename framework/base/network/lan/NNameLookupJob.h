#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/workers/IWorkerJob.h"

#include <atomic>

namespace Quillmark {

// One look-up of the name of an address for a receiver, run on the LAN messenger's "Name
// Server" worker: posts "IpToNameResult" with "IP" (the address) and "Host" (its name, or
// the address when it has none or names are not looked up) to the receiver, unless the job
// was cancelled or holds the receiver's last reference.
class NNameLookupJob final : public IWorkerJob {
public:
    static constexpr char8 kResultMessage[] = "IpToNameResult";
    static constexpr char8 kAddressAttribute[] = "IP";
    static constexpr char8 kHostAttribute[] = "Host";

    // Keeps a reference to receiver.
    NNameLookupJob(const char8* address, CmObject* receiver);

    void run(void* argument) override;
    void destroy() override { delete this; }
    void cancel() override { m_cancelled.store(true); }

private:
    ~NNameLookupJob() = default;

    String m_address;
    IPtr<CmObject> m_receiver;
    std::atomic<bool> m_cancelled { false };
};

} // namespace Quillmark
