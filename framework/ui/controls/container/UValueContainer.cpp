#include "ui/controls/container/UValueContainer.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/CmString.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UAliasValue.h"
#include "base/runtime/valueobjects/UBitmapValue.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"

#include <cstring>

namespace Quillmark {

UValueContainer::UValueContainer()
{
    m_values.setOwnership(CmContainer::kOwned);
    m_names.setOwnership(CmContainer::kOwned);
}

UValue* UValueContainer::getValueByTag(int32 tag)
{
    for (CmObject* item : m_values) {
        UValue* value = static_cast<UValue*>(item);
        if (value->getTag() == tag)
            return value;
    }
    return nullptr;
}

UValue* UValueContainer::findValue(const char8* name)
{
    return getValueAt(indexOfName(name));
}

int32 UValueContainer::indexOfName(const char8* name) const
{
    if (!name || !*name)
        return -1;
    for (int32 index = 0; index < m_names.count(); ++index) {
        if (std::strcmp(static_cast<CmString*>(m_names.at(index))->narrowText(), name) == 0)
            return index;
    }
    return -1;
}

UValue* UValueContainer::getValueAt(int32 index) const
{
    if (index < 0 || index >= m_values.count())
        return nullptr;
    return static_cast<UValue*>(m_values.at(index));
}

int32 UValueContainer::indexOfValue(UValue* value) const
{
    return m_values.indexOfIdentical(value);
}

const char8* UValueContainer::getValueName(int32 index) const
{
    if (index < 0 || index >= m_names.count())
        return nullptr;
    auto* name = static_cast<CmString*>(m_names.at(index));
    return name->isEmpty() ? nullptr : name->narrowText();
}

const char8* UValueContainer::getValueName(UValue* value) const
{
    return getValueName(indexOfValue(value));
}

const char8* UValueContainer::getValueNameByTag(int32 tag)
{
    UValue* value = getValueByTag(tag);
    return value ? getValueName(value) : nullptr;
}

void UValueContainer::removeAllValues()
{
    m_values.removeAll();
    m_names.removeAll();
}

void UValueContainer::setAllValuesEnabled(bool enabled)
{
    for (CmObject* value : m_values)
        static_cast<UValue*>(value)->setEnabled(enabled);
}

void UValueContainer::append(UValue* value, const char8* name)
{
    m_values.add(value);
    m_names.add(new CmString(name ? name : ""));
}

void UValueContainer::bind(UValue* value, CmObject* target, int32 tag)
{
    if (target)
        value->setTarget(target, tag, false);
    else
        value->setTag(tag);
}

template<class T>
T* UValueContainer::keep(OPtr<T> value, CmObject* target, int32 tag, const char8* name)
{
    T* kept = value.take();
    addValueObject(kept, target, tag, name);
    return kept;
}

UValue* UValueContainer::addValue(CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UValue), target, tag, name);
}

UStringValue* UValueContainer::addStringValue(CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UStringValue), target, tag, name);
}

UStringListValue* UValueContainer::addStringListValue(CmObject* target, int32 tag,
    const char8* name)
{
    return keep(adoptRef(new UStringListValue), target, tag, name);
}

UBitmapValue* UValueContainer::addBitmapValue(CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UBitmapValue), target, tag, name);
}

UValueProxy* UValueContainer::addValueProxy(CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UValueProxy), target, tag, name);
}

UAliasValue* UValueContainer::addAliasValue(CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UAliasValue), target, tag, name);
}

UIntValue* UValueContainer::addIntValue(int32 minimum, int32 maximum, CmObject* target,
    int32 tag, const char8* name)
{
    return keep(adoptRef(new UIntValue(minimum, maximum)), target, tag, name);
}

UIntDefValue* UValueContainer::addIntDefValue(int32 minimum, int32 maximum,
    int32 defaultValue, CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UIntDefValue(minimum, maximum, defaultValue)), target, tag, name);
}

UFloatValue* UValueContainer::addFloatValue(float minimum, float maximum, CmObject* target,
    int32 tag, const char8* name)
{
    return keep(adoptRef(new UFloatValue(minimum, maximum)), target, tag, name);
}

UFloatDefValue* UValueContainer::addFloatDefValue(float minimum, float maximum,
    float defaultValue, CmObject* target, int32 tag, const char8* name)
{
    return keep(adoptRef(new UFloatDefValue(minimum, maximum, defaultValue)), target, tag,
        name);
}

UValue* UValueContainer::addCommandValue(const char8* category, const char8* command,
    const char8* name)
{
    GCommandManager* commands = GCommandManager::instance();
    GCommand* found = commands ? commands->findCommand(category, command) : nullptr;
    return addValue(found, 0, name);
}

UValue* UValueContainer::addValueObject(UValue* value, CmObject* target, int32 tag,
    const char8* name)
{
    append(value, name);
    bind(value, target, tag);
    return value;
}

UValue* UValueContainer::addNamedValue(UValue* value, const char8* name)
{
    append(value, name);
    return value;
}

const char8* UValueContainer::keyFor(const char8* name, const char8* key)
{
    const char8* chosen = key ? key : name;
    return chosen && *chosen ? chosen : nullptr;
}

bool UValueContainer::restoreFrom(UValue* value, FDefaults& defaults, const char8* key)
{
    if (UStringValue* text = UStringValue::cast(value)) {
        const char16* stored = defaults.getString(key);
        if (stored)
            text->setStringNotify(stored);
        return stored != nullptr;
    }
    if (UFloatValue* number = UFloatValue::cast(value)) {
        double stored = 0;
        if (!defaults.queryFloat(key, stored))
            return false;
        number->setFloatNotify(static_cast<float>(stored));
        return true;
    }
    int32 stored = 0;
    if (!defaults.queryInt(key, stored))
        return false;
    value->applyValue(stored);
    return true;
}

void UValueContainer::storeTo(UValue* value, FDefaults& defaults, const char8* key)
{
    if (UStringValue* text = UStringValue::cast(value))
        defaults.setString(key, text->getString().wideText());
    else if (UFloatValue* number = UFloatValue::cast(value))
        defaults.setFloat(key, number->getFloat());
    else
        defaults.setInt(key, value->getValue());
}

bool UValueContainer::restoreValue(const char8* name, FDefaults& defaults, const char8* key)
{
    const char8* entry = keyFor(name, key);
    UValue* value = entry ? findValue(name) : nullptr;
    return value && restoreFrom(value, defaults, entry);
}

bool UValueContainer::storeValue(const char8* name, FDefaults& defaults, const char8* key)
{
    const char8* entry = keyFor(name, key);
    UValue* value = entry ? findValue(name) : nullptr;
    if (!value)
        return false;
    storeTo(value, defaults, entry);
    return true;
}

bool UValueContainer::restoreAll(FDefaults& defaults)
{
    for (int32 index = 0; index < countValues(); ++index) {
        if (const char8* name = getValueName(index))
            restoreFrom(getValueAt(index), defaults, name);
    }
    return true;
}

bool UValueContainer::storeAll(FDefaults& defaults)
{
    for (int32 index = 0; index < countValues(); ++index) {
        if (const char8* name = getValueName(index))
            storeTo(getValueAt(index), defaults, name);
    }
    return true;
}

bool UValueContainer::restoreFromSection(const char8* sectionName)
{
    FDefaults* section = FDefaultPool::global().getDefaults(sectionName, 0, true);
    return section && restoreAll(*section);
}

bool UValueContainer::storeToSection(const char8* sectionName)
{
    FDefaults* section = FDefaultPool::global().getDefaults(sectionName, 0, true);
    return section && storeAll(*section);
}

bool UValueContainer::restoreAll(FAttributes& attributes)
{
    for (int32 index = 0; index < countValues(); ++index) {
        const char8* name = getValueName(index);
        UValue* value = getValueAt(index);
        if (!name)
            continue;
        if (UStringValue* text = UStringValue::cast(value)) {
            if (const char16* stored = attributes.getWideString(name))
                text->setStringNotify(stored);
            continue;
        }
        if (UFloatValue* number = UFloatValue::cast(value)) {
            float stored = 0;
            if (attributes.getFloat(name, stored))
                number->setFloatNotify(stored);
            continue;
        }
        int32 stored = 0;
        if (attributes.getInt32(name, stored))
            value->applyValue(stored);
    }
    return true;
}

bool UValueContainer::storeAll(FAttributes& attributes)
{
    for (int32 index = 0; index < countValues(); ++index) {
        const char8* name = getValueName(index);
        UValue* value = getValueAt(index);
        if (!name)
            continue;
        if (UStringValue* text = UStringValue::cast(value))
            attributes.setWideString(name, text->getString().wideText());
        else if (UFloatValue* number = UFloatValue::cast(value))
            attributes.setFloat(name, number->getFloat());
        else
            attributes.setInt64(name, value->getValue());
    }
    return true;
}

} // namespace Quillmark
