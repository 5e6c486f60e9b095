#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMarkerEventDetails.h"
#include "base/modules/trackmixer/IProjectObject.h"

#include <string>

namespace hostsim {

// An event of a marker track: a position marker ("marker") or a cycle marker ("range") with
// its position (a range's start), a range's end, its number, name and selected state. Position and number change only through the
// host's edit service (HostEditService), which does the changes when their step is
// performed; selection changes at once.
class HostMarkerEvent final : public Quillmark::FObject,
                              public Quillmark::TrackMixer::IProjectObject,
                              public Quillmark::TrackMixer::IMarkerEvent,
                              public Quillmark::TrackMixer::IMarkerEventDetails {
    QM_CLASS(HostMarkerEvent, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kMarker = "marker";
    static constexpr const char* kRange = "range";

    HostMarkerEvent(std::string kind, double position, Quillmark::int32 id);

    // The marker event that object is, or null.
    static HostMarkerEvent* cast(Quillmark::FUnknown* object);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const std::string& kind() const { return m_kind; }
    double position() const { return m_position; }
    Quillmark::int32 id() const { return m_id; }
    void moveTo(double position) { m_position = position; }
    void renumber(Quillmark::int32 id) { m_id = id; }
    // A range's end; a marker's end is its position.
    void setEnd(double end) { m_end = end; }
    void rename(std::u16string name) { m_name = std::move(name); }

    // IProjectObject
    bool isKind(const Quillmark::char8* kind) override { return kind && m_kind == kind; }
    bool isSelected() override { return m_selected; }
    Quillmark::tresult select(Quillmark::TrackMixer::IEventContainer* container, bool state) override;
    double getPosition(Quillmark::TrackMixer::IEventContainer*) override { return m_position; }
    // kInvalidArgument without the host's edit service.
    Quillmark::tresult setPosition(Quillmark::TrackMixer::IEventContainer* container, double position,
        Quillmark::IHostEditService* edits) override;

    // IMarkerEvent
    Quillmark::int32 getID() override { return m_id; }
    // kInvalidArgument without the host's edit service.
    Quillmark::tresult setID(Quillmark::TrackMixer::IEventContainer* container, Quillmark::int32 id,
        Quillmark::IHostEditService* edits) override;

    // IMarkerEventDetails
    const Quillmark::char16* getName() override { return m_name.c_str(); }
    double getEnd(Quillmark::TrackMixer::IEventContainer*) override { return m_kind == kRange ? m_end : m_position; }

private:
    std::string m_kind;
    double m_position;
    double m_end = 0;
    std::u16string m_name;
    Quillmark::int32 m_id;
    bool m_selected = false;
};

} // namespace hostsim
