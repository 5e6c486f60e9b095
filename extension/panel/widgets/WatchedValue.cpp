/*
 * Keeps a dependent registered with the update handler for one value at a time. The other methods
 * change m_value and m_active, and depend turns that into a registration or its removal, using
 * whatever m_value holds at that moment.
 */
#include "extension/panel/widgets/WatchedValue.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

WatchedValue::WatchedValue(IDependent* dependent, IValue* value, IUpdateHandler* updates)
    : m_dependent(dependent)
    , m_value(value)
    , m_updates(updates)
{
}

WatchedValue::~WatchedValue()
{
    if (m_active)
        depend(false);
}

void WatchedValue::set(IValue* value)
{
    if (value == m_value)
        return;
    // The old value must be left before m_value is overwritten, since depend reads the member.
    if (m_active)
        depend(false);
    m_value = value;
    if (m_active)
        depend(true);
}

bool WatchedValue::activate()
{
    if (m_active)
        return false;
    // The link becomes active even while the value is null; a later set then registers the new
    // value.
    m_active = true;
    depend(true);
    return true;
}

bool WatchedValue::deactivate()
{
    if (!m_active)
        return false;
    m_active = false;
    depend(false);
    return true;
}

bool WatchedValue::isOwn(FUnknown* changed) const
{
    if (!m_value || !changed)
        return false;
    // The changed object may arrive through another interface with a different address, so it is
    // converted to IValue before the pointers are compared.
    const OPtr<IValue> asValue = adoptRef(queryInterfaceOf<IValue>(changed));
    return asValue.get() == m_value;
}

void WatchedValue::forget(bool unregister)
{
    if (unregister && m_active)
        depend(false);
    m_value = nullptr;
}

void WatchedValue::depend(bool on)
{
    if (!m_value || !m_updates)
        return;
    if (on)
        m_updates->addDependent(m_value, m_dependent);
    else
        m_updates->removeDependent(m_value, m_dependent);
}
