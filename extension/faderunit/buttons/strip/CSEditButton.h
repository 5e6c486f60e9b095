#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {
class IUpdateHandler;
class IValue;
namespace TrackMixer {
class IConsoleDevice;
class IMixerObject;
}
}

namespace JLU {

class StripMap;
class UnitValues;

// The strip's EDIT button: chooses the unit's target channels A and B in the strip map and
// tells the mixer window. A press on a strip makes its channel target A alone; one pressed
// while another EDIT is held pairs the two in mixer order; Shift adds the strip to a single
// target, or pairs it with A; a press on a target channel clears the targets. In the
// plug-in mode 11 a press first leaves it for mode 6. Every press tells the edit group
// ("EditMessage"). The LED is lit on a target channel (the open insert's channel while one is
// set), dim on others, dark while no channel is assigned.
//
// Use: the strip's area makes it, calls attach once and makes it a receiver of the edit
// group; at each bank change it writes the assigned flag and calls assignChannel; detach
// when it unassigns every strip. The host context, device, unit values and strip map
// outlive it. Main thread only.
class CSEditButton : public KIV_Button {
    QM_CLASS(CSEditButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 10;

    // mixerWindow may be null.
    CSEditButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, Quillmark::TrackMixer::IConsoleDevice* mixerWindow, StripMap* stripMap);
    // Clears the window's target display twice, leaves the link group, stops watching and
    // sends the LED dark.
    ~CSEditButton() override;

    // Watches the multi-function mode of the linked units and of the unit; joins the link
    // group.
    void attach();
    void setAssigned(bool assigned) { m_assigned = assigned; }
    // Forgets the held edit channel, takes channel (null for none) and shows the LED.
    void assignChannel(Quillmark::TrackMixer::IMixerObject* channel);
    // Drops the strip channel and the target channels that left the mixer.
    void detach();
    void setMixerWindow(Quillmark::TrackMixer::IConsoleDevice* mixerWindow);
    void refreshLed();

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // A change of the mode in use closes the open insert unless it is 11, and shows the LED.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "EditMessage" and "LinkMessage" show the LED (with a strip channel).
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    Quillmark::IValue* mode() const;
    bool inPluginMode() const;
    // Mode 11 becomes 6 (not notified).
    void leavePluginMode() const;
    // With a window and an open plug-in: forgets the open insert and clears the window's
    // target display.
    void dropOpenInsert();
    void press();
    void set();
    void add();
    void pair();
    void clearTargets();
    void showAlone();
    bool isTarget() const;
    bool inMixer(Quillmark::TrackMixer::IMixerObject* channel) const;
    void watchModes(bool watch);

    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    UnitValues* m_unitValues;
    bool m_assigned { false };
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDevice> m_mixerWindow;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    StripMap* m_stripMap;
};

} // namespace JLU
