#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class UBitmap;

// The monitors of the system and the searches over them that place windows, popups and
// menus. On an X display they are the display's monitors (RandR, or the root window), the
// primary one at index 0, and a monitor is its own work area; without a display there is
// one fixed monitor, kHeadlessScreen, which is also the whole screen. Monitor indexes run
// from 0 to the count - 1, and -1 means none.
class PlatformScreen {
public:
    // The monitors a machine without a display has, the primary one first (tests lay out
    // several); an empty list brings back the one fixed monitor.
    static void setHeadlessMonitors(std::vector<Rect> monitors);

    static int32 getMonitorCount();
    static int32 getPrimaryMonitor();
    // The full rectangle of a monitor or its work area; false for an index out of range.
    static bool getMonitorRect(int32 index, Rect& rect, bool workArea);
    // The rectangle that holds every monitor.
    static Rect getScreenRect();

    // The first monitor whose full rectangle holds the point (right and bottom edges
    // excluded), or -1.
    static int32 findMonitor(const Point& point);
    // Moves rect, without resizing it, inside the monitor under the point shrunk by margin
    // on every side; false, rect unchanged, when no monitor holds the point.
    static bool fitRectToMonitorAt(const Point& point, Rect& rect, int32 margin);
    // Centres rect on the monitor under the mouse when there are several (the primary
    // one when the mouse, which may be null, is on none), else in area.
    static void centerOnCurrentMonitor(Rect& rect, const Rect& area, const Point* mouse);

    // A picture of the area of the screen (all of it for null): black where no shown
    // window lies, the shown platform windows drawn back to front. The caller owns it;
    // null for an empty area.
    [[nodiscard]] static UBitmap* createScreenshot(const Rect* area);
};

} // namespace Quillmark
