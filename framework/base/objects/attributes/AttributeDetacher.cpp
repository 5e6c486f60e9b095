#include "base/objects/attributes/AttributeDetacher.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/containers/CmBuffer.h"
#include "base/objects/attributes/FAttrBuffer.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FStringList.h"
#include "base/objects/attributes/FSubList.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/markup/FXmlReference.h"

#include <cstdint>

namespace Quillmark {

AttributeDetacher::AttributeDetacher()
{
    m_instances.setOwnership(CmContainer::kShared);
    m_instances.setHashFunction(FXmlObject::identityHash);
}

bool AttributeDetacher::detach(FAttributes& tree)
{
    FAttributeEntries& entries = tree.entries();
    for (int32 i = 0; i < entries.count(); ++i) {
        if (!detachEntry(*entries.at(i)))
            return false;
    }
    return true;
}

bool AttributeDetacher::detachEntry(FStringIDAttribute& entry)
{
    uint16 flags = entry.getFlags();
    if ((flags & FAttributeValue::kText) && (flags & FAttributeValue::kShared)) {
        entry.makeTextOwned();
        return true;
    }
    CmObject* object = attributeObject(entry);
    if (!object || object->isTypeOf("FXmlObject", true))
        return true;
    if (dynamic_cast<FObjectList*>(object))
        return detachObjectList(entry);
    if (auto* trees = dynamic_cast<FSubList*>(object)) {
        for (int32 i = 0; i < trees->count(); ++i)
            detach(*trees->at(i));
        return true;
    }
    if (auto* texts = dynamic_cast<FStringList*>(object)) {
        texts->makeOwned();
        return true;
    }
    if (auto* borrowed = dynamic_cast<FAttrBuffer*>(object)) {
        auto* copy = new FMemoryStream;
        copy->writeRaw(borrowed->data(), borrowed->size());
        copy->rewind();
        assignAttributeObject(entry, copy, FAttributeValue::kAdopted);
        return true;
    }
    if (dynamic_cast<CmBuffer*>(object) || dynamic_cast<FMemoryStream*>(object)) {
        assignAttributeObject(entry, object, FAttributeValue::kShared);
        return true;
    }
    if (auto* tree = dynamic_cast<FAttributes*>(object))
        return detach(*tree);
    FXmlObject* stored = storedFormOf(*object);
    if (!stored)
        return false;
    assignAttributeObject(entry, stored, FAttributeValue::kAdopted);
    return true;
}

bool AttributeDetacher::detachObjectList(FStringIDAttribute& entry)
{
    auto* list = static_cast<FObjectList*>(attributeObject(entry));
    if (list->count() == 0)
        return true;
    OPtr<FObjectList> stored = adoptRef(new FObjectList(true));
    for (int32 i = 0; i < list->count(); ++i) {
        CmObject* item = list->items().at(i);
        if (item->isTypeOf("FXmlObject", true)) {
            item->addRef();
        } else if (!(item = storedFormOf(*item))) {
            return false;
        }
        stored->items().add(item);
    }
    list->position = 0;
    assignAttributeObject(entry, stored, FAttributeValue::kShared);
    return true;
}

FXmlObject* AttributeDetacher::storedFormOf(CmObject& object)
{
    auto key = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(&object));
    FXmlReference probe(key);
    if (auto* instance = static_cast<FXmlObject*>(m_instances.find(&probe))) {
        auto* reference = new FXmlReference(key);
        reference->setTarget(instance);
        return reference;
    }
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    if (!object.storeAttributes(*state) || !detach(*state))
        return nullptr;
    state->addRef();
    auto* instance = new FXmlInstance(key, FXmlObject::storedClassName(object), state);
    m_instances.add(instance);
    return instance;
}

} // namespace Quillmark
