/*
 * Registers itself as a dependent of one value through the host's update handler and appends that
 * value to a list at each change message, until its destructor signs it off again.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <vector>

// The values a watched value had each time its dependents were told of a change, while the
// watch lives.
class ValueWatch final : public Quillmark::FObject {
public:
    ValueWatch(Quillmark::IHostServiceDirectory* host, Quillmark::IValue* value)
        : m_updates(Quillmark::lookupHostService<Quillmark::IUpdateHandler>(host))
        , m_value(value)
    {
        m_updates->addDependent(m_value, this);
    }
    ~ValueWatch() override { m_updates->removeDependent(m_value, this); }
    void update(Quillmark::FUnknown*, Quillmark::int32 message) override
    {
        // Other messages add nothing; a change to an equal value is still recorded.
        if (message == Quillmark::UValue::kChanged)
            seen.push_back(m_value->getValue());
    }

    std::vector<Quillmark::int32> seen;

private:
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    // Not owned: the value must outlive the watch, whose destructor still passes it on.
    Quillmark::IValue* m_value;
};
