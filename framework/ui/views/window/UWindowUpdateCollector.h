#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UView;
class UWindow;

// Collects the geometry changes of a view's window while it lives, so that they reach the
// platform window in one call at its end; with kRedraw the window then redraws at once.
// Nested collectors leave the collecting to the outermost.
class UWindowUpdateCollector {
public:
    static constexpr uint32 kRedraw = 0x2;

    explicit UWindowUpdateCollector(UView* view, uint32 flags = 0);
    ~UWindowUpdateCollector();
    UWindowUpdateCollector(const UWindowUpdateCollector&) = delete;
    UWindowUpdateCollector& operator=(const UWindowUpdateCollector&) = delete;

private:
    uint32 m_flags;
    bool m_wasCollecting = false;
    UWindow* m_window;
};

} // namespace Quillmark
