#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/trackmixer/IMarkerEventInfo.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/modules/trackmixer/ITrackNode.h"

#include <map>
#include <string>

namespace hostsim {

// An event of a marker track: a position marker ("marker") or a cycle marker ("range") with
// its position, number and selected state, its name, a cycle marker's end, its colour in the
// marker window (0 for none) and attributes kept as text (such as the take "User:STR_MATakeNo").
// Position and number change only through the host's edit service (HostEditService), which
// does the changes when their step is performed; selection changes at once.
class HostMarkerEvent final : public Quillmark::FObject,
                              public Quillmark::TrackMixer::IProjectObject,
                              public Quillmark::TrackMixer::IMarkerEvent,
                              public Quillmark::TrackMixer::IMarkerEventInfo,
                              public Quillmark::TrackMixer::ITrackColor,
                              public Quillmark::IHostAttributes {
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
    // A cycle marker's end; a position marker ends at its position whatever is set.
    void setEnd(double end) { m_end = end; }
    void setName(const std::u16string& name) { m_name = name; }
    // 0x00RRGGBB; 0 for none.
    void setColour(Quillmark::uint32 colour) { m_colour = colour; }
    void setAttributeText(const std::string& name, const std::string& text) { m_attributes[name] = text; }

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

    // IMarkerEventInfo
    const Quillmark::char16* getName() override { return m_name.c_str(); }
    double getEnd(Quillmark::TrackMixer::IEventContainer*) override;

    // ITrackColor
    Quillmark::uint32 getColor(Quillmark::IHostObjectList*) override { return m_colour; }

    // IHostAttributes: texts; a set is refused (kNotImplemented), as the modules only read.
    Quillmark::tresult setAttribute(const Quillmark::char8*, const Quillmark::VariantValue&) override
    {
        return Quillmark::kNotImplemented;
    }
    // The text as 8-bit text (UTF-8), which the value owns; kResultFalse without one.
    Quillmark::tresult getAttribute(const Quillmark::char8* name, Quillmark::VariantValue& value) override;

private:
    std::string m_kind;
    double m_position;
    Quillmark::int32 m_id;
    bool m_selected = false;
    double m_end = 0;
    std::u16string m_name;
    Quillmark::uint32 m_colour = 0;
    std::map<std::string, std::string> m_attributes;
};

} // namespace hostsim
