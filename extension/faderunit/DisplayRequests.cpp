/*
 * Passes each display request to the registered controllers and holds back their drawing until no
 * further request is due in the cycle. A function-local static holds the shared instance, which
 * the first add() makes and the last remove() lets go; its group membership follows that lifetime.
 */
#include "extension/faderunit/DisplayRequests.h"

#include "extension/faderunit/ChOLED.h"
#include "extension/faderunit/JLU_OLEDCtrl.h"
#include "extension/faderunit/SharedValues.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <algorithm>
#include <optional>

using namespace Quillmark;

namespace JLU {

namespace {

constexpr const char8* kDisplayRequestMessage = "UpdateOLEDMessage";

OPtr<DisplayRequests>& heldDisplayRequests()
{
    static OPtr<DisplayRequests> held;
    return held;
}

} // namespace

void DisplayRequests::add(JLU_OLEDCtrl& controller)
{
    OPtr<DisplayRequests>& held = heldDisplayRequests();
    if (!held)
        held = adoptRef(new DisplayRequests);
    // Duplicates are not filtered: a controller added twice takes each request twice, while one
    // remove() erases both entries.
    held->m_controllers.push_back(&controller);
}

void DisplayRequests::remove(JLU_OLEDCtrl& controller)
{
    OPtr<DisplayRequests>& held = heldDisplayRequests();
    if (held && std::erase(held->m_controllers, &controller) != 0 && held->m_controllers.empty())
        held = nullptr;
}

DisplayRequests::DisplayRequests()
{
    if (FMessenger* messenger = FMessenger::instance()) {
        m_displayGroup = SharedValues::getInstance().group(SharedValues::displayGroup);
        // Without a messenger this stays false, and the destructor then leaves no group.
        m_inGroup = messenger->addToGroup(m_displayGroup, this);
    }
}

DisplayRequests::~DisplayRequests()
{
    if (FMessenger* messenger = FMessenger::instance(); messenger && m_inGroup) {
        messenger->removeFromGroup(m_displayGroup, this);
        messenger->cancelMessages(this);
    }
}

int32 DisplayRequests::handleMessage(FMessage& message)
{
    const std::optional<ChOLED::Request> request = ChOLED::readRequest(message);
    if (!request)
        return 0;
    for (JLU_OLEDCtrl* controller : m_controllers)
        controller->take(*request);
    // The pictures asked for are drawn before their requests are delivered: the noted
    // updates wait for the cycle's last request.
    FMessenger* messenger = FMessenger::instance();
    // With three requests due, the first two return here and the third goes on to flush.
    if (messenger && messenger->isDueInCycle(this, kDisplayRequestMessage))
        return 1;
    for (JLU_OLEDCtrl* controller : m_controllers)
        controller->flush();
    return 1;
}

} // namespace JLU
