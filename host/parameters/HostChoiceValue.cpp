/*
 * Keeps the entries of a choice value as a tree of lists and finds titles in it by tag. The value
 * owns the root list and each sub-list entry owns its list. Calls by index go through one range
 * check, and the value's text is either its number or, when switched on, the title found for it.
 */
#include "host/parameters/HostChoiceValue.h"

#include "host/objects/HostTexts.h"

#include "base/core/string/String.h"

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kOrdinaryEntry = 0;
// The largest int32, so the value's range covers every tag from 0 up.
constexpr int32 kMostTags = 0x7FFFFFFF;

} // namespace

tresult HostChoiceList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueListItems>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostChoiceList::addEntry(const std::string& title, int32 tag, bool enabled)
{
    m_entries.push_back({ kOrdinaryEntry, wideOf(title), enabled ? IValueListItems::kEnabled : 0, tag, nullptr });
}

void HostChoiceList::addSeparator()
{
    m_entries.push_back({ IValueListItems::kSeparator, u"", 0, 0, nullptr });
}

HostChoiceList& HostChoiceList::addSubList(const std::string& title)
{
    m_entries.push_back({ IValueListItems::kSubList, wideOf(title), IValueListItems::kEnabled, 0,
        adoptRef(new HostChoiceList) });
    // The reference is to the list object, not into m_entries, so adding further entries here
    // leaves it valid; clear drops this list's hold on it.
    return *m_entries.back().subList;
}

const HostChoiceList::Entry* HostChoiceList::entry(int32 index) const
{
    return index >= 0 && index < static_cast<int32>(m_entries.size()) ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int32 HostChoiceList::getEntryKind(int32 index)
{
    // An index out of range reads as an ordinary entry with an empty title, state 0 and tag 0, so
    // callers have to stop at countEntries.
    const Entry* found = entry(index);
    return found ? found->kind : kOrdinaryEntry;
}

const char16* HostChoiceList::getEntryTitle(int32 index)
{
    const Entry* found = entry(index);
    return found ? found->title.c_str() : u"";
}

int32 HostChoiceList::getEntryState(int32 index)
{
    const Entry* found = entry(index);
    return found ? found->state : 0;
}

int32 HostChoiceList::getEntryTag(int32 index)
{
    const Entry* found = entry(index);
    return found ? found->tag : 0;
}

IValueListItems* HostChoiceList::getSubList(int32 index)
{
    const Entry* found = entry(index);
    return found && found->subList ? found->subList.get() : nullptr;
}

const char16* HostChoiceList::titleOf(int32 tag) const
{
    for (const Entry& entry : m_entries) {
        // Separators and sub-lists store tag 0 as a filler. Without the check of the kind, a
        // separator ahead of the real entry of tag 0 would answer its empty title.
        if (entry.kind == kOrdinaryEntry && entry.tag == tag)
            return entry.title.c_str();
        if (const char16* found = entry.subList ? entry.subList->titleOf(tag) : nullptr)
            return found;
    }
    return nullptr;
}

HostChoiceValue::HostChoiceValue(bool firstKeepsTag)
    : UIntValue(0, kMostTags)
    , m_root(adoptRef(new HostChoiceList))
    , m_firstKeepsTag(firstKeepsTag)
{
}

tresult HostChoiceValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueList>(iid, this, obj))
        return kResultOk;
    return UIntValue::queryInterface(iid, obj);
}

void HostChoiceValue::toText(String& text)
{
    const char16* title = m_titleAsText ? m_root->titleOf(getValue()) : nullptr;
    if (!title) {
        UIntValue::toText(text);
        return;
    }
    text = String(title);
}

} // namespace hostsim
