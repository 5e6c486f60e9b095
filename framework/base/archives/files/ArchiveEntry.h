#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FFileSystem;

// One mounted volume of the archive manager: the scheme it serves, its key (upper case:
// the host of the paths it serves, or a class id as 32 hexadecimal digits), its file
// system and the count of mounts not yet matched by an unmount.
class ArchiveEntry : public CmObject {
    QM_CLASS(ArchiveEntry, CmObject)
public:
    // Keeps a reference to fileSystem; the key is upper-cased. Use count 0.
    ArchiveEntry(const ConstString& scheme, const ConstString& key, FFileSystem* fileSystem);
    ArchiveEntry(const ArchiveEntry& other);
    ~ArchiveEntry() override;

    [[nodiscard]] CmObject* clone() const override;

    const String& getScheme() const { return m_scheme; }
    const String& getKey() const { return m_key; }
    FFileSystem* getFileSystem() const { return m_fileSystem; }
    int32 getUseCount() const { return m_useCount; }
    void setUseCount(int32 count) { m_useCount = count; }

private:
    String m_scheme;
    String m_key;
    IPtr<FFileSystem> m_fileSystem;
    int32 m_useCount = 0;
};

} // namespace Quillmark
