#include "base/preferences/FRegistryEntry.h"

#include "base/objects/files/FPath.h"
#include "base/preferences/FRegistryBackup.h"
#include "base/preferences/RegistryAccess.h"

namespace Quillmark {

QM_REGISTER_CLASS(FRegistryEntry, &CmObject::metaClassRecord);

FRegistryEntry::FRegistryEntry(int32 root, FPath* path, const char16* text)
    : m_root(root)
    , m_path(adoptRef(path))
    , m_text(text)
{
}

FRegistryEntry::~FRegistryEntry() = default;

CmObject* FRegistryEntry::clone() const
{
    return new FRegistryEntry(m_root, IPtr<FPath>(m_path).take(), m_text.wideText());
}

bool FRegistryEntry::write(FRegistryBackup* backup)
{
    if (!m_path)
        return false;
    if (backup)
        return backup->writeWithBackup(m_root, m_path, m_text.wideText());
    return RegistryAccess::setString(m_root, m_path, m_text.wideText());
}

bool FRegistryEntry::restore(FRegistryBackup* backup)
{
    return backup && backup->restore(m_root, m_path);
}

bool FRegistryEntry::isCurrent() const
{
    String current;
    return RegistryAccess::getString(m_root, m_path, current) && current.compare(m_text) == 0;
}

} // namespace Quillmark
