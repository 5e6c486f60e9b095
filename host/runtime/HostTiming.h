#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostTiming.h"

#include <vector>

namespace hostsim {

// The host's timing: it keeps every wait asked of it, in order, and returns at once.
class HostTiming final : public Quillmark::FObject, public Quillmark::IHostTiming {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IHostTiming
    void wait(Quillmark::int32 milliseconds) override { m_waits.push_back(milliseconds); }

    const std::vector<Quillmark::int32>& waits() const { return m_waits; }

private:
    std::vector<Quillmark::int32> m_waits;
};

} // namespace hostsim
