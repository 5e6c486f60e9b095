#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/KIV_UserAssignableItem.h"

class KIV_UserAssignable;

// A bank of user-assignable entries. It owns its entries, in the order they were added,
// and shares the name and the message group of its tree. Its own change messages (an
// entry added or removed) carry its name. While setup.xml is read it is the parser's
// handler inside its element and sets the entry of every "item" it meets.
class KIV_UserAssignableBank : public kiv_setup::IKIV_UserAssignBank, public KIV_SetupItem {
    QM_CLASS(KIV_UserAssignableBank, KIV_SetupItem)
    QM_REFCOUNT_METHODS(KIV_SetupItem)
public:
    // The arrays of entries and of banks grow by this many places at a time.
    static constexpr Quillmark::int32 kArrayGrowth = 10;

    // A bank of parent, with parent's name and message group.
    KIV_UserAssignableBank(KIV_UserAssignable& parent, Quillmark::int32 bankNo);
    ~KIV_UserAssignableBank() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void getItemInterface(Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override;

    // IKIV_UserAssignBank
    Quillmark::int32 getMessageGroup() override { return messageGroup(); }
    const Quillmark::char8* getName() override { return name(); }
    kiv_setup::IKIV_UserAssignItem* getItem(Quillmark::int32 position) override;
    Quillmark::int32 getItemCount() override { return m_entries.count(); }
    Quillmark::int32 getBankNo() override { return m_bankNo; }
    // The new entry is appended before the old one of its index goes, so an entry that
    // cannot be added leaves the bank as it was.
    Quillmark::tresult setItem(Quillmark::int32 index, const Quillmark::char8* category,
        const Quillmark::char8* command, bool repeat, const Quillmark::char16* assignName) override;
    Quillmark::tresult removeItem(Quillmark::int32 index) override;

    // INewXmlHandler: "item" elements set entries; the end tag "bank" gives the parser back
    // to the tree, that of the bank's own name (a bank without tree) to the owner.
    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;
    void endElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name) override;

    // The element "bank" with "bankNo" and "num", holding the entries.
    bool writeXml(Quillmark::XmlStreamWriter& writer) override;

protected:
    // A bank that is a tree at once: no parent, the section as owner and, with
    // messageGroup 0, a message group of its own.
    KIV_UserAssignableBank(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name,
        Quillmark::int32 messageGroup, Quillmark::int32 bankNo);

    // Appends a default entry while the bank is built.
    void addDefaultEntry(Quillmark::int32 index, const Quillmark::char8* category, const Quillmark::char8* command,
        const Quillmark::char16* assignName = nullptr);
    void writeEntries(Quillmark::XmlStreamWriter& writer);

private:
    // The position of the first entry with index, -1 when there is none.
    Quillmark::int32 positionOf(Quillmark::int32 index);

    KIV_UserAssignable* m_parent;
    Quillmark::int32 m_bankNo;
    Quillmark::TArray<Quillmark::OPtr<KIV_UserAssignableItem>> m_entries { 0, kArrayGrowth };
};
