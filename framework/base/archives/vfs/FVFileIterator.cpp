/*
 * Pulls entries from the delegate's iterator one by one and keeps each, translated by the file
 * system, as the current entry until the next step or a rewind.
 */
#include "base/archives/vfs/FVFileIterator.h"

#include "base/objects/files/FPath.h"
#include "base/archives/vfs/FVFileSystem.h"

namespace Quillmark {

FVFileIterator::FVFileIterator(FVFileSystem& fileSystem, FPath* folder, FPath* start,
    FFileIterator* delegateIterator)
    : FFileIterator(folder)
    , m_fileSystem(fileSystem)
    , m_start(adoptRef(start))
    , m_delegateIterator(adoptRef(delegateIterator))
{
}

FVFileIterator::~FVFileIterator() = default;

FPath* FVFileIterator::next()
{
    if (!m_delegateIterator)
        return m_current;
    // Drops the previous entry first, so a pointer from an earlier call is not kept alive here and
    // the end of the listing leaves null.
    m_current = nullptr;
    if (FPath* entry = m_delegateIterator->next())
        m_current = adoptRef(m_fileSystem.toVirtualPath(entry));
    return m_current;
}

void FVFileIterator::rewind()
{
    m_current = nullptr;
    if (m_delegateIterator)
        m_delegateIterator->rewind();
}

CmObject* FVFileIterator::clone() const
{
    FFileIterator* delegate = nullptr;
    if (m_delegateIterator)
        delegate = static_cast<FFileIterator*>(m_delegateIterator->clone());
    // The constructor adopts start, so the clone is handed a reference of its own.
    return new FVFileIterator(m_fileSystem, getFolder(), IPtr<FPath>(m_start).take(), delegate);
}

} // namespace Quillmark
