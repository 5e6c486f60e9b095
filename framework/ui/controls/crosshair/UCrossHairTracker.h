#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/crosshair/UCrossHairCursor.h"

namespace Quillmark {

// Forwards an owner's draw and mouse events to its cross-hair cursor, when it has one.
// Holds a reference to the cursor.
class UCrossHairTracker {
public:
    UCrossHairTracker() = default;
    virtual ~UCrossHairTracker() = default;
    UCrossHairTracker(const UCrossHairTracker&) = delete;
    UCrossHairTracker& operator=(const UCrossHairTracker&) = delete;

    // The cursor's draw.
    virtual void draw(const URect& update);
    // The cursor moves to the converted point.
    virtual void onMouseMove(const UPoint& point);
    // As onMouseMove, then the cursor shows.
    virtual void onMouseEnter(const UPoint& point);
    virtual void onMouseLeave();
    // The point in the cursor's view coordinates; unchanged here, for owners whose event
    // coordinates differ.
    virtual UPoint convertPoint(const UPoint& point) { return point; }

    UCrossHairCursor* getCursor() const { return m_cursor.get(); }
    void setCursor(UCrossHairCursor* cursor) { m_cursor = cursor; }

private:
    IPtr<UCrossHairCursor> m_cursor;
};

} // namespace Quillmark
