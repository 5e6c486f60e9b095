#pragma once

#include "extension/settings/assign/IKIV_AutomationAssign.h"
#include "extension/settings/assign/KIV_UserAssignableBank.h"

// The master unit's "Automation" tree, which is one bank (number 0) of eight automation
// commands. Being a tree, it belongs to the section and owns its message group.
class KIV_AutomationAssign : public kiv_setup::IKIV_AutomationAssign, public KIV_UserAssignableBank {
    QM_CLASS(KIV_AutomationAssign, KIV_UserAssignableBank)
    QM_REFCOUNT_METHODS(KIV_UserAssignableBank)
public:
    explicit KIV_AutomationAssign(Quillmark::INewXmlHandler* owner);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The face's operations are the bank's.
    Quillmark::int32 getMessageGroup() override { return KIV_UserAssignableBank::getMessageGroup(); }
    const Quillmark::char8* getName() override { return KIV_UserAssignableBank::getName(); }
    kiv_setup::IKIV_UserAssignItem* getItem(Quillmark::int32 position) override
    {
        return KIV_UserAssignableBank::getItem(position);
    }
    Quillmark::int32 getItemCount() override { return KIV_UserAssignableBank::getItemCount(); }
    Quillmark::int32 getBankNo() override { return KIV_UserAssignableBank::getBankNo(); }
    Quillmark::tresult setItem(Quillmark::int32 index, const Quillmark::char8* category,
        const Quillmark::char8* command, bool repeat, const Quillmark::char16* assignName) override
    {
        return KIV_UserAssignableBank::setItem(index, category, command, repeat, assignName);
    }
    Quillmark::tresult removeItem(Quillmark::int32 index) override { return KIV_UserAssignableBank::removeItem(index); }

    // The element "Automation" with "num", holding the entries.
    bool writeXml(Quillmark::XmlStreamWriter& writer) override;
};
