#pragma once

#include "host/objects/HostObject.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostValueStore.h"

#include <map>
#include <string>

namespace hostsim {

// The host's stored settings by section and key: integers and 8-bit texts, kept as the
// attributes of the section's object below the store's object in the tree (so a path
// "<store>/<section>/<key>" reaches them), and UTF-16 texts, kept beside the tree.
class HostValueStore final : public Quillmark::FObject, public Quillmark::IHostValueStore {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Keeps its sections below sections.
    explicit HostValueStore(HostObject& sections);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Stores the value, making the section when it is new.
    void setInt(const std::string& section, const std::string& key, Quillmark::int32 value);
    // The section's object, made when it is new.
    HostObject& section(const std::string& name);

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    // kResultFalse when the key is not stored or holds no whole number; kInvalidArgument for
    // null texts.
    Quillmark::tresult getInt(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::int32* value) override;
    // kInvalidArgument for null texts.
    Quillmark::tresult setInt(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::int32 value) override;
    // kResultFalse for a key that holds no text; kInvalidArgument for null texts or a size
    // below 1.
    Quillmark::tresult getString(const Quillmark::char8* section, const Quillmark::char8* key, Quillmark::char8* text,
        Quillmark::int32 size) override;
    Quillmark::tresult setString(const Quillmark::char8* section, const Quillmark::char8* key,
        const Quillmark::char8* text) override;
    Quillmark::tresult getString16(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::char16* text, Quillmark::int32 size) override;
    Quillmark::tresult setString16(const Quillmark::char8* section, const Quillmark::char8* key,
        const Quillmark::char16* text) override;

private:
    Quillmark::IPtr<HostObject> m_sections;
    std::map<std::string, std::u16string> m_wideTexts;
};

} // namespace hostsim
