/*
 * Holds one counted reference to the listed folder, taken and dropped in setFolder alone.
 */
#include "base/objects/files/FFileIterator.h"

#include "base/objects/files/FPath.h"

#include <utility>

namespace Quillmark {

FFileIterator::FFileIterator(FPath* folder)
{
    setFolder(folder);
}

FFileIterator::~FFileIterator()
{
    setFolder(nullptr);
}

FPath* FFileIterator::current()
{
    return nullptr;
}

FPath* FFileIterator::next()
{
    return nullptr;
}

void FFileIterator::rewind()
{
}

void FFileIterator::setFolder(FPath* folder)
{
    // Referencing the new folder before releasing the old keeps it alive when both are the same.
    if (folder)
        folder->addRef();
    if (FPath* old = std::exchange(m_folder, folder))
        old->release();
}

} // namespace Quillmark
