/*
 * Builds the ten keys of the area once, in the constructor, and hands each to the base class under
 * its element number; how a key acts on a press lies in its own class. The two tool keys and the
 * three clipboard keys get the same last-key value, while the project and auto-select keys do
 * without it.
 */
#include "extension/masterunit/edit/EditArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/assign/AssinableBtn.h"
#include "extension/masterunit/edit/AutoSelectBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/edit/ProjectBtn.h"
#include "extension/masterunit/edit/ToolBtn.h"
#include "extension/masterunit/wheel/WheelModeBtn2.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <array>
#include <limits>
#include <utility>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kEditPage = 12;
// Cut, copy and paste of "Edit".
constexpr std::array<std::pair<uint8, const char8*>, 3> kEditCommandKeys { { { 7, "Cut" }, { 8, "Copy" }, { 9, "Paste" } } };
// ProjectBtn keeps the pointer to the name and looks the value up by it on later idle passes, so a
// name added here needs storage that outlives the keys, as a literal has.
constexpr std::array<std::pair<uint8, const char8*>, 2> kProjectKeys { {
    { ProjectBtn::kSnapKey, "snapOnOff" },
    { ProjectBtn::kAutoScrollKey, "autoScrollButton" },
} };
// The refresh's order of the keys.
constexpr std::array<uint8, 10> kEditRefreshOrder { 0, 4, 5, 6, 7, 8, 9, 1, 2, 3 };

} // namespace

// The last-key value is made before the body runs, because the body passes its raw pointer to five
// keys; the area holds the owning reference.
EditArea::EditArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
    : m_lastKey(adoptRef(new UIntValue(0, std::numeric_limits<int32>::max())))
{
    JMU_SharedValues* shared = &unit->sharedValues();
    const AccessBtn::Values pages { shared->value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::EditArea, 0, kEditPage, pages)), true);
    for (uint8 element : { ToolBtn::kSelectTool, ToolBtn::kRangeTool })
        addKey(element, adoptRef(new ToolBtn(hostContext, unit, shared, m_lastKey.get(), element)), true);
    addKey(WheelModeBtn2::kLedId, adoptRef(new WheelModeBtn2(hostContext, unit, shared)), true);
    for (const auto& [element, command] : kEditCommandKeys)
        addKey(element,
            adoptRef(new AssinableBtn(
                hostContext, unit, shared, m_lastKey.get(), JMU_Area::EditArea, element, "Edit", command)),
            true);
    for (const auto& [element, value] : kProjectKeys)
        addKey(element, adoptRef(new ProjectBtn(hostContext, unit, element, value)), true);
    addKey(AutoSelectBtn::kLedId, adoptRef(new AutoSelectBtn(hostContext, shared, unit)), true);
    // The list names each element added above once: the access key first, then 4 to 9, and the
    // project and auto-select keys 1 to 3 last.
    setRefreshOrder({ kEditRefreshOrder.begin(), kEditRefreshOrder.end() });
}

} // namespace JMU
