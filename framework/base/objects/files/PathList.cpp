/*
 * Answers queries for the list interface and lends out path faces that stay covered by the list's
 * own references.
 */
#include "base/objects/files/PathList.h"

namespace Quillmark {

tresult PathList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPathList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IPathAccess* PathList::getPath(int32 index)
{
    if (index < 0 || index >= getCount())
        return nullptr;
    return &m_paths[size_t(index)]->access();
}

} // namespace Quillmark
