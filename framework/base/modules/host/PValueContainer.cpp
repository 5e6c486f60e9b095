#include "base/modules/host/PValueContainer.h"

#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostMatrixValue.h"
#include "base/modules/host/IHostMenuValue.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

// The host's value attributes are the value object's own operations (the host answers its
// attribute interface with the value object): a setup window's values tell of edits only
// once they are committed and do not wrap around.
OPtr<IValue> attributesOf(IHostValue* value)
{
    return adoptRef(queryInterfaceOf<IValue>(value));
}

void setPlainFlags(IValue& attributes, bool ranged)
{
    attributes.setFlag(IValue::kFlagEditNotify, false);
    if (ranged)
        attributes.setFlag(IValue::kFlagWrap, false);
}

} // namespace

PValueContainer::PValueContainer(IHostServiceDirectory* valueSource, FUnknown* target)
    : m_valueSource(valueSource)
    , m_target(target)
{
}

PValueContainer::~PValueContainer()
{
    // A value that the window still holds must not tell the target after it went.
    if (!m_target)
        return;
    for (Entry& entry : m_entries)
        entry.value->setTarget(nullptr, 0);
}

OPtr<IHostValue> PValueContainer::makeValue(const FUID& iid) const
{
    void* made = nullptr;
    if (!m_valueSource || m_valueSource->lookupService(iid, &made) != kResultOk || !made)
        return nullptr;
    // Every host value kind derives from IHostValue alone, so the kind's face is that one.
    return OPtr<IHostValue>(static_cast<IHostValue*>(made), Adopt);
}

IHostValue* PValueContainer::keep(OPtr<IHostValue> value, int32 tag, const char8* name, bool textValue)
{
    QM_ASSERT(name, "every host value of a setup window has a name");
    if (m_target)
        value->setTarget(m_target, tag);
    OPtr<IValue> object = attributesOf(value);
    if (textValue && object)
        setPlainFlags(*object, false);
    IHostValue* kept = value.get();
    m_entries.push_back(Entry { std::move(value), name, std::move(object) });
    return kept;
}

IHostValue* PValueContainer::addBoolValue(int32 tag, const char8* name, bool start)
{
    OPtr<IHostValue> value = makeValue(IHostBoolValue::iid);
    if (!value)
        return nullptr;
    value->setValue(start ? 1 : 0, 0);
    if (OPtr<IValue> attributes = attributesOf(value)) {
        attributes->setFloatDefault(start ? 1.0F : 0.0F);
        setPlainFlags(*attributes, false);
    }
    return keep(std::move(value), tag, name, false);
}

IHostValue* PValueContainer::addIntValue(int32 tag, const char8* name, int32 minimum, int32 maximum, int32 start)
{
    OPtr<IHostValue> value = makeValue(IHostIntValue::iid);
    if (!value)
        return nullptr;
    value->setMin(minimum);
    value->setMax(maximum);
    value->setValue(start, 0);
    if (OPtr<IValue> attributes = attributesOf(value)) {
        attributes->setFloatDefault(static_cast<float>(start));
        setPlainFlags(*attributes, true);
    }
    return keep(std::move(value), tag, name, false);
}

IHostValue* PValueContainer::addStringValue(int32 tag, const char8* name, const char16* start)
{
    OPtr<IHostValue> value = makeValue(IHostStringValue::iid);
    if (!value)
        return nullptr;
    value->setText(start, 0);
    return keep(std::move(value), tag, name, true);
}

IHostValue* PValueContainer::addListValue(int32 tag, const char8* name, const char16* const* items,
    const char16* current)
{
    OPtr<IHostValue> value = makeValue(IHostListValue::iid);
    if (!value)
        return nullptr;
    if (items) {
        if (OPtr<IHostListItems> list = adoptRef(queryInterfaceOf<IHostListItems>(value.get())))
            list->setItems(items);
        if (!current)
            current = items[0];
    }
    if (current)
        value->setText(current, 0);
    return keep(std::move(value), tag, name, true);
}

IHostValue* PValueContainer::addMenuValue(int32 tag, const char8* name)
{
    OPtr<IHostValue> value = makeValue(IHostMenuValue::iid);
    return value ? keep(std::move(value), tag, name, false) : nullptr;
}

IHostValue* PValueContainer::addMatrixValue(int32 tag, const char8* name)
{
    OPtr<IHostValue> value = makeValue(IHostMatrixValue::iid);
    return value ? keep(std::move(value), tag, name, false) : nullptr;
}

const PValueContainer::Entry* PValueContainer::entryByTag(int32 tag) const
{
    for (const Entry& entry : m_entries) {
        if (entry.value->tag() == tag)
            return &entry;
    }
    return nullptr;
}

const PValueContainer::Entry* PValueContainer::entryByName(const char8* name) const
{
    if (!name)
        return nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

IHostValue* PValueContainer::findValueByTag(int32 tag) const
{
    const Entry* entry = entryByTag(tag);
    return entry ? entry->value.get() : nullptr;
}

IHostValue* PValueContainer::findValueByName(const char8* name) const
{
    const Entry* entry = entryByName(name);
    return entry ? entry->value.get() : nullptr;
}

IValue* PValueContainer::valueObjectByTag(int32 tag) const
{
    const Entry* entry = entryByTag(tag);
    return entry ? entry->object.get() : nullptr;
}

IValue* PValueContainer::valueObjectByName(const char8* name) const
{
    const Entry* entry = entryByName(name);
    return entry ? entry->object.get() : nullptr;
}

} // namespace Quillmark
