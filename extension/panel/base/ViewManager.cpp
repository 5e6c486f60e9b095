/*
 * Runs the touch panel: shows one page at a time, routes keys, holds the keypad focus and covers
 * everything with a mask in modal mode. The host's page and keypad mode values arrive in update
 * and lead to selectPage or keypadModeChanged. Keys pass through dispatchKey to the focused field
 * or the keypad popup. invalidRect gathers dirty areas under m_lock, and onIdle paints them.
 * createViews builds the pages and joins the panel frame, showPanel and hidePanel switch the
 * activity on and off, and close must run before the last reference goes.
 */
#include "extension/panel/base/ViewManager.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/PanelPageTable.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/KIV_EncodeAttributeEvent.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/window/UWindow.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/thread/FLockGuard.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <iterator>

using namespace Quillmark;

namespace {

constexpr const char8* kTimerMessage = "Timer";
constexpr uint32 kBlackArgb = 0xFF000000;
// The virtual key of Control (Shift and Alt have names of their own).
constexpr uint8 kControlKey = 55;
constexpr int32 kControlBit = 1;
constexpr int32 kShiftBit = 2;
constexpr int32 kAltBit = 4;
// The keypad mode that toggles the marker list mode of the unit's "NumericPad" setting when
// notified again.
constexpr int32 kMarkerKeypadMode = 1;
constexpr int32 kLastPopupKeypadMode = 5;
constexpr int32 kNoPopupKeypadMode = 3;
// The bit of the numeric-pad report's flags that asks for focus reports.
constexpr uint8 kFocusReportMode = 2;

const URect kPanel(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight);

// The unit's display mode of the page ids 0 to 13 (3 to 5 have no page and go as 2).
constexpr uint8 kDisplayModeOfPage[] { 0, 1, 2, 2, 2, 2, 5, 6, 4, 3, 7, 8, 9, 10 };
// The display modes whose report goes through the monitor session while this host holds
// the management role: setup, control room, monitor source, cues, communication.
constexpr uint8 kMonitorDisplayModes[] { 0, 4, 5, 6, 10 };

// Keys that are sent again while held: backspace, left, right, digits and the signs plus, minus
// and dot. Other keys are dispatched once per press.
bool isRepeatingKey(const UKeyCode& key)
{
    if (key.virtualKey == UKeyCode::kBackspaceKey || key.virtualKey == UKeyCode::kLeftKey
        || key.virtualKey == UKeyCode::kRightKey)
        return true;
    char16 c = key.character;
    return c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

int32 modifierBitOf(const UKeyCode& key)
{
    switch (key.virtualKey) {
    case UKeyCode::kShiftKey:
        return kShiftBit;
    case kControlKey:
        return kControlBit;
    case UKeyCode::kAltKey:
        return kAltBit;
    default:
        return 0;
    }
}

bool sameObject(FUnknown* changed, IValue* value)
{
    if (!changed || !value)
        return false;
    // The changed object may arrive under another interface pointer than the stored one, so both
    // are compared as IValue. The null test above keeps a missing value from matching.
    OPtr<IValue> asValue = adoptRef(queryInterfaceOf<IValue>(changed));
    return asValue.get() == value;
}

} // namespace

// Paints the panel black until the pages exist.
class ViewManager::StartupView : public UView {
public:
    StartupView()
        : UView(kPanel, nullptr)
    {
    }
    bool draw(const URect&) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(kBlackArgb)));
        port.fillRect(kPanel);
        return true;
    }
};

// The veil of the modal mode: darkens what lies under it and takes every touch.
class ViewManager::MaskView : public UView {
public:
    MaskView()
        : UView(kPanel, nullptr)
    {
        setWantsFocus(true);
    }
    bool draw(const URect&) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(kPanelVeilColour)));
        port.fillRect(kPanel);
        return true;
    }
    bool onMouseDown(UPoint&) override { return true; }
    bool onMouseUp(UPoint&) override { return true; }
};

ViewManager::ViewManager(IHostServiceDirectory* hostContext, UWindow* panelFrame, IValue* pageValue,
    IValue* keypadModeValue, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager,
    IUnitCommunication* communication, int32 deviceId, int16 hostProduct, const PanelPageTable& pages)
    : UView(kPanel, nullptr)
    , m_hostContext(hostContext)
    , m_modalMode(lookupHostService<IHostModalMode>(hostContext))
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_panelFrame(panelFrame)
    , m_startupView(new StartupView)
    , m_pageValue(pageValue)
    , m_keypadModeValue(keypadModeValue)
    , m_model(model)
    , m_displayManager(displayManager)
    , m_communication(communication)
    , m_deviceId(deviceId)
    , m_hostProduct(hostProduct)
    , m_pageTable(pages)
    , m_clock(&IIdleClock::system())
    , m_repeatTimer(adoptRef(new UTimer(this, 0, kRepeatMs)))
{
    QM_ASSERT(panelFrame, "the view manager draws into a panel frame");
    // Stopped at once, so that no tick dispatches m_repeatKey before a key has been pressed.
    m_repeatTimer->stop();
    // The frame's list takes over the new view's reference.
    m_panelFrame->addSubview(m_startupView);
}

ViewManager::~ViewManager()
{
    QM_ASSERT(!m_panelFrame, "the views are closed before they go");
}

void ViewManager::close()
{
    // A null frame marks the closed state, which makes a second call harmless.
    if (!m_panelFrame)
        return;
    setFocusedEdit(nullptr);
    if (m_keypadPopup)
        m_keypadPopup->close(false);
    if (m_currentPage)
        m_currentPage->hide();
    if (m_shown)
        hidePanel();
    m_repeatTimer->stop();
    m_crossFade.stop();
    if (m_dependent && m_updateHandler) {
        m_updateHandler->removeDependent(m_pageValue.get(), this);
        m_updateHandler->removeDependent(m_keypadModeValue.get(), this);
        m_dependent = false;
    }
    // Released only after hidePanel, because deactivating the current page still asks the manager
    // for the popup.
    m_keypadPopup = nullptr;
    // The frame is kept in a local: the member must be null before the release below, which may
    // run the destructor and its assertion. Nothing may touch a member after that release.
    UWindow* frame = m_panelFrame;
    m_panelFrame = nullptr;
    frame->removeSubview(m_startupView);
    m_startupView->release();
    // The frame's reference to the manager goes last: it may be the last one.
    if (frame->removeSubview(this))
        release();
}

OPtr<JMU::IPanelViews> ViewManager::create(const JMU::IPanelViews::Parts& parts, const PanelPageTable& pages)
{
    return adoptRef<JMU::IPanelViews>(new ViewManager(parts.hostContext, parts.panelFrame, parts.pageValue,
        parts.keypadModeValue, parts.model, parts.displayManager, parts.communication, parts.deviceId, parts.hostProduct,
        pages));
}

uint8 ViewManager::displayModeOfPage(int32 pageId)
{
    // Ids outside 1 to 13 give 0. Id 8 gives 4, id 13 gives 10, and id 14 falls back to 0.
    if (pageId < 1 || pageId >= int32(std::size(kDisplayModeOfPage)))
        return 0;
    return kDisplayModeOfPage[pageId];
}

void ViewManager::registerPage(int32 pageId, TouchPanelView* page)
{
    QM_ASSERT(page && !m_pages.count(pageId), "a page id has one page");
    page->createContent();
    page->hide();
    addSubview(page);
    m_pages.emplace(pageId, page);
}

TouchPanelView* ViewManager::page(int32 pageId) const
{
    auto found = m_pages.find(pageId);
    return found == m_pages.end() ? nullptr : found->second;
}

tresult ViewManager::queryInterface(const FUID& iid, void** obj)
{
    if (iid == IModalModeNotification::iid) {
        addRef();
        *obj = static_cast<IModalModeNotification*>(this);
        return kResultOk;
    }
    return UView::queryInterface(iid, obj);
}

void ViewManager::createViews()
{
    QM_ASSERT(!m_maskView, "the views are made once");
    for (const PanelPageTable::Page& entry : m_pageTable.pages) {
        // A page registered by hand before this call keeps its id; the table's entry for that id
        // is then not built.
        if (!m_pages.count(entry.id))
            registerPage(entry.id, entry.make(this, m_hostContext, m_model.get(), m_displayManager));
    }
    m_keypadPopup = adoptRef(
        new NumKeyPopup(this, m_hostContext, m_model.get(), m_displayManager, m_keypadModeValue.get()));
    m_keypadPopup->setClock(*m_clock);
    if (m_pageTable.registerKeypadPages)
        m_pageTable.registerKeypadPages(*m_keypadPopup, m_hostContext, m_model.get(), m_displayManager);
    m_maskView = adoptRef(new MaskView);
    if (m_updateHandler) {
        m_updateHandler->addDependent(m_pageValue.get(), this);
        m_updateHandler->addDependent(m_keypadModeValue.get(), this);
        m_dependent = true;
    }
    // The values may have been set before the manager depended on them, so both are read once by
    // hand. The popup has to exist by now, since keypadModeChanged passes the mode on to it.
    update(m_pageValue.get(), UValue::kChanged);
    update(m_keypadModeValue.get(), UValue::kChanged);
    // The frame's list takes over one reference, so an extra one is added for it; close gives it
    // back.
    addRef();
    m_panelFrame->addSubview(this);
    m_startupView->hide();
    takeFocus();
}

void ViewManager::setMonitorAvailable(bool available)
{
    if (available == m_monitorAvailable)
        return;
    m_monitorAvailable = available;
    for (auto& [id, page] : m_pages)
        page->setAvailable(available);
}

void ViewManager::showPanel()
{
    if (m_shown)
        return;
    // enterModalMode below reaches invalidRect, which takes the same lock again, so this relies on
    // a lock that its own thread can re-enter.
    FLockGuard guard(&m_lock);
    m_shown = true;
    m_wholePanelDirty = false;
    m_pendingRect = URect();
    if (m_modalMode) {
        // Modal mode that began while the panel was hidden is caught up here. It comes before
        // activate, so the current page is already suspended and does not attach its label pane to
        // the knobs.
        if (m_modalMode->isModal())
            enterModalMode();
        m_modalMode->addModalModeNotification(this);
    }
    setIdleEnabled(true);
    if (m_currentPage)
        m_currentPage->activate();
    redraw();
}

void ViewManager::hidePanel()
{
    if (!m_shown)
        return;
    // Cleared first, so that invalidRect ignores whatever the steps below invalidate.
    m_shown = false;
    setIdleEnabled(false);
    if (m_modalMode) {
        m_modalMode->removeModalModeNotification(this);
        // With the notification removed, nobody would report the end of modal mode, so it is left
        // by hand. This keeps the suspension counts of the pages balanced; the next showPanel asks
        // for the mode afresh.
        if (m_modalMode->isModal())
            leaveModalMode();
    }
    if (m_currentPage)
        m_currentPage->deactivate();
}

void ViewManager::setPendingNumPadMode(uint8 mode, uint8 flags)
{
    FLockGuard guard(&m_lock);
    // The report is only stored here. onIdle hands it to the popup, so the caller never touches a
    // view.
    m_padInputMode = mode;
    m_padFlags = flags;
    m_padReportPending = true;
}

void ViewManager::refresh()
{
    redraw();
    takeFocus();
    setFocusedEdit(nullptr);
}

void ViewManager::releaseKeys()
{
    stopRepeat();
    if (m_keypadPopup)
        m_keypadPopup->close(false);
    setFocusedEdit(nullptr);
}

void ViewManager::setPagesSuspended(bool on)
{
    // Hidden pages are suspended as well, so that one selected during modal mode comes up
    // suspended. Each call with true needs one with false, which m_modal ensures for the modal
    // mode.
    for (auto& [id, page] : m_pages)
        page->setSuspended(on);
}

void ViewManager::stopRepeat()
{
    m_repeatTimer->stop();
}

void ViewManager::invalidRect(const URect& rect)
{
    if (!m_shown)
        return;
    FLockGuard guard(&m_lock);
    if (m_wholePanelDirty)
        return;
    if (rect.isEmpty()) {
        // While the whole panel is dirty the pending rect stays empty, and later rects are dropped
        // because the full redraw covers them.
        m_pendingRect = URect();
        m_wholePanelDirty = true;
        return;
    }
    if (m_pendingRect.isEmpty()) {
        m_pendingRect = rect;
        return;
    }
    // The result is the smallest rect around both: 10, 10, 50, 40 joined with 100, 20, 120, 60
    // gives 10, 10, 120, 60, including the gap between them.
    m_pendingRect = URect(std::min(m_pendingRect.left, rect.left), std::min(m_pendingRect.top, rect.top),
        std::max(m_pendingRect.right, rect.right), std::max(m_pendingRect.bottom, rect.bottom));
}

URect ViewManager::pendingRect()
{
    FLockGuard guard(&m_lock);
    return m_pendingRect;
}

bool ViewManager::wholePanelDirty()
{
    FLockGuard guard(&m_lock);
    return m_wholePanelDirty;
}

bool ViewManager::setFocusedEdit(NumKeyEdit* field)
{
    // Outside the field keypad mode a request for a field counts as null, so it takes the focus
    // from the field that holds it.
    NumKeyEdit* target = m_keypadMode == kFieldKeypadMode ? field : nullptr;
    if (target == m_focusedEdit)
        return false;
    if (m_focusedEdit && m_focusedEdit->isFocused()) {
        m_focusedEdit->loseFocus();
        m_focusedEdit->redraw();
    }
    m_focusedEdit = target;
    if (m_focusedEdit) {
        m_focusedEdit->gainFocus();
        m_focusedEdit->redraw();
        // A field that refuses the focus (its value disabled or missing) is not held, so that
        // a later touch asks it again.
        if (!m_focusedEdit->isFocused())
            m_focusedEdit = nullptr;
    }
    if (m_padInputMode == kFocusReportMode)
        sendFocusState(m_focusedEdit && m_focusedEdit->isFocused());
    // True means the focus was reassigned, not that field has it: a field that refused also ends
    // here.
    return true;
}

void ViewManager::sendFocusState(bool focused)
{
    // Only a change is sent, so repeated calls with the same state cost no message.
    if (focused == m_focusStateReported)
        return;
    KIV_EncodeAttributeEvent(kFocusStateEvent, focused ? 1 : 0).send(m_communication, m_deviceId, 1);
    m_focusStateReported = focused;
}

void ViewManager::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged)
        return;
    if (sameObject(changed, m_pageValue.get()))
        selectPage(m_pageValue->getValue());
    else if (sameObject(changed, m_keypadModeValue.get()))
        keypadModeChanged(m_keypadModeValue->getValue());
}

void ViewManager::selectPage(int32 pageId)
{
    // Choosing the current page again moves it to its next tab and sends no display mode.
    if (pageId == m_currentPageId) {
        if (m_currentPage)
            m_currentPage->selectNextTab();
        return;
    }
    // An id without a page leaves the current page and its id alone, yet its display mode is still
    // reported: id 4 sends mode 2.
    if (TouchPanelView* next = page(pageId)) {
        m_currentPageId = pageId;
        if (next != m_currentPage) {
            if (TouchPanelView* old = m_currentPage) {
                // The fade starts while the old page is still visible and active. On a hidden
                // panel there is nothing to fade, and no page to deactivate, as hidePanel has done
                // that.
                if (m_shown)
                    m_crossFade.start(*old, *m_clock);
                old->hide();
                if (m_shown)
                    old->deactivate();
            }
            m_currentPage = next;
            // Activated before it is shown, so that the bound controls already carry the host's
            // values when the page appears.
            if (m_shown)
                next->activate();
            next->show();
        }
    }
    reportDisplayMode(pageId);
}

void ViewManager::keypadModeChanged(int32 mode)
{
    if (mode != m_keypadMode) {
        m_keypadMode = mode;
        if (m_focusedEdit) {
            NumKeyEdit* field = m_focusedEdit;
            // Cleared before loseFocus, so that anything called from there finds no focused field;
            // the local pointer serves the remaining calls.
            m_focusedEdit = nullptr;
            field->loseFocus();
            field->redraw();
        }
        if (m_keypadPopup)
            m_keypadPopup->setMode(mode);
        // The popup takes the new mode even in modal mode, but may not stay open over the mask.
        if (m_modal)
            closeAllPopups();
        return;
    }
    if (mode == kMarkerKeypadMode)
        setNumericPadListMode(m_hostContext, uint8(1 - getNumericPadListMode(m_hostContext)));
}

bool ViewManager::viaMonitorSession(uint8 displayMode)
{
    // Without a connection, or with a host role other than 0, the answer is false. Otherwise page
    // 8 with mode 4 gives true and page 9 with mode 3 gives false.
    if (!m_communication || m_communication->hostRole() != 0)
        return false;
    return std::find(std::begin(kMonitorDisplayModes), std::end(kMonitorDisplayModes), displayMode)
        != std::end(kMonitorDisplayModes);
}

void ViewManager::reportDisplayMode(int32 pageId)
{
    uint8 mode = displayModeOfPage(pageId);
    KIV_EncodeAttributeEvent(KIV_EncodeAttributeEvent::kDisplayMode, mode)
        .send(m_communication, m_deviceId, viaMonitorSession(mode) ? 1 : 0);
}

int32 ViewManager::handleMessage(FMessage& message)
{
    if (!message.isMessage(kTimerMessage))
        return UView::handleMessage(message);
    CmObject* timer = message.getObject(kTimerMessage);
    // The cross-fade is asked first and claims its own timer; every step repaints the whole panel.
    if (m_crossFade.step(timer))
        invalidRect(URect());
    else if (timer == m_repeatTimer.get()) {
        // Started again before the key is dispatched, so that a stopRepeat reached from the key's
        // handling is not undone. It also replaces the first delay, kFirstRepeatMs, with the
        // repeat interval.
        m_repeatTimer->start(kRepeatMs);
        // The held key is sent as released and then pressed, so the receiver ends in the pressed
        // state and the real key-up still has its partner.
        dispatchKey(m_repeatKey, false);
        dispatchKey(m_repeatKey, true);
    }
    return 0;
}

bool ViewManager::draw(const URect& update)
{
    if (!m_shown) {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(kBlackArgb)));
        port.fillRect(kPanel);
        return true;
    }
    bool drawn = UView::draw(update);
    // Drawn last, so that the fade lies over the new page.
    m_crossFade.drawOver(*this);
    return drawn;
}

void ViewManager::setModifierBit(int32 bit, bool on)
{
    IValue* modifiers = m_displayManager ? m_displayManager->modifiers() : nullptr;
    if (!modifiers)
        return;
    int32 held = modifiers->getValue();
    // With Control and Alt held (5), pressing Shift gives 7, and letting Control go then gives 6.
    modifiers->setValueNotify(on ? (held | bit) : (held & ~bit), true);
}

bool ViewManager::onKeyDown(const UKeyCode& key)
{
    if (isRepeatingKey(key)) {
        m_repeatKey = key;
        m_repeatTimer->start(kFirstRepeatMs);
        return dispatchKey(key, true);
    }
    if (int32 bit = modifierBitOf(key)) {
        setModifierBit(bit, true);
        return false;
    }
    return dispatchKey(key, true);
}

bool ViewManager::onKeyUp(const UKeyCode& key)
{
    if (int32 bit = modifierBitOf(key)) {
        setModifierBit(bit, false);
        return false;
    }
    // Modifiers have returned above, so letting Shift go does not end a repeat. The release of
    // another key does, even if a different key is repeating.
    stopRepeat();
    return dispatchKey(key, false);
}

bool ViewManager::dispatchKey(const UKeyCode& key, bool down)
{
    // Keys pass in modes 0 to 5 except 3, and never under the modal mask. In the field mode
    // without a focused field they go to the popup.
    if (m_modal || m_keypadMode < 0 || m_keypadMode == kNoPopupKeypadMode || m_keypadMode > kLastPopupKeypadMode)
        return false;
    if (m_keypadMode == kFieldKeypadMode && m_focusedEdit)
        return dispatchToField(key, down);
    if (!m_keypadPopup)
        return false;
    return down ? m_keypadPopup->onKeyDown(key) : m_keypadPopup->onKeyUp(key);
}

bool ViewManager::dispatchToField(const UKeyCode& key, bool down)
{
    // Kept in a local, because handling the key can end the focus and change m_focusedEdit while
    // the field is still needed below.
    NumKeyEdit* field = m_focusedEdit;
    bool handled = down ? field->onKeyDown(key) : field->onKeyUp(key);
    if (field->isFocused())
        return handled;
    m_focusedEdit = nullptr;
    field->redraw();
    if (m_padInputMode == kFocusReportMode) {
        KIV_EncodeAttributeEvent(kFocusStateEvent, 0).send(m_communication, m_deviceId, 1);
        m_focusStateReported = false;
    }
    return handled;
}

void ViewManager::onFocusLost()
{
    takeFocus();
}

void ViewManager::onIdle(const uint32*)
{
    FLockGuard guard(&m_lock);
    if (m_padReportPending) {
        m_padReportPending = false;
        if (m_keypadPopup)
            m_keypadPopup->setPadMode(m_padInputMode, m_padFlags & 1, m_padFlags & 2);
        // A field focused while no focus report went out is let go here, so that the next touch
        // starts from a known state and is reported if the unit asks for it.
        if (m_focusedEdit && m_focusedEdit->isFocused() && !m_focusStateReported)
            setFocusedEdit(nullptr);
    }
    if (m_wholePanelDirty) {
        // The flag, like the pending rect below, is reset before painting, so that an area
        // invalidated while painting is kept for the next idle call.
        m_wholePanelDirty = false;
        redraw();
        return;
    }
    URect pending = m_pendingRect;
    m_pendingRect = URect();
    if (!pending.isEmpty())
        redraw(pending);
}

void ViewManager::closeAllPopups()
{
    stopRepeat();
    if (m_keypadPopup)
        m_keypadPopup->close(true);
}

void ViewManager::enterModalMode()
{
    if (m_modal)
        return;
    m_modal = true;
    if (m_currentPage)
        m_currentPage->closePopups();
    closeAllPopups();
    if (m_maskView) {
        // The view list takes over this reference while m_maskView keeps its own, so the mask
        // outlives its removal and can be used again.
        m_maskView->addRef();
        addSubview(m_maskView.get());
    }
    // Runs after the popups have closed and counts one suspension per page; the m_modal test above
    // prevents a second one.
    setPagesSuspended(true);
    invalidRect(URect());
}

void ViewManager::leaveModalMode()
{
    if (!m_modal)
        return;
    m_modal = false;
    closeAllPopups();
    // Modal mode may have begun before createViews made the mask. removeSubview then fails, and no
    // reference is released that was never added.
    if (m_maskView && removeSubview(m_maskView.get()))
        m_maskView->release();
    setPagesSuspended(false);
    invalidRect(URect());
}

ISpeakerOutputRacks* ViewManager::speakerRacks() const
{
    return m_pageTable.speakerRacks;
}
