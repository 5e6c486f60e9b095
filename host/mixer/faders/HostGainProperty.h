#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMixerGainProperty.h"

#include <vector>

namespace Quillmark {
class UValue;
}

namespace hostsim {

// The gain property of "PLX Mixer" (a facet of it): its value "faderScale". The mixer calls
// changed() after each change of that value, which tells the registered notifications.
class HostGainProperty final : public Quillmark::FObject, public Quillmark::TrackMixer::IMixerGainProperty {
    QM_REFCOUNT_METHODS(FObject)
public:
    // scale outlives the property.
    explicit HostGainProperty(Quillmark::UValue& scale)
        : m_scale(scale)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult getGainProperty(double& setting) override;
    Quillmark::tresult addGainPropertyNotification(
        Quillmark::TrackMixer::IMixerGainPropertyNotification* notification) override;
    Quillmark::tresult removeGainPropertyNotification(
        Quillmark::TrackMixer::IMixerGainPropertyNotification* notification) override;

    // Tells every registered notification the property's value.
    void changed();
    size_t countNotifications() const { return m_notifications.size(); }

private:
    Quillmark::UValue& m_scale;
    std::vector<Quillmark::TrackMixer::IMixerGainPropertyNotification*> m_notifications;
};

} // namespace hostsim
