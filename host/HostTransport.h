#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostTransport.h"

namespace hostsim {

// The host's transport: the cursor that a test or a script places.
class HostTransport final : public Quillmark::FObject, public Quillmark::IHostTransport {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostTransport>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    void setCursorPosition(double position) { m_cursor = position; }
    double getCursorPosition() override { return m_cursor; }

private:
    double m_cursor = 0;
};

} // namespace hostsim
