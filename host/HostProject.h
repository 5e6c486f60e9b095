#pragma once

#include "host/HostObject.h"
#include "host/mixer/HostTrackNode.h"

#include "base/core/object/IPtr.h"

#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectAttributes.h"
#include "base/modules/host/IHostProjectSettings.h"

#include <map>
#include <string>

namespace Quillmark {
class UStringListValue;
class UValue;
} // namespace Quillmark

namespace hostsim {

// The host's project: its sample rate is its attribute "sampleRate", and its one object list
// has the project's child "Objects" at its root, the track list's root folder, which the
// project also answers as its ITrackNode. Its active marker track is, until one is set, a
// marker track of its own outside the track list ("Markers"). The project's handle of a
// track is the track itself. Its settings are the snap modes "snapMode" ("Bar", "Beat",
// "Quantize", "Events", "Cursor"), the snap switch "snapOnOff" (0 or 1) and the grid
// "gridType" ("Bars", "Beats", "Frames"), values that tell their dependents at once.
class HostProject final : public HostObject,
                          public Quillmark::IHostProject,
                          public Quillmark::IHostProjectAttributes,
                          public Quillmark::IHostProjectSettings {
    QM_CLASS(HostProject, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    static constexpr const char* kSampleRate = "sampleRate";
    static constexpr const char* kObjects = "Objects";

    // A project of 48000 Hz with an empty object list.
    explicit HostProject(std::string name);
    ~HostProject() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void setSampleRate(float rate);
    HostTrackNode& tracks() const { return *m_tracks; }
    HostTrackNode& activeMarkerTrack() const { return *m_activeMarkers; }
    // Makes track (a marker track) the active one.
    void setActiveMarkerTrack(HostTrackNode& track) { m_activeMarkers = &track; }

    // IHostProject
    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved4() override { return Quillmark::kNotImplemented; }
    // 0 when the attribute holds no number.
    float sampleRate() override;
    Quillmark::tresult reserved6() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved7() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved8() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved9() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved10() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved11() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved12() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved13() override { return Quillmark::kNotImplemented; }
    // List 0 only.
    Quillmark::IHostObjectList* getObjectList(Quillmark::int32 index) override;
    Quillmark::FUnknown* getActiveMarkerTrack() override;
    // Null for anything but a track node.
    Quillmark::FUnknown* getTrackHandle(Quillmark::FUnknown* track) override;

    // IHostProjectAttributes: the modules' attributes of the project, kept beside the tree.
    Quillmark::tresult setProjectAttribute(const Quillmark::char8* name, const Quillmark::VariantValue& value) override;
    Quillmark::tresult getProjectAttribute(const Quillmark::char8* name, Quillmark::VariantValue& value) override;
    Quillmark::tresult removeProjectAttribute(const Quillmark::char8* name) override;
    // Lets every module attribute go, at the host's end.
    void removeAllAttributes() { m_projectAttributes.clear(); }

    // IHostProjectSettings: the settings above; null for other names.
    Quillmark::FUnknown* getSettingsValue(const Quillmark::char8* name) override;
    Quillmark::UValue& snapMode() const;

private:
    std::map<std::string, Quillmark::VariantValue> m_projectAttributes;
    std::map<std::string, Quillmark::IPtr<Quillmark::UValue>> m_settings;
    Quillmark::IPtr<HostTrackNode> m_tracks;
    Quillmark::IPtr<HostTrackNode> m_activeMarkers;
};

} // namespace hostsim
