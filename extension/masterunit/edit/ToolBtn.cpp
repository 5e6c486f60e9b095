/*
 * Runs a tool command on a press and, separately, mirrors the project's tool value into the LED
 * and the shared tool and wheel modes. Both keys watch the same value, and showTool is where each
 * of them interprets it: the key of the chosen tool writes the modes, the other only dims. The
 * binding is the pair m_project and m_toolValue, filled on idle passes and cleared together by
 * unbindTool.
 */
#include "extension/masterunit/edit/ToolBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kToolValue = "tool";
// The project's "tool" value of each key, and the tool mode it sets.
constexpr int32 kSelectToolValue = 0;
constexpr int32 kRangeToolValue = 1;
// The mode is the tool value plus one, which leaves mode 0 free for neither tool.
constexpr int32 kSelectToolMode = 1;
constexpr int32 kRangeToolMode = 2;

const char8* toolCommand(uint8 ledId)
{
    return ledId == ToolBtn::kSelectTool ? "Select Tool" : "Range Tool";
}

} // namespace

ToolBtn::ToolBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, JMU_SharedValues* sharedValues, IValue* lastKey,
    uint8 ledId)
    : AssinableBtn(hostContext, unit, sharedValues, lastKey, kEditArea, ledId, "Tool", toolCommand(ledId))
    , m_toolMode(sharedValues ? sharedValues->value(JMU_SharedValues::kToolMode) : nullptr)
    , m_wheelMode(sharedValues ? sharedValues->value(JMU_SharedValues::kWheelMode) : nullptr)
{
    // The base class has already been given a command by now, and toolCommand answers "Range Tool"
    // for any id but kSelectTool, so a wrong id shows up only here.
    QM_ASSERT(ledId == kSelectTool || ledId == kRangeTool, "a tool key is the select or the range tool");
    m_projectLink = adoptRef(
        new ProjectLink(
            hostContext, [this] { projectActivated(); }, nullptr, [this] { projectEnded(); }));
    joinIdle();
}

ToolBtn::~ToolBtn()
{
    m_projectLink->leave(hostContext());
    leaveIdle();
    unbindTool();
}

// Without shared values the mode pointers are null, and the write is skipped.
void ToolBtn::setShared(IValue* value, int32 to)
{
    if (value)
        value->setValueNotify(to, true);
}

void ToolBtn::unbindTool()
{
    unwatch(m_toolValue.get());
    m_toolValue = nullptr;
    m_project = nullptr;
    // The reset also makes the next binding count as a change: showTool then finds mode 0, which
    // differs from 1 and 2, and sets both modes again for the new project.
    setShared(m_toolMode.get(), 0);
}

void ToolBtn::projectActivated()
{
    // onIdle does not search while a tool value is bound, so one left from the previous project
    // has to go before the new project is noted.
    if (m_toolValue)
        unbindTool();
    m_project = activeProject();
}

void ToolBtn::projectEnded()
{
    unbindTool();
    if (!projectActive())
        setLedState(kLedOff, 0);
}

void ToolBtn::onIdle()
{
    // Finds a project that was active before the key was made, or that is still active after
    // unbindTool cleared the pointer.
    if (!m_project)
        m_project = activeProject();
    if (!m_project || m_toolValue)
        return;
    const OPtr<IHostProjectSettings> settings = adoptRef(queryInterfaceOf<IHostProjectSettings>(m_project));
    m_toolValue = settings ? adoptRef(queryInterfaceOf<IValue>(settings->getSettingsValue(kToolValue))) : nullptr;
    if (!m_toolValue)
        return;
    watch(m_toolValue.get());
    showTool();
}

void ToolBtn::showTool()
{
    const int32 tool = m_toolValue->getValue();
    const int32 mode = m_toolMode ? m_toolMode->getValue() : 0;
    int32 state = kLedDim;
    if (tool == kSelectToolValue || tool == kRangeToolValue) {
        const uint8 chosenKey = tool == kSelectToolValue ? kSelectTool : kRangeTool;
        const int32 chosenMode = tool == kSelectToolValue ? kSelectToolMode : kRangeToolMode;
        if (ledId() == chosenKey) {
            // The modes are written only when the tool really changed. With tool 1 and mode 1, the
            // range key sets mode 2 and the wheel mode to 0; a later refresh finds mode 2 and
            // leaves a wheel mode chosen since then alone.
            if (mode != chosenMode) {
                setShared(m_toolMode.get(), chosenMode);
                setShared(m_wheelMode.get(), 0);
            }
            state = kLedOn;
        }
    } else {
        // For another tool, such as value 3, both keys stay dim and the mode goes to 0, while the
        // wheel mode is kept.
        setShared(m_toolMode.get(), 0);
    }
    setLedState(state, 0);
}

void ToolBtn::update(FUnknown* changed, int32 message)
{
    if (message == UValue::kDestroyed) {
        unbindTool();
        return;
    }
    if (message == UValue::kChanged && m_toolValue && isObject(changed, m_toolValue.get()))
        showTool();
}

void ToolBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // A release passes even while the host is modal, so that a key pressed before that does not
    // stay marked as pressed.
    if (!projectActive() || (pressed && isModal()))
        return;
    setPressed(pressed);
    if (pressed && canRun(commandCategory(), commandName()))
        runPressed();
}

void ToolBtn::leaveModalMode()
{
    Jmu_Btn::leaveModalMode();
    refreshLed();
}

void ToolBtn::refreshLed()
{
    // Before the value is bound there is nothing to show, and showTool would read through a null
    // pointer.
    if (m_toolValue)
        showTool();
}

} // namespace JMU
