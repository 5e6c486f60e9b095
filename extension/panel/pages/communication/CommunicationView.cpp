/*
 * Drives a touch page whose buttons run assigned host commands and whose switches and knobs are
 * bound to values of the host's control room. Activation loads the assignments, binds the
 * switches, then the label-pane levels, and starts observing; deactivation releases them. A change
 * of the control room or of its disable value reaches update and rebinds switches and levels,
 * while other changes only refresh the lamp. A button press reaches notify, waits as a pending
 * index and is run from the timer message in handleMessage. Channels are looked up afresh at each
 * use, and absent ones leave disabled switches or empty slots.
 */
#include "extension/panel/pages/communication/CommunicationView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/panel/base/AssignedCommands.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr int32 kCommPush = 0;
constexpr int32 kCommRepeat = 8;
constexpr int32 kCommCueStyle = 257;
constexpr int32 kCommTalkbackStyle = 256;
constexpr int32 kCommColumns = 4;
constexpr int32 kCommCaptionInset = 5;
constexpr int32 kCommLevelStyle = 1;
constexpr int32 kCommNoStyle = 0;
constexpr uint8 kCommLevelKind = 5;
constexpr uint8 kCommNoKind = 255;
constexpr uint8 kCommLabelPaneFlag = 1;
// Serves both as the message's name and as the key under which the message carries its timer.
constexpr const char8* kCommTimerMessage = "Timer";
constexpr const char8* kCommSetupMessage = "Communication";
constexpr const char8* kCommTalkbackEnable = "talkbackEnable";
constexpr const char8* kCommVolumeMerger = "volumeMerger";
constexpr const char8* kCommTalkbackDim = "talkbackDim";
// Listed rather than computed because the spacing is uneven: the left edges lie 100, 97 and 100
// apart.
constexpr Rect kCommCueRects[CommunicationView::kCueCount] { { 24, 362, 82, 396 }, { 124, 362, 182, 396 },
    { 221, 362, 279, 396 }, { 321, 362, 379, 396 } };
constexpr Rect kCommTalkbackRect { 720, 362, 778, 396 };

// The format must take exactly one int. The result is cut at 31 characters, which the short names
// and captions built here stay well below.
String commFormat(const char8* format, int32 number)
{
    char8 text[32] = {};
    std::snprintf(text, sizeof text, format, int(number));
    return String(text);
}

} // namespace

CommunicationView::CommunicationView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "communication")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
{
}

// The timer was made with this view as its target, so it is stopped before the view goes. It is
// null when createContent never ran.
CommunicationView::~CommunicationView()
{
    if (m_commandTimer)
        m_commandTimer->stop();
}

// Lays the buttons out row by row, four to a row, each 190 wide and 70 high with gaps of 8 and 6.
// Button 5 is in column 1 of row 1, which gives 206, 166, 396, 236.
URect CommunicationView::functionRect(int32 n)
{
    QM_ASSERT(n >= 0 && n < kFunctionCount, "a function button is one of the twelve");
    const int32 column = n % kCommColumns;
    const int32 row = n / kCommColumns;
    return URect(8 + 198 * column, 90 + 76 * row, 198 + 198 * column, 160 + 76 * row);
}

// k counts from 0. Null means the channel is absent, and callers test for it.
IMixerObject* CommunicationView::talkbackChannel(int32 k) const
{
    return findNthMixerChannel(controlRoom(), "TalkbackChannel", k);
}

IMixerObject* CommunicationView::studioChannel(int32 k) const
{
    return findNthMixerChannel(controlRoom(), "StudioChannel", k);
}

bool CommunicationView::hasControlRoomChannel() const
{
    return findMixerChannel(controlRoom(), "ControlRoomChannel") != nullptr;
}

IValue* CommunicationView::controlRoomValue(const char8* name) const
{
    return controlRoom() ? controlRoom()->findValue(name) : nullptr;
}

// Without its bitmap the button is not made and m_editButton stays null, which notify checks
// before comparing senders. Without a view manager the second mark is used.
void CommunicationView::createEditButton()
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    UBitmap* mark = getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1");
    if (!mark)
        return;
    m_editButton = new USwitch(URect(5, 43, 62, 75), mark, kCommPush);
    m_editButton->getValueObject()->setTarget(this, kEditTag, false);
    addSubview(m_editButton);
}

void CommunicationView::createContent()
{
    createEditButton();
    UBitmap* functionBitmap = getPanelBitmap(*this, "comm_btn_on_off");
    for (int32 n = 0; n < kFunctionCount; ++n) {
        auto* button = new UActionSwitch(functionRect(n), functionBitmap, hostContext());
        // The tag carries the button's index, 200 for the first to 211 for the last, and notify
        // subtracts it again.
        button->getValueObject()->setTarget(this, kFunctionTag + n, false);
        addSubview(button);
        m_functionButtons[size_t(n)] = button;
    }
    for (int32 k = 0; k < kCueCount; ++k) {
        UBitmap* cue = getPanelBitmap(*this, commFormat("comm_btn_on_off_cue%d", k + 1).narrowText());
        auto* button = new USwitch(URect(kCommCueRects[k]), cue, kCommCueStyle);
        // Stays disabled until bindCueSelector finds a value to bind.
        button->setValueEnabled(false);
        addSubview(button);
        m_cueButtons[size_t(k)] = button;
    }
    m_talkbackBitmap = getPanelBitmap(*this, "comm_btn_talkback");
    m_talkbackOnBitmap = getPanelBitmap(*this, "comm_btn_talkback_on");
    m_talkbackButton = adoptRef(new USwitch(URect(kCommTalkbackRect), m_talkbackBitmap.get(), kCommTalkbackStyle));
    // One reference stays with the member and this one goes to the view tree, which also takes the
    // sole reference of the buttons handed to it directly. Without it both holders would release
    // the same reference. The label pane below follows the same pattern.
    m_talkbackButton->addRef();
    m_talkbackButton->setValueEnabled(false);
    addSubview(m_talkbackButton.get());

    const OPtr<LabelPane> pane
        = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), kCommLabelPaneFlag));
    pane->addRef();
    addSubview(pane.get());
    setLabelPane(pane.get());
    m_disableControlRoomValue = controlRoomValue("disableControlRoom");
    m_commandTimer = adoptRef(new UTimer(this, 0, kCommandMs));
    // Keeps the timer idle until a press in notify starts it.
    m_commandTimer->stop();
}

// Without the bank the buttons keep the commands, captions and enabled states they had. With it, a
// missing item or text becomes an empty string, so that an assignment that was removed does not
// linger on its button. Runs on activation and again on each setup message.
void CommunicationView::loadCommunicationFunctions()
{
    if (!getCommunicationBank(m_directory.get(), kAssignBank))
        return;
    for (int32 n = 0; n < kFunctionCount; ++n) {
        kiv_setup::IKIV_UserAssignItem* item = findCommunicationAssignEntry(m_directory.get(), kAssignBank, n);
        UActionSwitch* button = m_functionButtons[size_t(n)];
        button->setStyle(item && item->getRepeat() ? kCommRepeat : kCommPush);
        button->setCommand(String(item && item->getCategory() ? item->getCategory() : ""),
            String(item && item->getCommand() ? item->getCommand() : ""));
        button->setExtraText(String(item && item->getAssignName() ? item->getAssignName() : u""));
    }
    enableFunctions();
    invalidatePanel();
}

// Asks the host anew for each button, since the answer can change while the assignment does not.
// The state is set only when it differs, so the repeated idle checks do not touch settled buttons.
void CommunicationView::enableFunctions()
{
    for (UActionSwitch* button : m_functionButtons) {
        const bool enabled = canRunHostCommand(
            hostContext(), button->commandCategory().narrowText(), button->commandName().narrowText());
        if (button->isValueEnabled() != enabled)
            button->setValueEnabled(enabled);
    }
}

// The image itself is the lamp's state; no separate flag has to be kept in step. Without the lit
// bitmap the answer is false.
bool CommunicationView::talkbackLit() const
{
    return m_talkbackButton && m_talkbackOnBitmap && m_talkbackButton->getImage() == m_talkbackOnBitmap.get();
}

// Recomputed over all the observed channels, because one channel switching off must not darken the
// lamp while another is still on. With the control room's own talkback value bound instead, the
// array holds only nulls and the lamp stays dark.
void CommunicationView::showTalkbackLamp()
{
    bool lit = false;
    for (IValue* enable : m_talkbackEnables)
        lit = lit || (enable && enable->getValue() != 0);
    UBitmap* image = lit ? m_talkbackOnBitmap.get() : m_talkbackBitmap.get();
    if (m_talkbackButton->getImage() != image)
        m_talkbackButton->setImage(image);
}

// Can be run again while the page is active: it drops the old bindings and observations before
// making new ones, so that none is left on a channel that has gone. The talkback button needs both
// a first talkback channel and a control room channel; the cue selectors need these and their own
// studio channel.
void CommunicationView::bindTalkbackControls()
{
    for (USwitch* cue : m_cueButtons)
        unbindValue(cue);
    IMixerObject* talkback = talkbackChannel(0);
    for (int32 k = 0; k < kCueCount; ++k) {
        if (studioChannel(k) && talkback) {
            bindCueSelector(k);
        } else {
            unbindValue(m_cueButtons[size_t(k)]);
            m_cueButtons[size_t(k)]->setValueEnabled(false);
        }
    }
    // Unobserved before the slots are refilled below, as the old pointers are the only record of
    // what is being observed.
    for (IValue*& enable : m_talkbackEnables) {
        if (enable)
            unobserve(enable);
        enable = nullptr;
    }
    if (!talkback || !hasControlRoomChannel()) {
        m_talkbackButton->setImage(m_talkbackBitmap.get());
        unbindValue(m_talkbackButton.get());
        m_talkbackButton->setValueEnabled(false);
        return;
    }
    // The button switches the first channel only, whereas the lamp follows up to four, so the loop
    // below observes the others as well.
    IValue* bound = talkback->findValue(kCommTalkbackEnable);
    if (bound) {
        for (int32 k = 0; k < kTalkbackCount; ++k) {
            IMixerObject* channel = talkbackChannel(k);
            m_talkbackEnables[size_t(k)] = channel ? channel->findValue(kCommTalkbackEnable) : nullptr;
            observe(m_talkbackEnables[size_t(k)]);
        }
        showTalkbackLamp();
    } else {
        bound = controlRoomValue("talkback");
        m_talkbackButton->setImage(m_talkbackBitmap.get());
    }
    bindValue(m_talkbackButton.get(), bound);
    m_talkbackButton->setValueEnabled(true);
}

void CommunicationView::bindCueSelector(int32 k)
{
    USwitch* cue = m_cueButtons[size_t(k)];
    IMixerObject* studio = studioChannel(k);
    if (!studio || !hasControlRoomChannel()) {
        unbindValue(cue);
        cue->setValueEnabled(false);
        return;
    }
    IValue* selected = studio->findValue("inputMergerSelected");
    bindValue(cue, selected);
    // Only a cue that was disabled is enabled and given the current value here; one that is
    // already enabled just gets its binding renewed. This is why deactivate disables the cues: the
    // next activation then takes this branch.
    if (selected && !cue->isValueEnabled()) {
        cue->setValueEnabled(true);
        cue->getValueObject()->setValue(selected->getValue());
    }
}

// Empties value, text and LED together. Callers that only set a null value leave the slot's text
// and LED as they are.
void CommunicationView::clearSlot(uint8 slot)
{
    LabelPane* pane = labelPane();
    pane->setValue(slot, nullptr, kCommNoStyle);
    pane->setFirstText(slot, String());
    pane->setLedColor(slot, kCommNoKind);
}

// Frees the first four slots before bindCueLevels fills them. A value that still belongs to a
// current studio channel is merely detached, as its text and LED are set again or cleared
// afterwards; a value from elsewhere, such as a channel that has gone, has its whole slot cleared.
// The pane must exist, which bindCueLevels has checked.
void CommunicationView::releaseCueLevels()
{
    LabelPane* pane = labelPane();
    for (uint8 slot = 0; slot < kCueCount; ++slot) {
        IValue* shown = pane->slotData(slot).mainValue;
        if (!shown)
            continue;
        bool cueLevel = false;
        // Compared against every studio channel rather than just the slot's own, since a level may
        // have moved to another position.
        for (int32 k = 0; k < kCueCount; ++k) {
            IMixerObject* studio = studioChannel(k);
            cueLevel = cueLevel || (studio && studio->findValue(kCommVolumeMerger) == shown);
        }
        if (cueLevel)
            pane->setValue(slot, nullptr, kCommNoStyle);
        else
            clearSlot(slot);
    }
}

// Runs after bindTalkbackControls because it has the last word on the talkback button: that method
// enables it without looking at the dim value, and this one disables it again when the talkback
// channel, the control room channel or the dim value is missing.
void CommunicationView::bindCueLevels()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    releaseCueLevels();
    IMixerObject* talkback = talkbackChannel(0);
    for (int32 k = 0; k < kCueCount; ++k) {
        const uint8 slot = uint8(k);
        IMixerObject* studio = studioChannel(k);
        IValue* level = studio ? studio->findValue(kCommVolumeMerger) : nullptr;
        if (studio && talkback && level) {
            pane->setValue(slot, level, kCommLevelStyle);
            pane->setLedColor(slot, kCommLevelKind);
            // Slots count from 0 and captions from 1, so slot 1 reads "CUE2 Level".
            pane->setFirstText(slot, commFormat("CUE%d Level", k + 1));
        } else if (studio) {
            pane->setValue(slot, nullptr, kCommNoStyle);
            pane->setLedColor(slot, kCommNoKind);
        } else {
            clearSlot(slot);
        }
        if (!talkback || !studio)
            pane->setFirstText(slot, String());
    }
    IValue* dim = controlRoomValue(kCommTalkbackDim);
    if (talkback && dim && hasControlRoomChannel()) {
        pane->setValue(kTalkbackLevelSlot, dim, kCommLevelStyle);
        pane->setLedColor(kTalkbackLevelSlot, kCommLevelKind);
        pane->setFirstText(kTalkbackLevelSlot, String("Level"));
        m_talkbackButton->setValueEnabled(true);
        return;
    }
    if (dim)
        pane->setValue(kTalkbackLevelSlot, nullptr, kCommNoStyle);
    else
        clearSlot(kTalkbackLevelSlot);
    m_talkbackButton->setValueEnabled(false);
    pane->setFirstText(kTalkbackLevelSlot, String());
    pane->setLedColor(kTalkbackLevelSlot, kCommNoKind);
}

void CommunicationView::activate()
{
    if (isActive())
        return;
    // Contents and bindings are in place before the base class activates the page; the assign
    // receiver and idle calls are turned on last. deactivate starts by turning idle off.
    loadCommunicationFunctions();
    bindTalkbackControls();
    bindCueLevels();
    observe(controlRoom());
    observe(m_disableControlRoomValue.get());
    TouchPanelView::activate();
    setCommunicationAssignReceiver(m_directory.get(), true, this);
    setIdleEnabled(true);
}

void CommunicationView::deactivate()
{
    if (!isActive())
        return;
    setIdleEnabled(false);
    // Stops a press that has not run yet, so its command cannot fire from a page that is no longer
    // active.
    m_commandTimer->stop();
    TouchPanelView::deactivate();
    setCommunicationAssignReceiver(m_directory.get(), false, this);
    if (m_disableControlRoomValue)
        unobserve(m_disableControlRoomValue.get());
    if (controlRoom())
        unobserve(controlRoom());
    LabelPane* pane = labelPane();
    for (int32 k = 0; k < kCueCount; ++k) {
        // While the studio channel exists only the value is detached and the caption remains;
        // without the channel the whole slot is emptied.
        if (studioChannel(k))
            pane->setValue(uint8(k), nullptr, kCommNoStyle);
        else
            clearSlot(uint8(k));
        unbindValue(m_cueButtons[size_t(k)]);
        m_cueButtons[size_t(k)]->setValueEnabled(false);
    }
    for (IValue*& enable : m_talkbackEnables) {
        if (enable)
            unobserve(enable);
        enable = nullptr;
    }
    if (controlRoomValue(kCommTalkbackDim))
        pane->setValue(kTalkbackLevelSlot, nullptr, kCommNoStyle);
    else
        clearSlot(kTalkbackLevelSlot);
    unbindValue(m_talkbackButton.get());
}

void CommunicationView::setAvailable(bool enabled)
{
    if (enabled == m_pageEnabled)
        return;
    m_pageEnabled = enabled;
    invalidatePanel();
    setSuspended(!enabled);
}

void CommunicationView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    // Each query hands over a reference, which adoptRef releases on return. The tests below need a
    // non-null result, so an absent control room or disable value never matches an object that
    // lacks the interface.
    OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    const bool room = object && object.get() == controlRoom();
    const bool disable = value && value.get() == m_disableControlRoomValue.get();
    if (message == IDependent::kChanged) {
        if (room || disable) {
            bindTalkbackControls();
            bindCueLevels();
        } else {
            showTalkbackLamp();
        }
        return;
    }
    if (message != IDependent::kDestroyed && message != IDependent::kAboutToBeDestroyed)
        return;
    // Forgotten before the rebind at the end, which looks its channels up through the control
    // room.
    if (room)
        forgetControlRoom();
    if (disable)
        m_disableControlRoomValue = nullptr;
    for (IValue*& enable : m_talkbackEnables) {
        // The pointer is dropped without unobserve because its object is going away; left in
        // place, it would be used by the next rebind or by deactivate.
        if (value && enable == value.get())
            enable = nullptr;
    }
    if (room || disable)
        bindTalkbackControls();
}

void CommunicationView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    // The type test has to come before the cast below, as other kinds of object can send
    // notifications too.
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    const int32 tag = value->getTag();
    // Recognized by its value object, not by its tag, and run at once rather than through the
    // timer.
    if (m_editButton && sender == m_editButton->getValueObject()) {
        if (value->getValue() != 0)
            runHostCommand(hostContext(), "Devices", "VORDA MASTER Setup");
        return;
    }
    const int32 n = tag - kFunctionTag;
    // The range test must come first, as it guards the array index. Comparing the sender rules out
    // another control with the same tag, and the value 1 admits the press but not the release. Tag
    // 205 gives n = 5, the button marked "C6".
    if (n < 0 || n >= kFunctionCount || sender != m_functionButtons[size_t(n)]->getValueObject() || value->getValue() != 1)
        return;
    // A second press before the tick replaces the first.
    m_pendingFunction = n;
    // A running timer is not restarted, so a second press does not put off the tick that the first
    // one started.
    if (!m_commandTimer->isRunning())
        m_commandTimer->start();
}

int32 CommunicationView::handleMessage(FMessage& message)
{
    if (message.isMessage(kCommSetupMessage)) {
        loadCommunicationFunctions();
        return 1;
    }
    // Timer messages of other timers go on to the base class.
    if (!message.isMessage(kCommTimerMessage) || message.getObject(kCommTimerMessage) != m_commandTimer.get())
        return TouchPanelView::handleMessage(message);
    if (m_pendingFunction < 0)
        return 1;
    // Stopping here makes the timer fire once per press.
    m_commandTimer->stop();
    // The assignment is read at the tick and not at the press, so a setup change in between takes
    // effect. An item with a missing or empty category or command runs nothing.
    kiv_setup::IKIV_UserAssignItem* item
        = findCommunicationAssignEntry(m_directory.get(), kAssignBank, m_pendingFunction);
    if (item && item->getCategory() && *item->getCategory() && item->getCommand() && *item->getCommand())
        runHostCommand(hostContext(), item->getCategory(), item->getCommand());
    m_pendingFunction = -1;
    return 1;
}

void CommunicationView::onIdle(const uint32* tick)
{
    TouchPanelView::onIdle(tick);
    const uint32 now = tick ? *tick : (viewManager() ? uint32(viewManager()->clock().ticks()) : 0);
    // Unsigned subtraction keeps the difference right when the counter wraps: from 0xFFFFFFF0 to
    // 0x10 it is 32. A difference of 500 still waits and 501 is due.
    const int32 elapsed = int32(now - m_lastIdleTicks);
    // A tick count that went backwards counts as due.
    if (elapsed >= 0 && elapsed <= kIdleCheckMs)
        return;
    m_lastIdleTicks = now;
    enableFunctions();
}

bool CommunicationView::onMouseDown(UPoint& p)
{
    // Reports the touch as handled without passing it to the base class, so the buttons under the
    // black page do not get it.
    if (!m_pageEnabled)
        return true;
    return TouchPanelView::onMouseDown(p);
}

void CommunicationView::drawFunctionCaptions(const URect& update)
{
    UDrawPort port(this);
    for (int32 n = 0; n < kFunctionCount; ++n) {
        const URect frame = functionRect(n);
        if (!frame.intersects(update))
            continue;
        UActionSwitch* button = m_functionButtons[size_t(n)];
        String caption = button->extraText();
        // A label from the setup wins; the command's host title is looked up only when there is no
        // label but a command is assigned. A button with neither has an empty caption.
        if (caption.isEmpty() && !button->commandName().isEmpty())
            caption = assignedCommandTitle(
                hostContext(), findCommunicationAssignEntry(m_directory.get(), kAssignBank, n));
        const URect inset(frame.left + kCommCaptionInset, frame.top + kCommCaptionInset,
            frame.right - kCommCaptionInset, frame.bottom - kCommCaptionInset);
        // The mark gets the full frame and the caption the area 5 inside it: for the first button
        // 8, 90, 198, 160 and 13, 95, 193, 155.
        drawCommandButtonTexts(port, *button, commFormat("C%d", n + 1), frame, caption, inset);
    }
}

bool CommunicationView::draw(const URect& update)
{
    if (!m_pageEnabled) {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(0xFF000000)));
        port.fillRect(update);
        return true;
    }
    TouchPanelView::draw(update);
    // Drawn after the base class so that the texts lie on top of the button images.
    drawFunctionCaptions(update);
    return true;
}
