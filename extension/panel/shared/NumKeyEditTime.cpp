/*
 * Edits a host time value field by field and draws it in the project's time format. Taking the
 * focus settles how the control behaves: in numeric-pad mode keys, touches and drawing go to the
 * base classes, otherwise m_format is fixed and m_editor collects the keys. Drawing, touch
 * selection and fieldRect all get their boxes from layout, so what is seen and what is touched
 * agree. Return writes the editor's time and then gives up the focus.
 */
#include "extension/panel/shared/NumKeyEditTime.h"

#include "extension/panel/widgets/PanelText.h"

#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace Quillmark;

namespace {

constexpr int32 kTimeRightAligned = 0x2;
constexpr uint32 kSelectedFill = 0xFFFFFFFF;

// A format's row, left to right: the print format of each field (null past the last) and the
// separator after it; number fields are at least as wide as their digit count of "0".
struct TimeRow {
    std::array<const char8*, 4> fields;
    std::array<const char16*, 3> separators;
    std::array<int32, 4> digits;
    bool number;
};
// Indexed by the time format's kind, so the order of the rows must follow TimeFormat's constants.
// digits is read only for boxes whose number is true, which is why the other rows leave it empty.
const std::array<TimeRow, TimeFormat::kKinds> kTimeRows { {
    { { "%5lld", "%2lld", "%2lld", "%3lld" }, { u".", u".", u"." }, { 5, 2, 2, 3 }, true },
    { { "%02lld", "%02lld", "%02lld", "%03lld" }, { u":", u":", u"." }, {}, false },
    { { "%02lld", "%02lld", "%02lld", "%02lld" }, { u":", u":", u":" }, {}, false },
    { { "%6lld", "%02lld", nullptr, nullptr }, { u"'", nullptr, nullptr }, {}, false },
    { { "%6lld", "%02lld", nullptr, nullptr }, { u"+", nullptr, nullptr }, {}, false },
    { { "%10lld", nullptr, nullptr, nullptr }, { nullptr, nullptr, nullptr }, {}, false },
    { { "%02lld", "%02lld", "%02lld", "%02lld" }, { u".", u".", u"." }, {}, false },
} };

// A long long takes at most 20 characters in decimal, so the buffer has room to spare. The copy
// widens char by char, which is enough for the ASCII that these formats print.
std::u16string printField(const char8* format, long long value)
{
    char8 text[32] {};
    std::snprintf(text, sizeof text, format, value);
    return std::u16string(text, text + std::char_traits<char8>::length(text));
}

int32 textWidth(UDrawDevice& port, const std::u16string& text)
{
    Rect extent;
    measurePanelText(port, text.c_str(), extent);
    return width(extent);
}

IUpdateHandler* updatesOf(FUnknown* hostContext)
{
    // The host keeps its update handler alive; the field holds no reference.
    OPtr<IUpdateHandler> updates = adoptRef(queryInterfaceOf<IUpdateHandler>(hostContext));
    return updates.get();
}

} // namespace

NumKeyEditTime::NumKeyEditTime(const URect& rect, IValue* value, FUnknown* hostContext, KIV_Model* model,
    const UFont& font, const UColor& colorA, const UColor& colorB)
    : NumKeyEdit(rect, value, updatesOf(hostContext), kMaximumLength, font, 0, u'.', colorA, colorB)
    , m_hostContext(hostContext)
    , m_model(model)
    , m_editor(hostContext, model, false)
{
}

String NumKeyEditTime::valueText()
{
    return String(getValueText().c_str());
}

// The set-up runs only on the change from unfocused to focused, so a repeated call leaves a
// half-typed time alone. It is also skipped when the base class ends up without the focus.
void NumKeyEditTime::gainFocus()
{
    const bool focused = isFocused();
    NumKeyEdit::gainFocus();
    if (focused || !isFocused())
        return;
    OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(m_hostContext));
    m_numericPad = directory && getNumericPadMode(directory.get()) != 0;
    if (m_numericPad)
        return;
    // Taken once per focus: a format change in the model while a time is being typed does not
    // alter the boxes until the next focus. Without a model the bars format is used.
    m_format = m_model ? m_model->timeFormat() : int32(TimeFormat::kBars);
    m_editor.setFormat(m_format);
    m_editor.setText(valueText());
    m_editor.startAfresh();
}

// Outside numeric-pad mode a focused field consumes any key, even one that changes nothing. Escape
// leaves without writing, so the value keeps its time.
bool NumKeyEditTime::onKeyDown(const UKeyCode& key)
{
    if (m_numericPad)
        return NumKeyEdit::onKeyDown(key);
    if (!isFocused())
        return false;
    if (key.virtualKey == UKeyCode::kReturnKey) {
        if (IValue* value = getValue()) {
            OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(value));
            if (time) {
                // The guard must be declared before the write: it lasts to the end of this block,
                // so setTime runs inside the edit bracket.
                UValueEditGuard bracket(*value, editBracket());
                time->setTime(m_editor.seconds(), 1);
            } else {
                commitText(std::u16string(m_editor.toString().wideText()));
            }
        }
        loseFocus();
    } else if (key.virtualKey == UKeyCode::kEscapeKey) {
        loseFocus();
    } else {
        m_editor.onKey(key);
    }
    setDirty();
    return true;
}

Rect NumKeyEditTime::fieldRect(UDrawDevice& port, int32 field)
{
    port.setFont(font());
    for (const Box& box : layout(port, m_editor, m_format))
        if (box.field == field)
            return box.rect;
    return Rect();
}

bool NumKeyEditTime::onMouseDown(UPoint& p)
{
    if (!isFocused() || m_numericPad)
        return UView::onMouseDown(p);
    // Laying out boxes needs a device to measure text with, and a touch brings none. This
    // one-pixel offscreen serves for measuring; nothing is drawn on it.
    OPtr<UBitmap> scratch = adoptRef(new UBitmap(Point(1, 1), 0));
    UOffscreen port(scratch.get());
    port.setFont(font());
    // A touch on a separator or beside the boxes selects nothing but still counts as handled.
    for (const Box& box : layout(port, m_editor, m_format))
        if (box.field >= 0 && box.rect.pointInside(p)) {
            m_editor.selectField(box.field);
            setDirty();
        }
    return true;
}

// The format indexes kTimeRows unchecked, so it must be one of TimeFormat's kinds. The port must
// already have the control's font set, because the widths are measured with it.
std::vector<NumKeyEditTime::Box> NumKeyEditTime::layout(UDrawDevice& port, const TimeFormat& time, int32 format) const
{
    const TimeRow& row = kTimeRows[size_t(format)];
    std::vector<Box> boxes;
    for (size_t index = 0; index < row.fields.size() && row.fields[index]; ++index) {
        // A field that the row has but time does not is printed as -1, so the row keeps its full
        // set of boxes.
        const long long value = int32(index) < time.fieldCount() ? time.field(int32(index)) : -1;
        boxes.push_back({ {}, int32(index), printField(row.fields[index], value), row.number });
        if (index < row.separators.size() && row.separators[index])
            boxes.push_back({ {}, -1, row.separators[index], false });
    }
    const int32 height = getHeight();
    int32 x = getWidth();
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        // Reserving the full digit count keeps number fields from shifting as their values change.
        // For example, with a width of 100 and a "0" 7 wide, a three-digit last field spans 79 to
        // 100, and a separator 3 wide before it spans 76 to 79.
        int32 extent = textWidth(port, box->text);
        if (box->number)
            extent = std::max(extent, row.digits[size_t(box->field)] * textWidth(port, u"0"));
        box->rect = Rect(x - extent, 0, x, height);
        x -= extent;
    }
    return boxes;
}

void NumKeyEditTime::drawBoxes(
    UDrawDevice& port, const std::vector<Box>& boxes, const Point& position, int32 selected) const
{
    for (const Box& box : boxes) {
        const Rect rect(box.rect.left + position.x, box.rect.top + position.y, box.rect.right + position.x,
            box.rect.bottom + position.y);
        // Separators carry -1 too, so without the first test a selected of -1 would highlight them
        // all.
        const bool highlighted = box.field >= 0 && box.field == selected;
        if (highlighted) {
            port.setBrush(UBrush(UColor(kSelectedFill)));
            port.fillRect(rect);
        }
        UFont text(font());
        text.setColor(highlighted ? colorB() : colorA());
        port.setFont(text);
        drawPanelText(port, box.text.c_str(), rect, box.number ? kTimeRightAligned : 0);
    }
}

void NumKeyEditTime::drawContent(UDrawDevice& port, const Point& position)
{
    if (!getValue())
        return;
    port.setFont(font());
    // At rest the model's current format decides, not m_format, which may date from an earlier
    // focus.
    if (!isFocused() && m_model && m_model->timeFormat() == TimeFormat::kBars) {
        TimeFormat time(m_hostContext, m_model);
        time.setText(valueText());
        drawBoxes(port, layout(port, time, TimeFormat::kBars), position, -1);
        return;
    }
    if (m_numericPad || !isFocused()) {
        NumKeyEdit::drawContent(port, position);
        return;
    }
    // Until the first edit the boxes follow the value; reloading the text after that would wipe
    // out what was typed.
    if (!m_editor.isEdited())
        m_editor.setText(valueText());
    drawBoxes(port, layout(port, m_editor, m_format), position, m_editor.cursor());
}
