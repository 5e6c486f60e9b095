/*
 * Combines a master read value and 18 exclusion values into one three-state LED, and turns a press
 * into two host commands. The bind step looks the values up, registers the button as their
 * dependent and draws; from then on update redraws on a change. A press doesn't touch the LED,
 * which follows from the watched values instead.
 */
#include "extension/faderunit/buttons/automation/AutomationOnButton.h"

#include "extension/model/MixerChildLookup.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>

using namespace Quillmark;

namespace JLU {

namespace {

// Each name is joined to a direction and "Exclude", so nine kinds times two directions fill the 18
// slots of m_exclusions; a name added here needs kExclusionCount raised by two.
constexpr const char8* kExclusionKinds[] = { "Faders", "Pan", "Mute", "EQ", "Dynamics", "Sends", "Inserts", "Others",
    "All" };

} // namespace

AutomationOnButton::AutomationOnButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId)
    : KIV_Button(hostContext, device, kElement, areaId, 0, 255, 0, nullptr, nullptr)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

AutomationOnButton::~AutomationOnButton()
{
    if (m_updateHandler) {
        // A slot is null where the lookup gave nothing or update cleared a destroyed value, so
        // each is checked.
        for (IPtr<IValue>& value : m_exclusions) {
            if (value)
                m_updateHandler->removeDependent(value.get(), this);
        }
        if (m_readAll)
            m_updateHandler->removeDependent(m_readAll.get(), this);
    }
    setLedState(kLedOff, 0);
}

int32 AutomationOnButton::bindExcludes()
{
    if (!m_updateHandler)
        return 1;
    if (OPtr<IHostAutomation> settings = lookupHostService<IHostAutomation>(hostContext())) {
        size_t next = 0;
        for (const char8* direction : { "write", "read" }) {
            // The write names take slots 0 to 8 and the read names 9 to 17, so slot 9 holds
            // "readExcludeFaders".
            for (const char8* kind : kExclusionKinds)
                m_exclusions[next++] = settings->getValue((std::string(direction) + "Exclude" + kind).c_str());
        }
    }
    OPtr<TrackMixer::IMixerObject> mixer = findHostMixerObject(hostContext(), "Mixer");
    m_readAll = mixer ? mixer->findValue("readAll") : nullptr;
    for (IPtr<IValue>& value : m_exclusions) {
        if (value)
            m_updateHandler->addDependent(value.get(), this);
    }
    if (m_readAll)
        m_updateHandler->addDependent(m_readAll.get(), this);
    showLed();
    return 0;
}

void AutomationOnButton::showLed()
{
    // Decided first: with "readAll" at 0 or missing, the exclusions aren't looked at.
    if (!m_readAll || m_readAll->getValue() == 0) {
        setLedState(kLedOff, 0);
        return;
    }
    for (IPtr<IValue>& value : m_exclusions) {
        // A missing exclusion counts as set, so without the settings service the LED gets no
        // further than dim.
        if (!value || value->getValue() != 0) {
            setLedState(kLedDim, 0);
            return;
        }
    }
    setLedState(kLedOn, 0);
}

void AutomationOnButton::input(int32 value, uint8)
{
    if (!value || isModal() || !m_readAll || m_readAll->getValue() == 0)
        return;
    if (OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext())) {
        commands->performCommand("Automation", "Suspend Reading All");
        commands->performCommand("Automation", "Suspend Writing All");
    }
}

void AutomationOnButton::update(FUnknown* changed, int32 message)
{
    // The pointer is cleared so that neither showLed nor the destructor uses a destroyed value.
    // Matching goes by object identity, as the sender may arrive through another interface
    // pointer.
    if (message == UValue::kDestroyed) {
        for (IPtr<IValue>* value : { &m_readAll }) {
            if (identityOf(changed) == identityOf(value->get()))
                *value = nullptr;
        }
        for (IPtr<IValue>& value : m_exclusions) {
            if (value && identityOf(changed) == identityOf(value.get()))
                value = nullptr;
        }
        return;
    }
    if (message == UValue::kChanged)
        showLed();
}

} // namespace JLU
