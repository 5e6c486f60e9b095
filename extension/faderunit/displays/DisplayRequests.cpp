/*
 * Shares one messenger client among the controllers that add themselves: a request reaches
 * handleMessage, goes to each controller's take, and flushAtCycleEnd then decides whether the
 * controllers draw now or a later message of the cycle does it. The object hangs on a static
 * reference which add fills and remove clears, so the static functions have to cope with its
 * absence. Posters leave a stamp per index with notePosted, and isWaiting compares that stamp with
 * the present counts.
 */
#include "extension/faderunit/displays/DisplayRequests.h"

#include "extension/faderunit/displays/ChOLED.h"
#include "extension/faderunit/displays/ChOLEDBitmapFactory.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/core/SharedValues.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <algorithm>
#include <optional>

using namespace Quillmark;

namespace JLU {

namespace {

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
    held->m_controllers.push_back(&controller);
}

void DisplayRequests::remove(JLU_OLEDCtrl& controller)
{
    OPtr<DisplayRequests>& held = heldDisplayRequests();
    // A controller that was never added erases nothing, so it can't release the object. Clearing
    // the reference after the last one runs the destructor, which leaves the group.
    if (held && std::erase(held->m_controllers, &controller) != 0 && held->m_controllers.empty())
        held = nullptr;
}

DisplayRequests::Waiting* DisplayRequests::waitingOf(int32 index)
{
    // Index -1 gives slot 0 and index 16 gives slot 17; index 17 would give slot 18 and gets null.
    const int32 slot = index - kFirstIndex;
    return slot >= 0 && slot < kIndexCount ? &m_waiting[size_t(slot)] : nullptr;
}

bool DisplayRequests::isWaiting(int32 index, const void* poster)
{
    OPtr<DisplayRequests>& held = heldDisplayRequests();
    FMessenger* messenger = FMessenger::instance();
    Waiting* waiting = held ? held->waitingOf(index) : nullptr;
    // Stamps are not cleared but go stale: one noted in cycle 7 with m_others at 2 stops matching
    // once cycle 8 begins or noteOtherPosted makes the count 3. A poster's own stamp gives false.
    return waiting && messenger && waiting->posted && waiting->poster != poster
        && waiting->cycle == messenger->cyclesBegun() && waiting->others == held->m_others;
}

void DisplayRequests::notePosted(int32 index, const void* poster)
{
    OPtr<DisplayRequests>& held = heldDisplayRequests();
    FMessenger* messenger = FMessenger::instance();
    Waiting* waiting = held ? held->waitingOf(index) : nullptr;
    if (!waiting || !messenger)
        return;
    *waiting = Waiting { true, messenger->cyclesBegun(), held->m_others, poster };
}

void DisplayRequests::noteOtherPosted()
{
    if (OPtr<DisplayRequests>& held = heldDisplayRequests())
        ++held->m_others;
}

void DisplayRequests::pictureDrawn()
{
    if (OPtr<DisplayRequests>& held = heldDisplayRequests())
        held->flushAtCycleEnd();
}

void DisplayRequests::flushAtCycleEnd()
{
    // The pictures asked for are drawn before the ports send them: the noted updates wait
    // for the cycle's last request or owed picture.
    FMessenger* messenger = FMessenger::instance();
    // Returning here drops nothing: what the ports noted stays with them until the later request
    // or pictureDrawn comes through this check again.
    if (messenger
        && (messenger->isDueInCycle(this, ChOLED::kRequestMessage)
            || messenger->isDueInCycle(nullptr, ChOLEDBitmapFactory::kRenderMessage)))
        return;
    for (JLU_OLEDCtrl* controller : m_controllers)
        controller->flush();
}

DisplayRequests::DisplayRequests()
{
    if (FMessenger* messenger = FMessenger::instance()) {
        m_displayGroup = SharedValues::getInstance().group(SharedValues::displayGroup);
        m_inGroup = messenger->addToGroup(m_displayGroup, this);
    }
}

DisplayRequests::~DisplayRequests()
{
    // m_inGroup stays false when no messenger existed at construction, and then there is no group
    // to leave.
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
    // All controllers note the request before the check below, so a flush made there already
    // includes it.
    for (JLU_OLEDCtrl* controller : m_controllers)
        controller->take(*request);
    flushAtCycleEnd();
    return 1;
}

} // namespace JLU
