#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostValue.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValue.h"

namespace Quillmark {

// A value that the host's value factory hands a module: the host value kind Kind over a
// framework value object Value. Asked for IValue it answers the value object, so a module
// reads, watches and edits it as any framework value; the host operations of Kind set it
// up. Main thread only.
template<class Kind, class Value>
class HostValue : public FObject, public Kind {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The kind is the host's; every other interface but FUnknown is the value object's.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<Kind>(iid, this, obj) || answerInterface<IHostValue>(iid, this, obj))
            return kResultOk;
        if (iid == FUnknown::iid)
            return FObject::queryInterface(iid, obj);
        return m_value->queryInterface(iid, obj);
    }

    HostValue()
    {
        // The module watches the value through the host's update handler, the one installed:
        // its changes reach that handler's dependents at once.
        m_value->setImmediate(true);
    }

    Value& value() const { return *m_value; }

    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult reserved5() override { return kNotImplemented; }
    tresult reserved6() override { return kNotImplemented; }
    // A target that is the host side of a plug target is told of committed changes; null
    // (or any other object) takes the target away.
    tresult setTarget(FUnknown* target, int32 tag) override
    {
        IPlugTargetHost* host = queryInterfaceOf<IPlugTargetHost>(target);
        m_value->setPlugTarget(host, tag);
        m_tag = tag;
        if (!host)
            return target ? kResultFalse : kResultOk;
        host->release();
        return kResultOk;
    }
    tresult reserved8() override { return kNotImplemented; }
    int32 tag() override { return m_tag; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    tresult reserved14() override { return kNotImplemented; }
    tresult reserved15() override { return kNotImplemented; }
    // The setters below change the value without telling its target; its dependents hear of
    // the change as of any other.
    tresult setText(const char16* text, int32) override
    {
        m_value->setTextNotify(text, false);
        return kResultOk;
    }
    tresult setValue(int32 value, int32) override
    {
        m_value->setValueNotify(value, false);
        return kResultOk;
    }
    tresult setMin(int32 value) override
    {
        m_value->setMin(value);
        return kResultOk;
    }
    tresult setMax(int32 value) override
    {
        m_value->setMax(value);
        return kResultOk;
    }

private:
    OPtr<Value> m_value = adoptRef(new Value);
    int32 m_tag = 0;
};

} // namespace Quillmark
