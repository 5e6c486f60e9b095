/*
 * Wraps an iterator that fills in a path handed to it and offers its entries as FPath objects,
 * remembering the latest one.
 */
#include "base/services/VirtualFileIterator.h"

#include "base/core/OPtr.h"
#include "base/foundation/FPath.h"
#include "base/services/IPluginFileIterator.h"

namespace Quillmark {

VirtualFileIterator::VirtualFileIterator(IPluginFileIterator* iterator)
    : m_iterator(iterator)
{
    m_iterator->addRef();
}

VirtualFileIterator::~VirtualFileIterator()
{
    m_current = nullptr;
    m_iterator->release();
}

FPath* VirtualFileIterator::current()
{
    return m_current;
}

FPath* VirtualFileIterator::next()
{
    OPtr<FPath> entry = new FPath;
    // Each step fills a new path, so stepping on does not overwrite the entry before. Any result
    // but kResultOk ends the walk and clears the current entry.
    if (m_iterator->next(&entry->access()) != kResultOk) {
        m_current = nullptr;
        return nullptr;
    }
    m_current = entry.get();
    return m_current;
}

void VirtualFileIterator::rewind()
{
    m_current = nullptr;
    m_iterator->rewind();
    // Steps at once to the first entry, so current gives it and the following next gives the
    // second.
    next();
}

} // namespace Quillmark
