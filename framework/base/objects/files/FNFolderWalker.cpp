/*
 * Walks a folder tree without recursion: next() lists one folder at a time and puts its visible
 * subfolders at the front of a queue, from which the next folder is taken. Folders that no longer
 * exist when their turn comes are skipped.
 */
#include "base/objects/files/FNFolderWalker.h"

#include "base/objects/files/FNFileSystem.h"

namespace Quillmark {

FNFolderWalker::FNFolderWalker(FNPath* startFolder)
{
    if (startFolder)
        m_starts.push_back(startFolder);
    reset();
}

void FNFolderWalker::reset()
{
    m_pending.assign(m_starts.begin(), m_starts.end());
    m_iterator = nullptr;
    m_visiting = nullptr;
    m_insertAt = 0;
}

FNPath* FNFolderWalker::next()
{
    for (;;) {
        if (!m_iterator) {
            if (m_pending.empty())
                return nullptr;
            m_visiting = m_pending.front();
            m_pending.pop_front();
            m_insertAt = 0;
            if (!FNFileSystem::instance().folderExists(m_visiting))
                continue;
            m_iterator = adoptRef(new FNFileIterator(m_visiting, 0, false));
        }
        auto* entry = static_cast<FNPath*>(m_iterator->next());
        if (!entry) {
            m_iterator = nullptr;
            m_visiting = nullptr;
            continue;
        }
        if (entry->isFolder() && entry->isVisible()) {
            // A copy is queued, since entry lasts only until the next call. With X pending,
            // subfolders A and B go in at 0 and 1, giving A, B, X.
            OPtr<FNPath> folder = adoptRef(new FNPath(*entry));
            m_pending.insert(m_pending.begin() + static_cast<std::ptrdiff_t>(m_insertAt++), folder.get());
        }
        return entry;
    }
}

} // namespace Quillmark
