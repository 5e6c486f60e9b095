/*
 * Lays out, draws and operates a two-state control around two hooks, drawBox and getBoxSize, which
 * a kind overrides. Mouse and keyboard input end in a notifying write to the value, and isOn reads
 * the state back from there, so no separate on flag has to be kept in step. Changes of title or
 * font run autoSize, which uses the same box size, gap and font as draw.
 */
#include "ui/controls/FocusFrame.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/PointerTracking.h"
#include "ui/graphics/text/UFontMetrics.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr int32 kSquareBoxSize = 13;
// The width beyond the box: with a title the gap and 4 pixels after it.
constexpr int32 kUntitledExtra = 4;
constexpr int32 kTitledExtra = kUntitledExtra + UCheckBoxBase::kTitleGap;

} // namespace

// Does not call autoSize: during this constructor getBoxSize would still be the base version and
// answer 0.
UCheckBoxBase::UCheckBoxBase(const URect& rect, UValue* value, const char16* title)
    : UControl(rect, title, value, 0)
{
    setWantsFocus(true);
}

URect UCheckBoxBase::squareBox()
{
    // A control 18 high puts the box at (18 - 13) / 2 = 2, ending at 15.
    int32 top = (getHeight() - kSquareBoxSize) / 2;
    return URect(0, top, kSquareBoxSize, top + kSquareBoxSize);
}

UFont UCheckBoxBase::titleFont()
{
    if (m_checkFlags & kCustomFont)
        return m_titleFont;
    UScheme* scheme = getScheme();
    return scheme ? scheme->getFont(UScheme::kLabelFont) : UFont();
}

bool UCheckBoxBase::draw(const URect& update)
{
    {
        // The port lives in this inner block so that it is gone before UView::draw runs.
        UDrawPort port(this);
        drawBox(port);
        const String& title = getName();
        if (!title.isEmpty()) {
            UFont font = titleFont();
            UScheme* scheme = getScheme();
            // The inactive colour replaces even a custom font's colour; while enabled, a custom
            // font keeps its own.
            if (scheme && !isValueEnabled())
                font.setColor(scheme->getColor(UScheme::kLabelColorInactive));
            else if (scheme && !(m_checkFlags & kCustomFont))
                font.setColor(scheme->getColor(UScheme::kLabelColor));
            port.setFont(font);
            UFontMetrics metrics;
            port.getFontMetrics(metrics);
            // Centres ascent plus descent in the height: 18 high with ascent 10 and descent 3
            // gives a baseline of 10 + 5 / 2 = 12.
            int32 baseline = metrics.ascent + (getHeight() - metrics.ascent - metrics.descent) / 2;
            port.drawStringAt(title.wideText(), Point(getBoxSize() + kTitleGap, baseline));
        }
    }
    return UView::draw(update);
}

void UCheckBoxBase::drawFocus(bool focused)
{
    const String& title = getName();
    if (!focused || !isValueEnabled() || title.isEmpty() || !hasFocus())
        return;
    UDrawPort port(this);
    port.setFont(titleFont());
    UFontMetrics metrics;
    port.getFontMetrics(metrics);
    int32 textHeight = metrics.ascent + metrics.descent;
    int32 left = getBoxSize() + kTitleGap;
    int32 top = (getHeight() - textHeight) / 2;
    Rect box(left - 2, top - 1, left + port.getStringWidth(title.wideText()) + 2, top + textHeight + 1);
    // The margins round the text can reach past the view in a low or narrow control, so the box is
    // cut back to fit.
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, getWidth() - 1);
    box.bottom = std::min(box.bottom, getHeight() - 2);
    drawFocusFrame(port, box);
}

void UCheckBoxBase::setName(const char16* name)
{
    UControl::setName(name);
    autoSize(0, 0);
}

bool UCheckBoxBase::autoSize(int32, int32)
{
    const String& title = getName();
    // A box of 13 gives 17 without a title, and 13 + 40 + 9 = 62 with a title 40 wide.
    int32 width = getBoxSize() + kUntitledExtra;
    if (!title.isEmpty())
        width = getBoxSize() + titleFont().getStringWidth(title.wideText()) + kTitledExtra;
    const URect& frame = getFrame();
    if (frame.right - frame.left == width)
        return true;
    URect sized(frame.left, frame.top, frame.left + width, frame.bottom);
    if (UView* parent = getParent())
        return parent->resizeSubview(this, sized, true);
    return setSize(sized, false);
}

void UCheckBoxBase::setTitleFont(int32 fontIndex, const UColor& color, int32 style)
{
    // The size comes from the font in use until now, so a custom size survives a change of index,
    // colour or style.
    UFont font(static_cast<StandardFont>(fontIndex), titleFont().getSize(), static_cast<uint16>(style));
    font.setColor(color);
    setTitleFont(font);
}

void UCheckBoxBase::setTitleFont(const UFont& font)
{
    m_titleFont = font;
    // The flag must be set before autoSize, or titleFont would still answer the scheme's font and
    // the width would be measured with that.
    m_checkFlags |= kCustomFont;
    autoSize(0, 0);
}

bool UCheckBoxBase::onMouseDown(UPoint&)
{
    if (!isValueEnabled())
        return true;
    // Tracking and notification can run other code; this reference keeps the control alive for the
    // calls that follow them.
    IPtr<UCheckBoxBase> keepAlive(this);
    bool releasedInside = PointerTracking::trackPress(*this);
    setPressed(false);
    if (releasedInside && !((m_checkFlags & kRadio) && isOn())) {
        if (m_checkFlags & kMomentary) {
            // A momentary control reports the maximum and then the minimum, so it ends off after
            // each click.
            getValueObject()->setValueNotify(getMax(), true);
            getValueObject()->setValueNotify(getMin(), true);
        } else {
            toggle();
        }
    }
    PointerTracking::redrawNow(*this);
    return true;
}

void UCheckBoxBase::toggle()
{
    // Whatever differs from the minimum counts as on: in a range of 0 to 10 a value of 3 goes to
    // 0, not to 10.
    getValueObject()->setValueNotify(isOn() ? getMin() : getMax(), true);
}

bool UCheckBoxBase::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kSpaceKey || !getValueObject())
        return false;
    if (!isValueEnabled())
        return true;
    UWindow* window = getWindow();
    if (!window)
        return false;
    int32 type = window->getWindowType();
    bool dialog = type == UWindow::kModal || type == UWindow::kPopup || type == UWindow::kRender;
    GCommandManager* commands = GCommandManager::instance();
    // Outside the window types above, a key command bound to the key goes first; false leaves the
    // key unhandled here.
    if (!dialog && commands && commands->findKeyCommand(key))
        return false;
    // The key counts as handled although a radio button that is on stays on.
    if ((m_checkFlags & kRadio) && isOn())
        return true;
    toggle();
    return true;
}

} // namespace Quillmark
