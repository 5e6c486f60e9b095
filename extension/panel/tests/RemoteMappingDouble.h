/*
 * One object plays both the remote-mapping service and the mapping that the service opens, since
 * openMapping returns the object itself. Tests fill slots to decide what getAssignment answers,
 * and read opened and assigned afterwards to see what was asked of it.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IRemoteMapping.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace PanelTest {

using namespace Quillmark;

// The host's remote mapping of every plug-in: layer 0 of each slot, with its name.
class RemoteMappingDouble final : public FObject, public TrackMixer::IRemoteMapping, public TrackMixer::IRemoteMappingService {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IRemoteMappingService>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    TrackMixer::IRemoteMapping* openMapping(
        TrackMixer::IMixerObject* plugin, const char8*, const TrackMixer::RemoteMappingLayout*) override
    {
        opened = plugin;
        return this;
    }
    tresult closeMappings(const char8*) override { return kResultOk; }
    FUnknown* getAssignment(int32 slot, int32 layer, int32* value, char16* name, int32 size) override
    {
        // find adds no entry for an unknown slot, which operator[] would, so the test's table
        // stays as it was filled.
        auto entry = slots.find(slot);
        if (layer != 0 || entry == slots.end())
            return nullptr;
        *value = 0;
        const std::u16string text(entry->second.second.begin(), entry->second.second.end());
        text.copy(name, size_t(size - 1));
        return entry->second.first;
    }
    tresult assign(int32 slot, int32, FUnknown* parameter) override
    {
        // The call is only recorded: slots keeps its entry, so getAssignment still answers the
        // earlier parameter.
        assigned.push_back({ slot, parameter });
        return kResultOk;
    }
    tresult reset(int32) override { return kResultOk; }

    // Both containers hold plain pointers and take no reference, so the test keeps the parameters
    // alive while they are listed.
    std::map<int32, std::pair<FUnknown*, std::string>> slots;
    std::vector<std::pair<int32, FUnknown*>> assigned;
    // The plug-in object of the last mapping opened.
    TrackMixer::IMixerObject* opened = nullptr;
};

} // namespace PanelTest
