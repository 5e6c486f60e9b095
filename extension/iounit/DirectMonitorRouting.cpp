/*
 * Translates monitoring routes between sound-card channels into route records and sends them to
 * the units in one batch per unit. New routes are sent first and then cached by input and output;
 * the refresh operations walk that cache and use the card's sources to find which unit sends a
 * channel. Resending repeats cached gains, while the muting operations send zero gains for paths
 * that changed and leave the cache as it is. Changes are found by comparing the card with a kept
 * snapshot, or a MADI unit's current mapping with its previous one, and the compared state is
 * replaced only after the comparison.
 */
#include "extension/iounit/DirectMonitorRouting.h"

#include "base/modules/host/DirectMonitorRequest.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/RouteBatch.h"
#include "extension/iounit/RoutingUnit.h"
#include "extension/iounit/ITQ64D_MADI_Device.h"
#include "platform/system/Assert.h"

#include <vector>

using namespace Quillmark;

namespace RUX {

namespace {

// The receive channels of the MADI and Dante interface that a mapping covers.
constexpr int32 kMadiChannels = 64;

RouteBatch::Sender senderOf(const RoutingUnit& unit)
{
    // The unit is captured by value, so the sender holds no reference to the caller's variable.
    return [unit](const uint8* bytes, uint32 length) { return unit.send(bytes, length); };
}

// The sound card's entry, while the extension runs.
DanteDeviceInfo* soundCard()
{
    return IoUnits::extensionHostContext() ? findIoUnitDeviceInfo() : nullptr;
}

// The source of the card's channel when the unit of that name sends it, else null.
TxPortObject* sourceFrom(DanteDeviceInfo& card, int32 channel, const String& unitName)
{
    TxPortObject* source = card.source(channel);
    return source && source->name.compare(unitName, String::kIgnoreCase) == 0 ? source : nullptr;
}

bool isCardChannel(int32 channel, const DanteDeviceInfo& card)
{
    // The range is half open: with 64 channels, 0 to 63 pass and 64 does not.
    return channel >= 0 && channel < card.channelCount;
}

// Appends a record from source to each destination of the unit's output channel.
void addToDestinations(RouteBatch& batch, const RoutingUnit& unit, int32 source, int32 output, double gain)
{
    std::vector<int32> destinations;
    // One output can have several destinations on a unit, or none, so a single route may add any
    // number of records.
    unit.destinations(output, destinations);
    for (int32 destination : destinations)
        batch.add(source, destination, gain);
}

// The first unit whose Dante name equals the name, ignoring case; an empty one for none.
RoutingUnit unitNamed(const String& name)
{
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        RoutingUnit unit = RoutingUnit::at(index);
        if (unit.exists() && unit.name().compare(name, String::kIgnoreCase) == 0)
            return unit;
    }
    // The empty unit answers false to exists(), which callers check before they use it.
    return RoutingUnit();
}

bool anyUnit()
{
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        if (RoutingUnit::at(index).exists())
            return true;
    }
    return false;
}

} // namespace

void DirectMonitorRouting::applyRoutes(const DirectMonitorRequest& request)
{
    // An empty request returns before the assertion, so its routes pointer may be null.
    if (request.routeCount <= 0)
        return;
    QM_ASSERT(request.routes, "a request's routes");
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        const RoutingUnit unit = RoutingUnit::at(index);
        if (!unit.exists())
            continue;
        RouteBatch batch(senderOf(unit));
        for (int32 n = 0; n < request.routeCount; ++n) {
            const DirectMonitorRoute& route = request.routes[n];
            int32 source = -1;
            // A unit that has no source for the input gets no record of the route; another unit in
            // the loop may still take it.
            if (unit.sourceOfInput(int32(route.input), source))
                addToDestinations(batch, unit, source, int32(route.output), route.gain);
        }
        batch.finish();
    }
    // Caching does not depend on the sending: a route that no unit took is kept too, and
    // resendRoutes can deliver it later. If a request names the same input and output twice, the
    // later gain stays.
    for (int32 n = 0; n < request.routeCount; ++n)
        cacheRoute(int32(request.routes[n].input), int32(request.routes[n].output), request.routes[n].gain);
}

void DirectMonitorRouting::cacheRoute(int32 input, int32 output, double gain)
{
    // The index operators create missing entries. A gain of 0 is stored like any other, which lets
    // a full resend repeat the mute.
    m_routeCache[input][output] = gain;
}

void DirectMonitorRouting::resendRoutes()
{
    DanteDeviceInfo* card = soundCard();
    if (!card)
        return;
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        const RoutingUnit unit = RoutingUnit::at(index);
        if (unit.exists())
            resendTo(unit, *card);
    }
}

void DirectMonitorRouting::resendTo(const RoutingUnit& unit, DanteDeviceInfo& card)
{
    const String name = unit.name();
    // Read once before the loop, so that all channels of this pass follow the same rule for zero
    // gains.
    const bool full = unit.isFullResendPending();
    RouteBatch batch(senderOf(unit));
    for (int32 channel = 0; channel < card.channelCount; ++channel) {
        const TxPortObject* source = sourceFrom(card, channel, name);
        const auto cached = m_routeCache.find(channel);
        if (!source || cached == m_routeCache.end())
            continue;
        // For example, cached gains of 0.5 and 0 give one record in a normal pass and two in a
        // full one.
        for (const auto& [output, gain] : cached->second) {
            // A NaN gain is not 0, so it goes.
            if (isCardChannel(output, card) && (gain != 0 || full))
                addToDestinations(batch, unit, unit.sourceOfChannel(source->number), output, gain);
        }
    }
    if (batch.finish())
        unit.clearFullResend();
}

void DirectMonitorRouting::muteRoutesToOutput(int32 outputIndex, const OutputPatch& oldPatch)
{
    DanteDeviceInfo* card = soundCard();
    const int32* oldOutputAt = nullptr;
    for (const auto& entry : oldPatch) {
        if (entry.key == outputIndex && !oldOutputAt)
            oldOutputAt = &entry.value;
    }
    if (!card || !oldOutputAt)
        return;
    // The former port does two jobs: it is the output key searched for in the route cache, and
    // with outputIndex it selects the rack destinations to mute.
    const int32 oldOutput = *oldOutputAt;
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        const RoutingUnit unit = RoutingUnit::at(index);
        if (!unit.isRack())
            continue;
        const String name = unit.name();
        RouteBatch batch(senderOf(unit));
        for (int32 channel = 0; channel < card->channelCount; ++channel) {
            const TxPortObject* source = sourceFrom(*card, channel, name);
            const auto cached = m_routeCache.find(channel);
            // The cached gain itself is not looked at, so a route already at 0 gets another zero
            // record.
            if (!source || cached == m_routeCache.end() || !cached->second.contains(oldOutput))
                continue;
            std::vector<int32> destinations;
            unit.rackDestinations(outputIndex, oldOutput, destinations);
            for (int32 destination : destinations)
                batch.add(unit.sourceOfChannel(source->number), destination, 0);
        }
        batch.finish();
    }
}

void DirectMonitorRouting::muteChangedMadiRoutes()
{
    DanteDeviceInfo* card = soundCard();
    if (!card)
        return;
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        const RoutingUnit unit = RoutingUnit::at(index);
        if (!unit.madi())
            continue;
        VAMO::ITQ64D_MADI_Device* madi = unit.madi();
        const auto& previous = madi->previousMapping();
        const auto& current = madi->currentMapping();
        const String name = unit.name();
        RouteBatch batch(senderOf(unit));
        for (int32 channel = 0; channel < card->channelCount; ++channel) {
            const TxPortObject* source = sourceFrom(*card, channel, name);
            if (!source || !m_routeCache.contains(channel))
                continue;
            for (int32 receive = 0; receive < kMadiChannels; ++receive) {
                const auto before = previous.find(receive);
                const auto now = current.find(receive);
                // A receive channel counts only when both mappings have it with different values:
                // 5 going from 3 to 7 is muted, while one found in just one mapping is passed
                // over.
                if (before != previous.end() && now != current.end() && before->second != now->second)
                    batch.add(source->number, receive, 0);
            }
        }
        batch.finish();
        // Adopting the mapping before the loop would hide every difference; not adopting it would
        // repeat the same mutes on the next call.
        madi->adoptCurrentMapping();
    }
}

void DirectMonitorRouting::muteChangedCardChannels()
{
    // With no unit present the card counts as missing, so the snapshot stays as it was and the
    // next call with a unit compares against that older state.
    DanteDeviceInfo* card = anyUnit() ? soundCard() : nullptr;
    if (!card)
        return;
    if (m_cardSnapshot.channelCount > 0 && card->channelCount > 0) {
        for (int32 channel = 0; channel < card->channelCount; ++channel) {
            const TxPortObject* old = m_cardSnapshot.source(channel);
            const TxPortObject* now = card->source(channel);
            // A channel without an old source has nothing to mute. One that had a source is muted
            // when that source is gone, has another name or has another number, for example 2
            // becoming 3 on the same device.
            if (old && (!now || now->name.compare(old->name) != 0 || now->number != old->number))
                muteMovedChannel(channel, *old, card->channelCount);
        }
    }
    // This must follow the comparison, because it overwrites the old sources that the loop reads.
    takeSnapshot(*card);
}

void DirectMonitorRouting::muteMovedChannel(int32 cardChannel, const TxPortObject& old, int32 channelCount)
{
    // The lookup uses the old name because the unit that sent the channel before the change holds
    // the routes to silence.
    const RoutingUnit unit = unitNamed(old.name);
    const auto cached = m_routeCache.find(cardChannel);
    if (!unit.exists() || cached == m_routeCache.end())
        return;
    RouteBatch batch(senderOf(unit));
    // The cached outputs themselves, within the card's channels: a bogus output costs no
    // walk up to it.
    for (const auto& route : cached->second) {
        if (route.first >= 0 && route.first < channelCount)
            addToDestinations(batch, unit, unit.sourceOfChannel(old.number), route.first, 0);
    }
    batch.finish();
}

void DirectMonitorRouting::takeSnapshot(DanteDeviceInfo& card)
{
    // The snapshot owns its port objects through plain pointers, so they are deleted before the
    // entries that lead to them are removed.
    for (auto& entry : m_cardSnapshot.channels)
        delete entry.value;
    m_cardSnapshot.channels.removeAll();
    m_cardSnapshot.name.assign(card.name);
    m_cardSnapshot.type = card.type;
    m_cardSnapshot.active = card.active;
    m_cardSnapshot.channelCount = card.channelCount;
    // Each port object is copied, not shared, so later changes to the card's objects cannot alter
    // the old state. The entry's pointer must not be null here.
    for (auto& entry : card.channels)
        m_cardSnapshot.channels.add(entry.key, new TxPortObject(*entry.value));
}

} // namespace RUX
