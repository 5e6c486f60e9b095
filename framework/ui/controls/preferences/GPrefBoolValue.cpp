/*
 * Keeps a check-box value and a bool of the application in step. The item is the target of its own
 * value, so a change arrives in notify, which passes it to the callback or writes the bool.
 * Opening the editor copies the bool into the value, and loading sets both from the pool.
 */
#include "ui/controls/preferences/GPrefBoolValue.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

GPrefBoolValue::GPrefBoolValue(const char16* title, bool* variable)
    : GPreferenceValue(kCheckBox, title, nullptr)
    , m_variable(variable)
{
    QM_ASSERT(variable, "a bool preference needs its bool");
    const bool state = m_variable && *m_variable;
    getDefaultValue()->setValue(state);
    getValue()->setValue(state);
    // The target is set after the initial values, so that setting them does not come back through
    // notify.
    getValue()->setTarget(this, 0, false);
}

OPtr<UView> GPrefBoolValue::createEditor(const URect& rect)
{
    if (m_variable)
        getValue()->setValue(*m_variable);
    return GPreferenceValue::createEditor(rect);
}

bool GPrefBoolValue::bind(const char8* section, const char8* key)
{
    GPreference::bind(section, key);
    FDefaults* defaults = boundSection();
    // An existing entry is left as it is and not loaded here; true means that a first value was
    // written.
    if (!defaults || defaults->contains(key) || !m_variable)
        return false;
    defaults->setInt(key, *m_variable ? 1 : 0);
    return true;
}

void GPrefBoolValue::saveToDefaults()
{
    FDefaults* defaults = isBound() && m_variable ? boundSection() : nullptr;
    if (defaults)
        defaults->setInt(key().narrowText(), *m_variable ? 1 : 0);
}

void GPrefBoolValue::loadFromDefaults()
{
    FDefaults* defaults = isBound() && m_variable ? boundSection() : nullptr;
    if (!defaults)
        return;
    *m_variable = defaults->getInt(key().narrowText()) != 0;
    // The value follows the bool, so a stored 5 shows as a checked box and is saved again as 1.
    getValue()->setValue(*m_variable);
}

void GPrefBoolValue::notify(CmObject* sender, int32 message)
{
    if (sender != getValue() || message != UValue::kChanged)
        return;
    // A callback replaces the direct write, so it is then responsible for the bool.
    if (hasCallback())
        takeOver(getValue());
    else if (m_variable)
        *m_variable = getValue()->getValue() != 0;
}

bool GPrefBoolValue::storeAttributes(FAttributes& attributes)
{
    // While the editor is open, the state not yet applied is stored; otherwise the bool's, with a
    // null bool counting as false.
    const bool state = getEditCopy() ? getEditCopy()->getValue() != 0 : m_variable && *m_variable;
    attributes.setInt64(kStateAttribute, state ? 1 : 0);
    return true;
}

bool GPrefBoolValue::restoreAttributes(FAttributes& attributes)
{
    bool state = false;
    if (!attributes.getBool(kStateAttribute, state))
        return true;
    // With an open editor only the edit copy takes the state, and the bool stays unchanged for
    // now.
    if (UValue* edit = getEditCopy()) {
        edit->setValue(state);
        return true;
    }
    if (m_variable)
        *m_variable = state;
    getValue()->setValue(state);
    return true;
}

} // namespace Quillmark
