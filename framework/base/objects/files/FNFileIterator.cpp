#include "base/objects/files/FNFileIterator.h"

#include "platform/FileSystem.h"

#include <string>

namespace Quillmark {

FNFileIterator::FNFileIterator(FPath* folder, uint8 option, bool skipTypeDetection)
    : FFileIterator(folder)
    , m_option(option)
    , m_skipTypeDetection(skipTypeDetection)
{
    if (folder && folder->isTypeOf("FNPath", true))
        m_nativeFolder = static_cast<FNPath*>(folder);
    rewind();
}

FNFileIterator::~FNFileIterator() = default;

void FNFileIterator::rewind()
{
    m_entries.clear();
    m_index = 0;
    std::string text;
    if (!m_nativeFolder || !m_nativeFolder->getNativePath(text) || text.empty())
        return;
    platform::listFolder(text.c_str(), m_entries);
}

FPath* FNFileIterator::current()
{
    if (m_index >= m_entries.size())
        return nullptr;
    const platform::FolderEntry& entry = m_entries[m_index];
    uint16 kind = entry.isLink ? FPath::kLink : entry.isFolder ? FPath::kFolder : FPath::kFile;
    String name;
    name.assignUtf8(entry.name.c_str());
    m_current = FNPath(name.wideText(), *m_nativeFolder, kind);
    m_current.setSizeHint(static_cast<int32>(static_cast<uint32>(entry.size)));
    m_current.setAttributes(entry.name.starts_with('.') ? FPath::kHidden : 0);
    if (!m_skipTypeDetection)
        m_current.determineFileType(false);
    return &m_current;
}

FPath* FNFileIterator::next()
{
    FPath* entry = current();
    if (entry)
        ++m_index;
    return entry;
}

CmObject* FNFileIterator::clone() const
{
    return new FNFileIterator(getFolder(), m_option, m_skipTypeDetection);
}

} // namespace Quillmark
