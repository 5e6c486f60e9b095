#include "base/objects/files/FNFileIterator.h"

#include "platform/files/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace Quillmark {

namespace {

// A shell link of the other platform, named "*.lnk" in any letter case.
bool isShellLinkName(const std::string& name)
{
    constexpr std::string_view kExtension = ".lnk";
    if (name.size() < kExtension.size())
        return false;
    std::string_view end = std::string_view(name).substr(name.size() - kExtension.size());
    return std::equal(end.begin(), end.end(), kExtension.begin(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

FNFileIterator::FNFileIterator(FPath* folder, uint8 option, bool skipTypeDetection)
{
    setListedFolder(folder, option, skipTypeDetection);
}

FNFileIterator::FNFileIterator() = default;

FNFileIterator::~FNFileIterator() = default;

void FNFileIterator::setListedFolder(FPath* folder, uint8 option, bool skipTypeDetection)
{
    setFolder(folder);
    m_option = option;
    m_skipTypeDetection = skipTypeDetection;
    m_nativeFolder = folder && folder->isTypeOf("FNPath", true) ? static_cast<FNPath*>(folder) : nullptr;
    rewind();
}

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
    uint16 kind = entry.isFolder ? FPath::kFolder : FPath::kFile;
    if (entry.isLink || isShellLinkName(entry.name))
        kind = FPath::kLink;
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
