#include "base/objects/files/FileIteratorAdapter.h"

#include "base/core/object/MetaClass.h"
#include "base/objects/files/FPath.h"
#include "base/objects/files/FNFileSystem.h"

namespace Quillmark {

namespace {

FUnknown* create()
{
    return static_cast<IFileIterator*>(new FileIteratorAdapter);
}

MetaClass classRecord { nullptr, &create, &FileIteratorAdapter::cid };

} // namespace

tresult FileIteratorAdapter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IFileIterator>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult FileIteratorAdapter::open(IPathAccess* path, int32 flags)
{
    FObject* object = nullptr;
    if (!path || path->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return kInvalidArgument;
    OPtr<FObject> owned = adoptRef(object);
    if (!object->isTypeOf("FPath", true))
        return kInvalidArgument;
    m_iterator = adoptRef(FNFileSystem::instance().newIterator(static_cast<FPath*>(object), flags & 0xFF));
    return m_iterator ? kResultOk : kResultFailed;
}

IPathAccess* FileIteratorAdapter::next()
{
    FPath* entry = m_iterator ? m_iterator->next() : nullptr;
    return entry ? &entry->access() : nullptr;
}

tresult FileIteratorAdapter::restart()
{
    if (!m_iterator)
        return kResultUnexpected;
    m_iterator->rewind();
    return kResultOk;
}

} // namespace Quillmark
