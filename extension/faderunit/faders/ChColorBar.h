#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {
class IHostProject;
class IHostServiceDirectory;
class IUpdateHandler;
namespace TrackMixer {
class IMixerObject;
class ITrackColor;
}
}

class KIV_Device;

namespace JLU {

// The colour bar of one strip: a multi-colour LED (LED 1 of the strip's area) in the colour
// of the host track that carries the strip's mixer channel. It watches the project while it
// has found that track, and sends its colour again when the project changes and on
// "PanelBrightness". Main thread only.
class ChColorBar : public Quillmark::CmObject {
    QM_CLASS(ChColorBar, CmObject)
public:
    static constexpr Quillmark::uint8 kLedId = 1;
    // Sent for an assigned strip whose track shows black, so that it never goes dark.
    static constexpr Quillmark::uint8 kNeutralLevel = 10;

    // The device may be null (then nothing is sent); it outlives the bar. Joins the
    // messenger group of "PanelBrightness".
    ChColorBar(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, Quillmark::uint8 areaId);
    // Stops watching the project, leaves the group and drops the messages still posted.
    ~ChColorBar() override;

    Quillmark::uint8 areaId() const { return m_areaId; }
    Quillmark::TrackMixer::IMixerObject* channel() const { return m_channel.get(); }
    // The strip's channel, null for none; the bar looks for its track again.
    void setChannel(Quillmark::TrackMixer::IMixerObject* channel);
    // Sends the track's colour, square-law; 1 without device (nothing sent), else 0.
    Quillmark::int32 sendColour();

    // A change of the watched project sends the colour again.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "PanelBrightness" sends the colour again (handled: 1).
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    // Drops the project and the colour source, then finds the channel's track in the active
    // project's first track list and watches the project when the track has a colour.
    void rebind();
    void watchProject(bool watch);
    Quillmark::uint32 trackColour() const;

    Quillmark::IHostServiceDirectory* m_hostContext;
    KIV_Device* m_device;
    Quillmark::IPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::uint8 m_areaId;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    Quillmark::IPtr<Quillmark::IHostProject> m_project;
    Quillmark::IPtr<Quillmark::TrackMixer::ITrackColor> m_colourSource;
    bool m_watching { false };
};

} // namespace JLU
