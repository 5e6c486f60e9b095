/*
 * Plays a host project whose settings, length, zoom and track list a test can set. The constructor
 * makes the four setting values and getSettingsValue finds them by name. The project is also its
 * own object list, so getObjectList answers the project itself. A test that alters the public
 * fields calls changed to tell the dependents.
 */
#include "extension/tests/support/Project.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"

#include <cstring>

namespace ExtensionTest {

namespace {

// The closing null ends the loop in projectChoices. The order gives each text its place: "Bar" is
// 0 and "Cursor" is 4.
const char16* const kSnapModes[] = { u"Bar", u"Beat", u"Quantize", u"Events", u"Cursor", nullptr };
const char16* const kGridTypes[] = { u"Bars", u"Beats", u"Frames", nullptr };

// Immediate before it holds anything: a value that tells of a change without being
// immediate would make the framework's own update handler.
OPtr<UStringListValue> projectChoices(const char16* const* texts)
{
    OPtr<UStringListValue> made = adoptRef(new UStringListValue);
    made->setImmediate(true);
    for (const char16* const* text = texts; *text; ++text)
        made->addString(*text);
    made->setValue(0);
    return made;
}

} // namespace

Project::Project()
    : m_snapMode(projectChoices(kSnapModes))
    , m_snapOnOff(adoptRef<UValue>(new UIntValue(0, 1)))
    , m_gridType(projectChoices(kGridTypes))
    , m_tool(adoptRef<UValue>(new UIntValue(0, 2)))
{
    // The two lists were made immediate in projectChoices; these plain integer values need it here
    // for the same reason.
    m_snapOnOff->setImmediate(true);
    m_tool->setImmediate(true);
}

// Defaulted here because the header only declares the value classes, and releasing the OPtr
// members needs their full definitions.
Project::~Project() = default;

FUnknown* Project::getSettingsValue(const char8* name)
{
    if (!name)
        return nullptr;
    // Each setting goes out as its IValue face with no reference added, so the project must
    // outlive the caller's use of it.
    if (std::strcmp(name, "snapMode") == 0)
        return static_cast<IValue*>(m_snapMode.get());
    if (std::strcmp(name, "snapOnOff") == 0)
        return static_cast<IValue*>(m_snapOnOff.get());
    if (std::strcmp(name, "gridType") == 0)
        return static_cast<IValue*>(m_gridType.get());
    if (std::strcmp(name, "tool") == 0)
        return static_cast<IValue*>(m_tool.get());
    return nullptr;
}

tresult Project::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProject>(iid, this, obj) || answerInterface<IHostProjectLength>(iid, this, obj)
        || answerInterface<IHostProjectZoom>(iid, this, obj)
        || answerInterface<IHostProjectSettings>(iid, this, obj))
        return kResultOk;
    // As a host's project, it answers the track node of its track list.
    if (answerInterface<TrackMixer::ITrackNode>(iid, static_cast<TrackMixer::ITrackNode*>(root.get()), obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* Project::getActiveMarkerTrack()
{
    return markerTrack ? markerTrack->face() : nullptr;
}

FUnknown* Project::getTrackHandle(FUnknown* track)
{
    // Only the exact pointer that getActiveMarkerTrack answers is accepted, and nothing is when
    // the test gave no marker track.
    if (!track || !markerTrack || track != markerTrack->face())
        return nullptr;
    // The caller owns this reference and must release it, unlike the pointer from
    // getActiveMarkerTrack.
    track->addRef();
    return track;
}

IHostObjectList* Project::getObjectList(int32 index)
{
    if (index != 0)
        return nullptr;
    addRef();
    return this;
}

void Project::changed()
{
    UpdateHandler::instance()->triggerUpdates(face(), IHostProject::kChanged);
}

} // namespace ExtensionTest
