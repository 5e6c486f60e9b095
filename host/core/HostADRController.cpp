/*
 * Fills one mixer object with the mode, take and text values and hangs it in the host's tree, so
 * the tree and the modules that ask by name share one set of values. Modules reach the controller
 * through getInstance, then register receivers, which change and close call through tellReceivers.
 * Closing sets a flag that getInstance and addNotification check, while getValue, getObject and
 * setTrack go on answering a module that still holds the controller.
 */
#include "host/core/HostADRController.h"

#include "host/objects/HostObject.h"
#include "host/parameters/HostMixerObject.h"

#include "base/modules/host/IADRNotification.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kModeNames[] = { "freerun", "preActive", "rehearse", "review", "record" };
constexpr const char* kTakeNumberNames[] = { "takeID", "takeNumber" };
constexpr const char* kTakeTextNames[]
    = { "preTime", "postTime", "takeStart", "takeEnd", "takeLength", "takeCharacter", "takeDialog" };

void addImmediateValue(HostMixerObject& object, const char* name, OPtr<UValue> value)
{
    // Comes before the move below, after which value no longer holds the object.
    value->setImmediate(true);
    object.addValue(name, std::move(value));
}

} // namespace

HostADRController::HostADRController(HostObject& tree)
    : m_object(adoptRef(new HostMixerObject(kObjectName, kObjectName)))
{
    for (const char* name : kModeNames)
        addImmediateValue(*m_object, name, adoptRef<UValue>(new UIntValue(0, 1)));
    for (const char* name : kTakeNumberNames)
        addImmediateValue(*m_object, name, adoptRef<UValue>(new UIntValue(0, kLargestTakeNumber)));
    for (const char* name : kTakeTextNames)
        addImmediateValue(*m_object, name, adoptRef<UValue>(new UStringValue(u"")));
    tree.addChild(kObjectName, static_cast<IHostObjectTree*>(m_object.get()));
}

HostADRController::~HostADRController() = default;

tresult HostADRController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostControllerInstances>(iid, this, obj) || answerInterface<IADRController>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* HostADRController::getInstance(const char8* category, const char8* name)
{
    // The null checks come first because strcmp must not be given a null pointer.
    const bool adr = category && name && std::strcmp(category, kCategory) == 0 && std::strcmp(name, kName) == 0;
    return adr && !m_closed ? static_cast<IADRController*>(this) : nullptr;
}

FUnknown* HostADRController::getValue(const char8* name)
{
    // A null name stops here, since value takes a std::string, which cannot be built from null.
    UValue* named = name ? value(name) : nullptr;
    return named ? static_cast<IValue*>(named) : nullptr;
}

FUnknown* HostADRController::getObject(const char8* name)
{
    if (!name)
        return nullptr;
    // Stays null both for an unknown name and for a track that no channel was set for, so a caller
    // cannot tell the two apart.
    HostMixerObject* track = nullptr;
    if (std::strcmp(name, kGuideTrack) == 0)
        track = m_guideTrack.get();
    else if (std::strcmp(name, kMAndETrack) == 0)
        track = m_mAndETrack.get();
    return track ? static_cast<TrackMixer::IMixerObject*>(track) : nullptr;
}

tresult HostADRController::addNotification(IADRNotification* receiver)
{
    if (!receiver || m_closed)
        return kResultFalse;
    if (std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
        m_receivers.push_back(receiver);
    return kResultOk;
}

tresult HostADRController::removeNotification(IADRNotification* receiver)
{
    // A receiver that was never added, or went with close, is no error: nothing is erased and the
    // answer is the same.
    std::erase(m_receivers, receiver);
    return kResultOk;
}

UValue* HostADRController::value(const std::string& name) const
{
    return m_object->value(name);
}

bool HostADRController::setTrack(const std::string& name, HostMixerObject* channel)
{
    if (name == kGuideTrack)
        m_guideTrack = channel;
    else if (name == kMAndETrack)
        m_mAndETrack = channel;
    else
        return false;
    // Runs even when the same channel, or null, is set again; an unknown name has returned before
    // this and tells nobody.
    change();
    return true;
}

void HostADRController::change()
{
    tellReceivers(&IADRNotification::adrControllerChanged);
}

void HostADRController::close()
{
    if (m_closed)
        return;
    // Set before the receivers are told, so that one that calls close again returns at once and
    // one that tries to register is refused.
    m_closed = true;
    tellReceivers(&IADRNotification::adrControllerClosed);
    // Cleared only after the telling, because tellReceivers skips receivers that are no longer in
    // this list.
    m_receivers.clear();
}

void HostADRController::tellReceivers(void (IADRNotification::*told)())
{
    // A receiver may remove another, or itself, while it is told.
    const std::vector<IADRNotification*> receivers = m_receivers;
    for (IADRNotification* receiver : receivers) {
        // The pointer is only compared until it is found, so a receiver that was removed and
        // destroyed is not touched. With A, B and C registered, if A removes B, the copy still has
        // B but the search fails, and C is told next. One added during the round waits for the
        // next.
        if (std::find(m_receivers.begin(), m_receivers.end(), receiver) != m_receivers.end())
            (receiver->*told)();
    }
}

} // namespace hostsim
