#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IHostTransport;
class IValue;
namespace TrackMixer {
class IConsoleDevice;
class IMixerObject;
}
}

namespace JLU {

class StripMap;
class UnitValues;

// An agent button of the channel-view area ("ShowConnected" 18, "ShowUsed" 10, "ShowCycle"
// 11, "ShowSelected" 17, "ShowPlaying" 12): has the console device apply its channel-
// visibility agent, after recording which channels were hidden and selected and the range
// the unit showed; pressed again it undoes the agent ("ShowAll", the recorded channels
// hidden again, the selection back, the console scrolled back). "ShowCycle" and
// "ShowPlaying" apply again once the transport moved. Alt alone with "ShowSelected" only
// scrolls to the first selected channel. It also holds the channel operations the other
// channel-view buttons share. Records by the linked rule (ChannelViewRecords). The unit's
// records outlive it; the console device is not held. Main thread only.
class CVChAgentButton : public KIV_Button {
    QM_CLASS(CVChAgentButton, KIV_Button)
public:
    // agentName is a literal.
    CVChAgentButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 element,
        const Quillmark::char8* agentName, UnitValues* unitValues, Quillmark::TrackMixer::IConsoleDevice* consoleDevice,
        StripMap* stripMap);
    // The LED goes dark.
    ~CVChAgentButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // 0 when the agent was undone, 1 when the channels could not be hidden again.
    Quillmark::int32 revertView();

    // The unit's channel range as the area reports it (the linked units' entry while
    // linked); not held.
    Quillmark::TrackMixer::IMixerObject* getFirstChannel() const;
    void setFirstChannel(Quillmark::TrackMixer::IMixerObject* channel);
    void setLastChannel(Quillmark::TrackMixer::IMixerObject* channel);

    // The shared channel operations of the unit.
    Quillmark::IValue* knobModeValue() const;
    Quillmark::IValue* channelFilterValue() const;
    bool passesFilter(Quillmark::TrackMixer::IMixerObject* channel) const;
    Quillmark::int32 countVisibleChannels() const;
    void scrollToLeft(Quillmark::FUnknown* target);
    void scrollToRight(Quillmark::FUnknown* target);
    Quillmark::TrackMixer::IMixerObject* findSelectedChannel() const;
    void scrollToSelected();
    bool needsScrollBack() const;
    void recordHidden();
    void recordSelection();
    // 1 when the hidden record is missing entries (channels were added since).
    Quillmark::int32 rehide();
    void setLeftAnchor(Quillmark::TrackMixer::IMixerObject* channel);
    void setRightAnchor(Quillmark::TrackMixer::IMixerObject* channel);

private:
    void apply(float position);
    float transportTime() const;
    // Whether channel is outside the zones and not hidden.
    bool inScrollArea(Quillmark::TrackMixer::IMixerObject* channel) const;
    // Counts the channels from the end of the walk to the target that are not in the scroll
    // area or not in the filter; -1 when the target is not in the mixer.
    bool skippedUpTo(Quillmark::FUnknown* target, bool fromLeft, Quillmark::int32& index,
        Quillmark::int32& skipped) const;
    bool isLinked() const;
    void setScroll(Quillmark::int32 value);

    const Quillmark::char8* m_agentName;
    UnitValues* m_unitValues;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    StripMap* m_stripMap;
    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    float m_lastTime { 0.0f };
    Quillmark::TrackMixer::IMixerObject* m_firstChannel { nullptr };
    Quillmark::TrackMixer::IMixerObject* m_lastChannel { nullptr };
};

} // namespace JLU
