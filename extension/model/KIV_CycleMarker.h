#pragma once

#include "extension/model/KIV_Marker.h"

// A cycle marker (an event of kind "range") of the project's active marker track.
class KIV_CycleMarker : public KIV_Marker {
    QM_CLASS(KIV_CycleMarker, KIV_Marker)
public:
    using KIV_Marker::KIV_Marker;
};
