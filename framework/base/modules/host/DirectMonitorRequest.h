#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// One direct-monitoring route of the host's audio driver: an input channel of the driver's
// Dante sound card heard on one of its output channels with a gain; channels count from 0.
struct DirectMonitorRoute {
    uint32 input;
    uint32 output;
    float gain;
};

// A routing request of the audio driver: the routes, and a time stamp in nanoseconds (high
// and low words) that the receiver writes.
struct DirectMonitorRequest {
    uint32 timeStampHigh;
    uint32 timeStampLow;
    int32 routeCount;
    DirectMonitorRoute* routes;
};

} // namespace Quillmark
