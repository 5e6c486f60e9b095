#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/trackmixer/IEventContainer.h"
#include "base/modules/trackmixer/IMarkerChange.h"
#include "base/modules/trackmixer/IMarkerEventInfo.h"
#include "base/modules/trackmixer/IMarkerInsertion.h"
#include "base/modules/trackmixer/IProjectObject.h"

#include <string>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// An event of a marker track: a "marker" or a "range" (a cycle marker) with its position
// and end in seconds, number, name and selected state, all set by the test at once.
class MarkerEvent : public FObject,
                    public TrackMixer::IProjectObject,
                    public TrackMixer::IMarkerEvent,
                    public TrackMixer::IMarkerEventInfo {
    QM_REFCOUNT_METHODS(FObject)
public:
    MarkerEvent(std::string kind, double position, double end, int32 id, std::u16string name);

    tresult queryInterface(const FUID& iid, void** obj) override;
    bool isKind(const char8* kind) override { return kind && m_kind == kind; }
    bool isSelected() override { return selected; }
    tresult select(TrackMixer::IEventContainer*, bool state) override;
    double getPosition(TrackMixer::IEventContainer*) override { return position; }
    tresult setPosition(TrackMixer::IEventContainer*, double, IHostEditService*) override { return kNotImplemented; }
    int32 getID() override { return id; }
    tresult setID(TrackMixer::IEventContainer*, int32, IHostEditService*) override { return kNotImplemented; }
    const char16* getName() override { return name.c_str(); }
    double getEnd(TrackMixer::IEventContainer*) override { return end; }

    double position;
    double end;
    int32 id;
    std::u16string name;
    bool selected = false;

private:
    std::string m_kind;
};

// The project's marker track: its events in order (IEventContainer, IMarkerChange), the
// attribute "lock" (IHostAttributes answers kResultOk for it while the track is locked, as
// the host does) and new markers (IMarkerInsertion: refused while locked or refusing, or
// for a number its kind has; a number the track chooses is one more than the kind's
// highest). A new marker is named "Marker" and its number, and the track's dependents are
// told through the framework's update handler.
class MarkerTrack : public FObject,
                    public TrackMixer::IEventContainer,
                    public TrackMixer::IMarkerChange,
                    public TrackMixer::IMarkerInsertion,
                    public IHostAttributes {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char8* kMarker = "marker";
    static constexpr const char8* kRange = "range";
    // The update message of a change of the events.
    static constexpr int32 kChanged = 1;

    tresult queryInterface(const FUID& iid, void** obj) override;
    int32 countEvents() override { return int32(events.size()); }
    TrackMixer::IProjectObject* getEvent(int32 index) override;
    TrackMixer::IEventContainer* getEventContainer() override { return this; }
    tresult addMarker(double position, int32 id) override;
    tresult addCycleMarker(double start, double end, int32 id) override;
    tresult setAttribute(const char8*, const VariantValue&) override { return kNotImplemented; }
    tresult getAttribute(const char8* name, VariantValue& value) override;

    // An event the test places, at the end.
    MarkerEvent& add(const std::string& kind, double position, int32 id, std::u16string name = {}, double end = 0);
    // The face dependents are registered on.
    FUnknown* face() { return static_cast<TrackMixer::IMarkerChange*>(this); }

    std::vector<OPtr<MarkerEvent>> events;
    bool locked = false;
    // Refuses every new marker, as a host that cannot add one.
    bool refuses = false;

private:
    tresult insert(const char8* kind, double position, double end, int32 id);
};

} // namespace ExtensionTest
