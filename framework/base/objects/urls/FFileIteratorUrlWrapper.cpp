/*
 * Turns the listing of a folder inside a volume into a listing of outer paths, by putting the
 * prefix before the full path of each entry the inner iterator gives. Position and end of the
 * listing are the inner iterator's alone; without one, the listing is empty.
 */
#include "base/objects/urls/FFileIteratorUrlWrapper.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileSystem.h"

namespace Quillmark {

FFileIteratorUrlWrapper::FFileIteratorUrlWrapper(
    FFileSystem& volume, FPath* listedFolder, FPath* innerFolder, const ConstString& prefix)
    : FFileIterator(listedFolder)
    , m_innerFolder(innerFolder)
    , m_prefix(prefix)
{
    OPtr<FFileIterator> inner = adoptRef(volume.newIterator(innerFolder, 1));
    m_inner = inner.get();
}

FFileIteratorUrlWrapper::FFileIteratorUrlWrapper(const FFileIteratorUrlWrapper& other)
    : FFileIterator(other.getFolder())
    , m_result(other.m_result)
    , m_innerFolder(other.m_innerFolder)
    , m_prefix(other.m_prefix)
    , m_inner(other.m_inner)
{
}

FPath* FFileIteratorUrlWrapper::current()
{
    return translate(m_inner ? m_inner->current() : nullptr);
}

FPath* FFileIteratorUrlWrapper::next()
{
    return translate(m_inner ? m_inner->next() : nullptr);
}

void FFileIteratorUrlWrapper::rewind()
{
}

CmObject* FFileIteratorUrlWrapper::clone() const
{
    // The copy has its own m_result but the same inner iterator, so next() on either one moves
    // both.
    return new FFileIteratorUrlWrapper(*this);
}

FPath* FFileIteratorUrlWrapper::translate(FPath* inner)
{
    if (!inner)
        return nullptr;
    String text(m_prefix);
    String innerText;
    inner->getFullPath(innerText);
    text.append(innerText);
    // The one m_result is refilled for each entry: a path handed out holds its value only until
    // the following current() or next(), and a caller who needs it longer must copy it.
    m_result.setPath(text, inner->isFolder() ? FPath::kFolder : FPath::kFile);
    m_result.determineFileType(false);
    return &m_result;
}

} // namespace Quillmark
