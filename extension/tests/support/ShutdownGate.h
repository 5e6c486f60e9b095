/*
 * Answers a module's question whether it may terminate with a flag that the test sets. The gate is
 * reached through queryInterface, and mayTerminate reads the flag afresh on each call, so a change
 * counts from the next question on.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostShutdownGate.h"

namespace ExtensionTest {

using namespace Quillmark;

// The host's shutdown gate: a module may terminate while terminationAllowed holds.
class ShutdownGate : public FObject, public IHostShutdownGate {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The gate's own interface is tried first; other ids, such as those of the base object,
        // fall through to FObject.
        if (answerInterface<IHostShutdownGate>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The reserved slots report kNotImplemented, so a call to one shows up as a failure.
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult reserved5() override { return kNotImplemented; }
    tresult reserved6() override { return kNotImplemented; }
    tresult reserved7() override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    tresult reserved9() override { return kNotImplemented; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    bool mayTerminate() override { return terminationAllowed; }

    // True at first, so a test that wants termination held back must clear it.
    bool terminationAllowed = true;
};

} // namespace ExtensionTest
