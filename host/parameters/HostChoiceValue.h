#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostListValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <string>
#include <vector>

namespace hostsim {

// One level of a choice value's entries: ordinary entries with a title, state and tag,
// separators, and sub-lists.
class HostChoiceList final : public Quillmark::FObject, public Quillmark::IValueListItems {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // title is UTF-8; an entry is enabled unless said otherwise.
    void addEntry(const std::string& title, Quillmark::int32 tag, bool enabled = true);
    void addSeparator();
    // Lets every entry go.
    void clear() { m_entries.clear(); }
    // A new sub-list entry titled title; the sub-list answers.
    HostChoiceList& addSubList(const std::string& title);

    Quillmark::int32 countEntries() override { return static_cast<Quillmark::int32>(m_entries.size()); }
    Quillmark::int32 getEntryKind(Quillmark::int32 index) override;
    const Quillmark::char16* getEntryTitle(Quillmark::int32 index) override;
    Quillmark::int32 getEntryState(Quillmark::int32 index) override;
    Quillmark::int32 getEntryTag(Quillmark::int32 index) override;
    Quillmark::IValueListItems* getSubList(Quillmark::int32 index) override;
    // The title of the first entry of tag, depth first; null for none.
    const Quillmark::char16* titleOf(Quillmark::int32 tag) const;

private:
    struct Entry {
        Quillmark::int32 kind;
        std::u16string title;
        Quillmark::int32 state;
        Quillmark::int32 tag;
        Quillmark::OPtr<HostChoiceList> subList;
    };

    const Entry* entry(Quillmark::int32 index) const;

    std::vector<Entry> m_entries;
};

// An integer host value whose choices are a list (IValueList): the output buses of a send,
// the effect types of a slot. Its integer is the tag of the chosen entry.
class HostChoiceValue final : public Quillmark::UIntValue, public Quillmark::IValueList {
    QM_REFCOUNT_METHODS(UIntValue)
public:
    // firstKeepsTag is the list's flag.
    explicit HostChoiceValue(bool firstKeepsTag = true);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    HostChoiceList& choices() { return *m_root; }
    // How often refresh was asked for.
    int countRefreshes() const { return m_refreshes; }
    // The value's text becomes the title of its entry (depth first; none: the number), as
    // a slot's effect type names the effect loaded.
    void setTitleAsText(bool on) { m_titleAsText = on; }
    void toText(Quillmark::String& text) override;

    void refresh() override { ++m_refreshes; }
    Quillmark::IValueListItems* getRootList() override { return m_root.get(); }
    bool getFlag() override { return m_firstKeepsTag; }

private:
    Quillmark::OPtr<HostChoiceList> m_root;
    bool m_firstKeepsTag;
    bool m_titleAsText = false;
    int m_refreshes = 0;
};

} // namespace hostsim
