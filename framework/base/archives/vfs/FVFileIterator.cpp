#include "base/archives/vfs/FVFileIterator.h"

#include "base/objects/files/FPath.h"
#include "base/archives/vfs/FVFileSystem.h"

namespace Quillmark {

FVFileIterator::FVFileIterator(FVFileSystem& fileSystem, FPath* folder, FPath* start,
    FFileIterator* delegateIterator)
    : FFileIterator(folder)
    , m_fileSystem(fileSystem)
    , m_delegateIterator(delegateIterator)
    , m_start(start)
{
}

FVFileIterator::~FVFileIterator()
{
    if (m_delegateIterator)
        m_delegateIterator->release();
    dropCurrent();
    if (m_start)
        m_start->release();
}

void FVFileIterator::dropCurrent()
{
    if (m_current)
        m_current->release();
    m_current = nullptr;
}

FPath* FVFileIterator::next()
{
    if (!m_delegateIterator)
        return m_current;
    dropCurrent();
    if (FPath* entry = m_delegateIterator->next())
        m_current = m_fileSystem.toVirtualPath(entry);
    return m_current;
}

void FVFileIterator::rewind()
{
    dropCurrent();
    if (m_delegateIterator)
        m_delegateIterator->rewind();
}

CmObject* FVFileIterator::clone() const
{
    FFileIterator* delegate = nullptr;
    if (m_delegateIterator)
        delegate = static_cast<FFileIterator*>(m_delegateIterator->clone());
    if (m_start)
        m_start->addRef();
    return new FVFileIterator(m_fileSystem, getFolder(), m_start, delegate);
}

} // namespace Quillmark
