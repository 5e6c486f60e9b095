/*
 * Builds the keypad so that its keys cooperate through two shared values of the display manager:
 * the mode, which the mode keys and the panel-mode key write and the typing keys read, and the key
 * value, through which a newer mode key press cancels an older one.
 */
#include "extension/masterunit/keypad/NumKeysArea.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/keypad/NumKeyBtn.h"
#include "extension/masterunit/keypad/NumKeyModeBtn.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kModeKeys = 5;
// The element between the keypad's keys that does not exist.
constexpr uint8 kMissingKey = 20;

} // namespace

NumKeysArea::NumKeysArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    MultiFunctionDisplayManager* display = unit->displayManager();
    // Without a display manager the keys are still made, with null values.
    IValue* mode = display ? display->selection(MultiFunctionDisplayManager::kKeypadModeSelection) : nullptr;
    IValue* key = display ? display->selection(MultiFunctionDisplayManager::kKeypadKeySelection) : nullptr;
    for (uint8 element = 0; element < kModeKeys; ++element)
        addKey(element, adoptRef(new NumKeyModeBtn(hostContext, unit, element, { mode, nullptr, key })), true);
    // Stops at 26 although the symbol table runs to 28, because 27 and 28 belong to the locate
    // keys.
    for (uint8 element = NumKeyBtn::kFirstKey; element <= NumKeyBtn::kPanelModeKey; ++element) {
        if (element != kMissingKey)
            addKey(element, adoptRef(new NumKeyBtn(hostContext, unit, element, mode)),
                element == NumKeyBtn::kPanelModeKey);
    }
}

} // namespace JMU
