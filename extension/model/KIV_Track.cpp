/*
 * Wraps a host track: it looks up the named values once at construction, and on request selects
 * the track, reads its mixer index or computes its colour. The value lookups share one search that
 * prefers the track's second value set. Selection goes through the active project, whereas the
 * colour uses the project passed in.
 */
#include "extension/model/KIV_Track.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostProjectView.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Track::KIV_Track(FUnknown* hostContext, int32 kind, ITrackNode* track)
    : m_hostContext(hostContext)
    , m_kind(kind)
    , m_track(track)
{
    OPtr<ITrackValues> values = adoptRef(queryInterfaceOf<ITrackValues>(track));
    if (!values)
        return;
    for (const char8* name : kValueNames) {
        // A name that is not found still adds a null entry, which keeps positions equal to the
        // Value enum: without "solo", position 3 is null and "recordEnable" stays at 4.
        IValue* found = findTrackValue(name);
        m_values.add(found ? IPtr<KIV_Value>(adoptRef(new KIV_Value(found, String(name))).get()) : IPtr<KIV_Value>());
    }
}

KIV_Value* KIV_Track::value(int32 position)
{
    return position >= 0 && position < m_values.count() ? m_values.at(position).get() : nullptr;
}

IValue* KIV_Track::findTrackValue(const char8* name) const
{
    OPtr<ITrackValues> values = adoptRef(queryInterfaceOf<ITrackValues>(m_track));
    if (!values)
        return nullptr;
    // A name present in both sets resolves to the second set's value; the track's own set is asked
    // when the second is absent or lacks the name.
    ITrackValues* secondary = values->getSecondaryValues();
    IValue* found = secondary ? secondary->findTrackValue(name) : nullptr;
    return found ? found : values->findTrackValue(name);
}

bool KIV_Track::setSelected(bool on)
{
    OPtr<IHostProjectRegistry> projects = queryHostService<IHostProjectRegistry>(m_hostContext);
    FUnknown* active = projects ? projects->getActiveProject() : nullptr;
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(active));
    if (!project || !m_track)
        return false;
    // The host selects by the handle that the active project gives for this track, so without an
    // active project nothing is selected.
    OPtr<FUnknown> handle = adoptRef(project->getTrackHandle(m_track));
    const bool selected = m_track->select(handle.get(), on) == kResultOk;
    // The view follows a successful selection only, not a deselection. A missing view does not
    // change the result, which reports the selection alone.
    if (selected && on) {
        OPtr<IHostProjectView> views = queryHostService<IHostProjectView>(m_hostContext);
        OPtr<IProjectTrackView> view
            = adoptRef(queryInterfaceOf<IProjectTrackView>(views ? views->getProjectView(active) : nullptr));
        if (view)
            view->showTrack(m_track);
    }
    return selected;
}

int32 KIV_Track::getMixerIndex()
{
    // Looked up anew on each call, as "mixerIndex" is not among the values kept by position.
    IValue* index = findTrackValue("mixerIndex");
    return index ? index->getValue() : 0;
}

uint32 KIV_Track::getColor(FUnknown* project) const
{
    OPtr<IHostProject> host = adoptRef(queryInterfaceOf<IHostProject>(project));
    OPtr<ITrackColor> colour = adoptRef(queryInterfaceOf<ITrackColor>(m_track));
    if (!host || !colour)
        return kDefaultColor;
    const OPtr<IHostObjectList> list = adoptRef(host->getObjectList(0));
    // The OR forces the top byte to full alpha whatever the host puts there: 0x00336699 becomes
    // 0xFF336699.
    return 0xFF000000 | colour->getColor(list.get());
}
