#include "base/objects/object/CmObject.h"

#include <cstdint>

namespace Quillmark {

QM_REGISTER_CLASS(CmObject, nullptr);

void CmObject::update(FUnknown* changed, int32 message)
{
    if (!changed)
        return;
    FObject* object = nullptr;
    if (changed->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return;
    object->release();
    if (object->isTypeOf("CmObject", true))
        notify(static_cast<CmObject*>(object), message);
}

bool CmObject::isEqual(const CmObject* other) const
{
    return other == this;
}

int32 CmObject::compare(const CmObject* other) const
{
    if (other == this)
        return 0;
    auto self = reinterpret_cast<std::uintptr_t>(this);
    return self > reinterpret_cast<std::uintptr_t>(other) ? 1 : -1;
}

uint32 CmObject::hash(uint32 tableSize) const
{
    auto address = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(this));
    return static_cast<uint32>(address / 16 % tableSize);
}

void CmObject::notify(CmObject*, int32) { }

bool CmObject::readFromStream(CmStreamContext&)
{
    return true;
}

bool CmObject::writeToStream(CmStreamContext&)
{
    return true;
}

bool CmObject::storeAttributes(FAttributes&)
{
    return false;
}

bool CmObject::restoreAttributes(FAttributes&)
{
    return false;
}

int32 CmObject::handleMessage(FMessage&)
{
    return 0;
}

CmObject* CmObject::clone() const
{
    return new CmObject;
}

CmObject* CmObject::fromInterface(FUnknown* unknown)
{
    FObject* object = nullptr;
    if (!unknown || unknown->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk
        || !object)
        return nullptr;
    object->release();
    return object->isTypeOf("CmObject", true) ? static_cast<CmObject*>(object) : nullptr;
}

CmObject* CmObject::takeOver(FUnknown* made)
{
    CmObject* object = fromInterface(made);
    if (object)
        object->addRef();
    if (made)
        made->release();
    return object;
}

} // namespace Quillmark
