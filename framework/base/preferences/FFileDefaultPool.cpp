#include "base/preferences/FFileDefaultPool.h"

#include "base/xml/attributes/FAttributesFile.h"

namespace Quillmark {

namespace {

FUnknown* createFilePool()
{
    return static_cast<IDefaultPoolFile*>(new FFileDefaultPool);
}

} // namespace

// Known by id only: creation answers the new pool's file interface.
MetaClass FFileDefaultPool::metaClassRecord { nullptr, createFilePool, &IDefaultPoolFile::iid,
    &FDefaultPool::metaClassRecord };

tresult FFileDefaultPool::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDefaultPoolFile>(iid, this, obj))
        return kResultOk;
    return FDefaultPool::queryInterface(iid, obj);
}

bool FFileDefaultPool::load(const char16* fileName, const char8* rootName)
{
    return FAttributesFile::loadObjectFromFile(fileName, rootName, *this);
}

bool FFileDefaultPool::save(const char16* fileName, const char8* rootName)
{
    return FAttributesFile::saveObjectToFile(fileName, rootName, *this, false);
}

} // namespace Quillmark
