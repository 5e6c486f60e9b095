#include "base/objects/containers/CmArrayIterator.h"

#include "base/objects/containers/CmPointerArray.h"

namespace Quillmark {

CmArrayIterator::CmArrayIterator(const CmPointerArray& array)
    : CmIterator(array)
    , m_array(array)
{
}

bool CmArrayIterator::done() const
{
    return m_index < 0 || m_index >= m_array.count();
}

CmObject* CmArrayIterator::next()
{
    CmObject* item = current();
    if (item)
        ++m_index;
    return item;
}

CmObject* CmArrayIterator::previous()
{
    CmObject* item = current();
    if (item)
        --m_index;
    return item;
}

CmObject* CmArrayIterator::current() const
{
    return m_array.at(m_index);
}

void CmArrayIterator::first()
{
    m_index = 0;
}

void CmArrayIterator::last()
{
    m_index = m_array.count() - 1;
}

CmObject* CmArrayIterator::forward(int32 n)
{
    m_index += n;
    return current();
}

CmObject* CmArrayIterator::backward(int32 n)
{
    m_index -= n;
    return current();
}

} // namespace Quillmark
