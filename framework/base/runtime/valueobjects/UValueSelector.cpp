/*
 * Steers the proxy by a number: the selector is a dependent of its index value, so a message from
 * that value fetches the choice at the current index and makes it the target value, while messages
 * from other senders go to the base class.
 */
#include "base/runtime/valueobjects/UValueSelector.h"

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

UValueSelector::UValueSelector()
    : m_indexValue(adoptRef(new UIntValue(0, 1)))
{
    m_choices.setOwnership(CmContainer::kShared);
    m_indexValue->addDependent(this);
}

UValueSelector::UValueSelector(const UValueSelector& other)
    : UValueProxy(other)
    , m_indexValue(other.m_indexValue)
    , m_choices(other.m_choices)
{
    m_indexValue->addDependent(this);
}

UValueSelector::~UValueSelector()
{
    // Copies share the index value, which can outlive this selector and must not keep telling it.
    m_indexValue->removeDependent(this);
    m_indexValue = nullptr;
    m_choices.removeAll();
}

void UValueSelector::addChoice(UValue* value)
{
    if (!m_choices.add(value))
        return;
    m_indexValue->setMax(m_choices.count() - 1);
}

void UValueSelector::notify(CmObject* changed, int32 message)
{
    if (changed != static_cast<CmObject*>(m_indexValue.get())) {
        UValueProxy::notify(changed, message);
        return;
    }
    CmObject* choice = m_choices.at(m_indexValue->getValue());
    setValueObject(static_cast<UValue*>(choice));
}

} // namespace Quillmark
