/*
 * Keeps a list of owned texts in step with the integer range that selects among them. Operations
 * that add a text finish in updateRange, which resets the range and reports the change, while
 * reading and restoring append to the list directly and treat the range in their own way. The
 * selected position is the value less the minimum, so toText and setText both convert between the
 * two.
 */
#include "base/runtime/valueobjects/UStringListValue.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(UStringListValue, &UIntDefValue::metaClassRecord);

UStringListValue::UStringListValue()
    : UIntDefValue(-1, -1, 0)
{
    setKind(kStringListKind);
    // The list takes over the reference each new CmString starts with, so nothing is released
    // after an append or insert.
    m_strings.setOwnership(CmContainer::kOwned);
}

UStringListValue::UStringListValue(const char16* const* texts)
    : UStringListValue()
{
    // During construction this call reaches the addString of this class, even when a derived
    // object is being built.
    for (; texts && *texts; ++texts)
        addString(*texts);
}

UStringListValue::UStringListValue(const UStringListValue& other)
    : UIntDefValue(other)
    , IStringListValue()
{
    m_strings.setOwnership(CmContainer::kOwned);
    m_strings.copyFrom(other.m_strings);
}

tresult UStringListValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStringListValue>(iid, this, obj))
        return kResultOk;
    return UIntDefValue::queryInterface(iid, obj);
}

// Expects the list to be sorted already: "b" added to "a", "c" stops at "c" and goes in at
// position 1. A text equal to a listed one goes after it, as only a greater text stops the search.
void UStringListValue::addSorted(const char16* text)
{
    String probe(text ? text : u"");
    int32 count = m_strings.count();
    int32 last = std::min(getMax(), count - 1);
    for (int32 position = std::max(getMin(), 0); position <= last; ++position) {
        if (stringAt(position)->compare(probe, ConstString::kCaseSensitive) > 0) {
            m_strings.insertAt(position, new CmString(probe));
            updateRange();
            return;
        }
    }
    m_strings.append(new CmString(probe));
    updateRange();
}

void UStringListValue::prepend(const char16* text)
{
    bool hadStrings = m_strings.count() > 0;
    m_strings.prepend(new CmString(text ? text : u""));
    updateRange();
    // The selected text moved one place down. An empty list had no selection to follow.
    if (hadStrings)
        storeValue(getValue() + 1);
}

bool UStringListValue::insertAt(int32 index, const char16* text)
{
    bool inRange = index >= 0 && index <= m_strings.count();
    if (inRange)
        m_strings.insertAt(index, new CmString(text ? text : u""));
    updateRange();
    return inRange;
}

void UStringListValue::removeAll()
{
    m_strings.removeAll();
    setMin(-1);
    setMax(-1);
    changed(kChanged);
}

bool UStringListValue::removeAt(int32 index)
{
    if (!m_strings.removeAt(index))
        return false;
    setMax(m_strings.count() - 1);
    return true;
}

void UStringListValue::copyStringsTo(CmContainer& target) const
{
    for (int32 i = 0; i < m_strings.count(); ++i) {
        CmObject* string = m_strings.at(i);
        // An owning target gets its own copies, since it would otherwise release texts that this
        // list still holds. Any other target shares the objects and depends on this list to keep
        // them.
        target.add(target.getOwnership() == CmContainer::kOwned ? string->clone() : string);
    }
}

int32 UStringListValue::indexOfString(const char16* text) const
{
    for (int32 i = 0; i < m_strings.count(); ++i) {
        if (textEquals(stringAt(i)->wideText(), text))
            return i;
    }
    return -1;
}

void UStringListValue::toText(String& text)
{
    if (formatText(text))
        return;
    // With a minimum of 10, the value 11 shows the text at position 1.
    CmString* selected = getValue() < getMin() ? nullptr : stringAt(getValue() - getMin());
    text.assign(selected ? selected->wideText() : u"");
}

bool UStringListValue::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 count = 0;
    if (!stream || !stream->readInt32(count) || count < 0)
        return false;
    bool complete = true;
    // A text that fails to read ends the loop and is released here, as the list never took it. The
    // texts read before it stay, and the maximum and the reports below still follow, though the
    // answer is false.
    for (int32 i = 0; i < count && complete; ++i) {
        auto* string = new CmString;
        complete = readStringFromStreamer(*string, context);
        if (complete)
            m_strings.append(string);
        else
            string->release();
    }
    setMax(m_strings.count() - 1);
    notifyTarget();
    changed(kChanged);
    return complete;
}

bool UStringListValue::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->writeInt32(m_strings.count()))
        return false;
    for (int32 i = 0; i < m_strings.count(); ++i) {
        if (!CmString::writeStringToStream(*stringAt(i), context))
            return false;
    }
    return true;
}

bool UStringListValue::storeAttributes(FAttributes& attributes)
{
    UIntDefValue::storeAttributes(attributes);
    // Texts are appended to the attribute one by one, so an earlier stored list has to go first or
    // the new texts would follow the old ones.
    attributes.removeAttribute("Strings");
    for (int32 i = 0; i < m_strings.count(); ++i)
        attributes.appendToStringList("Strings", stringAt(i)->wideText(), true);
    return true;
}

bool UStringListValue::restoreAttributes(FAttributes& attributes)
{
    UIntDefValue::restoreAttributes(attributes);
    m_strings.removeAll();
    attributes.rewindList("Strings");
    String text;
    // Appending directly, not through addString, keeps updateRange from overwriting the restored
    // range.
    while (attributes.nextFromStringList("Strings", text))
        m_strings.append(new CmString(text));
    return true;
}

void UStringListValue::setText(const char16* text)
{
    if (formatParse(text) || getMax() == -1)
        return;
    int32 position = indexOfString(text);
    // The range may be narrower than the list, so a text that is found but lies beyond the maximum
    // is not selected.
    if (position >= 0 && getMin() + position <= getMax())
        applyValue(getMin() + position);
}

bool UStringListValue::addString(const char16* text)
{
    m_strings.append(new CmString(text ? text : u""));
    updateRange();
    return true;
}

void UStringListValue::addStrings(const char16** texts)
{
    // Goes through the virtual addString, so a derived list keeps its own order: in a
    // URecentStringListValue "a", "b", "c" end up as "c", "b", "a".
    for (; texts && *texts; ++texts)
        addString(*texts);
}

bool UStringListValue::setString(int32 index, const char16* text)
{
    CmString* string = stringAt(index);
    if (!string)
        return false;
    if (textEquals(string->wideText(), text))
        return true;
    // Inserting the new text and then removing the old one, now one place further, works on the
    // list alone, so the range and the selection stay as they are.
    m_strings.insertAt(index, new CmString(text ? text : u""));
    m_strings.removeAt(index + 1);
    changed(kChanged);
    return true;
}

const char16* UStringListValue::getString(int32 index)
{
    CmString* string = stringAt(index);
    return string ? string->wideText() : nullptr;
}

void UStringListValue::updateRange()
{
    setMin(0);
    setMax(m_strings.count() - 1);
    changed(kChanged);
}

CmString* UStringListValue::stringAt(int32 index) const
{
    return static_cast<CmString*>(m_strings.at(index));
}

} // namespace Quillmark
