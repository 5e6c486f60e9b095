#pragma once

#include "base/objects/object/CmObject.h"

#include <array>
#include <vector>

namespace Quillmark {
class FMessage;
}

namespace JLU {

class JLU_OLEDCtrl;

// The one member of the display group of all fader units. It reads each "UpdateOLEDMessage"
// once and hands its request to the display controller of every unit, whose ports note it;
// at the dispatch cycle's last request, or at its last owed picture drawn after the
// requests ("RenderOLEDMessage"), the controllers flush, so that a port that the requests
// of one cycle name is drawn and sent once, after every picture of the cycle was drawn.
// It also keeps which redraw requests of the picture factories wait for the next cycle:
// a factory does not post the request of a port again that another factory's request,
// waiting for the same cycle with no other display request after it, already names
// (notePosted, isWaiting; a display request of another kind is told with
// noteOtherPosted). Made with the first controller that takes requests and gone with the
// last. Main thread only.
class DisplayRequests : public Quillmark::CmObject {
    QM_CLASS(DisplayRequests, CmObject)
public:
    // The controller takes the requests from now on; it is removed before it goes.
    static void add(JLU_OLEDCtrl& controller);
    static void remove(JLU_OLEDCtrl& controller);

    // Whether a redraw request of the ports of the index, posted by another poster than
    // this one, waits for the next cycle with no other display request posted after it.
    static bool isWaiting(Quillmark::int32 index, const void* poster);
    // A redraw request of the ports of the index was posted.
    static void notePosted(Quillmark::int32 index, const void* poster);
    // A display request of another kind (a scroll preview, an update of every port) was
    // posted: no redraw request before it counts as waiting any longer.
    static void noteOtherPosted();
    // An owed picture was drawn: the controllers flush unless a display request or another
    // owed picture is still due in the cycle.
    static void pictureDrawn();

    // "UpdateOLEDMessage": 1; any other message 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // Joins the display group; leaves it and drops the messages still queued for it as it
    // goes.
    DisplayRequests();
    ~DisplayRequests() override;

private:
    // A redraw request posted for the ports of one index: in which messenger cycle and
    // after how many requests of another kind, by whom.
    struct Waiting {
        bool posted { false };
        Quillmark::uint64 cycle { 0 };
        Quillmark::uint64 others { 0 };
        const void* poster { nullptr };
    };
    // Indices -1 to 16: the strips and the two beside them, which the factories name.
    static constexpr Quillmark::int32 kFirstIndex = -1;
    static constexpr Quillmark::int32 kIndexCount = 18;

    // Flushes every controller unless a request or an owed picture is still due.
    void flushAtCycleEnd();
    Waiting* waitingOf(Quillmark::int32 index);

    // In the order they were added.
    std::vector<JLU_OLEDCtrl*> m_controllers;
    std::array<Waiting, kIndexCount> m_waiting {};
    Quillmark::uint64 m_others { 0 };
    Quillmark::int32 m_displayGroup { 0 };
    bool m_inGroup { false };
};

} // namespace JLU
