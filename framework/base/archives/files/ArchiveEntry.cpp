/*
 * Holds the data of one mounted volume, with its key brought to a single case at construction.
 */
#include "base/archives/files/ArchiveEntry.h"

#include "base/objects/files/FFileSystem.h"

namespace Quillmark {

ArchiveEntry::ArchiveEntry(const ConstString& scheme, const ConstString& key, FFileSystem* fileSystem)
    : m_scheme(scheme)
    , m_key(key)
    , m_fileSystem(fileSystem)
{
    m_key.toUpper();
}

// A copy shares the file system and also takes over the use count, where a new entry starts at 0.
ArchiveEntry::ArchiveEntry(const ArchiveEntry& other)
    : CmObject(other)
    , m_scheme(other.m_scheme)
    , m_key(other.m_key)
    , m_fileSystem(other.m_fileSystem)
    , m_useCount(other.m_useCount)
{
}

ArchiveEntry::~ArchiveEntry() = default;

CmObject* ArchiveEntry::clone() const
{
    return new ArchiveEntry(*this);
}

} // namespace Quillmark
