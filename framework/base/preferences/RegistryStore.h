#pragma once

#include "base/core/object/Types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quillmark {

// The keys and values of one registry root, held in memory and kept in one file per root
// under the settings folder. Key texts are backslash-separated paths relative to the root,
// without leading or trailing backslashes; the empty value name is the key's default
// value. Every key has its parents. Key texts and value names are compared ignoring letter
// case, as the registry does; they keep the spelling with which they were created.
//
// File form: a header line, one line per key and per value (texts and data as hexadecimal
// bytes, "-" for none) and a closing "end" line. A file without its end line does not
// parse, nor does an empty one.
class RegistryStore {
public:
    struct Value {
        uint32 type = 0;
        std::vector<uint8> data;
    };

    // The file of root 0 to 2; empty for any other root or without a settings folder.
    static std::string filePath(int32 root);
    // A missing file gives an empty store; nothing for a file that cannot be read or parsed.
    static std::optional<RegistryStore> load(int32 root);
    bool save(int32 root) const;

    static std::optional<RegistryStore> parse(const std::vector<uint8>& bytes);
    std::vector<uint8> serialize() const;

    bool hasKey(const std::u16string& key) const { return m_keys.count(key) != 0; }
    // Creates the key and its missing parents.
    void createKey(const std::u16string& key);
    const Value* findValue(const std::u16string& key, const std::u16string& name) const;
    // Creates the key when needed.
    void setValue(const std::u16string& key, const std::u16string& name, Value value);
    bool removeValue(const std::u16string& key, const std::u16string& name);
    // Removes the key with every key below it; false when it does not exist.
    bool removeKey(const std::u16string& key);
    // Names of the direct subkeys, in order.
    std::vector<std::u16string> subkeyNames(const std::u16string& key) const;
    std::vector<std::u16string> valueNames(const std::u16string& key) const;

    // The key text without leading and trailing backslashes.
    static std::u16string normalizeKey(const std::u16string& key);

private:
    // Orders texts unit by unit after lower-casing each unit.
    struct IgnoringCase {
        bool operator()(const std::u16string& a, const std::u16string& b) const;
    };
    using Values = std::map<std::u16string, Value, IgnoringCase>;

    std::map<std::u16string, Values, IgnoringCase> m_keys;
};

} // namespace Quillmark
