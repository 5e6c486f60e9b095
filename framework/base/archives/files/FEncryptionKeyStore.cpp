#include "base/archives/files/FEncryptionKeyStore.h"

#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/object/CompanyName.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FStream.h"
#include "base/preferences/RegistryAccess.h"
#include "base/archives/files/FEncryptionKey.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/FNFileSystem.h"

namespace Quillmark {

FEncryptionKeyStore::FEncryptionKeyStore(const String& name)
    : m_name(name.isEmpty() ? String("Keys") : name)
{
    m_keys.setOwnership(CmContainer::kOwned);
}

FEncryptionKey* FEncryptionKeyStore::getKey(const String& name) const
{
    CmString probe(name);
    return static_cast<FEncryptionKey*>(m_keys.getValue(&probe));
}

void FEncryptionKeyStore::addKey(const String& name, const FEncryptionKey& key)
{
    CmString probe(name);
    m_keys.remove(&probe);
    m_keys.add(new CmString(name), key.clone());
}

const FFileType& FEncryptionKeyStore::keyFileType()
{
    static const FFileType type(u"Key File", nullptr, u"key", u"key", nullptr, nullptr);
    return type;
}

int32 FEncryptionKeyStore::loadFolder(FPath* folder)
{
    FNFileSystem& files = FNFileSystem::instance();
    OPtr<FFileIterator> entries(adoptRef(files.newIterator(folder, 0)));
    while (FPath* entry = entries ? entries->next() : nullptr) {
        if (!entry->isFile() || !entry->getFileType().matches(keyFileType()))
            continue;
        FStream* stream = files.openStream(entry, FFileSystem::kRead, nullptr);
        if (!stream)
            continue;
        uint8 bytes[kMaxKeyBytes];
        int32 total = 0;
        if (files.getStreamSize(stream) <= kMaxKeyBytes) {
            int32 got = 0;
            while (total < kMaxKeyBytes && stream->read(bytes + total, kMaxKeyBytes - total, &got) == kResultOk && got > 0)
                total += got;
        }
        files.closeStream(stream);
        String name;
        if (total > 0 && entry->getNameWithoutExtension(name, false))
            addKey(name, FEncryptionKey(bytes, total));
    }
    return m_keys.count();
}

int32 FEncryptionKeyStore::loadRegistry()
{
    String keyText(u"Software\\");
    keyText.append(getCompanyName()).append(u"\\").append(m_name);
    FPath key(keyText.wideText(), FPath::kFolder);
    int32 count = RegistryAccess::countEntries(RegistryAccess::kLocalMachine, &key, true);
    for (int32 index = 0; index < count; ++index) {
        FPath value;
        if (!RegistryAccess::enumEntry(RegistryAccess::kLocalMachine, &key, value, index, true))
            continue;
        uint8 bytes[kMaxKeyBytes];
        int32 size = RegistryAccess::readValue(RegistryAccess::kLocalMachine, &value, bytes, kMaxKeyBytes, RegistryAccess::kAnyType);
        if (size > 0)
            addKey(String(value.getName()), FEncryptionKey(bytes, size));
    }
    return m_keys.count();
}

} // namespace Quillmark
