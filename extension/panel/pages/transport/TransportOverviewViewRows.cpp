/*
 * Turns the project's tracks into the overview's lanes. rebuildRows takes the track list from the
 * model and hands it to collectRows, which appends one lane per shown track and calls itself for
 * what a folder holds. All levels of that recursion append to the same vector, and a folder's lane
 * stands directly before those of its contents, so mergeInto can treat everything behind it as the
 * folder's. The latest item end is taken once the lanes are complete.
 */
#include "extension/panel/pages/transport/TransportOverviewView.h"

#include "extension/model/KIV_FolderTrack.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"

#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectZoom.h"
#include "base/modules/trackmixer/ITrackEvents.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/modules/trackmixer/ITrackParent.h"

#include <algorithm>

using namespace Quillmark;
using Quillmark::TrackMixer::ITrackNode;

namespace {

// The kinds with a lane of their own: audio, midi, video and instrument.
constexpr int32 kLastEventKind = 3;

using Item = TransportOverviewView::Item;
using Row = TransportOverviewView::Row;
using Rows = TransportOverviewView::Rows;

// The node's colour as shown in list, opaque; inherited when it tells none.
uint32 colourOf(ITrackNode* node, IHostObjectList* list, uint32 inherited)
{
    OPtr<TrackMixer::ITrackColor> colour = adoptRef(queryInterfaceOf<TrackMixer::ITrackColor>(node));
    return colour ? 0xFF000000 | colour->getColor(list) : inherited;
}

// Only kResultOk from isFiltered or isHidden hides a track; any other result, an error included,
// leaves it shown.
bool isTrackShown(TrackMixer::ITrackVisibility* visibility, ITrackNode* node)
{
    if (!visibility || !node)
        return true;
    return visibility->isFiltered(node) != kResultOk && visibility->isHidden(node) != kResultOk;
}

bool isCollapsed(ITrackNode* folder)
{
    // Only kResultFalse counts as collapsed. A folder without attributes, or with any other
    // result, is treated as open and keeps its children's lanes.
    OPtr<IHostAttributes> attributes = adoptRef(queryInterfaceOf<IHostAttributes>(folder));
    VariantValue expanded;
    return attributes && attributes->getAttribute(TrackMixer::ITrackParent::kExpanded, expanded) == kResultFalse;
}

// The lane of a track's events in the unit of "leftTime".
Row eventRow(TrackMixer::ITrackEvents& events, IHostProjectZoom* zoom, uint32 colour)
{
    Row row;
    const int32 base = events.getTimeBase();
    const bool converted = base == TrackMixer::ITrackEvents::kMusicalTime;
    // Linear times are used as they are and musical ones need the zoom object. Otherwise the row
    // stays empty, but the caller still appends it, so the track keeps a lane without bars.
    if (base != TrackMixer::ITrackEvents::kLinearTime && !(converted && zoom))
        return row;
    for (int32 index = 0; index < events.countEvents(); ++index) {
        double start = 0;
        double end = 0;
        uint32 own = 0;
        if (events.getEvent(index, &start, &end, &own) != kResultOk)
            continue;
        // An event colour with zero alpha counts as no colour, and the bar takes the track's.
        const uint32 itemColour = (own >> 24) != 0 ? own : colour;
        if (converted) {
            // Only the start is converted; the length is added unchanged. An event 8..10 whose
            // start converts to 4 becomes 4..6.
            const double at = zoom->convertPosition(start);
            row.items.push_back({ at, at + (end - start), itemColour });
        } else {
            row.items.push_back({ start, end, itemColour });
        }
    }
    return row;
}

// Widens the folder's lane over every item of the lanes after it: the first item that
// overlaps (strictly) takes in the new one and every further overlapping item; an item that
// overlaps none is added in the folder's colour.
void mergeInto(Rows& rows, size_t folder, uint32 colour)
{
    // The reference stays valid because the loops change only this lane's items and never add or
    // remove a row.
    std::vector<Item>& lane = rows[folder].items;
    for (size_t index = folder + 1; index < rows.size(); ++index) {
        for (const Item& added : rows[index].items) {
            size_t first = lane.size();
            for (size_t at = 0; at < lane.size();) {
                const Item q = lane[at];
                // Intervals that merely touch stay separate: 0..4 and 4..8 remain two items.
                if (!(q.end > added.start && added.end > q.start)) {
                    ++at;
                    continue;
                }
                if (first == lane.size()) {
                    first = at;
                    lane[first].start = std::min(q.start, added.start);
                    lane[first].end = std::max(q.end, added.end);
                    ++at;
                    continue;
                }
                // With 0..2 and 5..7 in the lane, an added 1..6 first widens 0..2 to 0..6, then
                // absorbs 5..7 to give 0..7. The erase moves the next item to this index, so the
                // index is not advanced.
                lane[first].start = std::min(lane[first].start, q.start);
                lane[first].end = std::max(lane[first].end, q.end);
                lane.erase(lane.begin() + std::ptrdiff_t(at));
            }
            if (first == lane.size())
                lane.push_back({ added.start, added.end, colour });
        }
    }
}

} // namespace

void TransportOverviewView::collectRows(KIV_Model& model, FUnknown* project, TrackMixer::ITrackVisibility* visibility,
    Rows& rows, const std::vector<IPtr<KIV_Track>>& tracks, uint32 inherited)
{
    OPtr<IHostProject> host = adoptRef(queryInterfaceOf<IHostProject>(project));
    const OPtr<IHostObjectList> list = adoptRef(host ? host->getObjectList(0) : nullptr);
    OPtr<IHostProjectZoom> zoom = adoptRef(queryInterfaceOf<IHostProjectZoom>(project));
    for (const IPtr<KIV_Track>& track : tracks) {
        ITrackNode* node = track->hostTrack();
        OPtr<TrackMixer::ITrackEvents> events = adoptRef(queryInterfaceOf<TrackMixer::ITrackEvents>(node));
        // A folder skipped here is not descended into, so nothing is collected from below it in
        // this call.
        if (!isTrackShown(visibility, node) || !events)
            continue;
        const uint32 colour = colourOf(node, list.get(), inherited);
        if (track->kind() <= kLastEventKind) {
            rows.push_back(eventRow(*events, zoom.get(), colour));
            continue;
        }
        if (track->kind() != KIV_Model::kFolderTrack)
            continue;
        // The folder is remembered by index because the recursion below grows the vector and can
        // move its rows.
        const size_t folder = rows.size();
        rows.emplace_back();
        if (!dynamic_cast<KIV_FolderTrack*>(track.get()))
            continue;
        TArray<IPtr<KIV_Track>> found;
        model.collectTracksUnder(*node, found, KIV_Model::kAllTracks, false);
        std::vector<IPtr<KIV_Track>> children;
        for (int32 index = 0; index < found.count(); ++index)
            children.push_back(found.at(index));
        // The folder's colour is passed down as the inherited one, so children without a colour
        // take it.
        collectRows(model, project, visibility, rows, children, colour);
        // Later siblings are not appended yet, so the rows behind the folder are just its
        // contents. The merge must come before the resize, which drops the children of a collapsed
        // folder while their time ranges live on in its lane.
        mergeInto(rows, folder, colour);
        if (isCollapsed(node))
            rows.resize(folder + 1);
    }
}

double TransportOverviewView::latestEnd(const Rows& rows)
{
    double latest = 0;
    for (const Row& row : rows)
        for (const Item& item : row.items)
            latest = std::max(latest, item.end);
    return latest;
}

// Empties the lanes and the latest end before asking the model, so that a missing model or a
// failed collection leaves an empty overview and not the lanes of the previous state.
void TransportOverviewView::rebuildRows()
{
    for (Row& row : m_rows)
        row.clear();
    m_rows.clear();
    m_latestEnd = 0;
    TArray<IPtr<KIV_Track>> found;
    if (!model() || !model()->collectTracks(found, KIV_Model::kAllTracks, false))
        return;
    std::vector<IPtr<KIV_Track>> tracks;
    for (int32 index = 0; index < found.count(); ++index)
        tracks.push_back(found.at(index));
    collectRows(*model(), m_project, m_visibility, m_rows, tracks, kDefaultColour);
    m_latestEnd = latestEnd(m_rows);
}
