/*
 * Builds the keys of the wheel section and registers each under its element id, then sets the
 * order in which a refresh visits them. The area itself handles no input here; it supplies what
 * the keys have in common: the unit's shared values, the pairing value and the last-key value.
 */
#include "extension/masterunit/wheel/WheelArea.h"

#include "extension/masterunit/wheel/EnumlateBtn.h"
#include "extension/masterunit/wheel/FineBtn.h"
#include "extension/masterunit/wheel/IncDecBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/wheel/ModifierBtn.h"
#include "extension/masterunit/wheel/SaveBtn.h"
#include "extension/masterunit/wheel/TrimFadeBtn.h"
#include "extension/masterunit/wheel/ScrubBtn.h"
#include "extension/masterunit/wheel/SelectBtn.h"
#include "extension/masterunit/wheel/SplitBtn.h"
#include "extension/masterunit/wheel/UndoBtn.h"
#include "extension/masterunit/wheel/WheelModeBtn.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace JMU {

namespace {

// Each number serves as element id and as wheel mode at once, because the public WheelModeBtn
// constructor passes it on for both and asserts that it is one of these four.
constexpr std::array<uint8, 4> kWheelModeKeys { 2, 3, 5, 10 };
constexpr std::array<uint8, 4> kTrimFadeKeys { TrimFadeBtn::kFadeIn, TrimFadeBtn::kFadeOut, TrimFadeBtn::kTrimStart,
    TrimFadeBtn::kTrimEnd };
// The second number is the key's modifier bit. The bits are distinct powers of two, so they can be
// combined without clashing, such as 1 and 4 to 5.
constexpr std::array<std::pair<uint8, int32>, 3> kModifierKeys { { { EnumlateBtn::kCtrl, 1 },
    { EnumlateBtn::kShift, 2 }, { EnumlateBtn::kAlt, 4 } } };
constexpr uint8 kEnterRed = 255;
// The refresh's order of the keys: scrub, the wheel-mode and range-select keys, quick zoom,
// the fade keys, gain, split, the trim keys, the modifier keys (released) and enter.
constexpr std::array<uint8, 16> kRefreshOrder { 1, 2, 4, 3, 5, 6, 7, 8, 10, 9, 11, 12, 15, 16, 17, 22 };

} // namespace

// Both values are created in the initialiser list because keys made in the body are handed
// pointers to them.
WheelArea::WheelArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
    : m_pairing(adoptRef(new UIntValue))
    , m_lastKey(adoptRef(new UIntValue(0, std::numeric_limits<int32>::max())))
{
    // The unit is dereferenced without a test, so it must not be null, and the keys get a raw
    // pointer into it.
    JMU_SharedValues* shared = &unit->sharedValues();
    // The last argument is true for exactly the keys listed in kRefreshOrder. A key that changes
    // one of the two has to change the other to keep them matching.
    addKey(ScrubBtn::kLedId, adoptRef(new ScrubBtn(hostContext, unit, shared)), true);
    for (uint8 element : kWheelModeKeys)
        addKey(element, adoptRef(new WheelModeBtn(hostContext, unit, shared, element)), true);
    addKey(SelectBtn::kLedId, adoptRef(new SelectBtn(hostContext, unit, shared)), true);
    addKey(FineBtn::kLedId, adoptRef(new FineBtn(hostContext, unit, shared)), true);
    for (uint8 element : kTrimFadeKeys)
        addKey(element, adoptRef(new TrimFadeBtn(hostContext, unit, shared, element)), true);
    addKey(SplitBtn::kLedId, adoptRef(new SplitBtn(hostContext, unit, shared, m_lastKey.get())), true);
    for (uint8 element : { IncDecBtn::kIncrement, IncDecBtn::kDecrement })
        addKey(element, adoptRef(new IncDecBtn(hostContext, unit, shared, element)), false);
    for (const auto& [element, bit] : kModifierKeys)
        addKey(element, adoptRef(new ModifierBtn(hostContext, unit, element, bit)), true);
    for (uint8 element : { EnumlateBtn::kUp, EnumlateBtn::kDown })
        addKey(element, adoptRef(new EnumlateBtn(hostContext, unit, element, 0, 0, 0)), false);
    for (uint8 element : { EnumlateBtn::kLeft, EnumlateBtn::kRight })
        addKey(element, adoptRef(new EnumlateBtn(hostContext, unit, element, 0, 0, 0, m_pairing.get())), false);
    addKey(EnumlateBtn::kEnter, adoptRef(new EnumlateBtn(hostContext, unit, EnumlateBtn::kEnter, kEnterRed, 0, 0)), true);
    addKey(UndoBtn::kLedId, adoptRef(new UndoBtn(hostContext, unit, shared)), false);
    addKey(SaveBtn::kLedId, adoptRef(new SaveBtn(hostContext, unit)), false);
    setRefreshOrder({ kRefreshOrder.begin(), kRefreshOrder.end() });
}

} // namespace JMU
