#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <string>
#include <vector>

namespace platform {
class XConnection;
struct XEvent;
} // namespace platform

namespace Quillmark {

class IDataObject;

// The drag loop's side of a drag over a window of another program on the display, in the
// display's drag-and-drop protocol (version 5): the loop's X window owns the drag
// selection and offers the data object's formats as MIME types; the window under the
// pointer hears the drag enter, move, leave and drop and tells what it would take. At
// most one exists at a time; the loop's X window hands it the replies (handleEvent).
class XdndSource {
public:
    // The protocol's version.
    static constexpr uint32 kVersion = 5;
    // Enter's second word: bit 0 when the drag offers more than three types (all of them
    // in XdndTypeList); status's and finished's second word: bit 0 when the target takes
    // the drop.
    static constexpr uint32 kMoreTypesBit = 0x1;
    static constexpr uint32 kAcceptBit = 0x1;
    // The core protocol's type ATOM.
    static constexpr uint32 kAtomType = 4;
    // How long a drop waits for the target to finish, in milliseconds.
    static constexpr int kFinishWaitMs = 2000;

    // ownWindow: an X window of this program, which sends and hears the messages.
    XdndSource(platform::XConnection& connection, uint32 ownWindow, IDataObject& data);
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;
    // Leaves the target, if any.
    ~XdndSource();

    // The top-level window under the pointer (at root) when it is no window of this
    // program and takes drops by the protocol, else 0.
    static uint32 foreignTargetAt(platform::XConnection& connection, Point& root);
    // The replies of the target and the requests for the data; false for other events.
    static bool handleEvent(const platform::XEvent& event);

    // The pointer moved over target at root; copy asks for a copy, else a move. Enters it
    // first when it is new (leaving the one before).
    void moveOver(uint32 target, const Point& root, bool copy);
    void leave();
    // Drops on the target and waits for it to finish; the drop effect it took
    // (Ole::kDropEffect...).
    uint32 drop();
    bool isOver() const { return m_target != 0; }
    // What the target answered for the last position (Ole::kDropEffect...).
    uint32 getEffect() const { return m_effect; }

private:
    bool take(const platform::XEvent& event);
    void answerRequest(const platform::XEvent& event);
    void enter(uint32 target);

    platform::XConnection& m_connection;
    uint32 m_ownWindow;
    IDataObject& m_data;
    std::vector<std::string> m_types;
    std::vector<uint32> m_typeAtoms;
    uint32 m_target = 0;
    uint32 m_effect = 0;
    bool m_finished = false;
};

} // namespace Quillmark
