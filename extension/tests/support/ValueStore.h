#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostValueStore.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace ExtensionTest {

using namespace Quillmark;

// The host's store of named values by section and key: integers, 8-bit and UTF-16 texts,
// each read back only in the kind it was stored in.
class ValueStore : public FObject, public IHostValueStore {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    // kResultFalse for a key that was never set or holds another kind.
    tresult getInt(const char8* section, const char8* key, int32* value) override;
    // kInvalidArgument for null texts.
    tresult setInt(const char8* section, const char8* key, int32 value) override;
    tresult getString(const char8* section, const char8* key, char8* text, int32 size) override;
    tresult setString(const char8* section, const char8* key, const char8* text) override;
    tresult getString16(const char8* section, const char8* key, char16* text, int32 size) override;
    tresult setString16(const char8* section, const char8* key, const char16* text) override;

    void set(const std::string& section, const std::string& key, int32 value);
    void setText(const std::string& section, const std::string& key, const std::string& text);
    void setText16(const std::string& section, const std::string& key, const std::u16string& text);
    // The value of the kind under the key; none when absent or of another kind.
    std::optional<int32> intValue(const std::string& section, const std::string& key) const;
    std::optional<std::string> text(const std::string& section, const std::string& key) const;
    std::optional<std::u16string> text16(const std::string& section, const std::string& key) const;
    // Drops every value of the section.
    void clearSection(const std::string& section);

private:
    using Stored = std::variant<int32, std::string, std::u16string>;

    template<class Kind>
    std::optional<Kind> stored(const std::string& section, const std::string& key) const;

    std::map<std::string, Stored> m_values;
};

} // namespace ExtensionTest
