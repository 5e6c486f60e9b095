#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/KIV_UserAssignableBank.h"

// A tree of user-assignable banks, kept by a section of the console setup under its name.
// It owns its banks, whose position is their bank number, and a message group of its own,
// which its banks and entries share: every change message of a tree carries its name.
// While setup.xml is read it is the parser's handler inside its element and hands each
// "bank" element to the bank of that number.
class KIV_UserAssignable : public kiv_setup::IKIV_UserAssign, public KIV_SetupItem {
    QM_CLASS(KIV_UserAssignable, KIV_SetupItem)
    QM_REFCOUNT_METHODS(KIV_SetupItem)
public:
    ~KIV_UserAssignable() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void getItemInterface(Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override;

    // IKIV_UserAssign; without a panel bank: 255 and kResultFalse.
    Quillmark::int32 getMessageGroup() override { return messageGroup(); }
    const Quillmark::char8* getName() override { return name(); }
    kiv_setup::IKIV_UserAssignBank* getBank(Quillmark::int32 position) override;
    Quillmark::int32 getBankCount() override { return m_banks.count(); }
    Quillmark::tresult reservedA() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reservedB() override { return Quillmark::kNotImplemented; }
    Quillmark::uint8 getPanelBank() override { return kNoPanelBank; }
    Quillmark::tresult setPanelBank(Quillmark::uint8) override { return Quillmark::kResultFalse; }
    Quillmark::uint8 getPanelBankSide() override { return kNoPanelBank; }
    Quillmark::tresult setPanelBankSide(Quillmark::uint8) override { return Quillmark::kResultFalse; }

    // INewXmlHandler: a "bank" element goes to the first bank of its "bankNo" (to none
    // when no bank has it); the tree's own end tag gives the parser back to the owner.
    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;

    // The element named after the tree with "num" (and what a subclass adds), holding the
    // banks.
    bool writeXml(Quillmark::XmlStreamWriter& writer) override;

    // The answer of the panel-bank getters of a tree without panel bank.
    static constexpr Quillmark::uint8 kNoPanelBank = 255;

protected:
    // A tree named name of the section owner, with a message group of its own.
    KIV_UserAssignable(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name);

    // Appends a bank while the tree is built, in ascending bank number.
    void addBank(Quillmark::OPtr<KIV_UserAssignableBank> bank);
    // Adds the attributes that follow "num" to the tree's start tag.
    virtual void writeXmlAttributes(Quillmark::XmlStreamWriter& writer);

private:
    Quillmark::TArray<Quillmark::OPtr<KIV_UserAssignableBank>> m_banks { 0, KIV_UserAssignableBank::kArrayGrowth };
};

// In a tree class that adds a face derived from IKIV_UserAssign: the face's operations
// are those of the tree class Base, and so is its reference count.
#define KIV_USER_ASSIGN_METHODS(Base)                                                                               \
    QM_REFCOUNT_METHODS(Base)                                                                                       \
    Quillmark::int32 getMessageGroup() override { return Base::getMessageGroup(); }                                 \
    const Quillmark::char8* getName() override { return Base::getName(); }                                          \
    kiv_setup::IKIV_UserAssignBank* getBank(Quillmark::int32 position) override { return Base::getBank(position); } \
    Quillmark::int32 getBankCount() override { return Base::getBankCount(); }                                       \
    Quillmark::tresult reservedA() override { return Base::reservedA(); }                                           \
    Quillmark::tresult reservedB() override { return Base::reservedB(); }                                           \
    Quillmark::uint8 getPanelBank() override { return Base::getPanelBank(); }                                       \
    Quillmark::tresult setPanelBank(Quillmark::uint8 bank) override { return Base::setPanelBank(bank); }            \
    Quillmark::uint8 getPanelBankSide() override { return Base::getPanelBankSide(); }                               \
    Quillmark::tresult setPanelBankSide(Quillmark::uint8 side) override { return Base::setPanelBankSide(side); }
