#include "base/objects/containers/CmIterator.h"

#include "base/objects/object/CmObject.h"

namespace Quillmark {

bool CmIterator::seek(const CmObject* item)
{
    first();
    while (!done() && current() != item)
        next();
    return true;
}

CmObject* CmIterator::forward(int32 n)
{
    for (int32 i = 0; i < n; ++i)
        next();
    return current();
}

CmObject* CmIterator::backward(int32 n)
{
    for (int32 i = 0; i < n; ++i)
        previous();
    return current();
}

CmObject* CmIterator::nextEqual(const CmObject* probe)
{
    if (!probe)
        return nullptr;
    while (!done()) {
        CmObject* item = next();
        if (probe->isEqual(item))
            return item;
    }
    return nullptr;
}

CmObject* CmIterator::previousEqual(const CmObject* probe)
{
    if (!probe)
        return nullptr;
    while (!done()) {
        CmObject* item = previous();
        if (probe->isEqual(item))
            return item;
    }
    return nullptr;
}

} // namespace Quillmark
