/*
 * Shows a modal check list over the panel: a veil with an optional hole, a back picture and rows
 * whose values are toggled by a press. Rows are added before open(), and the view registers as a
 * dependent of each row's value, so a change repaints the list and a vanishing value closes it.
 * Opening and closing share one fade, advanced by timer messages; m_open tells which way it runs.
 * When a closing fade ends, the rows are released, so each new opening needs them added again.
 * Small repaints gather in a dirty rectangle that idle time flushes, while fade steps and hole
 * changes go through the view manager.
 */
#include "extension/panel/popups/PanelPopup.h"

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "platform/system/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace {

constexpr const char8* kCheckFadeMessage = "Timer";
// Arrives while the value can still be called, so update() deregisters from it; on
// UValue::kDestroyed it must not.
constexpr int32 kValueAboutToGo = 3;
constexpr int32 kEntryFontSize = 14;
constexpr uint32 kEntryTextColor = 0xFF000000;
// The check mark's box and the text after it, from the list's left edge.
constexpr int32 kIconInset = 5;
constexpr int32 kTextGap = 15;
// drawPanelText's flag for a left-aligned text.
constexpr int32 kLeftAligned = 0x1;
const Rect kCheckListFrame(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight);

} // namespace

PanelPopup::PanelPopup(FUnknown* hostContext, TouchPanelView* owner)
    : UView(URect(kCheckListFrame), nullptr)
    , m_updateHandler(queryHostService<IUpdateHandler>(hostContext))
    , m_owner(owner)
    , m_checkBitmap(getPanelBitmap(*this, "pulldown_check"))
    , m_fade(this)
{
    QM_ASSERT(m_updateHandler, "the check list follows its entries through the host's update handler");
}

PanelPopup::~PanelPopup()
{
    // The fade stops first, then the dependencies go, so the update handler is not left with a
    // pointer to this view.
    m_fade.stop();
    releaseEntries();
}

int32 PanelPopup::entryCount() const
{
    // Separator lines are not counted, so they use up none of m_maxEntries; yet addLine() also
    // refuses once the entries have reached it.
    int32 count = 0;
    for (const Entry& entry : m_entries)
        count += entry.type == Entry::kEntry ? 1 : 0;
    return count;
}

int32 PanelPopup::now() const
{
    ViewManager* manager = m_owner ? m_owner->viewManager() : nullptr;
    return manager ? manager->clock().ticks() : IIdleClock::system().ticks();
}

bool PanelPopup::ownerShown() const
{
    if (!m_owner || !m_owner->isActive())
        return false;
    UWindow* window = const_cast<PanelPopup*>(this)->getWindow();
    return window && window->isShown();
}

void PanelPopup::markDirty(const URect& rect)
{
    if (!isShown())
        return;
    // An empty rectangle stands for the whole panel; any other is joined to what is already
    // waiting for onIdle().
    if (rect.isEmpty())
        m_dirtyRect = URect(kCheckListFrame);
    else
        m_dirtyRect.join(rect);
}

void PanelPopup::redrawPanel()
{
    if (m_owner && m_owner->isActive() && m_owner->viewManager())
        m_owner->viewManager()->invalidRect(URect());
}

void PanelPopup::releaseEntries()
{
    for (Entry& entry : m_entries) {
        if (entry.value)
            m_updateHandler->removeDependent(entry.value.get(), this);
    }
    m_entries.clear();
}

void PanelPopup::clear()
{
    releaseEntries();
    markDirty(URect());
}

bool PanelPopup::addLine()
{
    if (entryCount() >= m_maxEntries)
        return false;
    m_entries.push_back({ Entry::kLine, String(), nullptr, nullptr });
    markDirty(URect());
    return true;
}

bool PanelPopup::addEntry(const String& text, IValue* value, UBitmap* icon)
{
    if (entryCount() >= m_maxEntries)
        return false;
    m_entries.push_back({ Entry::kEntry, text, IPtr<IValue>(value), IPtr<UBitmap>(icon) });
    if (value)
        m_updateHandler->addDependent(value, this);
    markDirty(URect());
    return true;
}

void PanelPopup::setHoleRect(const URect& rect)
{
    m_holeRect = rect;
    if (isShown())
        redrawPanel();
}

void PanelPopup::open()
{
    if (m_open)
        return;
    m_open = true;
    clearPressed();
    // Reopened during its closing fade, the list still has its rows and idle calls, since
    // finishClose() has not run; turning the fade round is enough.
    if (m_fade.isFading()) {
        m_fade.reverse(now());
    } else {
        setIdleEnabled(true);
        m_fade.start(now());
    }
    redrawPanel();
}

void PanelPopup::close()
{
    // Cleared before the fade is touched, because draw() and handleMessage() read it to tell
    // closing from opening. If no fade can start, the end of the fade never comes, so the rows are
    // released at once.
    m_open = false;
    clearPressed();
    if (m_fade.isFading())
        m_fade.reverse(now());
    else if (!m_fade.start(now()))
        finishClose();
    redrawPanel();
}

void PanelPopup::closeOpen()
{
    // For callers that don't know the state: a bare close() would turn round a closing fade that
    // is already running.
    if (m_open)
        close();
}

void PanelPopup::closeNow()
{
    if (!isShown())
        return;
    m_open = false;
    m_fade.stop();
    clearPressed();
    finishClose();
    redrawPanel();
}

void PanelPopup::finishClose()
{
    releaseEntries();
    setIdleEnabled(false);
}

int32 PanelPopup::handleMessage(FMessage& message)
{
    if (m_fade.isFading() && message.isMessage(kCheckFadeMessage)) {
        const PanelFade::Step step = m_fade.step(message.getObject(kCheckFadeMessage), now(), kFadeMs);
        // The end of an opening fade must keep the rows; only a closing one releases them.
        if (step == PanelFade::Step::kEnded && !m_open)
            finishClose();
        if (step != PanelFade::Step::kNone)
            redrawPanel();
    }
    return CmObject::handleMessage(message);
}

void PanelPopup::update(FUnknown* changed, int32 message)
{
    for (Entry& entry : m_entries) {
        if (!entry.value || identityOf(entry.value.get()) != changed)
            continue;
        if (message == UValue::kChanged) {
            markDirty(URect());
            return;
        }
        if (message != UValue::kDestroyed && message != kValueAboutToGo)
            return;
        if (message == kValueAboutToGo) {
            m_updateHandler->removeDependent(entry.value.get(), this);
            entry.value = nullptr;
        } else {
            // The value is being destroyed: forgotten without a call.
            static_cast<void>(entry.value.take());
        }
        // close() may finish at once and clear m_entries, the very list this loop walks, so the
        // return must follow directly.
        if (m_open)
            close();
        return;
    }
}

URect PanelPopup::rowRect(int32 index) const
{
    // Lines take no height: with an entry, a line and an entry, the row at index 2 starts one
    // kRowStep below the list's top. drawContent() advances its y in the same way, and the two
    // must agree or presses land on the wrong row.
    int32 y = 0;
    for (int32 i = 0; i < index; ++i)
        y += m_entries[size_t(i)].type == Entry::kEntry ? kRowStep : 0;
    return URect(m_listRect.left, m_listRect.top + y, m_listRect.right, m_listRect.top + y + kRowHeight);
}

int32 PanelPopup::entryAt(const UPoint& p) const
{
    for (int32 index = 0; index < int32(m_entries.size()); ++index) {
        const Entry& entry = m_entries[size_t(index)];
        // Lines, and entries without a value, can't be pressed. The index returned counts lines
        // too, as it indexes m_entries.
        if (entry.type == Entry::kEntry && entry.value && rowRect(index).pointInside(p))
            return index;
    }
    return -1;
}

bool PanelPopup::onMouseDown(UPoint& p)
{
    // While fading out the list takes no presses. While open it consumes them all, and one outside
    // the popup's rectangle only closes it.
    if (!m_open)
        return false;
    if (!m_popupRect.pointInside(p)) {
        close();
        return true;
    }
    const int32 entry = entryAt(p);
    if (entry >= 0)
        trackPress(entry);
    return true;
}

void PanelPopup::trackPress(int32 entry)
{
    // Computed once before the loop, which runs until the button is released; the rows may be
    // released meanwhile, so the loop doesn't touch m_entries.
    const URect row = rowRect(entry);
    m_pressedRow = entry;
    markDirty(row);
    UPoint point;
    while (ownerShown() && getMouseButtons() != 0) {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        getMousePos(point);
        const bool inside = row.pointInside(point);
        // Acts only when the pointer crosses the row's edge, so a still pointer causes no
        // repaints. Releasing outside the row leaves the value alone.
        if (inside != (m_pressedRow == entry)) {
            m_pressedRow = inside ? entry : -1;
            markDirty(row);
        }
    }
    if (m_pressedRow != entry)
        return;
    clearPressed();
    markDirty(row);
    // The list may have closed and dropped its rows during the loop, so this must come before
    // m_entries is indexed.
    if (!ownerShown() || !m_open)
        return;
    IValue* value = m_entries[size_t(entry)].value.get();
    // Any nonzero value counts as checked: 0 becomes 1, while 1 or 5 becomes 0. The list stays
    // open for further choices.
    if (value)
        value->setValueNotify(value->getValue() == 0 ? 1 : 0, true);
}

bool PanelPopup::draw(const URect&)
{
    if (!isShown())
        return false;
    // Everything is composed in one picture so that the fade's opacity applies once to the whole,
    // not to each overlapping layer. At progress 0.25 an opening list has opacity 0.25, a closing
    // one 0.75.
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(TouchPanelView::kWidth, TouchPanelView::kHeight), 0));
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
        device->setBrush(UBrush(UColor(kPanelVeilColour)));
        device->fillRect(kCheckListFrame);
        // Cut after the veil but before the content, so the hole can't erase rows that overlap it.
        device->clearRect(m_holeRect);
        drawContent(*device);
    }
    if (m_fade.isFading())
        picture->setOpacity(m_open ? m_fade.progress() : 1 - m_fade.progress());
    UDrawPort port(this);
    port.drawBitmapAt(picture.get(), Point(0, 0), 0);
    return true;
}

void PanelPopup::drawContent(UDrawDevice& port)
{
    if (m_backBitmap)
        port.drawBitmapAt(m_backBitmap.get(), Point(m_popupRect.left, m_popupRect.top), 0);
    UFont font(kSansFont, kEntryFontSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kEntryTextColor));
    port.setFont(font);
    int32 y = 0;
    for (int32 index = 0; index < int32(m_entries.size()); ++index) {
        const Entry& entry = m_entries[size_t(index)];
        if (index == m_pressedRow && m_selectBitmap)
            port.drawBitmapAt(m_selectBitmap.get(), Point(m_listRect.left, m_listRect.top + y), 0);
        drawEntry(port, entry, index, y);
        y += entry.type == Entry::kEntry ? kRowStep : 0;
    }
}

void PanelPopup::drawEntry(UDrawDevice& port, const Entry& entry, int32 index, int32 y)
{
    const int32 top = m_listRect.top + y;
    if (entry.type == Entry::kLine) {
        if (m_lineBitmap) {
            const int32 left = m_listRect.left + (width(m_listRect) - m_lineBitmap->getWidth()) / 2;
            port.drawBitmapAt(m_lineBitmap.get(), Point(left, top - m_lineBitmap->getHeight() / 2), 0);
        }
        return;
    }
    UBitmap* mark = entry.icon ? entry.icon.get() : m_checkBitmap.get();
    const int32 markWidth = mark ? mark->getWidth() : 0;
    if (mark && entry.value) {
        // The mark's bitmap stacks two states, off above on; at height 24, the on state is read
        // from 12. A pressed row shows the opposite state, previewing what a release will set.
        const bool on = (entry.value->getValue() != 0) != (index == m_pressedRow);
        const int32 half = mark->getHeight() / 2;
        const int32 source = on ? half : 0;
        const int32 boxTop = top + (kRowHeight - half) / 2;
        const int32 boxLeft = m_listRect.left + kIconInset;
        port.drawBitmap(mark, Rect(0, source, markWidth, source + half),
            Rect(boxLeft, boxTop, boxLeft + markWidth, boxTop + half), 0);
    }
    // The mark's width is reserved even when a missing value leaves it undrawn, so the text keeps
    // its place. A mark 12 wide spans 5 to 17 and the text starts at 27.
    drawPanelText(port, entry.text.wideText(),
        Rect(m_listRect.left + markWidth + kTextGap, top, m_listRect.right, top + kRowHeight), kLeftAligned);
}

void PanelPopup::onIdle(const uint32*)
{
    if (m_dirtyRect.isEmpty())
        return;
    redraw(m_dirtyRect);
    m_dirtyRect = URect();
}
