/*
 * Pairs a grid of assignable commands with a live picture of what the twelve hardware user keys do
 * now. The base class runs the grid and asks this class for cell places and entries, while the
 * bank and side behind the hardware keys live in the user-assign settings and are read afresh
 * whenever needed. A touched side icon arrives in notify, which writes that bank and side; a
 * "UserAssign" message makes handleMessage bring icons, header and key panel up to date. The page
 * is registered for those messages only from activate to deactivate, so activate refreshes buttons
 * and icons first.
 */
#include "extension/panel/pages/userassign/UserAssignableView.h"

#include "extension/panel/base/AssignedCommands.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelBox.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>

using namespace Quillmark;

namespace {

// Switch kind 1: a touch toggles.
constexpr int32 kUaToggle = 1;
constexpr uint32 kUaBlack = 0xFF000000;
// Standard colours 4 and 7.
constexpr uint32 kUaNameColour = 0xFFDEDEDE;
constexpr uint32 kUaUnavailableColour = 0xFFA0A0A0;
// The two values are the alignment argument of the panel text functions: centred for key numbers,
// left-aligned for names and the header.
constexpr int32 kUaCentred = 0;
constexpr int32 kUaLeftAligned = 1;
// The ADR bank's keys from U8 on have fixed functions.
constexpr int32 kUaFirstFixedKey = 7;
// Indexed by key minus kUaFirstFixedKey, so the five names must cover exactly keys 7 to 11, which
// are U8 to U12.
const char16* const kUaFixedNames[] { u"Free Run", u"Transport Switch", u"Rehearse", u"Review", u"Record" };
// Half a bank: one block of the grid, and also the number of entries the hardware keys can show at
// once.
constexpr int32 kUaHalf = 12;

const URect kUaHeader = panelBox(82, 339, 120, 13);
// Has to enclose every keyCell, as this is the area invalidated when the keys change: the third
// row starts at 359 + 2 * 37 = 433 and ends at 467, which is 359 + 108.
const URect kUaKeyPanel = panelBox(25, 359, 761, 108);

} // namespace

UserAssignableView::UserAssignableView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : CommandGridView(viewManager, hostContext, model, displayManager, "ua_back")
{
}

UserAssignableView::~UserAssignableView()
{
    // Done here as well as in deactivate, so that a page destroyed while active does not stay
    // registered; messages still queued for it are cancelled next.
    setUserAssignReceiver(directory(), false, this);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
}

// Positions run row by row through the left block of twelve, then through the right one, with a 14
// pixel gap between the blocks. Position 17 gives column 1 + 4 = 5 and row 5 / 4 = 1, so x is 8 +
// 485 + 14 = 507 and y is 90 + 76 = 166.
URect UserAssignableView::cellRect(int32 position) const
{
    const int32 column = (position % 4) + 4 * (position / kUaHalf);
    const int32 row = (position % kUaHalf) / 4;
    const int32 x = 8 + 97 * column + 14 * (column / 4);
    const int32 y = 90 + 76 * row;
    return panelBox(x, y, 91, 70);
}

// Four keys to a row: k = 6 is column 2 of row 1, at x = 25 + 384 = 409 and y = 359 + 37 = 396.
URect UserAssignableView::keyCell(int32 k)
{
    return panelBox(25 + 192 * (k % 4), 359 + 37 * (k / 4), 184, 34);
}

kiv_setup::IKIV_UserAssignItem* UserAssignableView::itemAt(int32 bank, int32 position)
{
    // The grid counts its banks from 0 and the settings tree from 1, since the tree's bank 0 is
    // the one the key panel falls back to.
    return findUserAssignEntry(directory(), bank + 1, position);
}

void UserAssignableView::createContent()
{
    createGrid("ua_bank%d_tab");
    // Without the bitmap neither icon is created, which is why refreshSideIcons tests both
    // pointers.
    if (IPtr<UBitmap> icon = getPanelBitmap(*this, "user_assign_icon")) {
        m_sideIconLeft = adoptRef(new USwitch(panelBox(330, 48, 60, 34), icon.get(), kUaToggle));
        m_sideIconRight = adoptRef(new USwitch(panelBox(731, 48, 60, 34), icon.get(), kUaToggle));
        for (auto [icon, tag] : { std::pair(m_sideIconLeft.get(), kLeftIconTag), std::pair(m_sideIconRight.get(), kRightIconTag) }) {
            // The member keeps the reference from adoptRef; this second one is for the view tree.
            icon->addRef();
            icon->getValueObject()->setTarget(this, tag, false);
            addSubview(icon);
        }
    }
    m_panelOn = getPanelBitmap(*this, "ua_assign_panel_on");
    m_panelOnDark = getPanelBitmap(*this, "ua_assign_panel_on_dark");
    m_panelOff = getPanelBitmap(*this, "ua_assign_panel_off");
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(directory(), model(), displayManager(), 0));
    // The local pointer drops its reference when the method ends, so the tree needs one of its
    // own.
    pane->addRef();
    setLabelPane(pane.get());
    addSubview(pane.get());
    pane->hide();
    if (displayManager())
        observe(displayManager()->userKeyState());
}

// Falls back to bank 0 for display only; the stored bank stays at 5, so the ADR bank shows again
// as soon as its conditions hold.
uint8 UserAssignableView::panelBank()
{
    const uint8 bank = getUserAssignBank(directory());
    if (bank == kAdrBank && !(m_panelLive && isTessly()))
        return 0;
    return bank;
}

// Only banks 1 to kBankCount have a right half, so a side flag of 1 has no effect with bank 0 or
// the ADR bank. With bank 2 and flag 1 the offset is 12: the header reads "BANK2 (U13-U24)" and
// hardware key U4 (k = 3) runs entry 15, the grid's U16.
int32 UserAssignableView::panelOffset()
{
    const uint8 bank = panelBank();
    return bank >= 1 && bank <= kBankCount && getUserAssignFlag(directory()) == 1 ? kUaHalf : 0;
}

String UserAssignableView::headerText()
{
    const uint8 bank = panelBank();
    if (bank == 0)
        return String("U1-U12");
    if (bank == kAdrBank)
        return String("ADR (U1-U7)");
    if (bank > kBankCount)
        return String();
    const int32 offset = panelOffset();
    char8 text[48] = {};
    std::snprintf(text, sizeof(text), "BANK%d (U%d-U%d)", int(bank), int(offset + 1), int(offset + kUaHalf));
    return String(text);
}

void UserAssignableView::refreshSideIcons()
{
    if (!m_sideIconLeft || !m_sideIconRight)
        return;
    const int32 tab = bank();
    int32 left = 0;
    int32 right = 0;
    // Both icons stay off unless the bank in the grid is the one on the hardware keys; then
    // exactly one is on, chosen by the side flag.
    if (getUserAssignBank(directory()) == tab + 1) {
        const bool rightHalf = getUserAssignFlag(directory()) == 1;
        left = rightHalf ? 0 : 1;
        right = rightHalf ? 1 : 0;
    }
    m_sideIconLeft->getValueObject()->setValue(left);
    m_sideIconRight->getValueObject()->setValue(right);
}

void UserAssignableView::bankSelected()
{
    refreshButtons();
    refreshSideIcons();
}

void UserAssignableView::idleRefreshed()
{
    invalidateArea(kUaKeyPanel);
}

// Switching an icon on assigns its half, whatever was assigned before. Switching it off releases
// the keys to bank 0, but only if that very half is assigned. A value that merely repeats the
// stored state therefore writes nothing, so refreshSideIcons can set the icons without altering
// the assignment.
void UserAssignableView::sideIconTouched(bool right, bool on)
{
    const uint8 shown = uint8(bank() + 1);
    const uint8 panel = getUserAssignBank(directory());
    const uint8 side = getUserAssignFlag(directory());
    const uint8 wanted = right ? 1 : 0;
    if (on) {
        if (panel != shown)
            setUserAssignBank(directory(), shown);
        if (side != wanted)
            setUserAssignFlag(directory(), wanted);
        return;
    }
    if (panel == shown && side == wanted) {
        setUserAssignBank(directory(), 0);
        // The left half already has flag 0, so only the right one needs it reset.
        if (right)
            setUserAssignFlag(directory(), 0);
    }
}

void UserAssignableView::notify(CmObject* sender, int32 message)
{
    CommandGridView::notify(sender, message);
    // The type test must come before the cast below, because notify can be called with senders of
    // other kinds.
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    if (value->getTag() == kLeftIconTag || value->getTag() == kRightIconTag)
        sideIconTouched(value->getTag() == kRightIconTag, value->getValue() != 0);
}

int32 UserAssignableView::handleMessage(FMessage& message)
{
    if (message.isMessage("UserAssign")) {
        refreshButtons();
        refreshSideIcons();
        invalidateArea(kUaHeader);
        invalidateArea(kUaKeyPanel);
        return 1;
    }
    return CommandGridView::handleMessage(message);
}

void UserAssignableView::update(FUnknown* changed, int32 message)
{
    CommandGridView::update(changed, message);
    IValue* keys = displayManager() ? displayManager()->userKeyState() : nullptr;
    // Comparing IValue pointers, not the FUnknown passed in, tells whether the key state itself
    // changed; only then is the key panel marked.
    OPtr<IValue> value = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
    if (keys && value.get() == keys)
        invalidateArea(kUaKeyPanel);
}

void UserAssignableView::setAvailable(bool live)
{
    if (live == m_panelLive)
        return;
    m_panelLive = live;
    invalidateArea(kUaKeyPanel);
}

void UserAssignableView::activate()
{
    if (isActive())
        return;
    // Settings may have changed while the page was not registered as receiver, so the buttons and
    // icons are read again before it shows.
    refreshButtons();
    refreshSideIcons();
    if (displayManager())
        observe(displayManager()->userKeyState());
    CommandGridView::activate();
    setUserAssignReceiver(directory(), true, this);
    setIdleEnabled(true);
}

void UserAssignableView::deactivate()
{
    if (!isActive())
        return;
    setIdleEnabled(false);
    setUserAssignReceiver(directory(), false, this);
    // A press still being timed must not outlast the page's active time.
    pressTimer()->stop();
    CommandGridView::deactivate();
}

// Works out each key's entry, availability and name at drawing time and keeps none of it, so any
// change shows only after the area is invalidated; idleRefreshed does that regularly for changes
// in availability.
void UserAssignableView::drawKeyPanel(const URect& update)
{
    UDrawPort port(this);
    const uint8 bank = panelBank();
    const int32 offset = panelOffset();
    IValue* keys = displayManager() ? displayManager()->userKeyState() : nullptr;
    const int32 state = keys ? keys->getValue() : 0;
    UFont number(kSansFont, 12, UFont::kBold, 0, 1.0f);
    number.setColor(UColor(kUaBlack));
    for (int32 k = 0; k < kKeyCount; ++k) {
        const URect cell = keyCell(k);
        if (!cell.intersects(update))
            continue;
        // Bit 0 is not used for a key: key k is bit k + 1, so a state of 0x10 lights k = 3, drawn
        // as U4.
        const bool lit = (state >> (k + 1)) & 1;
        const bool fixed = bank == kAdrBank && k >= kUaFirstFixedKey;
        // Here the bank is already the tree's own number, so nothing is added to it as in itemAt.
        kiv_setup::IKIV_UserAssignItem* item = fixed ? nullptr : findUserAssignEntry(directory(), bank, offset + k);
        // A key without an entry is left blank, without even its background or number.
        if (!fixed && !item)
            continue;
        const bool available = fixed || canRunAssignedCommand(hostContext(), item);
        // Being held wins over availability for the background, but the name of an unavailable
        // command keeps the grey colour.
        UBitmap* back = lit ? m_panelOn.get() : available ? m_panelOnDark.get()
                                                          : m_panelOff.get();
        if (back)
            port.drawBitmapAt(back, Point(cell.left, cell.top), 0);
        char8 key[8] = {};
        std::snprintf(key, sizeof(key), "U%d", int(k + 1));
        port.setFont(number);
        drawPanelText(port, String(key).wideText(), panelBox(cell.left, cell.top, 34, 34), kUaCentred);
        UFont font(kSansFont, 11, 0, 0, 1.0f);
        font.setColor(UColor(available ? kUaNameColour : kUaUnavailableColour));
        port.setFont(font);
        const URect nameRect = panelBox(cell.left + 39, cell.top, 143, 34);
        if (fixed) {
            drawPanelText(port, kUaFixedNames[k - kUaFirstFixedKey], nameRect, kUaLeftAligned);
            continue;
        }
        String name = assignedCommandLabel(hostContext(), item);
        // wideText is read just below, so the label is converted to wide characters first.
        name.toWideString(kCodePageUtf8);
        drawPanelTextWrapped(port, name.wideText(), nameRect, kUaLeftAligned);
    }
}

void UserAssignableView::drawBesideGrid(const URect& update)
{
    if (kUaHeader.intersects(update)) {
        UDrawPort port(this);
        UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kUaNameColour));
        port.setFont(font);
        String header = headerText();
        header.toWideString(kCodePageUtf8);
        if (!header.isEmpty())
            drawPanelText(port, header.wideText(), kUaHeader, kUaLeftAligned);
    }
    drawKeyPanel(update);
}
