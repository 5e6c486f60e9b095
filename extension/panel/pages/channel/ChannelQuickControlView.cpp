/*
 * Mirrors the host's quick controls into eight rows and the label pane, and writes a newly chosen
 * destination back. refreshQuickControls() fills the cache in m_parameters, m_destinationNames and
 * m_parameterTitles; draw() and showSlot() work from that cache, and a row is rebound only where
 * it differs from the host. A released chooser runs from notify() through openChooser() to
 * popupEvent(), with m_activeSlot carrying the row across, and ends in a new refresh.
 * createContent() has to run before binding or activation, because both use the buttons, bars and
 * popup without a null check.
 */
#include "extension/panel/pages/channel/ChannelQuickControlView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_ChParameters.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/PluginMenuBrowser.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <cstdio>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::IQuickControls;

namespace {

constexpr int32 kQcPush = 0;
constexpr int32 kQcFieldLength = 5;
constexpr int32 kQcRightAligned = 2;
constexpr int32 kQcCentred = 0;
constexpr int32 kQcEditSettingPosition = 2;
constexpr uint32 kQcWhite = 0xFFFFFFFF;
constexpr uint32 kQcBlack = 0xFF000000;
constexpr uint8 kQcAssignedKind = 12;
constexpr uint8 kQcNoKind = 255;
constexpr uint8 kQcLastSlot = 7;
const Point kQcPopupOrigin(237, 86);

// Moves a rectangle of row 0 down by n rows of 39: barRect(2) has its top at 91 + 78 = 169 and its
// bottom at 199. Bars are 30 high, so neighbouring bars do not overlap.
URect qcRow(int32 left, int32 top, int32 right, int32 bottom, int32 n)
{
    const int32 dy = ChannelQuickControlView::kRowPitch * n;
    return URect(left, top + dy, right, bottom + dy);
}

URect qcNameRect(int32 n)
{
    return qcRow(10, 90, 213, 122, n);
}

// Rows count from 0 but the host's names from 1: n = 0 with "QDestination%d" gives
// "QDestination1".
String qcName(const char8* format, int32 n)
{
    char8 name[32] = {};
    std::snprintf(name, sizeof name, format, int(n + 1));
    return String(name);
}

// The title that the parameter's owner gives it; empty without an owner.
String qcTitleOf(IValue* parameter)
{
    // Any link of the chain may be missing: a null is carried through to the last line, which
    // turns it into an empty string. The OPtr holders give back the queried references on return.
    OPtr<IExtendedValue> extended = adoptRef(queryInterfaceOf<IExtendedValue>(parameter));
    FUnknown* owner = extended ? extended->getOwner() : nullptr;
    OPtr<IMixerObject> object = adoptRef(owner ? queryInterfaceOf<IMixerObject>(owner) : nullptr);
    const char8* title = object ? object->getValueName(parameter) : nullptr;
    return String(title ? title : "");
}

} // namespace

ChannelQuickControlView::ChannelQuickControlView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, "ch_qc_back")
{
}

// Defined here and not in the header, which only forward-declares PluginMenuBrowser:
// std::unique_ptr needs the complete type to delete it.
ChannelQuickControlView::~ChannelQuickControlView() = default;

URect ChannelQuickControlView::chooserRect(int32 n)
{
    return qcRow(7, 89, 237, 123, n);
}

URect ChannelQuickControlView::barRect(int32 n)
{
    return qcRow(243, 91, 556, 121, n);
}

uint32 ChannelQuickControlView::ticks() const
{
    // With no view manager the count is 0; once m_lastRefreshTicks is 0 as well, onIdle() finds no
    // refresh due.
    return viewManager() ? uint32(viewManager()->clock().ticks()) : 0;
}

void ChannelQuickControlView::createContent()
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = adoptRef(
        new USwitch(URect(5, 43, 61, 75), getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"), kQcPush));
    m_editButton->getValueObject()->setTarget(this, 0, false);
    // The view tree takes one reference and m_editButton keeps its own, so addRef() supplies the
    // second one. The choosers and bars below are shared in the same way.
    adopt(*this, m_editButton.get())->addRef();
    const char8* unassigned[] { "ch_bar_no_assign_l", "ch_bar_no_assign_c", "ch_bar_no_assign_r" };
    for (size_t part = 0; part < m_noAssign.size(); ++part)
        m_noAssign[part] = getPanelBitmap(*this, unassigned[part]);
    UBitmap* pulldown = getPanelBitmap(*this, "ch_qc_btn_pulldown");
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    for (int32 n = 0; n < kQuickControlCount; ++n) {
        OPtr<USwitch> chooser = adoptRef(new USwitch(chooserRect(n), pulldown, kQcPush));
        chooser->getValueObject()->setTarget(this, 0, false);
        chooser->setValueEnabled(false);
        adopt(*this, chooser.get())->addRef();
        m_chooserButtons[size_t(n)] = std::move(chooser);
        OPtr<LevelCrossbar> bar = adoptRef(new LevelCrossbar(hostContext(), displayManager(), barRect(n),
            LevelCrossbar::kGrowFromLeft, getPanelBitmap(*this, "ch_bar_quick_l"), getPanelBitmap(*this, "ch_bar_quick_r"),
            getPanelBitmap(*this, "ch_bar_quick_c")));
        bar->setAssigned(false);
        adopt(*this, bar.get())->addRef();
        m_levelBars[size_t(n)] = std::move(bar);
        auto* field = new NumKeyEdit(qcRow(250, 97, 549, 115, n), nullptr, updateHandler(), kQcFieldLength, font,
            kQcRightAligned, u'.', UColor(kQcWhite), UColor(kQcBlack));
        field->setRequireEnabled(true);
        addNumEdit(field);
        addSubview(field);
        m_valueEdits[size_t(n)] = field;
    }
    m_destinationPopup = adoptRef(new ListBoxPopupScroll(this, kQcPopupOrigin));
    // The browser is given the popup by reference. It is declared after m_destinationPopup in the
    // class, so it is destroyed first; that order has to stay.
    m_browser = std::make_unique<PluginMenuBrowser>(*m_destinationPopup);

    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    // Without a display manager the loop does not run and the touch entries stay null, which
    // activate() checks for. Observing a touch value makes its changes arrive in update().
    for (int32 n = 0; n < kQuickControlCount && displayManager(); ++n) {
        m_knobTouches[size_t(n)] = displayManager()->getKnobValue(n);
        observe(m_knobTouches[size_t(n)]);
    }
    addSubview(pane);
    setLabelPane(pane);
    ChannelCommonView::createContent();
}

IMixerObject* ChannelQuickControlView::quickControlsObject() const
{
    return hostChannel() ? JLU::findChildByName(hostChannel(), "Quick Controls") : nullptr;
}

// Puts the cached parameter and title of row n on the label of the same number, or empties the
// label when nothing is assigned. Slot 7 is left untouched while the level occupies knob 8;
// refreshLabelSlot7() calls this again when the knob is free.
void ChannelQuickControlView::showSlot(int32 n)
{
    LabelPane* pane = labelPane();
    if (!pane || (n == kQcLastSlot && levelOnKnob8()))
        return;
    const uint8 slot = uint8(n);
    IValue* parameter = m_parameters[size_t(n)];
    pane->setLedColor(slot, parameter ? kQcAssignedKind : kQcNoKind);
    pane->setFirstText(slot, parameter ? m_parameterTitles[size_t(n)] : String());
    pane->setValue(slot, parameter, 0);
}

// Collects the host's present state in local arrays first and compares afterwards. Rows without a
// parameter, and all eight rows when the "Quick Controls" object is missing, come out as null with
// empty texts and so clear whatever was shown before.
void ChannelQuickControlView::refreshQuickControls()
{
    std::array<IValue*, kQuickControlCount> parameters {};
    std::array<String, kQuickControlCount> names;
    std::array<String, kQuickControlCount> titles;
    IMixerObject* controls = quickControlsObject();
    OPtr<IQuickControls> access = adoptRef(controls ? queryInterfaceOf<IQuickControls>(controls) : nullptr);
    for (int32 n = 0; access && n < kQuickControlCount; ++n) {
        parameters[size_t(n)] = access->getQuickControl(n);
        if (!parameters[size_t(n)])
            continue;
        titles[size_t(n)] = qcTitleOf(parameters[size_t(n)]);
        if (IValue* destination = controls->findValue(qcName("QDestination%d", n).narrowText()))
            names[size_t(n)] = valueString(destination);
    }
    bool changed = false;
    for (int32 n = 0; n < kQuickControlCount; ++n) {
        const size_t i = size_t(n);
        // All three have to match for the row to be skipped: a destination whose name changes
        // while its parameter pointer stays the same still gets its new text.
        if (parameters[i] == m_parameters[i] && names[i].compare(m_destinationNames[i]) == 0
            && titles[i].compare(m_parameterTitles[i]) == 0)
            continue;
        changed = true;
        m_parameters[i] = parameters[i];
        m_destinationNames[i] = names[i];
        m_parameterTitles[i] = titles[i];
        m_levelBars[i]->setValue(parameters[i]);
        m_levelBars[i]->setAssigned(parameters[i] != nullptr);
        m_valueEdits[i]->setValue(parameters[i]);
        showSlot(n);
    }
    if (changed)
        invalidatePanel();
}

// Empties the cache together with the widgets. If only the widgets were cleared, the next
// refreshQuickControls() would find the cached pointer and texts equal to the host's and leave the
// row blank. The label pane is not touched here; callers clear it.
void ChannelQuickControlView::forgetQuickControl(int32 n)
{
    const size_t i = size_t(n);
    m_parameters[i] = nullptr;
    m_destinationNames[i] = String();
    m_parameterTitles[i] = String();
    m_levelBars[i]->clearValue();
    m_levelBars[i]->setAssigned(false);
    m_valueEdits[i]->setValue(nullptr);
}

void ChannelQuickControlView::bindChannelValues()
{
    IValue* editSetting = nullptr;
    if (KIV_Channel* shown = channel())
        editSetting = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, true), kQcEditSettingPosition);
    m_editButton->setValueEnabled(channel() != nullptr);
    for (const OPtr<USwitch>& chooser : m_chooserButtons)
        chooser->setValueEnabled(channel() != nullptr);
    m_editSettingValue = editSetting;
    m_lastRefreshTicks = ticks();
    refreshQuickControls();
    ChannelCommonView::bindChannelValues();
}

void ChannelQuickControlView::unbindChannelValues()
{
    m_editSettingValue = nullptr;
    m_editButton->setValueEnabled(false);
    for (int32 n = 0; n < kQuickControlCount; ++n) {
        forgetQuickControl(n);
        m_chooserButtons[size_t(n)]->setValueEnabled(false);
        if (LabelPane* pane = labelPane()) {
            pane->clearValue(uint8(n));
            pane->setFirstText(uint8(n), String());
            pane->setLedColor(uint8(n), kQcNoKind);
        }
    }
    ChannelCommonView::unbindChannelValues();
}

void ChannelQuickControlView::refreshLabelSlot7()
{
    ChannelCommonView::refreshLabelSlot7();
    if (!levelOnKnob8())
        showSlot(kQcLastSlot);
}

void ChannelQuickControlView::activate()
{
    if (isActive())
        return;
    ChannelCommonView::activate();
    for (int32 n = 0; n < kQuickControlCount; ++n) {
        IValue* touch = m_knobTouches[size_t(n)];
        m_levelBars[size_t(n)]->setFocused(touch && touch->getValue() != 0);
        if (!m_levelBars[size_t(n)]->isActive())
            m_levelBars[size_t(n)]->activate();
    }
    // The popup goes into the view manager, not into this page. The extra reference is for the
    // manager, and the parent check keeps the popup from being added twice.
    if (ViewManager* manager = viewManager(); manager && !m_destinationPopup->getParent()) {
        m_destinationPopup->addRef();
        manager->addSubview(m_destinationPopup.get());
    }
}

void ChannelQuickControlView::deactivate()
{
    if (!isActive())
        return;
    if (ViewManager* manager = viewManager(); manager && m_destinationPopup->getParent() == manager) {
        // Gives back the reference added in activate(), but only if the manager reports that it
        // let the view go. m_destinationPopup still holds its own, so closeChooser() below can use
        // the popup.
        if (manager->removeSubview(m_destinationPopup.get()))
            m_destinationPopup->release();
    }
    closeChooser(false);
    for (int32 n = 0; n < kQuickControlCount; ++n) {
        forgetQuickControl(n);
        m_levelBars[size_t(n)]->deactivate();
    }
    ChannelCommonView::deactivate();
    for (uint8 slot = 0; labelPane() && slot < kQuickControlCount; ++slot)
        labelPane()->clearValue(slot);
}

// With animate, a popup that is already fading is left to finish; without it,
// buttonReleased(false) is called whatever the state. The shown state is read first because that
// call can change it, and the browser is released in either case.
void ChannelQuickControlView::closeChooser(bool animate)
{
    const bool shown = m_destinationPopup->isOpen() || m_destinationPopup->isFading();
    if (!animate || m_destinationPopup->isOpen())
        m_destinationPopup->buttonReleased(animate);
    if (shown)
        invalidatePanel();
    m_browser->release();
}

void ChannelQuickControlView::closePopups()
{
    closeChooser(true);
}

void ChannelQuickControlView::openChooser(int32 n)
{
    IPtr<UMenu> menu;
    if (!hostChannel() || !model() || !model()->quickControlMenu(hostChannel(), n, menu) || !menu)
        return;
    IMixerObject* controls = quickControlsObject();
    IValue* current = controls ? controls->findValue(qcName("QuickDesMenu%d", n).narrowText()) : nullptr;
    // popupEvent() reads this to know which quick control the chosen entry belongs to.
    m_activeSlot = n;
    m_browser->open(menu, current ? current->getValue() : -1, chooserRect(n));
}

void ChannelQuickControlView::popupEvent(UView* popup)
{
    if (popup != m_destinationPopup.get())
        return;
    int32 tag = 0;
    const PluginMenuBrowser::Outcome outcome = m_browser->touched(tag);
    if (outcome == PluginMenuBrowser::kClosed)
        invalidatePanel();
    if (outcome != PluginMenuBrowser::kChosen)
        return;
    IMixerObject* controls = quickControlsObject();
    IValue* destination
        = controls && m_activeSlot >= 0 ? controls->findValue(qcName("QuickDesMenu%d", m_activeSlot).narrowText()) : nullptr;
    if (destination) {
        // The guard's scope holds just the write, so the edit has ended before
        // refreshQuickControls() reads the result. The tag goes to the same "QuickDesMenu" value
        // that openChooser() used to find the current entry.
        UValueEditGuard bracket(*destination);
        destination->setValueNotify(tag, true);
    }
    m_lastRefreshTicks = ticks();
    refreshQuickControls();
    closeChooser(true);
}

void ChannelQuickControlView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    if (message != IDependent::kChanged || !changed)
        return;
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    for (int32 n = 0; value && n < kQuickControlCount; ++n) {
        if (m_knobTouches[size_t(n)] == value.get())
            m_levelBars[size_t(n)]->setFocused(value->getValue() != 0);
    }
}

void ChannelQuickControlView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    // The buttons act when they are released.
    if (value->getValue() != 0)
        return;
    if (sender == m_editButton->getValueObject()) {
        // Flips between the two states, as 1 - 0 = 1 and 1 - 1 = 0; without a bound setting the
        // press has no effect.
        if (m_editSettingValue)
            m_editSettingValue->setValueNotify(1 - m_editSettingValue->getValue(), true);
        return;
    }
    for (int32 n = 0; channel() && n < kQuickControlCount; ++n) {
        if (sender == m_chooserButtons[size_t(n)]->getValueObject()) {
            openChooser(n);
            return;
        }
    }
}

bool ChannelQuickControlView::onMouseDown(UPoint& p)
{
    NumKeyEdit* touched = nullptr;
    // The whole bar is the touch area of its field, and it is wider than the field itself (243 to
    // 556 against 250 to 549). With no bar hit, focusTouchedField() is still called, with null;
    // its result decides whether the base class sees the press.
    for (int32 n = 0; n < kQuickControlCount && !touched; ++n) {
        if (barRect(n).pointInside(p))
            touched = m_valueEdits[size_t(n)];
    }
    if (focusTouchedField(touched))
        return true;
    return ChannelCommonView::onMouseDown(p);
}

void ChannelQuickControlView::onIdle()
{
    ChannelCommonView::onIdle();
    const uint32 now = ticks();
    // Unsigned subtraction keeps the difference right when the counter wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512, which is due. From 1000 back to 900 gives -100, due as well; exactly 500
    // is not yet due.
    const int32 elapsed = int32(now - m_lastRefreshTicks);
    // A tick count that went back counts as due.
    if (elapsed >= 0 && elapsed <= kRefreshMs)
        return;
    m_lastRefreshTicks = now;
    refreshQuickControls();
}

bool ChannelQuickControlView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    if (!channel())
        return true;
    UDrawPort port(this);
    UFont font(kSansFont, 14, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kQcWhite));
    port.setFont(font);
    for (int32 n = 0; n < kQuickControlCount; ++n) {
        const String& name = m_destinationNames[size_t(n)];
        if (!name.isEmpty() && qcNameRect(n).intersects(update))
            drawPanelTextWrapped(port, name.wideText(), qcNameRect(n), kQcCentred);
        // Only rows without a parameter get the three-part unassigned bar here; the others were
        // marked as assigned in refreshQuickControls() and show their LevelCrossbar.
        if (!m_parameters[size_t(n)] && barRect(n).intersects(update)) {
            const URect bar = barRect(n);
            LevelCrossbar::drawThreePart(port, m_noAssign[0].get(), m_noAssign[1].get(), m_noAssign[2].get(),
                Rect(bar.left, bar.top, bar.right, bar.bottom));
        }
    }
    return true;
}
