#pragma once

#include "base/core/object/FUnknown.h"
#include "base/modules/host/DirectMonitorRequest.h"

namespace Quillmark {

// What a direct-monitoring object tells the audio driver of itself: three 32-bit fields.
struct DirectMonitorDriverInfo {
    uint32 field1;
    uint32 field2;
    uint32 field3;
};

// The audio driver's direct monitoring, which the host asks of an object of a "ZEVO3" class:
// the driver's routing requests, its enable switch and its fixed queries. The host calls it
// on its main thread.
class IZEVO3DirectMonitoring : public FUnknown {
public:
    static constexpr FUID iid { 0x011E6FFD, 0x26BE4AF8, 0xB712579B, 0x8747BA9C };

    virtual tresult getDirectMonitorInfo(DirectMonitorDriverInfo* info) = 0;
    virtual tresult setDirectMonitorEnabled(bool on) = 0;
    virtual bool isDirectMonitorEnabled() = 0;
    virtual int32 fixedAnswerA() = 0;
    virtual int32 fixedAnswerB() = 0;
    virtual int32 fixedAnswerC() = 0;
    virtual int32 fixedAnswerD() = 0;
    virtual int32 fixedAnswerE() = 0;
    virtual int32 isDirectMonitorAvailable() = 0;
    virtual int32 fixedAnswerF() = 0;
    // Routes the request's inputs to its outputs and writes the request's time stamp;
    // request must not be null.
    virtual tresult setDirectMonitorRoutes(DirectMonitorRequest* request) = 0;

protected:
    ~IZEVO3DirectMonitoring() = default;
};

} // namespace Quillmark
