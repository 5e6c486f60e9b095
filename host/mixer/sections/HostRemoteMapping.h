#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IRemoteMapping.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

class HostRecord;

// The mapping of one plug-in onto a remote control's slots and layers: for each place the
// assigned parameter, its name and its value.
class HostRemoteMapping final : public Quillmark::FObject, public Quillmark::TrackMixer::IRemoteMapping {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostRemoteMapping(HostRecord& record, std::string plugin)
        : m_record(record)
        , m_plugin(std::move(plugin))
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Puts parameter named name (UTF-8) with value at layer of slot, as the user does.
    void place(Quillmark::int32 slot, Quillmark::int32 layer, Quillmark::FUnknown* parameter, const std::string& name,
        Quillmark::int32 value);

    Quillmark::FUnknown* getAssignment(Quillmark::int32 slot, Quillmark::int32 layer, Quillmark::int32* value,
        Quillmark::char16* name, Quillmark::int32 size) override;
    // Lands in the host's record ("mapping assign <plug-in> <slot>.<layer>").
    Quillmark::tresult assign(Quillmark::int32 slot, Quillmark::int32 layer, Quillmark::FUnknown* parameter) override;
    // Lands in the host's record ("mapping reset <plug-in> <flags>").
    Quillmark::tresult reset(Quillmark::int32 flags) override;

private:
    struct Place {
        Quillmark::IPtr<Quillmark::FUnknown> parameter;
        std::u16string name;
        Quillmark::int32 value;
    };

    HostRecord& m_record;
    std::string m_plugin;
    std::map<std::pair<Quillmark::int32, Quillmark::int32>, Place> m_places;
};

// The host's remote mappings: one mapping per plug-in object, made when first opened and
// kept; opening and closing land in the host's record ("mapping open <plug-in> <product>",
// "mapping close <product>").
class HostRemoteMappingService final : public Quillmark::FObject, public Quillmark::TrackMixer::IRemoteMappingService {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostRemoteMappingService(HostRecord& record)
        : m_record(record)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The mapping of plugin, made on first use.
    HostRemoteMapping& mappingOf(Quillmark::TrackMixer::IMixerObject* plugin);

    // Null for a null plug-in or product or a layout without slots.
    Quillmark::TrackMixer::IRemoteMapping* openMapping(Quillmark::TrackMixer::IMixerObject* plugin,
        const Quillmark::char8* product, const Quillmark::TrackMixer::RemoteMappingLayout* layout) override;
    Quillmark::tresult closeMappings(const Quillmark::char8* product) override;

private:
    HostRecord& m_record;
    std::vector<std::pair<Quillmark::TrackMixer::IMixerObject*, Quillmark::OPtr<HostRemoteMapping>>> m_mappings;
};

} // namespace hostsim
