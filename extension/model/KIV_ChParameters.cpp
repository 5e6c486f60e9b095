#include "extension/model/KIV_ChParameters.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

bool identifierIs(IMixerObject* object, const char8* name)
{
    const char8* identifier = object ? object->getIdentifier() : nullptr;
    return identifier && std::strcmp(identifier, name) == 0;
}

} // namespace

KIV_ChParameters::KIV_ChParameters(IMixerObject* object, FUnknown* hostContext, const char8* childName)
    : m_hostContext(hostContext)
    , m_current(object)
{
    if (object && !selectChild(childName, -1))
        m_current = nullptr;
}

KIV_Value* KIV_ChParameters::value(int32 position)
{
    return position >= 0 && position < m_values.count() ? m_values.at(position).get() : nullptr;
}

IValue* KIV_ChParameters::hostValueAt(KIV_ChParameters* part, int32 position)
{
    KIV_Value* value = part ? part->value(position) : nullptr;
    return value ? value->hostValue() : nullptr;
}

bool KIV_ChParameters::selectChild(const char8* name, int32 index)
{
    if (!name || !*name)
        return true;
    if (!m_current)
        return false;
    for (int32 child = 0; child < m_current->countChildren(); ++child) {
        IMixerObject* candidate = m_current->getChild(child);
        if (!identifierIs(candidate, name))
            continue;
        if (index == -1 || identifierIs(candidate->getChild(0), "Slot")) {
            m_current = candidate;
            return true;
        }
    }
    return false;
}

void KIV_ChParameters::addValuesByName(const char8* const* names, int32 count)
{
    for (int32 index = 0; index < count; ++index)
        addValueByName(names[index]);
}

void KIV_ChParameters::addValuesById(const int32* ids, int32 count)
{
    for (int32 index = 0; index < count; ++index)
        addValueById(ids[index]);
}

void KIV_ChParameters::addValueByName(const char8* name)
{
    IValue* found = m_current && name ? m_current->findValue(name) : nullptr;
    addValue(found, found ? m_current->getValueName(found) : nullptr);
}

void KIV_ChParameters::addValueById(int32 id)
{
    IValue* found = m_current && id != 0 ? m_current->findValueById(id) : nullptr;
    addValue(found, found ? m_current->getValueNameOfId(id) : nullptr);
}

void KIV_ChParameters::addValue(IValue* value, const char8* name)
{
    if (!value) {
        m_values.add(IPtr<KIV_Value>());
        return;
    }
    OPtr<KIV_Value> wrapper = adoptRef(new KIV_Value(value, String(name ? name : "")));
    m_values.add(IPtr<KIV_Value>(wrapper.get()));
}

void KIV_ChParameters::addAllValues(IMixerObject* object, bool includeOwn)
{
    if (!object)
        return;
    if (includeOwn) {
        for (int32 index = 0; index < object->countValues(); ++index) {
            const int32 id = object->getValueId(index);
            if (IValue* found = object->findValueById(id))
                addValue(found, object->getValueNameOfId(id));
        }
    }
    for (int32 index = 0; index < object->countChildren(); ++index)
        addAllValues(object->getChild(index), true);
}

void KIV_ChParameters::replaceValue(int32 position, IValue* value, const char8* name)
{
    QM_ASSERT(position >= 0 && position < m_values.count(), "a position of the list");
    if (position < 0 || position >= m_values.count())
        return;
    m_values.at(position) = adoptRef(new KIV_Value(value, String(name ? name : ""))).get();
}

void KIV_ChParameters::cutValues(int32 count)
{
    while (m_values.count() > count)
        m_values.removeAt(m_values.count() - 1);
}
