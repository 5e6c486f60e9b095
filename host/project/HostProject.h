#pragma once

#include "host/objects/HostObject.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectAttributes.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostProjectStorage.h"
#include "base/modules/host/IHostProjectZoom.h"

#include <map>
#include <string>
#include <vector>

namespace Quillmark {
class UStringListValue;
class UValue;
} // namespace Quillmark

namespace hostsim {

class HostProjectZoom;

// The host's project: its sample rate is its attribute "sampleRate", and its one object list
// has the project's child "Objects" at its root, the track list's root folder, which the
// project also answers as its ITrackNode. Its active marker track is, until one is set, a
// marker track of its own outside the track list ("Markers"). The project's handle of a
// track is the track itself. Its settings are the snap modes "snapMode" ("Bar", "Beat",
// "Quantize", "Events", "Cursor"), the snap switch "snapOnOff" (0 or 1), the grid
// "gridType" ("Bars", "Beats", "Frames") and the edit tool "tool" (0 object selection, 1
// range, 2 another), values that tell their dependents at once. Its
// timing: the tempo (quarter notes a minute) and the time signature, values whose texts
// ("120.000", "4/4") the transport hands out and the time display reads, and its length, the
// latest time its transport locates to. Its arrangement window is its zoom object
// (IHostProjectZoom), whose musical positions convert to seconds at the project's tempo.
class HostProject final : public HostObject,
                          public Quillmark::IHostProject,
                          public Quillmark::IHostProjectAttributes,
                          public Quillmark::IHostProjectSettings,
                          public Quillmark::IHostProjectLength,
                          public Quillmark::IHostProjectZoom,
                          public Quillmark::IHostProjectStorage {
    QM_CLASS(HostProject, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    static constexpr const char* kSampleRate = "sampleRate";
    static constexpr const char* kObjects = "Objects";
    // A fresh project's timing.
    static constexpr double kDefaultTempo = 120;
    static constexpr double kDefaultLength = 3600;
    // The tempi a project takes, in quarter notes a minute.
    static constexpr double kSlowestTempo = 1;
    static constexpr double kFastestTempo = 999;
    // The most beats of a signature and its shortest note value.
    static constexpr Quillmark::int32 kMostBeats = 64;
    static constexpr Quillmark::int32 kShortestNote = 32;

    // A time signature: beats of a note value (1, 2, 4 ... 32) to the bar.
    struct Signature {
        Quillmark::int32 beats = 4;
        Quillmark::int32 note = 4;
    };

    // A project of 48000 Hz with an empty object list, 120 quarter notes a minute in 4/4 and
    // an hour long.
    explicit HostProject(std::string name);
    ~HostProject() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void setSampleRate(float rate);
    // The transport's "tempo" and "signature".
    Quillmark::UValue& tempoValue() const { return *m_tempo; }
    Quillmark::UValue& signatureValue() const { return *m_signature; }
    // False, changing nothing, for a tempo outside kSlowestTempo .. kFastestTempo or a
    // signature of more than kMostBeats beats or of a note value that is not a power of two
    // up to kShortestNote.
    bool setTempo(double quarterNotesPerMinute);
    bool setSignature(Signature signature);
    // The values' texts; a text that does not read as a tempo or a signature reads as the
    // default.
    double tempo() const;
    Signature signature() const;
    // At least 0.
    void setLength(double seconds);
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

    // IHostProjectLength
    double getLength() override { return m_length; }

    // IHostProjectZoom
    Quillmark::FUnknown* getZoomObject() override;
    // Quarter notes from the start to seconds.
    double convertPosition(double position) override;
    HostProjectZoom& zoom() const { return *m_zoom; }

    // IHostProjectStorage
    Quillmark::tresult addStorageNotification(Quillmark::IProjectStorageNotification* notification) override;
    Quillmark::tresult removeStorageNotification(Quillmark::IProjectStorageNotification* notification) override;
    // The host stored the project: every storage notification is told, in the order added.
    void store();

private:
    std::map<std::string, Quillmark::VariantValue> m_projectAttributes;
    std::map<std::string, Quillmark::IPtr<Quillmark::UValue>> m_settings;
    Quillmark::IPtr<HostTrackNode> m_tracks;
    Quillmark::IPtr<HostTrackNode> m_activeMarkers;
    Quillmark::IPtr<Quillmark::UValue> m_tempo;
    Quillmark::IPtr<Quillmark::UValue> m_signature;
    double m_length = kDefaultLength;
    Quillmark::OPtr<HostProjectZoom> m_zoom;
    std::vector<Quillmark::IProjectStorageNotification*> m_storageNotifications;
};

} // namespace hostsim
