/*
 * Keeps a menu-like list of titled, tagged entries that can nest, and an integer value whose
 * number is the tag of the chosen entry. The list is filled through the add methods and read by
 * index through IValueListItems. For its text the value takes its number to titleOf, which
 * searches the whole tree of lists, and falls back to the plain number.
 */
#include "host/mixer/HostChoiceValue.h"

#include "base/core/string/String.h"

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kOrdinaryEntry = 0;
// The upper end of the value's range, the largest int32; a negative tag lies outside the range.
constexpr int32 kMostTags = 0x7FFFFFFF;

std::u16string wideOf(const std::string& utf8)
{
    String wide;
    wide.assignUtf8(utf8.c_str());
    wide.toWideString(kCodePageUtf8);
    return wide.wideText();
}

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
    // The tag 0 here is never taken for a choice, because titleOf matches ordinary entries only.
    m_entries.push_back({ IValueListItems::kSeparator, u"", 0, 0, nullptr });
}

HostChoiceList& HostChoiceList::addSubList(const std::string& title)
{
    m_entries.push_back({ IValueListItems::kSubList, wideOf(title), IValueListItems::kEnabled, 0,
        adoptRef(new HostChoiceList) });
    // The entry owns the sub list, which is an object of its own, so the reference stays good when
    // m_entries grows and moves its entries.
    return *m_entries.back().subList;
}

const HostChoiceList::Entry* HostChoiceList::entry(int32 index) const
{
    // With three entries, index 2 gives the last one, while 3 and -1 give null. The pointer is
    // into the vector, so it must not be kept across another add.
    return index >= 0 && index < static_cast<int32>(m_entries.size()) ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int32 HostChoiceList::getEntryKind(int32 index)
{
    const Entry* found = entry(index);
    // An index outside the list reads as an ordinary entry; the other getters match this with an
    // empty title, state 0, tag 0 and no sub list.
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

const char16_t* HostChoiceList::titleOf(int32 tag) const
{
    // Searches depth first in list order, and the first match wins. For "A" with tag 1, a sub list
    // holding "B" with tag 2, then "C" with tag 2, asking for 2 gives "B". Disabled entries match
    // as well, and a sub list's own title is never returned.
    for (const Entry& found : m_entries) {
        if (found.subList) {
            if (const char16_t* title = found.subList->titleOf(tag))
                return title;
        } else if (found.kind == kOrdinaryEntry && found.tag == tag) {
            return found.title.c_str();
        }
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

void HostChoiceValue::getText(char16 text[kTextSize])
{
    // Null when titles are switched off or no entry has the current number as its tag; both cases
    // show the number.
    const char16_t* title = m_titleAsText ? m_root->titleOf(getValue()) : nullptr;
    if (!title) {
        UIntValue::getText(text);
        return;
    }
    int32 n = 0;
    // Stops one short of kTextSize to leave room for the closing zero, so a longer title is cut.
    for (; title[n] && n < kTextSize - 1; ++n)
        text[n] = title[n];
    text[n] = 0;
}

} // namespace hostsim
