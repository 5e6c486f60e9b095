#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostDriverReset.h"

namespace hostsim {

// The host's reset of its audio driver: it counts the resets asked of it.
class HostDriverReset final : public Quillmark::FObject, public Quillmark::IHostDriverReset {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IHostDriverReset
    Quillmark::tresult resetDriver() override
    {
        ++m_resets;
        return Quillmark::kResultOk;
    }

    int resets() const { return m_resets; }

private:
    int m_resets { 0 };
};

} // namespace hostsim
