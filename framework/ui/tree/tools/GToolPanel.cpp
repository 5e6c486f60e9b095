#include "ui/tree/tools/GToolPanel.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/system/Assert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/container/ControllerValues.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/UIconSwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/tools/GToolOption.h"

#include <utility>

namespace Quillmark {

namespace {

constexpr uint32 kPanelStyle = 0x40020D0;
// The switches turn on when pressed and report at once.
constexpr int32 kOptionSwitchStyle = 0x102;
constexpr int32 kHiddenSwitchStyle = 1;
const URect kPanelStart(100, 100, 120, 120);
const URect kHiddenSwitchFrame(10000, 10000, 10001, 10001);

int32 roundedUpQuotient(int32 dividend, int32 divisor)
{
    return (dividend + divisor - 1) / divisor;
}

} // namespace

GToolPanel::GToolPanel(GTool* tool, CmObject* listener)
    : UPanel(&kPanelStart, kPanelStyle, tool ? tool->getTitle() : nullptr)
    , m_values(adoptRef(new UValueContainer))
    , m_tool(tool)
    , m_listener(listener)
{
    QM_ASSERT(tool, "a palette shows the options of a tool");
    UDesktop* desktop = UDesktop::instance();
    if (UWindow* main = desktop ? desktop->findWindowOfType(kDocument) : nullptr)
        main->addOwnedWindow(this);
    build();
}

GToolPanel::GToolPanel(const GToolPanel& other)
    : UPanel(other)
    , m_values(adoptRef(new UValueContainer))
    , m_tool(other.m_tool)
    , m_listener(other.m_listener)
{
    build();
}

GToolPanel::~GToolPanel()
{
    m_values = nullptr;
}

void GToolPanel::build()
{
    if (!m_tool)
        return;
    dropButtons();
    auto* group = new URadioGroup(URect(), nullptr, nullptr, 0, -1);
    int32 count = m_tool->countOptions();
    int32 rows = count <= kMaxPerRow ? 1 : roundedUpQuotient(count, kMaxPerRow);
    int32 perRow = roundedUpQuotient(count, rows);
    UBitmap* bitmap = GTool::skinBitmap(kSwitchBitmap);
    const UPoint size = GTool::buttonFrameSize(bitmap, kSwitchSize);
    const int32 width = size.x;
    const int32 height = size.y;
    int32 current = m_tool->getOptionIndex();
    for (int32 j = 0, column = 0, row = 0; j < count; ++j) {
        UValue* value = m_values->addValue(this, kFirstOptionTag + j, nullptr);
        if (j == current)
            setControllerInt(*m_values, kFirstOptionTag + j, 1);
        URect frame(column * width, row * height, column * width + width, row * height + height);
        group->addSubview(new UIconSwitch(frame, bitmap, m_tool->getOptionAt(j)->getIcon(), nullptr,
            kOptionSwitchStyle, value));
        column = (column + 1) % perRow;
        row += column == 0 ? 1 : 0;
    }
    group->autoSize(0, 0);
    addSubview(group);
    m_buttons = group;
    autoSize(0, 0);
    // An unseen last member, the group's maximum, is on while no option is lit.
    group->addSubview(new USwitchBase(kHiddenSwitchFrame, nullptr, kHiddenSwitchStyle));
    updateSelection(false);
}

void GToolPanel::dropButtons()
{
    if (!m_buttons)
        return;
    URadioGroup* buttons = std::exchange(m_buttons, nullptr);
    removeSubview(buttons);
    buttons->release();
}

void GToolPanel::rebuild()
{
    dropButtons();
    m_values->removeAllValues();
    build();
}

void GToolPanel::notify(CmObject* sender, int32)
{
    if (!m_tool || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    int32 index = value->getTag() - kFirstOptionTag;
    if (value->getValue() == 0 || index < 0 || index >= m_tool->countOptions())
        return;
    m_tool->setOption(m_tool->getOptionAt(index)->getValue());
    if (m_listener)
        m_listener->notify(m_tool, GTool::kOptionChanged);
}

void GToolPanel::updateSelection(bool selected)
{
    UValue* value = m_buttons ? m_buttons->getValueObject() : nullptr;
    if (!value)
        return;
    setGroupValue(selected && m_tool ? m_tool->getOptionIndex() : value->getMax());
}

void GToolPanel::setSelectedIndex(int32 index)
{
    setGroupValue(index);
}

void GToolPanel::setGroupValue(int32 value)
{
    UValue* group = m_buttons ? m_buttons->getValueObject() : nullptr;
    if (group && group->isTypeOf("UIntValue", true))
        static_cast<UIntValue*>(group)->setValue(value);
}

} // namespace Quillmark
