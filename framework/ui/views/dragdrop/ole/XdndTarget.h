#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <vector>

namespace platform {
class XConnection;
struct XEvent;
} // namespace platform

namespace Quillmark {

class MimeDataObject;
class XcbWindow;

// A framework window's side of a drag from another program on the display, in the
// display's drag-and-drop protocol: the drag's messages become the calls of the window's
// drop target, with the data fetched through the drag selection in the MIME types it can
// read (Ole's formats by MimeDataObject), always as a drag from elsewhere. One drag at a
// time is followed; the drag messages that come while its data is fetched wait until the
// fetch is over.
class XdndTarget {
public:
    // How long fetching one type of the data may take, in milliseconds: a source under
    // load answers late, and the wait ends at once when it answers.
    static constexpr int kFetchWaitMs = 3000;

    // Marks the window as one that takes drops by the protocol.
    static void announce(platform::XConnection& connection, uint32 window);
    // A message of the protocol for window, or the answer to its data request; false for
    // other events.
    static bool handleEvent(XcbWindow& window, const platform::XEvent& event);

private:
    XdndTarget(XcbWindow& window, uint32 source, std::vector<uint32> types);

    // A message of the protocol or an answer, as handleEvent takes it when no fetch runs.
    static bool serve(XcbWindow& window, const platform::XEvent& event);
    bool take(const platform::XEvent& event);
    void position(const platform::XEvent& event);
    void dropped();
    void fetchData();
    bool fetch(uint32 type, std::vector<uint8>& bytes);
    // Status or finished, with the action of effect when accepted.
    void reply(const char8* message, bool accepted, uint32 effect);

    XcbWindow& m_window;
    platform::XConnection& m_connection;
    uint32 m_source;
    std::vector<uint32> m_types;
    OPtr<MimeDataObject> m_data;
    Point m_point;
    uint32 m_effect = 0;
    bool m_entered = false;
    uint32 m_awaitedType = 0;
    bool m_notified = false;
    uint32 m_notifiedProperty = 0;
};

} // namespace Quillmark
