/*
 * Adapts a named attribute list to IAttributeSet. Every operation works on the one list behind
 * m_list, whether the set made it or was given it, so two sets over the same list see each other's
 * changes. Names are tested for null before the list is reached: a null name reads as a missing
 * entry and makes a setter answer false. Binary data is stored as a CmBuffer object in the same
 * list, so it shares the names with numbers, texts and objects.
 */
#include "base/runtime/values/CmAttributeSet.h"

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/containers/CmBuffer.h"

#include <new>

namespace Quillmark {

namespace {

// The cast picks the IAttributeSet side of the object as the FUnknown handed out. A failed
// allocation of the set gives null.
FUnknown* createAttributeSet()
{
    return static_cast<IAttributeSet*>(new (std::nothrow) CmAttributeSet);
}

// Both ids lead to the same factory, which matches queryInterface answering either id with the
// same pointer.
MetaClass setRecord(nullptr, createAttributeSet, &IAttributeSet::iid);
MetaClass setRecordVersion1(nullptr, createAttributeSet, &IAttributeSet::iidVersion1);

} // namespace

// m_ownList has to stay declared before m_list: members are initialized in that order, and the
// reference binds to the list the pointer already holds.
CmAttributeSet::CmAttributeSet()
    : m_ownList(std::make_unique<FStringIDAttributeList>())
    , m_list(*m_ownList)
{
}

CmAttributeSet::CmAttributeSet(FStringIDAttributeList& list)
    : m_list(list)
{
}

tresult CmAttributeSet::queryInterface(const FUID& iid, void** obj)
{
    if (obj && (iid == IAttributeSet::iid || iid == IAttributeSet::iidVersion1)) {
        addRef();
        *obj = static_cast<IAttributeSet*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

bool CmAttributeSet::setInt(const char8* name, int64 value)
{
    return name && m_list.setInt(name, value);
}

bool CmAttributeSet::getInt(const char8* name, int64& value)
{
    return name && m_list.getInt(name, value);
}

int64 CmAttributeSet::getIntValue(const char8* name)
{
    // A missing entry reads as 0, just like a stored 0; getInt or hasAttribute tells the two
    // apart.
    FStringIDAttribute* entry = name ? m_list.find(name) : nullptr;
    return entry ? entry->getInt() : 0;
}

bool CmAttributeSet::setFloat(const char8* name, double value)
{
    return name && m_list.setFloat(name, value);
}

bool CmAttributeSet::getFloat(const char8* name, double& value)
{
    // Succeeds for an entry of any kind and leaves the conversion to the entry. When the name is
    // missing, value stays untouched.
    FStringIDAttribute* entry = name ? m_list.find(name) : nullptr;
    if (!entry)
        return false;
    value = entry->getFloat();
    return true;
}

double CmAttributeSet::getFloatValue(const char8* name)
{
    FStringIDAttribute* entry = name ? m_list.find(name) : nullptr;
    return entry ? entry->getFloat() : 0;
}

bool CmAttributeSet::setString(const char8* name, const char16* text)
{
    return name && m_list.setWideString(name, text, false);
}

const char16* CmAttributeSet::getString(const char8* name)
{
    FStringIDAttribute* entry = name ? m_list.find(name) : nullptr;
    return entry ? entry->getString16() : nullptr;
}

bool CmAttributeSet::hasAttribute(const char8* name)
{
    return name && m_list.find(name);
}

bool CmAttributeSet::removeAttribute(const char8* name)
{
    return name && m_list.remove(name);
}

bool CmAttributeSet::isEmpty()
{
    return m_list.count() == 0;
}

int32 CmAttributeSet::copyTo(IAttributeSet* other)
{
    // The mask removes the other flag bits, so that the switch compares the kind alone.
    constexpr uint16 kKindBits = 0x030F;
    m_list.makeContainer();
    for (int32 i = 0; other && i < m_list.count(); ++i) {
        FStringIDAttribute* entry = m_list.at(i);
        const char8* name = entry->getName().narrowText();
        switch (entry->getFlags() & kKindBits) {
        case FAttributeValue::kInt:
            other->setInt(name, entry->getInt());
            break;
        case FAttributeValue::kFloat:
            other->setFloat(name, entry->getFloat());
            break;
        case FAttributeValue::kText:
            other->setString(name, entry->getString16());
            break;
        // Objects, binary blocks among them, match no case and are not passed on.
        default:
            break;
        }
    }
    // The count is that of this list, not of the values written: an integer, a text and an object
    // give 3 although two are copied, and a null other gives the same 3.
    return m_list.count();
}

bool CmAttributeSet::setBinary(const char8* name, const void* data, int32 size)
{
    if (!name || !data || size <= 0)
        return false;
    auto* block = new (std::nothrow) CmBuffer(data, static_cast<uint32>(size));
    // A fill size other than size means the buffer did not take the whole block, so it is released
    // instead of being stored.
    if (!block || block->getFillSize() != static_cast<uint32>(size)) {
        if (block)
            block->release();
        return false;
    }
    // Adopting passes the creation reference to the list, which is why no release follows here.
    return m_list.setObject(name, block, kAttributeAdopt);
}

const void* CmAttributeSet::getBinaryData(const char8* name, uint32 minimumSize)
{
    const void* data = nullptr;
    int32 size = 0;
    // With 8 bytes stored, a minimumSize of 16 gives null, so a caller can read minimumSize bytes
    // from the result without a check of its own.
    if (!getBinary(name, data, size) || static_cast<uint32>(size) < minimumSize)
        return nullptr;
    return data;
}

bool CmAttributeSet::getBinary(const char8* name, const void*& data, int32& size)
{
    // An entry holding some other object fails here, and data and size then keep their former
    // values. On success data points into the stored buffer; no copy is made.
    CmObject* object = name ? m_list.getObject(name, "CmBuffer") : nullptr;
    auto* block = dynamic_cast<CmBuffer*>(object);
    if (!block)
        return false;
    data = block->getData();
    size = static_cast<int32>(block->getFillSize());
    return true;
}

bool CmAttributeSet::setObject(const char8* name, FUnknown* object)
{
    if (!name)
        return false;
    if (!object)
        return m_list.setObject(name, nullptr, kAttributePlain);
    if (CmObject* cmObject = CmObject::fromInterface(object))
        return m_list.setObject(name, cmObject, kAttributePlain);
    // The list adopts the holder's first reference, whereas the plain mode above leaves the object
    // borrowed.
    auto* holder = new (std::nothrow) CmDelegatingUnknown(object);
    return holder && m_list.setObject(name, holder, kAttributeAdopt);
}

CmObject* CmAttributeSet::getObject(const char8* name)
{
    return name ? m_list.getObject(name, "CmObject") : nullptr;
}

} // namespace Quillmark
