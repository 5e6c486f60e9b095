#include "extension/panel/widgets/NumKeyEdit.h"

#include "extension/panel/widgets/PanelText.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/IDependent.h"
#include "base/core/geometry/Rect.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>

using namespace Quillmark;

namespace {

constexpr const char8* kTimerMessage = "Timer";
// The host's notice that a value is about to be destroyed (IDependent::kDestroyed: it is).
constexpr int32 kLeftAligned = 0x1;
constexpr int32 kRightAligned = 0x2;
// The text's right margin and the cursor's width and inset, in pixels.
constexpr int32 kMargin = 2;
constexpr int32 kCursorWidth = 2;
constexpr int32 kCursorInset = 2;

bool isEntryCharacter(char16 character)
{
    return (character >= u'0' && character <= u'9') || character == u'+' || character == u'-';
}

} // namespace

NumKeyEdit::NumKeyEdit(const URect& rect, IValue* value, IUpdateHandler* updates, int32 maximumLength,
    const UFont& font, int32 alignment, char16 decimal, const UColor& colorA, const UColor& colorB)
    : UView(rect, nullptr)
    , m_value(this, value, updates)
    , m_maximumLength(maximumLength)
    , m_font(font)
    , m_decimal(decimal)
    , m_alignment(alignment)
    , m_colorA(colorA)
    , m_colorB(colorB)
    , m_blink(adoptRef(new UTimer(this, 0, kBlinkMs)))
{
    QM_ASSERT(maximumLength > 0, "a numeric field holds at least one character");
    m_blink->stop();
}

NumKeyEdit::~NumKeyEdit() { m_blink->stop(); }

void NumKeyEdit::setValue(IValue* value)
{
    if (value == m_value.get())
        return;
    if (m_value.get())
        loseFocus();
    m_value.set(value);
    m_dirty = true;
}

void NumKeyEdit::setRequireEnabled(bool on)
{
    if (on == m_requireEnabled)
        return;
    m_requireEnabled = on;
    loseFocus();
    m_dirty = true;
}

void NumKeyEdit::activate()
{
    if (!m_value.activate())
        return;
    m_dirty = false;
    setIdleEnabled(true);
}

void NumKeyEdit::deactivate()
{
    if (!m_value.deactivate())
        return;
    setIdleEnabled(false);
}

void NumKeyEdit::gainFocus()
{
    if (m_focused || !m_value.get() || (m_requireEnabled && !m_value.get()->isEnabled()))
        return;
    m_focused = true;
    m_fresh = true;
    m_entry.clear();
    m_blink->start();
    m_cursorPhase = false;
    m_cursor = 0;
}

void NumKeyEdit::loseFocus()
{
    if (!m_focused)
        return;
    m_focused = false;
    m_blink->stop();
}

void NumKeyEdit::commitText(const std::u16string& text)
{
    IValue* value = m_value.get();
    if (!value)
        return;
    UValueEditGuard bracket(*value, m_editBracket);
    value->setText(text.c_str());
}

std::u16string NumKeyEdit::getValueText()
{
    if (!m_value.get())
        return {};
    return valueText(m_value.get());
}

void NumKeyEdit::setColorA(const UColor& color)
{
    m_colorA = color;
    m_dirty = true;
}

void NumKeyEdit::update(FUnknown* changed, int32 message)
{
    if (!m_value.isOwn(changed)) {
        UView::update(changed, message);
        return;
    }
    // A destroyed value is forgotten; one about to be destroyed also loses the dependency.
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        loseFocus();
        m_value.forget(message == IDependent::kAboutToBeDestroyed);
    }
    m_dirty = true;
}

int32 NumKeyEdit::handleMessage(FMessage& message)
{
    if (!message.isMessage(kTimerMessage))
        return UView::handleMessage(message);
    if (message.getObject(kTimerMessage) == m_blink.get()) {
        m_cursorPhase = !m_cursorPhase;
        m_dirty = true;
    }
    return 0;
}

void NumKeyEdit::insert(char16 character)
{
    if (int32(m_entry.size()) >= m_maximumLength)
        return;
    m_entry.insert(m_entry.size() - size_t(m_cursor), 1, character);
}

void NumKeyEdit::loadValueText(bool cursorBeforeLast)
{
    m_entry = getValueText();
    if (int32(m_entry.size()) > m_maximumLength)
        m_entry.erase(0, m_entry.size() - size_t(m_maximumLength));
    m_cursor = cursorBeforeLast && !m_entry.empty() ? 1 : 0;
}

bool NumKeyEdit::onKeyDown(const UKeyCode& key)
{
    if (!m_focused)
        return false;
    const bool fresh = m_fresh;
    m_fresh = false;
    m_dirty = true;
    const int32 length = int32(m_entry.size());
    switch (key.virtualKey) {
    case UKeyCode::kBackspaceKey:
        if (m_cursor < length)
            m_entry.erase(size_t(length - m_cursor - 1), 1);
        return true;
    case UKeyCode::kReturnKey:
        if (!fresh)
            commitText(m_entry);
        loseFocus();
        return true;
    case UKeyCode::kEscapeKey:
        loseFocus();
        return true;
    case UKeyCode::kLeftKey:
        if (fresh)
            loadValueText(true);
        else if (m_cursor < length)
            ++m_cursor;
        return true;
    case UKeyCode::kRightKey:
        if (fresh)
            loadValueText(false);
        else if (m_cursor > 0)
            --m_cursor;
        return true;
    case UKeyCode::kDeleteKey:
        if (!m_entry.empty()) {
            m_entry.clear();
            m_cursor = 0;
        }
        return true;
    default:
        break;
    }
    if (isEntryCharacter(key.character))
        insert(key.character);
    else if (key.character == u'.')
        insert(m_decimal);
    return true;
}

bool NumKeyEdit::onKeyUp(const UKeyCode&)
{
    return m_focused;
}

void NumKeyEdit::onIdle(const uint32*)
{
    if (!m_dirty)
        return;
    m_dirty = false;
    redraw(URect(0, 0, getWidth(), getHeight()));
}

bool NumKeyEdit::draw(const URect&)
{
    UDrawPort port(this);
    drawContent(port, Point(0, 0));
    return true;
}

bool NumKeyEdit::mayShow()
{
    return m_value.get() && (!m_requireEnabled || m_value.get()->isEnabled());
}

void NumKeyEdit::drawContent(UDrawDevice& port, const Point& position)
{
    if (!mayShow())
        return;
    const int32 width = getWidth();
    const int32 height = getHeight();
    if (width <= 0 || height <= 0)
        return;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    {
        UOffscreen device(bitmap.get());
        if (!m_focused)
            drawUnfocused(device, width, height);
        else if (m_fresh)
            drawFresh(device, width, height);
        else
            drawTyping(device, width, height);
    }
    port.drawBitmapAt(bitmap.get(), position, 0);
}

void NumKeyEdit::drawUnfocused(UDrawDevice& device, int32 width, int32 height)
{
    UFont font(m_font);
    font.setColor(m_colorA);
    device.setFont(font);
    const std::u16string text = getValueText();
    int32 flags = m_alignment;
    if (device.getStringWidth(text.c_str()) > width - kMargin)
        flags = (flags & ~kRightAligned) | kLeftAligned;
    drawPanelText(device, text.c_str(), Rect(0, 0, width - kMargin, height), flags);
}

void NumKeyEdit::drawFresh(UDrawDevice& device, int32 width, int32 height)
{
    device.setBrush(UBrush(m_colorA));
    device.fillRect(Rect(0, 0, width, height));
    UFont font(m_font);
    font.setColor(m_colorB);
    device.setFont(font);
    const std::u16string text = getValueText();
    drawPanelText(device, text.c_str(), Rect(0, 0, width - kMargin, height),
        (m_alignment & kPanelTextByCharacter) | kRightAligned);
    if (m_cursorPhase)
        return;
    device.setBrush(UBrush(m_colorB));
    device.fillRect(Rect(width - kMargin - 1, kCursorInset, width - 1, height - kCursorInset));
}

void NumKeyEdit::drawTyping(UDrawDevice& device, int32 width, int32 height)
{
    UFont font(m_font);
    font.setColor(m_colorA);
    device.setFont(font);
    const std::u16string right = m_entry.substr(m_entry.size() - size_t(m_cursor));
    const int32 rightWidth = device.getStringWidth(right.c_str());
    const int32 room = width - kMargin;
    const int32 scroll = panelEntryScroll(rightWidth, width, room);
    drawPanelText(device, m_entry.c_str(), Rect(0, 0, room + scroll, height),
        (m_alignment & kPanelTextByCharacter) | kRightAligned);
    if (!m_cursorPhase)
        return;
    const int32 x = room + scroll - rightWidth;
    device.setBrush(UBrush(m_colorA));
    device.fillRect(Rect(x, kCursorInset, x + kCursorWidth, height - kCursorInset));
}
