#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectTree.h"
#include "extension/settings/IKIV_Setup.h"
#include "extension/settings/KIV_SetupItem.h"
#include "extension/settings/unit/SetupItem.h"

#include <map>
#include <string>
#include <utility>

// A console setup of the host items a test makes, found by section and key, and a host
// context whose object tree holds it as "VORDA-Setup". Both live as long as the test's
// fixture and count no references.
class UnitSetupHost : public kiv_setup::IKIV_Setup, public Quillmark::IHostObjectTree {
public:
    // Keeps item under its name in section and answers it.
    template<typename Item>
    Item* add(const std::string& section, Quillmark::OPtr<Item> item)
    {
        Item* kept = item.get();
        m_items[{ section, kept->name() }] = Quillmark::OPtr<KIV_SetupItem>(std::move(item));
        return kept;
    }
    // The context to give the items and groups.
    Quillmark::FUnknown* context() { return static_cast<Quillmark::IHostObjectTree*>(this); }
    // The item's face that the setup model hands out, as unit setup items are attached to.
    static kiv_setup::IKIV_SetupItem* faceOf(KIV_SetupItem& item)
    {
        Quillmark::IPtr<kiv_setup::IKIV_SetupItem> face;
        item.getItemInterface(face);
        return face;
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (Quillmark::answerInterface<kiv_setup::IKIV_Setup>(iid, this, obj)
            || Quillmark::answerInterface<Quillmark::IHostObjectTree>(iid, this, obj))
            return Quillmark::kResultOk;
        return Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }

    Quillmark::tresult getItemNames(const Quillmark::char8*, Quillmark::IPtr<Quillmark::IHostListValue>&) override
    {
        return Quillmark::kNotImplemented;
    }
    Quillmark::tresult getSetupItem(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override
    {
        auto found = m_items.find({ section, key });
        if (found == m_items.end())
            return Quillmark::kResultFalse;
        found->second->getItemInterface(out);
        return Quillmark::kResultOk;
    }
    Quillmark::tresult readSection(const Quillmark::char8*, Quillmark::IByteStream*) override
    {
        return Quillmark::kNotImplemented;
    }
    Quillmark::tresult saveSetup() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult writeItem(const Quillmark::char8*, const Quillmark::char8*, Quillmark::XmlStreamWriter&) override
    {
        return Quillmark::kNotImplemented;
    }

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    Quillmark::FUnknown* findChild(const Quillmark::char8* name, Quillmark::int32) override
    {
        return std::string(name ? name : "") == "VORDA-Setup" ? static_cast<kiv_setup::IKIV_Setup*>(this) : nullptr;
    }

private:
    std::map<std::pair<std::string, std::string>, Quillmark::OPtr<KIV_SetupItem>> m_items;
};

// The item's value text for the document.
inline std::string valueTextOf(SetupItem& item)
{
    Quillmark::String text;
    item.getValueText(text);
    return text.isEmpty() ? std::string() : text.narrowText();
}
