/*
 * Answers a module's question whether it may end from one flag that the host side sets.
 * setMayTerminate replaces the flag and mayTerminate reads it at the moment of the call, so a
 * change counts from the next question on. Nothing is told when the flag changes: a module that
 * was refused has to ask again.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostShutdownGate.h"

namespace hostsim {

// Whether the host lets a module's service end now; a test or a script decides.
class HostShutdownGate final : public Quillmark::FObject, public Quillmark::IHostShutdownGate {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostShutdownGate>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    void setMayTerminate(bool allowed) { m_allowed = allowed; }

    // The reserved calls, up to reserved12, leave the flag alone and answer kNotImplemented.
    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved4() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved5() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved6() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved7() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved8() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved9() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved10() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved11() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved12() override { return Quillmark::kNotImplemented; }
    bool mayTerminate() override { return m_allowed; }

private:
    // True at first, so a host that never sets the gate holds no service back.
    bool m_allowed = true;
};

} // namespace hostsim
