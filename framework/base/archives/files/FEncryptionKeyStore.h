#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmDictionary.h"

namespace Quillmark {

class FEncryptionKey;
class FFileType;
class FPath;

// Named keys collected from key files in a folder or from the values of the store's
// registry key. The store owns its keys.
class FEncryptionKeyStore {
public:
    // Files and values larger than this hold no key.
    static constexpr int32 kMaxKeyBytes = 4096;

    // An empty name gives "Keys".
    explicit FEncryptionKeyStore(const String& name);
    FEncryptionKeyStore(const FEncryptionKeyStore&) = delete;
    FEncryptionKeyStore& operator=(const FEncryptionKeyStore&) = delete;

    const String& getName() const { return m_name; }
    // The key of that name, owned by the store, or null.
    FEncryptionKey* getKey(const String& name) const;
    // Stores a copy of key under name, in place of a key of that name.
    void addKey(const String& name, const FEncryptionKey& key);

    // Adds a key for each file of the "Key File" type in folder (not below it) that holds
    // 1 to kMaxKeyBytes bytes, named for the file without its extension. Answers the
    // number of keys held afterwards.
    int32 loadFolder(FPath* folder);
    // Adds a key for each value with data of up to kMaxKeyBytes bytes in the registry key
    // "Software\<company name>\<store name>" of the local machine, named for the value.
    // Answers the number of keys held afterwards.
    int32 loadRegistry();

    // "Key File", extension "key".
    static const FFileType& keyFileType();

private:
    String m_name;
    CmDictionary m_keys;
};

} // namespace Quillmark
