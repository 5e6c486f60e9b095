#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"

namespace Quillmark {
class IValue;
}

// One host value as a channel part or a track keeps it at a position of its value list:
// the host's value object (held for the wrapper's life) and the name under which the host
// object reports it, which need not be the name it was looked up by.
class KIV_Value : public Quillmark::FObject {
    QM_CLASS(KIV_Value, FObject)
public:
    KIV_Value(Quillmark::IValue* hostValue, const Quillmark::String& name)
        : m_hostValue(hostValue)
        , m_name(name)
    {
    }

    Quillmark::IValue* hostValue() const { return m_hostValue.get(); }
    const Quillmark::String& name() const { return m_name; }

private:
    Quillmark::IPtr<Quillmark::IValue> m_hostValue;
    Quillmark::String m_name;
};
