#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UDragPack;

// Hears of every drag of the process: a session started over a framework window, ended,
// or its package got new data. Registered with UDragPack::addDragObserver.
class IDragObserver : public FUnknown {
public:
    static constexpr FUID iid { 0x88C4B04F, 0x387744AC, 0x99B38129, 0x6EA86528 };

    virtual void dragStarted(UDragPack* pack) = 0;
    virtual void dragFinished(UDragPack* pack) = 0;
    virtual void dragPackChanged(UDragPack* pack) = 0;

protected:
    ~IDragObserver() = default;
};

} // namespace Quillmark
