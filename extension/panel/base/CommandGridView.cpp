/*
 * Builds a page of command buttons under bank tabs and keeps it in step with the setup and the
 * host. createGrid has to run before the buttons are used, because it makes the tabs, the controls
 * and the press timer. Control changes arrive in notify, which tells them apart by tag; a button
 * press is only noted there and its command runs later from the timer's message. refreshButtons,
 * reached from a bank change and from idle, copies labels, images and enabled states into the
 * controls, and drawing then uses those stored labels without asking the host for them.
 */
#include "extension/panel/base/CommandGridView.h"

#include "extension/panel/base/AssignedCommands.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/panel/widgets/PanelBox.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>

using namespace Quillmark;

namespace {

constexpr const char8* kCgTimerMessage = "Timer";
constexpr int32 kCgRepeatStyle = 8;
constexpr int32 kCgTextInset = 5;

// The text area of a cell.
URect cgTextArea(const URect& cell)
{
    return panelBox(cell.left + kCgTextInset, cell.top + kCgTextInset, 81, 60);
}

} // namespace

CommandGridView::CommandGridView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, const char8* background)
    : TouchPanelView(viewManager, hostContext, model, displayManager, background)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_labels(kButtonCount)
{
}

CommandGridView::~CommandGridView()
{
    // The timer exists only once createGrid has run, so a view destroyed before that has none to
    // stop.
    if (m_pressTimer)
        m_pressTimer->stop();
}

bool CommandGridView::isTessly() const
{
    return viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
}

int32 CommandGridView::bank() const
{
    // Before createGrid there are no tabs and the bank counts as 0.
    return m_bankGroup ? m_bankGroup->getValueObject()->getValue() : 0;
}

void CommandGridView::setBank(int32 bank)
{
    if (m_bankGroup)
        m_bankGroup->getValueObject()->setValueNotify(bank, true);
}

void CommandGridView::createGrid(const char8* tabFormat)
{
    if (IPtr<UBitmap> mark = getPanelBitmap(*this, isTessly() ? "btn_tessly_mark_1" : "btn_lumbra_mark_1")) {
        m_markSwitch = adoptRef(new USwitch(panelBox(5, 43, 57, 32), mark.get(), 0));
        // m_markSwitch adopts the reference that new gives; the added one goes with the switch to
        // addSubview, so the member keeps a reference of its own.
        m_markSwitch->addRef();
        m_markSwitch->getValueObject()->setTarget(this, kMarkTag, false);
        addSubview(m_markSwitch.get());
    }

    m_bankGroup = new URadioGroup(panelBox(487, 0, 308, 42), nullptr, nullptr, 0, -1);
    for (int32 k = 0; k < kBankCount; ++k) {
        char8 name[32] = {};
        // tabFormat must hold a single int conversion. Bank k is formatted as k + 1, so bank 0
        // asks for the bitmap numbered 1.
        std::snprintf(name, sizeof(name), tabFormat, int(k + 1));
        if (IPtr<UBitmap> tab = getPanelBitmap(*this, name))
            m_bankGroup->addSubview(new UBitmapCheckBox(panelBox(77 * k, 0, 76, 42), nullptr, nullptr, tab.get()));
    }
    addSubview(m_bankGroup);
    m_bankGroup->getValueObject()->setTarget(this, kBankTag, false);

    for (int32 k = 0; k < kBankCount; ++k) {
        char8 name[32] = {};
        std::snprintf(name, sizeof(name), "ua_assign_btn%d", int(k + 1));
        // A bitmap that was not found is pushed as well, to keep the index equal to the bank;
        // refreshButtons tests for null before it uses one.
        m_bankBitmaps.push_back(getPanelBitmap(*this, name));
    }
    for (int32 position = 0; position < kButtonCount; ++position) {
        const URect cell = cellRect(position);
        auto* container = new UView(cell, nullptr);
        addSubview(container);
        // The control lies inside a container that already has the cell's place, so its own
        // rectangle starts at 0, 0.
        URect client(0, 0, cell.right - cell.left, cell.bottom - cell.top);
        auto* control = new UActionSwitch(client, nullptr, hostContext());
        // The position serves as the tag. Positions 0 to 23 stay clear of kMarkTag 100 and
        // kBankTag 200, which is how notify tells a button from the other controls.
        control->getValueObject()->setTarget(this, position, false);
        container->addSubview(control);
        m_buttons.push_back(control);
    }
    m_pressTimer = adoptRef(new UTimer(this, 0, kPressMs));
    // The timer rests until notify starts it for a press.
    m_pressTimer->stop();
}

void CommandGridView::refreshButtons()
{
    if (!m_bankGroup)
        return;
    const int32 shown = bank();
    // The fade has to start before the loop below changes labels and images, while the buttons
    // still hold the old bank's. m_currentBank begins at 0, so a first refresh on bank 0 starts no
    // fade.
    if (shown != m_currentBank) {
        m_currentBank = shown;
        // The fade's redraws go through the view manager.
        if (isActive() && viewManager())
            m_crossFade.start(*this, viewManager()->clock());
    }
    // Bank 0's bitmap is needed whichever bank is shown, because buttons without a label use it.
    if (shown < 0 || shown >= kBankCount || !m_bankBitmaps[size_t(shown)] || !m_bankBitmaps[0])
        return;
    for (int32 position = 0; position < kButtonCount; ++position) {
        kiv_setup::IKIV_UserAssignItem* item = itemAt(shown, position);
        const String label = assignedCommandLabel(hostContext(), item);
        m_labels[size_t(position)] = label;
        UActionSwitch* control = m_buttons[size_t(position)];
        UBitmap* image = m_bankBitmaps[size_t(label.isEmpty() ? 0 : shown)].get();
        // Image and enabled state are set only when they differ, so an idle refresh that finds
        // nothing new leaves both alone.
        if (control->getImage() != image)
            control->setImage(image);
        const bool enabled = !label.isEmpty() && canRunAssignedCommand(hostContext(), item);
        if (control->isValueEnabled() != enabled)
            control->setValueEnabled(enabled);
        control->setStyle(item && item->getRepeat() ? kCgRepeatStyle : 0);
    }
}

void CommandGridView::executeButton(int32 position)
{
    runAssignedCommand(hostContext(), itemAt(bank(), position));
}

bool CommandGridView::selectNextTab()
{
    if (!m_bankGroup)
        return false;
    if (viewManager()) {
        // A running repeat and an open keypad belong to the state before the switch and are ended
        // first.
        viewManager()->stopRepeat();
        if (NumKeyPopup* popup = viewManager()->keypadPopup())
            popup->close(true);
    }
    const int32 current = bank();
    // The banks go round: 1 becomes 2, and the last one, 3, becomes 0. bankSelected is then called
    // directly.
    m_bankGroup->getValueObject()->setValue(current >= kBankCount - 1 ? 0 : current + 1);
    bankSelected();
    return true;
}

void CommandGridView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    // The type test guards the cast below; other senders and messages have had their turn in the
    // base class.
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    const int32 tag = value->getTag();
    if (tag == kMarkTag) {
        // The command runs only when the switch turns nonzero; its return to 0 is ignored.
        if (value->getValue() != 0)
            runHostCommand(hostContext(), "Devices", "VORDA MASTER Setup");
        return;
    }
    if (tag == kBankTag) {
        bankSelected();
        return;
    }
    if (tag >= 0 && tag < kButtonCount && value->getValue() == 1) {
        // A running timer is not started again. With presses of 3 and then 7 within 10 ms, only 7
        // runs, at the time set by the first press.
        m_pendingButton = tag;
        if (!m_pressTimer->isRunning())
            m_pressTimer->start();
    }
}

int32 CommandGridView::handleMessage(FMessage& message)
{
    if (!message.isMessage(kCgTimerMessage))
        return TouchPanelView::handleMessage(message);
    const auto* timer = message.getObject(kCgTimerMessage);
    if (timer && timer == m_pressTimer.get()) {
        if (m_pendingButton >= 0) {
            // The timer is stopped and the pending position cleared before the command runs, so a
            // press noted during the command is kept for the next firing.
            m_pressTimer->stop();
            const int32 position = m_pendingButton;
            m_pendingButton = -1;
            executeButton(position);
        }
        return 1;
    }
    if (timer && timer == m_crossFade.timer()) {
        if (m_crossFade.step(timer) && isActive() && viewManager())
            viewManager()->invalidRect(URect());
        return 1;
    }
    return TouchPanelView::handleMessage(message);
}

void CommandGridView::onIdle(const uint32* tick)
{
    TouchPanelView::onIdle(tick);
    const uint32 now = tick ? *tick : (viewManager() ? uint32(viewManager()->clock().ticks()) : 0);
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFF00 to 0x100 gives
    // 512, which refreshes. A negative result, from a clock that went back, refreshes too instead
    // of waiting.
    const int32 elapsed = int32(now - m_lastIdleTick);
    if (elapsed >= 0 && elapsed <= kIdleRefreshMs)
        return;
    m_lastIdleTick = now;
    refreshButtons();
    idleRefreshed();
}

void CommandGridView::drawButtonTexts(const URect& update)
{
    UDrawPort port(this);
    for (int32 position = 0; position < kButtonCount; ++position) {
        const URect area = cgTextArea(cellRect(position));
        // Only texts touching the update area are drawn. Position 0 gets the number 1 after the
        // prefix.
        if (!area.intersects(update))
            continue;
        char8 number[16] = {};
        std::snprintf(number, sizeof(number), "%s%d", watermarkPrefix(), int(position + 1));
        drawCommandButtonTexts(port, *m_buttons[size_t(position)], String(number), area, m_labels[size_t(position)], area);
    }
}

bool CommandGridView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    drawButtonTexts(update);
    drawBesideGrid(update);
    // The fade's picture has to come last, since it covers the background, the texts and what the
    // subclass drew.
    m_crossFade.drawOver(*this);
    return true;
}
