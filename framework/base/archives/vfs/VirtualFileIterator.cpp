/*
 * Has the plug-in fill a fresh path for each step and holds it as the current entry, or null once
 * the plug-in answers anything but kResultOk.
 */
#include "base/archives/vfs/VirtualFileIterator.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/objects/files/IPluginFileIterator.h"

namespace Quillmark {

VirtualFileIterator::VirtualFileIterator(IPluginFileIterator* iterator)
    : m_iterator(iterator)
{
}

VirtualFileIterator::~VirtualFileIterator() = default;

FPath* VirtualFileIterator::current()
{
    return m_current;
}

FPath* VirtualFileIterator::next()
{
    OPtr<FPath> entry = adoptRef(new FPath);
    if (m_iterator->next(&entry->access()) != kResultOk) {
        m_current = nullptr;
        return nullptr;
    }
    // m_current takes its own reference; entry drops the first one on return.
    m_current = entry.get();
    return m_current;
}

void VirtualFileIterator::rewind()
{
    m_current = nullptr;
    m_iterator->rewind();
    next();
}

} // namespace Quillmark
