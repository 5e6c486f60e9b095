/*
 * Runs the inline editor that lies over a control's text. openTextEditor() fills it from the
 * owner's value and gives the owner the focus; from then on the edited text lives in m_buffer. A
 * key passes the owner, then the checks in keyDown(), then the buffer, and a changed text ends in
 * edited(), which repaints and tells the host. Drawing and hit testing share shownText() and
 * textLeft(), so a press lands on the character that is seen.
 */
#include "ui/views/controls/MsTextEdit.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/ITextEditOwner.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <cmath>

namespace Quillmark {

namespace {

// Brightness 0..1 of a colour with 16-bit channels.
double brightness(const UColor& colour)
{
    return (0.299 * colour.getRed() + 0.587 * colour.getGreen() + 0.114 * colour.getBlue()) / 65536.0;
}

MsTextEdit::Alignment alignmentOf(uint32 flags)
{
    // Right wins when both flags are set; with neither flag the text is centred.
    if (flags & ITextEditOwner::kAlignRight)
        return MsTextEdit::kRight;
    if (!(flags & ITextEditOwner::kAlignLeft))
        return MsTextEdit::kCenter;
    return MsTextEdit::kLeft;
}

} // namespace

MsTextEdit::MsTextEdit(UControl& owner, ITextEditOwner& host, const Rect& rect, const char16* text)
    : m_owner(owner)
    , m_host(host)
    , m_rect(rect)
    , m_alignment(alignmentOf(host.getTextAlignment()))
{
    // The text colour is taken from the font, so the font has to be filled first.
    host.getTextFont(m_font);
    m_textColor = m_font.getColor();
    host.getTextBackground(m_backgroundColor);
    // Text and background on the same side of middle brightness would not read.
    if ((brightness(m_textColor) < 0.5) == (brightness(m_backgroundColor) < 0.5))
        m_backgroundColor.contrast(1.0f);
    m_buffer.setText(text ? text : u"");
    m_buffer.select(0, -1);
}

tresult MsTextEdit::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformTextEdit>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void MsTextEdit::setText(const char16* text)
{
    // Null counts as an empty text. The host gets no textChanged() for a text set this way.
    m_buffer.setText(text ? text : u"");
}

void MsTextEdit::getText(String& text)
{
    text = String(m_buffer.text().c_str(), static_cast<int32>(m_buffer.text().size()));
}

void MsTextEdit::setSelection(int32 start, int32 end)
{
    m_buffer.select(start, end);
}

bool MsTextEdit::getSelection(int32& start, int32& end)
{
    start = m_buffer.selectionStart();
    end = m_buffer.selectionEnd();
    return true;
}

void MsTextEdit::edited()
{
    if (UWindow* window = m_owner.getWindow())
        window->invalidate(URect(m_rect));
    m_host.textChanged();
}

bool MsTextEdit::keyDown(const UKeyCode& key)
{
    // The owner's key handler and textChanged() run code outside the editor; these references keep
    // both objects alive until the key is done.
    IPtr<MsTextEdit> self = this;
    IPtr<UControl> owner = &m_owner;
    if (owner->onKeyDown(key))
        return true;
    if (key.virtualKey >= UKeyCode::kFirstPadKey && key.virtualKey <= UKeyCode::kLastPadDigitKey) {
        // The keypad always types digits.
        if (m_host.isEditorOpen() && m_buffer.replaceSelection(std::u16string(1, char16(u'0' + key.virtualKey - UKeyCode::kFirstPadKey))))
            edited();
        return true;
    }
    bool deletes = key.virtualKey == UKeyCode::kBackspaceKey || key.virtualKey == UKeyCode::kDeleteKey;
    bool types = key.character >= 0x20 && !(key.modifiers & (UKeyCode::kCtrl | UKeyCode::kAlt));
    // Keys that would change the text are swallowed while the host reports no open editor. A
    // UKeyCodeEdit swallows typed characters even with the editor open, but lets Backspace and
    // Delete through.
    if ((deletes || types) && (!m_host.isEditorOpen() || (types && owner->isTypeOf("UKeyCodeEdit", true))))
        return true;
    std::u16string before = m_buffer.text();
    if (!m_buffer.handleKey(key))
        return false;
    // A key can be handled without changing the text; the comparison keeps such keys from being
    // reported to the host.
    if (m_buffer.text() != before)
        edited();
    return true;
}

int32 MsTextEdit::textLeft()
{
    // For a rect from 10 to 110 and a text 40 wide, right alignment starts the text at 70 and
    // centring at 40.
    int32 width = m_font.getStringWidth(shownText().c_str());
    switch (m_alignment) {
    case kRight:
        return m_rect.right - width;
    case kCenter:
        return (m_rect.left + m_rect.right - width) / 2;
    case kLeft:
        break;
    }
    return m_rect.left + m_host.getTextMargin();
}

std::u16string MsTextEdit::shownText()
{
    if (!m_host.masksText())
        return m_buffer.text();
    // One mask character per buffer unit keeps positions equal, so an index found among the stars
    // is valid in m_buffer.
    return std::u16string(m_buffer.text().size(), kMaskCharacter);
}

int32 MsTextEdit::positionAt(int32 x)
{
    const std::u16string text = shownText();
    int32 left = textLeft();
    int32 best = 0;
    int32 bestDistance = std::abs(x - left);
    for (size_t i = 1; i <= text.size(); ++i) {
        int32 edge = left + m_font.getStringWidth(text.substr(0, i).c_str());
        int32 distance = std::abs(x - edge);
        // Strictly less, so a tie stays with the earlier boundary: with left at 20 and a first
        // character 8 wide, x 24 gives 0 and x 25 gives 1.
        if (distance < bestDistance) {
            best = static_cast<int32>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void MsTextEdit::paint(UDrawPort& port)
{
    // m_rect is in window coordinates but the port draws in the owner's client coordinates, so the
    // client's origin is subtracted throughout.
    UPoint origin;
    m_owner.clientToWindow(origin);
    Rect area(m_rect.left - origin.x, m_rect.top - origin.y, m_rect.right - origin.x, m_rect.bottom - origin.y);
    port.setBrush(UBrush(m_backgroundColor));
    port.fillRect(area);
    const std::u16string text = shownText();
    int32 left = textLeft() - origin.x;
    auto edge = [&](int32 position) { return left + m_font.getStringWidth(text.substr(0, position).c_str()); };
    UScheme* scheme = m_owner.getScheme();
    if (m_buffer.hasSelection() && scheme) {
        port.setBrush(scheme->getBrush(UScheme::kSelect));
        port.fillRect(Rect(edge(m_buffer.selectionStart()), area.top, edge(m_buffer.selectionEnd()), area.bottom));
    }
    port.setFont(m_font);
    port.drawString(text.c_str(), Rect(left, area.top, area.right, area.bottom), 0, 0);
    int32 caret = edge(m_buffer.caret());
    port.setPen(UPen(m_textColor));
    port.moveTo(Point(caret, area.top + 1));
    port.lineTo(Point(caret, area.bottom - 1));
}

bool MsTextEdit::mouseDown(const Point& p, bool extend)
{
    if (!m_rect.pointInside(p))
        return false;
    m_buffer.moveTo(positionAt(p.x), extend);
    if (UWindow* window = m_owner.getWindow())
        window->invalidate(URect(m_rect));
    return true;
}

OPtr<IPlatformTextEdit> openTextEditor(UControl& owner, const Rect& rect)
{
    UValue* value = owner.getValueObject();
    if (!value || !owner.getWindow())
        return nullptr;
    ITextEditOwner* host = nullptr;
    if (owner.queryInterface(ITextEditOwner::iid, reinterpret_cast<void**>(&host)) != kResultOk || !host)
        return nullptr;
    // The reference added by queryInterface() is given back at once. The editor stores owner and
    // host as plain C++ references, so both must outlive its use of them.
    host->release();
    String text;
    value->toText(text);
    Rect placed = rect;
    // textLeft() adds the margin back, so left-aligned text stays in place: with rect.left 50 and
    // a margin of 4 the editor starts at 46 and its text at 50.
    placed.left -= host->getTextMargin();
    OPtr<MsTextEdit> editor = adoptRef(new MsTextEdit(owner, *host, placed, text.wideText()));
    owner.takeFocus();
    return editor;
}

} // namespace Quillmark
