#include "base/runtime/valueobjects/UValueEnableGroup.h"

#include "base/objects/containers/CmContainer.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

namespace Quillmark {

void UValueEnableGroup::add(UValue* value)
{
    QM_ASSERT(value, "an enable group holds values");
    m_values.push_back(value);
    m_changedBits.setSize(count());
}

void UValueEnableGroup::addAll(const CmContainer& values)
{
    for (int32 i = 0; i < values.count(); ++i) {
        CmObject* item = values.at(i);
        if (item && item->isTypeOf("UValue", true))
            add(static_cast<UValue*>(item));
    }
}

void UValueEnableGroup::setAllEnabled(bool enabled)
{
    m_changedBits.clearAll();
    for (int32 i = 0; i < count(); ++i) {
        UValue* value = m_values[size_t(i)];
        if (value->isEnabled() == enabled)
            continue;
        value->setEnabled(enabled);
        m_changedBits.set(i);
    }
    m_lastState = enabled;
}

void UValueEnableGroup::restore()
{
    for (int32 i = 0; i < count(); ++i) {
        if (m_changedBits.isSet(i))
            m_values[size_t(i)]->setEnabled(!m_lastState);
    }
    m_changedBits.clearAll();
}

} // namespace Quillmark
