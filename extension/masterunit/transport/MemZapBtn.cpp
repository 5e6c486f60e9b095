/*
 * Runs the two zoom memory keys: one stores after a hold, the other toggles at the press. For MEM,
 * input() only starts the hold timer, and its tick, arriving in handleMessage() with the key still
 * down, does the storing; an earlier release stops the timer. ZAP acts directly in input(). The
 * LED is derived in refreshLed() from the shared values, the command's availability, m_pressed and
 * the hold timer, so those must be up to date before it is called.
 */
#include "extension/masterunit/transport/MemZapBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kZoomCategory = "Zoom";
constexpr const char8* kZoomMemCommand = "Zoom MEM";
constexpr const char8* kZoomZapCommand = "Zoom ZAP";
constexpr const char8* kZoomMemoryValue = "zoomMEM";
constexpr const char8* kZoomZapValue = "zoomZAP";

// The null check keeps a message that carries no timer object from matching a timer not yet
// created.
bool isZoomTimer(FMessage& message, const OPtr<UTimer>& timer)
{
    return timer && message.getObject("Timer") == static_cast<CmObject*>(timer.get());
}

} // namespace

MemZapBtn::MemZapBtn(IHostServiceDirectory* hostContext, uint8 elementId, JMU_SharedValues* sharedValues,
    IControlDevice* device)
    : Jmu_Btn(hostContext, device, elementId, kAreaId, 255, kZoomCategory,
        elementId == kMemLed ? kZoomMemCommand : kZoomZapCommand)
{
    QM_ASSERT(elementId == kMemLed || elementId == kZapLed, "a zoom memory key is MEM or ZAP");
    if (sharedValues) {
        m_memory = sharedValues->wheelValue(kZoomMemoryValue);
        m_zap = sharedValues->wheelValue(kZoomZapValue);
    }
    watch(m_memory.get());
    watch(m_zap.get());
    m_projectLink = adoptRef(new ProjectLink(
        hostContext, [this] { projectActivated(); }, nullptr, [this] { projectEnded(); }));
    // A key built while a project is already open gets its timers here.
    if (projectActive())
        projectActivated();
    refreshLed();
}

MemZapBtn::~MemZapBtn()
{
    // The link goes first, since its callbacks capture this key and use the timers stopped below.
    m_projectLink->leave(hostContext());
    unwatch(m_memory.get());
    unwatch(m_zap.get());
    setLedState(kLedOff, 0);
    if (m_holdTimer)
        m_holdTimer->stop();
    if (m_refreshTimer)
        m_refreshTimer->stop();
}

bool MemZapBtn::noProjectOpen() const
{
    // Without a project registry this is false, so input is not blocked.
    const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext());
    return projects && !projects->getActiveProject();
}

void MemZapBtn::projectActivated()
{
    if (isMem() && !m_holdTimer)
        m_holdTimer = adoptRef(new UTimer(this, kHoldTimerTag, kHoldMs));
    if (!m_refreshTimer)
        m_refreshTimer = adoptRef(new UTimer(this, kRefreshTimerTag, kRefreshMs));
    // Started here with no key down, the hold timer stores nothing: handleMessage() asks for
    // m_pressed, and a press starts it again with the full time.
    if (m_holdTimer)
        m_holdTimer->start(kHoldMs);
    m_refreshTimer->start(kRefreshMs);
}

// The host keeps one project at a time: the one that ended was the last one open.
void MemZapBtn::projectEnded()
{
    if (noProjectOpen())
        setLedState(kLedOff, 0);
    // The timers are stopped but kept, and the next activation starts the same ones.
    if (m_holdTimer)
        m_holdTimer->stop();
    if (m_refreshTimer)
        m_refreshTimer->stop();
}

void MemZapBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // A release passes while modal, so a dialog opening during a hold does not keep m_pressed set.
    if (noProjectOpen() || (pressed && isModal()))
        return;
    m_pressed = pressed;
    if (pressed && commandAvailable()) {
        if (isMem()) {
            if (m_holdTimer)
                m_holdTimer->start(kHoldMs);
            return;
        }
        zap();
        return;
    }
    // Reached by a release, or by a press while the command is not available. Let go at 300 ms,
    // MEM stops its timer before the 500 ms tick and stores nothing.
    if (isMem() && m_memory && m_holdTimer && m_holdTimer->isRunning())
        m_holdTimer->stop();
    refreshLed();
}

void MemZapBtn::zap()
{
    if (!m_zap) {
        runCommand(kZoomZapCommand);
        return;
    }
    // Any nonzero value counts as on: 0 becomes 1, and 1 becomes 0.
    m_zap->setValueNotify(m_zap->getValue() == 0 ? 1 : 0, true);
}

void MemZapBtn::storeZoom()
{
    // Stopped first, so that one hold stores once and refreshLed(), called for the value's change,
    // finds the timer idle and keeps the LED lit. The timer exists here, as handleMessage() has
    // just matched it.
    m_holdTimer->stop();
    setLedState(kLedOn, 0);
    if (m_memory)
        m_memory->setValueNotify(1, true);
}

int32 MemZapBtn::handleMessage(FMessage& message)
{
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (!isMem() || !message.isMessage("Timer"))
        return handled;
    if (m_pressed && isZoomTimer(message, m_holdTimer)) {
        storeZoom();
        return 1;
    }
    // Skipped while the key is down, so that a refresh tick does not dim the LED of a zoom just
    // stored.
    if (!m_pressed && isZoomTimer(message, m_refreshTimer)) {
        setLedState(commandAvailable() ? kLedDim : kLedOff, 0);
        return 1;
    }
    return handled;
}

void MemZapBtn::refreshLed()
{
    if (!isMem()) {
        // A shown key has its value, which makes reading m_zap below valid.
        const bool shown = m_zap && commandAvailable();
        setLedState(!shown ? kLedOff : m_zap->getValue() != 0 ? kLedOn
                                                              : kLedDim,
            0);
        return;
    }
    if (!m_memory || !commandAvailable()) {
        setLedState(kLedOff, 0);
        return;
    }
    if (!m_pressed) {
        setLedState(kLedDim, 0);
        return;
    }
    // During the hold the LED stays as it was; it lights once the timer has stopped with the key
    // still down.
    if (!m_holdTimer || !m_holdTimer->isRunning())
        setLedState(kLedOn, 0);
}

void MemZapBtn::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    // Compared by identity, because one object can be reached through different interface
    // pointers.
    const FUnknown* identity = identityOf(changed);
    if ((m_memory && identity == identityOf(m_memory.get())) || (m_zap && identity == identityOf(m_zap.get())))
        refreshLed();
}

} // namespace JMU
