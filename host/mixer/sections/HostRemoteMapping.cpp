#include "host/mixer/sections/HostRemoteMapping.h"

#include "host/objects/HostRecord.h"
#include "host/objects/HostTexts.h"
#include "host/parameters/HostMixerObject.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

tresult HostRemoteMapping::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IRemoteMapping>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostRemoteMapping::place(int32 slot, int32 layer, FUnknown* parameter, const std::string& name, int32 value)
{
    m_places[{ slot, layer }] = { IPtr<FUnknown>(parameter), wideOf(name), value };
}

FUnknown* HostRemoteMapping::getAssignment(int32 slot, int32 layer, int32* value, char16* name, int32 size)
{
    const auto found = m_places.find({ slot, layer });
    const Place empty { nullptr, u"", 0 };
    const Place& place = found == m_places.end() ? empty : found->second;
    if (value)
        *value = place.value;
    if (name) {
        const size_t limit = size < 0 ? place.name.size() : std::min(place.name.size(), size_t(size > 0 ? size - 1 : 0));
        place.name.copy(name, limit);
        name[limit] = 0;
    }
    return place.parameter.get();
}

tresult HostRemoteMapping::assign(int32 slot, int32 layer, FUnknown* parameter)
{
    if (!parameter)
        return kInvalidArgument;
    m_places[{ slot, layer }].parameter = parameter;
    m_record.add("mapping assign " + m_plugin + " " + std::to_string(slot) + "." + std::to_string(layer));
    return kResultOk;
}

tresult HostRemoteMapping::reset(int32 flags)
{
    m_places.clear();
    m_record.add("mapping reset " + m_plugin + " " + std::to_string(flags));
    return kResultOk;
}

tresult HostRemoteMappingService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IRemoteMappingService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

HostRemoteMapping& HostRemoteMappingService::mappingOf(IMixerObject* plugin)
{
    for (auto& [object, mapping] : m_mappings) {
        if (object == plugin)
            return *mapping;
    }
    HostMixerObject* host = HostMixerObject::cast(plugin);
    m_mappings.emplace_back(plugin, adoptRef(new HostRemoteMapping(m_record, host ? host->path() : "?")));
    return *m_mappings.back().second;
}

IRemoteMapping* HostRemoteMappingService::openMapping(
    IMixerObject* plugin, const char8* product, const RemoteMappingLayout* layout)
{
    if (!plugin || !product || !layout || layout->pages * layout->slotsPerPage <= 0)
        return nullptr;
    HostRemoteMapping& mapping = mappingOf(plugin);
    HostMixerObject* host = HostMixerObject::cast(plugin);
    m_record.add(std::string("mapping open ") + (host ? host->path() : "?") + " " + product);
    return &mapping;
}

tresult HostRemoteMappingService::closeMappings(const char8* product)
{
    m_record.add(std::string("mapping close ") + (product ? product : ""));
    return kResultOk;
}

} // namespace hostsim
