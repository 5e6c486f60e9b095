/*
 * Reads the scale value afresh for each question and passes it on to registered notifications when
 * changed() is called. The list holds plain pointers and takes no reference, so a notification
 * must be removed before it is destroyed.
 */
#include "host/mixer/faders/HostGainProperty.h"

#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerGainPropertyNotification;

namespace hostsim {

tresult HostGainProperty::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMixerGainProperty>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostGainProperty::getGainProperty(double& setting)
{
    setting = m_scale.getFloatValue();
    return kResultOk;
}

tresult HostGainProperty::addGainPropertyNotification(IMixerGainPropertyNotification* notification)
{
    if (!notification)
        return kInvalidArgument;
    // Adding the same notification again succeeds without a second entry, so it is told once per
    // change and one removal is enough.
    if (std::find(m_notifications.begin(), m_notifications.end(), notification) == m_notifications.end())
        m_notifications.push_back(notification);
    return kResultOk;
}

tresult HostGainProperty::removeGainPropertyNotification(IMixerGainPropertyNotification* notification)
{
    const auto found = std::find(m_notifications.begin(), m_notifications.end(), notification);
    if (found == m_notifications.end())
        return kResultFalse;
    m_notifications.erase(found);
    return kResultOk;
}

void HostGainProperty::changed()
{
    // Read once, so that the whole round is told the same number.
    const double setting = m_scale.getFloatValue();
    // A notification may remove itself while it is told.
    const std::vector<IMixerGainPropertyNotification*> told = m_notifications;
    for (IMixerGainPropertyNotification* notification : told) {
        // Looked up in the live list, as an earlier notification may have removed this one; one
        // added during the round waits for the next change.
        if (std::find(m_notifications.begin(), m_notifications.end(), notification) != m_notifications.end())
            notification->onGainPropertyChanged(setting);
    }
}

} // namespace hostsim
