/*
 * Stores a channel's speaker arrangement, output routes and inputs, and replays them in the order
 * they were added into a list the caller brings. The queries only append, so entries already in
 * that list stay.
 */
#include "host/mixer/routing/HostChannelBus.h"

#include "host/parameters/HostMixerObject.h"

#include "base/core/runtime/Assert.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostMixerObject* HostChannelBus::channelOf(FUnknown* object)
{
    void* found = nullptr;
    if (!object || object->queryInterface(FObject::iid, &found) != kResultOk || !found)
        return nullptr;
    // The FObject face comes first because the type test is asked of it; the cast down to
    // HostChannelBus holds only once that test has passed. The query's reference is returned at
    // once.
    auto* frameworkObject = static_cast<FObject*>(found);
    frameworkObject->release();
    return frameworkObject->isTypeOf("HostChannelBus", true) ? &static_cast<HostChannelBus*>(frameworkObject)->channel()
                                                             : nullptr;
}

tresult HostChannelBus::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IChannelBus>(iid, this, obj) || answerInterface<IChannelRouting>(iid, this, obj)
        || answerInterface<IChannelInputRouting>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostChannelBus::addOutputRoute(IHostPort* port, uint64 speakerMask)
{
    m_routes.push_back({ IPtr<IHostPort>(port), speakerMask });
}

void HostChannelBus::addInput(IHostPort* port)
{
    // Unlike an output route, an input has no empty form.
    QM_ASSERT(port, "an input of a channel is a port");
    m_inputs.emplace_back(port);
}

tresult HostChannelBus::getSpeakerArrangement(ISpeakerArrangement* arrangement)
{
    // With neither entries nor sub-arrangements the caller's object stays untouched. Either kind
    // alone is enough for kResultOk.
    if (!arrangement || (m_entries.empty() && m_subArrangements.empty()))
        return kResultFalse;
    for (uint64 bits : m_entries)
        arrangement->addEntry(bits);
    for (const std::vector<uint64>& entries : m_subArrangements) {
        ISpeakerArrangement* sub = arrangement->addSubArrangement();
        for (uint64 bits : entries)
            sub->addEntry(bits);
    }
    return kResultOk;
}

tresult HostChannelBus::getOutputRouting(IRoutingList* list)
{
    if (!list)
        return kInvalidArgument;
    // A bus without routes still succeeds and adds nothing.
    for (const Route& route : m_routes)
        list->addEntry(route.port.get(), route.mask);
    return kResultOk;
}

tresult HostChannelBus::getInputRouting(IRoutingList* list)
{
    if (!list)
        return kInvalidArgument;
    // Inputs are stored without a speaker mask, so each entry carries 0.
    for (const IPtr<IHostPort>& port : m_inputs)
        list->addEntry(port.get(), 0);
    return kResultOk;
}

} // namespace hostsim
