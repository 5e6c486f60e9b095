#pragma once

#include "base/objects/object/CmObject.h"

#include <vector>

namespace Quillmark {
class FMessage;
}

namespace JLU {

class JLU_OLEDCtrl;

// The one member of the display group of all fader units. It reads each "UpdateOLEDMessage"
// once and hands its request to the display controller of every unit, whose ports note it;
// at the dispatch cycle's last request the controllers flush, so that a port that the
// requests of one cycle name is drawn and sent once. Made with the first controller that
// takes requests and gone with the last. Main thread only.
class DisplayRequests : public Quillmark::CmObject {
    QM_CLASS(DisplayRequests, CmObject)
public:
    // The controller takes the requests from now on; it is removed before it goes.
    static void add(JLU_OLEDCtrl& controller);
    static void remove(JLU_OLEDCtrl& controller);

    // "UpdateOLEDMessage": 1; any other message 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // Joins the display group; leaves it and drops the messages still queued for it as it
    // goes.
    DisplayRequests();
    ~DisplayRequests() override;

private:
    // In the order they were added.
    std::vector<JLU_OLEDCtrl*> m_controllers;
    Quillmark::int32 m_displayGroup { 0 };
    bool m_inGroup { false };
};

} // namespace JLU
