#include "base/preferences/FRegistryBackup.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/preferences/RegistryAccess.h"
#include "platform/process/Process.h"

namespace Quillmark {

QM_REGISTER_CLASS(FRegistryBackup, &CmObject::metaClassRecord);

FRegistryBackup::FRegistryBackup(const char16* prefix)
    : m_prefix(prefix)
{
    if (!m_prefix.isEmpty())
        return;
    m_prefix.assignUtf8(platform::programName().c_str());
    m_prefix.append(".bak");
}

CmObject* FRegistryBackup::clone() const
{
    return new FRegistryBackup(m_prefix.wideText());
}

FPath* FRegistryBackup::backupPath(const FPath* path) const
{
    if (!path)
        return nullptr;
    if (path->isFolder())
        return new FPath(m_prefix.wideText(), *path, FPath::kFile);
    String name(m_prefix);
    name.append(".");
    name.append(path->getName());
    return new FPath(name.wideText(), path->getFolder().wideText(), FPath::kFile);
}

bool FRegistryBackup::writeWithBackup(int32 root, const FPath* path, const char16* text) const
{
    OPtr<FPath> backup(adoptRef(backupPath(path)));
    String current;
    bool hasCurrent = RegistryAccess::getString(root, path, current);
    if (hasCurrent && current.compare(ConstString(text ? text : u"")) == 0)
        return true;
    const char16* saved = hasCurrent ? current.wideText() : kMissingMarker;
    if (!RegistryAccess::setString(root, backup, saved))
        return false;
    return RegistryAccess::setString(root, path, text);
}

bool FRegistryBackup::restore(int32 root, const FPath* path) const
{
    OPtr<FPath> backup(adoptRef(backupPath(path)));
    String saved;
    if (!RegistryAccess::getString(root, backup, saved))
        return false;
    if (saved.compare(ConstString(kMissingMarker)) == 0)
        RegistryAccess::deleteValue(root, path);
    else if (!RegistryAccess::setString(root, path, saved.wideText()))
        return false;
    RegistryAccess::deleteValue(root, backup);
    return true;
}

} // namespace Quillmark
