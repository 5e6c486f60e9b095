/*
 * Builds the key set of one unit's transport section; the constructor is all the code there is,
 * and afterwards the keys work on their own. The shared values are looked up here and handed to
 * the keys, so that keys which act together, such as start and stop, meet in the same objects.
 */
#include "extension/masterunit/transport/NaviArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/keys/Jmu_Btn2.h"
#include "extension/masterunit/transport/LocateBtn.h"
#include "extension/masterunit/transport/MemZapBtn.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/transport/PrevNextBtn.h"
#include "extension/masterunit/transport/StopBtn.h"
#include "extension/masterunit/transport/TransportBtn.h"

#include <array>
#include <utility>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kNaviPage = 11;
// Element number and transport value name of the plain switches. TransportBtn keeps the name
// pointer without copying it, so the names have to stay literals. Start and record are added
// separately below.
constexpr std::array<std::pair<uint8, const char8*>, 6> kSwitches { { { 1, "usePreRoll" }, { 2, "usePostRoll" },
    { 3, "punchIn" }, { 4, "punchOut" }, { 5, "cycle" }, { 6, "syncActive" } } };

} // namespace

NaviArea::NaviArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    JMU_SharedValues& shared = unit->sharedValues();
    const AccessBtn::Values pages { shared.value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::NaviArea, 0, kNaviPage, pages)), true);
    for (const auto& [element, name] : kSwitches)
        addKey(element, adoptRef(new TransportBtn(hostContext, unit, element, name)), true);
    // A unit may have no display manager; the locate keys then get a null selection in place of
    // the keypad mode.
    MultiFunctionDisplayManager* display = unit->displayManager();
    const LocateBtn::Values locate { display ? display->selection(MultiFunctionDisplayManager::kKeypadModeSelection) : nullptr,
        shared.value(JMU_SharedValues::kModifiers), shared.value(JMU_SharedValues::kButtonState) };
    addKey(LocateBtn::kLeft, adoptRef(new LocateBtn(hostContext, unit, LocateBtn::kLeft, locate)), false);
    addKey(LocateBtn::kRight, adoptRef(new LocateBtn(hostContext, unit, LocateBtn::kRight, locate)), false);
    // The unit goes in twice: first as the JMU_Device whose shared values the key uses, then as
    // the control device for its base class.
    addKey(PrevNextBtn::kPreviousLed,
        adoptRef(new PrevNextBtn(unit, hostContext, unit, PrevNextBtn::kPreviousLed, "Locate Previous Event")), false);
    addKey(PrevNextBtn::kNextLed,
        adoptRef(new PrevNextBtn(unit, hostContext, unit, PrevNextBtn::kNextLed, "Locate Next Event")), false);
    for (uint8 element : { MemZapBtn::kMemLed, MemZapBtn::kZapLed })
        addKey(element, adoptRef(new MemZapBtn(hostContext, element, &shared, unit)), true);
    addKey(16, adoptRef(new TransportBtn(hostContext, unit, 16, "start")), true);
    addKey(17, adoptRef(new TransportBtn(hostContext, unit, 17, "record")), true);
    addKey(Jmu_Btn2::kStop, adoptRef(new StopBtn(hostContext, unit)), false);
    addKey(Jmu_Btn2::kRewind, adoptRef(new Jmu_Btn2(hostContext, unit, Jmu_Btn2::kRewind, &shared, "Rewind")), false);
    addKey(Jmu_Btn2::kForward, adoptRef(new Jmu_Btn2(hostContext, unit, Jmu_Btn2::kForward, &shared, "Forward")), false);
}

} // namespace JMU
