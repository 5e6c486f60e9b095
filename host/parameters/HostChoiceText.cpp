/*
 * Finds the text for a choice value by looking up its integer as a tag in the choice list. The
 * list is walked again at each call and nothing is cached, so entries added or cleared since the
 * last call count at once.
 */
#include "host/parameters/HostChoiceText.h"

#include "host/parameters/HostChoiceValue.h"

#include "base/core/string/IString.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace hostsim {

namespace {

// The title of the first entry of tag in list and its sub-lists, depth first; null for none.
const char16* titleOfTag(IValueListItems& list, int32 tag)
{
    for (int32 index = 0; index < list.countEntries(); ++index) {
        const int32 kind = list.getEntryKind(index);
        if (kind == IValueListItems::kSeparator)
            continue;
        // A sub-list's own tag is not compared: only its entries can match, so a heading is not
        // taken for a choice.
        if (kind != IValueListItems::kSubList) {
            if (list.getEntryTag(index) == tag)
                return list.getEntryTitle(index);
            continue;
        }
        if (IValueListItems* sub = list.getSubList(index)) {
            if (const char16* title = titleOfTag(*sub, tag))
                return title;
        }
    }
    return nullptr;
}

} // namespace

tresult HostChoiceText::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueFormatter>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostChoiceText::toText(IValue* value, IString* text)
{
    if (!value || !text)
        return kInvalidArgument;
    const char16* title = titleOfTag(m_choices, value->getValue());
    // Without a match text stays untouched, and kResultFalse tells the caller so.
    if (!title)
        return kResultFalse;
    text->setText16(title);
    return kResultOk;
}

} // namespace hostsim
