#pragma once

#include "extension/settings/console/KIV_SetupItem.h"

// What every item class shares: its typed interface is the item's one IKIV_SetupItem face.
// queryInterface answers FUnknown and the typed interface's id with that face, and also the
// id of the interface it names as AnsweredBase, where it has one; any other id gets null.
template<typename Interface>
class KIV_TypedSetupItem : public KIV_SetupItem, public Interface {
public:
    using KIV_SetupItem::KIV_SetupItem;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (!obj)
            return Quillmark::kInvalidArgument;
        *obj = nullptr;
        if (iid != Quillmark::FUnknown::iid && iid != Interface::iid && !answersBase(iid))
            return Quillmark::kNoInterface;
        Interface* face = this;
        face->addRef();
        *obj = face;
        return Quillmark::kResultOk;
    }
    Quillmark::uint32 addRef() override { return KIV_SetupItem::addRef(); }
    Quillmark::uint32 release() override { return KIV_SetupItem::release(); }

    Quillmark::int32 getMessageGroup() override { return messageGroup(); }
    const Quillmark::char8* getName() override { return name(); }

    void getItemInterface(Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override
    {
        out = static_cast<Interface*>(this);
    }

private:
    static bool answersBase(const Quillmark::FUID& iid)
    {
        if constexpr (requires { typename Interface::AnsweredBase; })
            return iid == Interface::AnsweredBase::iid;
        else
            return false;
    }
};
