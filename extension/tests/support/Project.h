#pragma once

#include "extension/tests/support/MarkerTrack.h"
#include "extension/tests/support/TrackNode.h"
#include "extension/tests/support/Zoom.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostProjectZoom.h"

namespace Quillmark {
class UStringListValue;
class UValue;
} // namespace Quillmark

namespace ExtensionTest {

using namespace Quillmark;

// A host project with the sample rate the test sets; its first object list is the track
// list, whose root is a folder the test fills (the project answers its ITrackNode). Dependents watch it as its IHostProject face.
// Its settings are the snap modes "snapMode" ("Bar", "Beat", "Quantize", "Events", "Cursor"),
// the snap switch "snapOnOff" (0 or 1), the grid "gridType" ("Bars", "Beats", "Frames") and
// the edit tool "tool" (0 object selection, 1 range, 2 another).
class Project : public FObject,
                public IHostProject,
                public IHostObjectList,
                public IHostProjectLength,
                public IHostProjectSettings,
                public IHostProjectZoom {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    float sampleRate() override { return rate; }
    tresult reserved6() override { return kNotImplemented; }
    tresult reserved7() override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    tresult reserved9() override { return kNotImplemented; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    // The track list for index 0, with a reference for the caller; null for any other.
    // The marker track the test gave, or null; it is its own handle.
    FUnknown* getActiveMarkerTrack() override;
    FUnknown* getTrackHandle(FUnknown* track) override;
    IHostObjectList* getObjectList(int32 index) override;
    FUnknown* getRoot() override { return static_cast<TrackMixer::ITrackNode*>(root.get()); }
    double getLength() override { return length; }
    FUnknown* getSettingsValue(const char8* name) override;
    // The zoom the test gave (its IHostZoomValues face), or null; musical positions are
    // seconds at 120 beats a minute (a beat a half second).
    FUnknown* getZoomObject() override { return zoom ? zoom->face() : nullptr; }
    double convertPosition(double beats) override { return beats / 2; }

    Project();
    ~Project() override;
    UStringListValue& snapMode() const { return *m_snapMode; }
    UValue& snapOnOff() const { return *m_snapOnOff; }
    UStringListValue& gridType() const { return *m_gridType; }
    UValue& tool() const { return *m_tool; }

    // The face dependents are registered on.
    FUnknown* face() { return static_cast<IHostProject*>(this); }
    // Tells the project's dependents, through the framework's update handler, that it changed.
    void changed();

    float rate = 48000;
    // Seconds.
    double length = 3600;
    OPtr<TrackNode> root = adoptRef(new TrackNode(nullptr, 0));
    OPtr<MarkerTrack> markerTrack;
    OPtr<Zoom> zoom;

private:
    OPtr<UStringListValue> m_snapMode;
    OPtr<UValue> m_snapOnOff;
    OPtr<UStringListValue> m_gridType;
    OPtr<UValue> m_tool;
};

} // namespace ExtensionTest
