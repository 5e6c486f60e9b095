#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostListValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <string>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// One level of a choice value's entries: ordinary entries (title, tag, enabled),
// separators and sub-lists.
class ChoiceList : public FObject, public IValueListItems {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IValueListItems>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    ChoiceList& add(std::u16string title, int32 tag, bool enabled = true)
    {
        m_entries.push_back({ 0, std::move(title), enabled ? kEnabled : 0, tag, nullptr });
        return *this;
    }
    ChoiceList& addSeparator()
    {
        m_entries.push_back({ kSeparator, u"", 0, 0, nullptr });
        return *this;
    }
    // A new sub-list entry; the sub-list answers.
    ChoiceList& addSubList(std::u16string title)
    {
        m_entries.push_back({ kSubList, std::move(title), kEnabled, 0, adoptRef(new ChoiceList) });
        return *m_entries.back().subList;
    }

    int32 countEntries() override { return int32(m_entries.size()); }
    int32 getEntryKind(int32 index) override { return entry(index).kind; }
    const char16* getEntryTitle(int32 index) override { return entry(index).title.c_str(); }
    int32 getEntryState(int32 index) override { return entry(index).state; }
    int32 getEntryTag(int32 index) override { return entry(index).tag; }
    IValueListItems* getSubList(int32 index) override { return entry(index).subList.get(); }

    // The title of the first ordinary entry of tag, depth first; null when none has it.
    const char16* titleOf(int32 tag) const
    {
        for (const Entry& e : m_entries) {
            if (e.subList) {
                if (const char16* title = e.subList->titleOf(tag))
                    return title;
            } else if (e.kind == 0 && e.tag == tag) {
                return e.title.c_str();
            }
        }
        return nullptr;
    }

private:
    struct Entry {
        int32 kind;
        std::u16string title;
        int32 state;
        int32 tag;
        OPtr<ChoiceList> subList;
    };
    const Entry& entry(int32 index) const
    {
        static const Entry none { 0, u"", 0, 0, nullptr };
        return index >= 0 && index < int32(m_entries.size()) ? m_entries[size_t(index)] : none;
    }
    std::vector<Entry> m_entries;
};

// An integer value whose choices the host fills (IValueList): a bus, an effect type. Its
// integer is the chosen entry's tag.
class ChoiceValue : public UIntValue, public IValueList {
    QM_REFCOUNT_METHODS(UIntValue)
public:
    ChoiceValue(int32 minimum, int32 maximum, int32 value)
        : UIntValue(minimum, maximum)
    {
        setValueNotify(value, false);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IValueList>(iid, this, obj))
            return kResultOk;
        return UIntValue::queryInterface(iid, obj);
    }
    ChoiceList& choices() { return *m_root; }
    // The chosen entry's title, or the number when no entry has the tag.
    void getText(char16 text[kTextSize]) override
    {
        const char16* title = m_root->titleOf(getValue());
        if (!title) {
            UIntValue::getText(text);
            return;
        }
        int32 n = 0;
        for (; title[n] && n < kTextSize - 1; ++n)
            text[n] = title[n];
        text[n] = 0;
    }
    void refresh() override { }
    IValueListItems* getRootList() override { return m_root.get(); }
    bool getFlag() override { return true; }

private:
    OPtr<ChoiceList> m_root = adoptRef(new ChoiceList);
};

} // namespace ExtensionTest
