#pragma once

#include "extension/model/KIV_Track.h"

// A marker track of the host project, with the console's marker commands. The commands
// act on the selected markers of the project's active marker track through the host's edit
// service, each as one undoable step, and answer whether anything was done.
class KIV_MarkerTrack : public KIV_Track {
    QM_CLASS(KIV_MarkerTrack, CmObject)
public:
    using KIV_Track::KIV_Track;

    // Makes this track the host's active marker track ("Marker"/"Activate Marker Track" on
    // this track alone); the track selection is the same afterwards as before.
    void activate();
    // Whether this track is the project's active marker track.
    bool isActive();
    bool removeMarkers();
    // Moves the selected markers so that the first lands on the transport's cursor and the
    // others keep their distances to it.
    bool moveMarkersToCursor();
    // Moves the selected markers from this track to target; false for a null target.
    bool moveMarkersToTrack(KIV_MarkerTrack* target);
    // Numbers the cycle markers (cycle) or the other markers from 1 in the host's order.
    bool reassignMarkerIDs(bool cycle);
};
