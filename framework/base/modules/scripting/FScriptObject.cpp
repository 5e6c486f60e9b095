#include "base/modules/scripting/FScriptObject.h"

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/core/object/VariantValue.h"

#include <cstring>

namespace Quillmark {

FScriptObject::FScriptObject(const FScriptObject& other)
    : CmObject(other)
    , IScriptObject()
{
    if (!other.m_properties)
        return;
    keepProperties();
    if (m_properties)
        m_properties->copyEntriesFrom(*other.m_properties);
}

tresult FScriptObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IScriptObject>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void FScriptObject::keepProperties()
{
    m_properties.reset(new (std::nothrow) FIntIDAttributeList);
}

int32 FScriptObject::setProperty(int32 id, const VariantValue& value)
{
    if (!m_properties)
        return kNotHandled;
    switch (value.type & ~VariantValue::kOwner) {
    case VariantValue::kInteger: m_properties->setInt(id, value.intValue); break;
    case VariantValue::kFloat: m_properties->setFloat(id, value.floatValue); break;
    case VariantValue::kString8: m_properties->setString(id, value.string8, false); break;
    case VariantValue::kString16: m_properties->setWideString(id, value.string16, false); break;
    case VariantValue::kObject: m_properties->setInterface(id, value.object, kAttributeShare); break;
    default: return kNotHandled;
    }
    return kDone;
}

int32 FScriptObject::getProperty(int32 id, VariantValue& out)
{
    FIntIDAttribute* entry = m_properties ? m_properties->find(id) : nullptr;
    if (!entry)
        return kNotHandled;
    out.clear();
    switch (entry->getFlags() & FAttributeValue::kKinds) {
    case FAttributeValue::kInt:
        out.type = VariantValue::kInteger;
        out.intValue = entry->getInt();
        break;
    case FAttributeValue::kFloat:
        out.type = VariantValue::kFloat;
        out.floatValue = entry->getFloat();
        break;
    case FAttributeValue::kText:
        if (entry->getFlags() & FAttributeValue::kWide) {
            out.type = VariantValue::kString16;
            out.string16 = entry->getString16();
        } else {
            out.type = VariantValue::kString8;
            out.string8 = entry->getString8();
        }
        break;
    case FAttributeValue::kInterface:
        out.type = VariantValue::kObject;
        out.object = entry->getInterface();
        break;
    default: return kNotHandled;
    }
    return kDone;
}

int32 FScriptObject::invoke(int32, const FScriptArgs&, VariantValue&)
{
    return kNotHandled;
}

FScriptObject* FScriptObject::fromValue(const VariantValue& value, const char8* className)
{
    if ((value.type & ~VariantValue::kOwner) != VariantValue::kObject || !value.object)
        return nullptr;
    IPtr<IScriptObject> face = adoptRef(queryInterfaceOf<IScriptObject>(value.object));
    const FScriptClassInfo* info = face ? face->getClassInfo() : nullptr;
    if (!info || std::strncmp(info->name, className, FScriptClassInfo::kNameSize) != 0)
        return nullptr;
    CmObject* object = CmObject::fromInterface(face.get());
    return object && object->isTypeOf("FScriptObject", true) ? static_cast<FScriptObject*>(object) : nullptr;
}

int32 FScriptObject::numberOf(const VariantValue* value)
{
    if (!value)
        return 0;
    switch (value->type & ~VariantValue::kOwner) {
    case VariantValue::kInteger: return static_cast<int32>(value->intValue);
    case VariantValue::kFloat: return static_cast<int32>(value->floatValue);
    default: return 0;
    }
}

const char8* FScriptObject::textOf(const VariantValue* value)
{
    if (!value || (value->type & ~(VariantValue::kOwner | VariantValue::kAllocated)) != VariantValue::kString8)
        return nullptr;
    return value->string8 && value->string8[0] ? value->string8 : nullptr;
}

void FScriptObject::answerInteger(VariantValue& out, int64 number)
{
    out.clear();
    out.type = VariantValue::kInteger;
    out.intValue = number;
}

void FScriptObject::answerText(VariantValue& out, const char8* text)
{
    out.clear();
    out.type = VariantValue::kString8;
    out.string8 = text;
}

void FScriptObject::answerText(VariantValue& out, const char16* text)
{
    out.clear();
    out.type = VariantValue::kString16;
    out.string16 = text;
}

void FScriptObject::answerObject(VariantValue& out, FScriptObject* object, bool owned)
{
    out.clear();
    out.type = owned ? uint16(VariantValue::kObject | VariantValue::kOwner) : uint16(VariantValue::kObject);
    out.object = static_cast<CmObject*>(object);
}

} // namespace Quillmark
