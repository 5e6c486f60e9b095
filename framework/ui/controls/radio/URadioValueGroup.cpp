/*
 * Keeps a list of values exclusive, so that one is on at a time, and mirrors its position in an
 * index value. addValue subscribes the group to each value and names it in the index. A change of
 * the index turns on the chosen member, and that member's own change then turns the others off and
 * sets the index.
 */
#include "ui/controls/radio/URadioValueGroup.h"
#include "ui/controls/radio/RadioValueEdit.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/valueobjects/UStringListValue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Quillmark {

URadioValueGroup::URadioValueGroup()
    : m_indexValue(adoptRef(new UStringListValue))
{
    // This has to come before the first append, so that each member is held by a reference from
    // the start.
    m_members.setOwnership(CmContainer::kShared);
    m_indexValue->setTarget(this, kIndexTag, false);
}

URadioValueGroup::~URadioValueGroup()
{
    // The walk uses an array copy, so a change to the list meanwhile does not upset it.
    for (CmObject* member : CmArray(m_members))
        static_cast<UValue*>(member)->removeDependent(this);
    m_members.removeAll();
    // The index value may live on in other hands, so it must not keep the group as its target.
    m_indexValue->setTarget(nullptr, 0, false);
}

UValue* URadioValueGroup::memberAt(int32 index) const
{
    if (index < 0 || index >= m_members.count())
        return nullptr;
    return static_cast<UValue*>(m_members.at(index));
}

void URadioValueGroup::addValue(UValue* value, const char16* name)
{
    if (!value)
        return;
    m_members.append(value);
    value->addDependent(this);
    if (name && *name) {
        m_indexValue->addString(name);
        return;
    }
    char8 number[16];
    // The value is already in the list, so the count less 1 is its position: the first unnamed
    // member is called 0.
    std::snprintf(number, sizeof number, "%d", m_members.count() - 1);
    m_indexValue->addString(String(number).wideText());
}

UValue* URadioValueGroup::findValue(const char8* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "index") == 0)
        return m_indexValue;
    char8* end = nullptr;
    long position = std::strtol(name, &end, 10);
    // Text without digits, or with anything after them such as 2x, is refused. The range is
    // checked on the long, before it is narrowed.
    if (end == name || *end || position < 0 || position >= m_members.count())
        return nullptr;
    return memberAt(static_cast<int32>(position));
}

void URadioValueGroup::notify(CmObject* sender, int32 message)
{
    if (message != UValue::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    if (sender == m_indexValue.get()) {
        // The reference keeps the member alive while handlers of its change run.
        IPtr<UValue> chosen = memberAt(m_indexValue->getValue());
        if (!chosen)
            return;
        applyAndTell(*chosen, chosen->getMax());
        return;
    }
    auto* member = static_cast<UValue*>(sender);
    int32 index = m_members.indexOfIdentical(member);
    // Values outside the list and members going to their minimum stop here, so turning the others
    // off below does not start another round.
    if (index < 0 || member->getValue() == member->getMin())
        return;
    for (CmObject* item : CmArray(m_members)) {
        auto* other = static_cast<UValue*>(item);
        if (other != member)
            other->setValue(other->getMin());
    }
    m_indexValue->setValue(index);
}

} // namespace Quillmark
