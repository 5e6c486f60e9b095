/*
 * Shows the host's transport values as editable number fields, switches, knob labels and drawn
 * texts, and writes the user's choices back to them. createContent fetches the values and builds
 * the controls; activate then adds what depends on the active project, the snap popup, the setup
 * messages and the idle calls, and deactivate takes these away in reverse order. Changes of
 * observed values come in through update, switches without a transport value report to notify, and
 * a changed setup arrives in handleMessage. The project is polled in onIdle, which takes or drops
 * its snap and grid settings. The tempo-click setting and the masterOn value together decide what
 * the tempo controls accept, so several methods test both.
 */
#include "extension/panel/pages/transport/TransportMainView.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/NumKeyEditTime.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostObject.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <vector>

using namespace Quillmark;

namespace {

constexpr const char8* kTransportSetupMessage = "Transport";
constexpr const char8* kTransportCommandCategory = "Transport";

const URect kTransportMetronomeText(622, 110, 768, 132);
const URect kTransportTempoModeText(622, 147, 692, 169);
const URect kTransportSyncText(622, 203, 662, 225);
const URect kTransportMessageText(664, 202, 768, 226);
// 734 pixels wide. draw fills it from the left in proportion to the time, and update and onIdle
// invalidate just this strip when the time or the length changes.
const URect kTransportPositionBar(33, 336, 767, 344);
const Point kTransportSnapOrigin(401, 86);
const URect kTransportSnapRect(401, 414, 498, 480);

constexpr uint32 kTransportWhite = 0xFFFFFFFF;
constexpr uint32 kTransportBlack = 0xFF000000;
constexpr uint32 kTransportGrey = 0xFFA0A0A0;
constexpr uint32 kTransportDarkGrey = 0xFF323232;
constexpr uint32 kTransportBarColour = 0xFF7497A6;

constexpr int32 kTransportCentred = 0;
constexpr int32 kTransportLeft = 1;
constexpr int32 kTransportRight = 2;
constexpr int32 kTransportEditLength = 12;

// Label pane slots.
constexpr uint8 kTransportSnapSlot = 4;
// The slot numbers are row positions in the table of createLabelPane, so a reordered table needs
// new numbers here. Slots 0 to 3 hold the locators and the rolls and are not touched after
// creation.
constexpr uint8 kTransportGridSlot = 5;
constexpr uint8 kTransportTempoSlot = 6;
constexpr uint8 kTransportClickSlot = 7;
constexpr uint32 kTransportLocatorStyle = 0x50;
constexpr uint32 kTransportTempoStyle = 7;
constexpr uint32 kTransportSnapStyle = 0x450;
// The same number as the snap slot: pushing the knob under that label opens the snap popup or
// confirms its row.
constexpr int32 kTransportSnapKnob = 4;

// One row of the table in createSwitches. The rows' order matters, because some switches are later
// picked out by their position.
struct TransportSwitchSpec {
    URect rect;
    const char8* bitmap;
    int32 kind;
    // The bound transport value; null for the switches the tab listens to.
    const char8* bound;
};

constexpr int32 kTransportPush = USwitchBase::kPush;
constexpr int32 kTransportOnOff = USwitchBase::kOnOff;
constexpr int32 kTransportOn = USwitchBase::kOn;
constexpr int32 kTransportImmediatePush = USwitchBase::kPush | int32(USwitchBase::kImmediate);
constexpr int32 kTransportImmediateOnOff = USwitchBase::kOnOff | int32(USwitchBase::kImmediate);

UFont transportFont(int32 size, bool bold, uint32 colour)
{
    UFont font(kSansFont, size, bold ? UFont::kBold : 0, 0, 1.0f);
    font.setColor(UColor(colour));
    return font;
}

bool transportHolds(const Rect& rect, const UPoint& p)
{
    return rect.pointInside(p);
}

} // namespace

// Any of the three host services may be missing; the methods test for null before they use them,
// and the tab then shows its controls without values.
TransportMainView::TransportMainView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "trans_back_main")
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_projectAccess(queryHostService<IHostProjectRegistry>(hostContext))
{
}

TransportMainView::~TransportMainView() = default;

// The caller owns the returned reference and has to adopt it. Without a transport the result is
// null, which the callers pass on or test.
IValue* TransportMainView::transportValue(const char8* name)
{
    return m_transport ? queryInterfaceOf<IValue>(m_transport->getValue(name)) : nullptr;
}

// The order matters: the fields and the label pane are handed the value members when they are
// built, so the values have to be fetched before createEdits and createLabelPane run.
void TransportMainView::createContent()
{
    // A value of the tab's own for the snap knob. Turning the knob moves only this value and the
    // popup's highlighted row; the project's snap mode changes when a row is confirmed.
    if (OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(m_directory.get())) {
        m_snapKnobValue = adoptRef(queryInterfaceOf<IValue>(made.get()));
        observe(m_snapKnobValue.get());
    }
    const std::pair<IPtr<IValue>*, const char8*> named[] = { { &m_time, "time" }, { &m_usePreRoll, "usePreRoll" },
        { &m_usePostRoll, "usePostRoll" }, { &m_clickLevel, "clickLevel" }, { &m_metronomeOn, "metronomeOn" },
        { &m_masterOn, "masterOn" }, { &m_signature, "signature" }, { &m_tempo, "tempo" },
        { &m_syncActive, "syncActive" }, { &m_message, "message" }, { &m_recordButtonMode, "recordButtonMode" } };
    for (auto [member, name] : named)
        *member = adoptRef(transportValue(name));
    // The roll amounts are fetched by tag from the transport's object interface, while the values
    // above are fetched by name.
    if (OPtr<IHostObject> tagged = adoptRef(queryInterfaceOf<IHostObject>(m_transport.get()))) {
        m_preRollAmount = adoptRef(queryInterfaceOf<IValue>(tagged->getTaggedValue(IHostObject::kPreRollTag)));
        m_postRollAmount = adoptRef(queryInterfaceOf<IValue>(tagged->getTaggedValue(IHostObject::kPostRollTag)));
    }
    // Only values that need more than a control's own refresh are observed: they change a drawn
    // text, a colour, an image, the position bar or a label slot. Signature, tempo and click level
    // are left to the controls that show them.
    for (IValue* watched : { m_time.get(), m_usePreRoll.get(), m_usePostRoll.get(), m_metronomeOn.get(),
             m_masterOn.get(), m_syncActive.get(), m_message.get(), m_recordButtonMode.get() })
        observe(watched);
    m_recordBitmap = getPanelBitmap(*this, "trans_btn_rec");
    m_reRecordBitmap = getPanelBitmap(*this, "trans_btn_rerec");
    createEdits();
    createSwitches();
    m_snapPopup = adoptRef(new ListBoxPopupSingle(this, kTransportSnapOrigin));
    m_snapPopup->setPopupRect(kTransportSnapRect);
    createLabelPane();
    // The push part of the knob is a separate value from the one the label slot shows; update
    // reacts to it by calling snapPushed.
    if (displayManager()) {
        m_knobPushValue = displayManager()->knob(kTransportSnapKnob).ownValue(JMU::MFC_Values::kPush);
        observe(m_knobPushValue.get());
    }
    if (m_projectAccess) {
        if (OPtr<IHostProjectLength> length
            = adoptRef(queryInterfaceOf<IHostProjectLength>(m_projectAccess->getActiveProject())))
            m_projectLength = length->getLength();
    }
}

// Registers the field as a number edit and puts it into the view tree. The extra reference is the
// one the tree keeps, so the caller's pointer still owns its own.
NumKeyEdit* TransportMainView::addEdit(NumKeyEdit* edit)
{
    addNumEdit(edit);
    edit->addRef();
    addSubview(edit);
    return edit;
}

// Builds the fields on values already fetched, apart from the two locator times, which are needed
// only here and in the label pane and so have no member.
void TransportMainView::createEdits()
{
    const UColor white(kTransportWhite);
    const UColor black(kTransportBlack);
    const UColor grey(kTransportGrey);
    const UFont large = transportFont(100, true, kTransportWhite);
    const UFont small = transportFont(20, true, kTransportWhite);
    auto timeField = [&](const URect& rect, IValue* value, const UFont& font) {
        IPtr<NumKeyEditTime> field
            = adoptRef(new NumKeyEditTime(rect, value, hostContext(), model(), font, white, black));
        addEdit(field.get());
        return field;
    };
    m_timeEdit = timeField(URect(45, 245, 755, 330), m_time.get(), large);
    m_timeEdit->setEditBracket(false);
    IPtr<IValue> left = adoptRef(transportValue("cycleLeftTime"));
    IPtr<IValue> right = adoptRef(transportValue("cycleRightTime"));
    m_leftLocatorEdit = timeField(URect(90, 157, 235, 187), left.get(), small);
    m_rightLocatorEdit = timeField(URect(311, 157, 456, 187), right.get(), small);
    // Serves the four fields that are not times. The separator fits the value shown, a slash for
    // the signature and a point for the others.
    auto field = [&](const URect& rect, IValue* value, int32 alignment, char16 separator, const UColor& colour) {
        IPtr<NumKeyEdit> made = adoptRef(new NumKeyEdit(
            rect, value, updateHandler(), kTransportEditLength, small, alignment, separator, colour, black));
        addEdit(made.get());
        return made;
    };
    m_preRollEdit = field(URect(90, 198, 178, 228), m_preRollAmount.get(), kTransportCentred, u'.', white);
    m_postRollEdit = field(URect(311, 198, 399, 228), m_postRollAmount.get(), kTransportCentred, u'.', white);
    m_signatureEdit = field(URect(698, 147, 768, 169), m_signature.get(), kTransportRight, u'/', grey);
    m_tempoEdit = field(URect(622, 169, 768, 191), m_tempo.get(), kTransportRight, u'.', grey);
}

// Makes a switch that either follows a transport value or reports to this tab. The returned
// pointer is not an extra reference; the view tree holds the switch. If a named value is missing,
// the switch is neither bound nor listened to.
USwitch* TransportMainView::addSwitch(const URect& rect, const char8* bitmap, int32 kind, const char8* bound)
{
    OPtr<USwitch> made = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmap), kind));
    made->setWantsFocus(false);
    if (bound) {
        IPtr<IValue> value = adoptRef(transportValue(bound));
        if (value)
            bindValue(made.get(), value.get());
    } else {
        // Makes this tab the target of the switch's value object, so that its changes arrive in
        // notify.
        made->getValueObject()->setTarget(this, 0, false);
    }
    made->addRef();
    addSubview(made.get());
    return made.get();
}

void TransportMainView::createSwitches()
{
    const TransportSwitchSpec switches[] = {
        { { 28, 155, 88, 189 }, "trans_btn_l", kTransportPush, "markerButtonL" },
        { { 249, 155, 309, 189 }, "trans_btn_r", kTransportPush, "markerButtonR" },
        { { 28, 196, 88, 230 }, "trans_btn_punchin", kTransportOnOff, "punchIn" },
        { { 249, 196, 309, 230 }, "trans_btn_punchout", kTransportOnOff, "punchOut" },
        { { 180, 196, 240, 230 }, "trans_btn_preroll", kTransportImmediateOnOff, "usePreRoll" },
        { { 401, 196, 461, 230 }, "trans_btn_postroll", kTransportImmediateOnOff, "usePostRoll" },
        { { 714, 70, 774, 104 }, "trans_btn_lock", kTransportOnOff, nullptr },
        { { 561, 103, 621, 137 }, "trans_btn_click", kTransportOnOff, "metronomeOn" },
        { { 561, 144, 621, 178 }, "trans_btn_tempo", kTransportOnOff, "masterOn" },
        { { 561, 196, 621, 230 }, "trans_btn_sync", kTransportOnOff, "syncActive" },
        { { 29, 350, 122, 392 }, "trans_btn_previous", kTransportPush, nullptr },
        { { 122, 350, 215, 392 }, "trans_btn_next", kTransportPush, nullptr },
        { { 215, 350, 308, 392 }, "trans_btn_rewind", kTransportImmediatePush, "rewind" },
        { { 308, 350, 401, 392 }, "trans_btn_forward", kTransportImmediatePush, "forward" },
        { { 401, 350, 494, 392 }, "trans_btn_cycle", kTransportOnOff, "cycle" },
        { { 494, 350, 587, 392 }, "trans_btn_stop", kTransportOn, "stop" },
        { { 587, 350, 680, 392 }, "trans_btn_start", kTransportOn, "start" },
        { { 680, 350, 773, 392 }, "trans_btn_rec", kTransportOnOff, "record" },
    };
    // Collects the switches in table order, so that the assignments below can find them by row.
    std::vector<USwitch*> made;
    for (const TransportSwitchSpec& spec : switches)
        made.push_back(addSwitch(spec.rect, spec.bitmap, spec.kind, spec.bound));
    // Rows are counted from 0: row 6 is the lock, 7 the click, 8 the tempo, 10 and 11 previous and
    // next, and 17, the last, is record. A row inserted in the table shifts the numbers after it.
    m_lockSwitch = made[6];
    m_clickSwitch = made[7];
    m_tempoSwitch = made[8];
    m_previousSwitch = made[10];
    m_nextSwitch = made[11];
    m_recordSwitch = made[17];
}

// Fills the knob labels once with what does not depend on a project. Snap and Grid get only their
// texts here; showSnapSlots gives them values when a project is taken.
void TransportMainView::createLabelPane()
{
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 0));
    IPtr<IValue> left = adoptRef(transportValue("cycleLeftTime"));
    IPtr<IValue> right = adoptRef(transportValue("cycleRightTime"));
    IPtr<IValue> markerL = adoptRef(transportValue("markerButtonL"));
    IPtr<IValue> markerR = adoptRef(transportValue("markerButtonR"));
    // A slot can show a main value and a second one, such as an amount and its on/off state. A
    // null main, second or icon leaves that part of the slot unset.
    struct SlotSpec {
        IValue* main;
        uint32 style;
        const char16* text;
        IValue* second;
        bool secondAsValue;
        const char8* icon;
    };
    const SlotSpec slots[] = {
        { left.get(), kTransportLocatorStyle, u"Left Locator", markerL.get(), true, "label_icon_l" },
        { right.get(), kTransportLocatorStyle, u"Right Locator", markerR.get(), true, "label_icon_r" },
        { m_preRollAmount.get(), 0, u"Pre-roll", m_usePreRoll.get(), false, "label_icon_preroll" },
        { m_postRollAmount.get(), 0, u"Post-roll", m_usePostRoll.get(), false, "label_icon_postroll" },
        { nullptr, 0, u"Snap", nullptr, false, "label_icon_on" },
        { nullptr, 0, u"Grid", nullptr, false, nullptr },
        { m_tempo.get(), kTransportTempoStyle, u"Tempo", m_masterOn.get(), false, "label_icon_on" },
        { m_clickLevel.get(), 0, u"Click", m_metronomeOn.get(), false, "label_icon_on" },
    };
    // Reads one table row for each slot of the pane, so the table must have at least kSlotCount
    // rows.
    for (uint8 slot = 0; slot < LabelPane::kSlotCount; ++slot) {
        const SlotSpec& spec = slots[slot];
        pane->setFirstText(slot, String(spec.text));
        if (spec.main)
            pane->setValue(slot, spec.main, spec.style);
        if (spec.second)
            pane->setSecondValue(slot, spec.second, spec.secondAsValue);
        if (spec.icon)
            pane->slotData(slot).secondIcon = getPanelBitmap(*this, spec.icon);
    }
    // While masterOn is set the tempo is not open to editing, so its slot loses the main value but
    // keeps masterOn as the second one. update and applyTempoClick keep the same rule later.
    if (integerOf(m_masterOn.get()) != 0)
        pane->setValue(kTransportTempoSlot, nullptr, 0);
    pane->addRef();
    addSubview(pane.get());
    setLabelPane(pane.get());
}

// A missing value reads as 0, so callers treat an absent switch value as off without testing for
// null.
int32 TransportMainView::integerOf(IValue* value) const
{
    return value ? value->getValue() : 0;
}

// Reads the setting afresh and passes it on to the controls. It runs on activation and on each
// setup message, so the cached flag follows changes made elsewhere.
void TransportMainView::readTempoClick()
{
    m_tempoClickEnabled = getTempoClick(m_directory.get());
    applyTempoClick();
}

// Needs the switches and fields of createContent, which it uses without a test; only the label
// pane may be absent. With the setting off, the tempo and click slots lose both their values, so
// the knobs cannot change what the switches refuse.
void TransportMainView::applyTempoClick()
{
    m_clickSwitch->setValueEnabled(m_tempoClickEnabled);
    m_tempoSwitch->setValueEnabled(m_tempoClickEnabled);
    m_signatureEdit->setColorA(UColor(m_tempoClickEnabled ? kTransportGrey : kTransportDarkGrey));
    applyTempoColor();
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    // With the setting on and masterOn at 1 this is false: the slot drops the tempo but still
    // shows masterOn. With masterOn at 0 both are shown.
    const bool tempoShown = m_tempoClickEnabled && integerOf(m_masterOn.get()) == 0;
    pane->setValue(kTransportTempoSlot, tempoShown ? m_tempo.get() : nullptr, kTransportTempoStyle);
    pane->setSecondValue(kTransportTempoSlot, m_tempoClickEnabled ? m_masterOn.get() : nullptr, false);
    pane->setValue(kTransportClickSlot, m_tempoClickEnabled ? m_clickLevel.get() : nullptr, 0);
    pane->setSecondValue(kTransportClickSlot, m_tempoClickEnabled ? m_metronomeOn.get() : nullptr, false);
}

// The disabled setting takes precedence and gives dark grey whatever masterOn says. Otherwise grey
// means the tempo cannot be edited and white that it can, which matches the test in onMouseDown.
void TransportMainView::applyTempoColor()
{
    uint32 colour = kTransportWhite;
    if (!m_tempoClickEnabled)
        colour = kTransportDarkGrey;
    else if (integerOf(m_masterOn.get()) != 0)
        colour = kTransportGrey;
    m_tempoEdit->setColorA(UColor(colour));
}

// White marks a roll that is in use, grey one that is not. The empty rectangle asks for the whole
// view, as draw takes an empty update to mean everything.
void TransportMainView::applyRollColor(NumKeyEdit* edit, IValue* use)
{
    edit->setColorA(UColor(integerOf(use) != 0 ? kTransportWhite : kTransportGrey));
    invalidateArea(URect());
}

void TransportMainView::activate()
{
    // The lock shows the opposite of the setting: click allowed gives 0, click locked gives 1.
    // notify turns it round again, so if this change is reported back it stores the same setting
    // that was just read.
    const bool tempoClick = getTempoClick(m_directory.get());
    m_lockSwitch->getValueObject()->setValueNotify(tempoClick ? 0 : 1, true);
    readTempoClick();
    TouchPanelView::activate();
    // Cleared first, because takeSettings leaves the length alone without a project or a length
    // interface, and an old project's length would then scale the bar.
    m_projectLength = 0;
    FUnknown* project = m_projectAccess ? m_projectAccess->getActiveProject() : nullptr;
    takeSettings(project);
    attachSnapPopup(true);
    addTransportSetupReceiver(m_directory.get(), this);
    setIdleEnabled(true);
}

// Idle calls stop first, since onIdle would otherwise take the settings again after they are
// dropped. The popup can be closed after it has left the view tree because the member still holds
// it.
void TransportMainView::deactivate()
{
    setIdleEnabled(false);
    removeTransportSetupReceiver(m_directory.get(), this);
    attachSnapPopup(false);
    closeSnapPopup(false);
    dropSettings();
    TouchPanelView::deactivate();
}

// Expects that no settings are held: it observes the snap mode, and only dropSettings ends that. A
// null project changes nothing, and a project without settings still supplies its length.
void TransportMainView::takeSettings(FUnknown* project)
{
    if (!project)
        return;
    if (OPtr<IHostProjectLength> length = adoptRef(queryInterfaceOf<IHostProjectLength>(project)))
        m_projectLength = length->getLength();
    OPtr<IHostProjectSettings> settings = adoptRef(queryInterfaceOf<IHostProjectSettings>(project));
    m_projectSettings = settings.get();
    if (!m_projectSettings)
        return;
    m_snapMode = adoptRef(queryInterfaceOf<IValue>(m_projectSettings->getSettingsValue("snapMode")));
    m_snapOnOff = adoptRef(queryInterfaceOf<IValue>(m_projectSettings->getSettingsValue("snapOnOff")));
    m_gridType = adoptRef(queryInterfaceOf<IValue>(m_projectSettings->getSettingsValue("gridType")));
    if (m_snapMode) {
        // The knob gets the snap mode's range, so each of its positions matches one popup row,
        // counted from the minimum.
        if (m_snapKnobValue) {
            m_snapKnobValue->setMin(m_snapMode->getMin());
            m_snapKnobValue->setMax(m_snapMode->getMax());
        }
        observe(m_snapMode.get());
    }
    showSnapSlots();
}

// A disabled snap mode takes the knob's value out of the slot, while its text and the on/off value
// stay visible. It runs again whenever the snap mode reports a change.
void TransportMainView::showSnapSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    const bool snapShown = m_snapMode && m_snapMode->isEnabled();
    pane->setValue(kTransportSnapSlot, snapShown ? m_snapKnobValue.get() : nullptr, kTransportSnapStyle);
    pane->setSecondValue(kTransportSnapSlot, m_snapOnOff.get(), false);
    if (m_snapMode)
        pane->setSecondText(kTransportSnapSlot, valueString(m_snapMode.get()));
    pane->setValue(kTransportGridSlot, m_gridType.get(), 0);
}

// Stops observing before the pointer is cleared, as the value could not be reached afterwards. The
// slots are emptied too, so the pane no longer shows the project's values.
void TransportMainView::dropSettings()
{
    if (m_snapMode)
        unobserve(m_snapMode.get());
    m_projectSettings = nullptr;
    m_snapMode = nullptr;
    m_snapOnOff = nullptr;
    m_gridType = nullptr;
    if (LabelPane* pane = labelPane()) {
        pane->setValue(kTransportSnapSlot, nullptr, 0);
        pane->setSecondValue(kTransportSnapSlot, nullptr, false);
        pane->setValue(kTransportGridSlot, nullptr, 0);
    }
}

// Polls the active project: it takes the settings if none are held, drops them when no project is
// active, and redraws the bar only when the length has changed.
void TransportMainView::onIdle(const uint32*)
{
    FUnknown* project = m_projectAccess ? m_projectAccess->getActiveProject() : nullptr;
    double length = 0;
    if (project) {
        if (OPtr<IHostProjectLength> face = adoptRef(queryInterfaceOf<IHostProjectLength>(project)))
            length = face->getLength();
        if (!m_projectSettings) {
            // takeSettings overwrites the stored length, so the old one is put back for the
            // comparison below. Going from 0 to 120, the test then sees a difference and redraws
            // the bar; without this it would compare 120 with 120 and leave the bar stale.
            const double kept = m_projectLength;
            takeSettings(project);
            m_projectLength = kept;
        }
    } else if (m_projectSettings || m_snapMode) {
        dropSettings();
    }
    if (length != m_projectLength) {
        m_projectLength = length;
        invalidateArea(kTransportPositionBar);
    }
}

// The popup is a child of the view manager, not of this tab. The parent test makes repeated calls
// harmless to the reference count: one reference is added for the tree on attaching and released
// only after a successful removal.
void TransportMainView::attachSnapPopup(bool attach)
{
    ViewManager* manager = viewManager();
    if (!manager || !m_snapPopup)
        return;
    if (attach && !m_snapPopup->getParent()) {
        m_snapPopup->addRef();
        manager->addSubview(m_snapPopup.get());
    } else if (!attach && m_snapPopup->getParent() == manager && manager->removeSubview(m_snapPopup.get())) {
        m_snapPopup->release();
    }
}

// Without animation the popup is always told to close, whatever its state; with animation only if
// it is open or still fading.
void TransportMainView::closeSnapPopup(bool animate)
{
    if (!animate) {
        m_snapPopup->buttonReleased(false);
        return;
    }
    if (m_snapPopup->isOpen() || m_snapPopup->isFading())
        m_snapPopup->buttonReleased(true);
}

void TransportMainView::closePopups()
{
    closeSnapPopup(true);
}

// Rows count from 0 and modes from their minimum, so with a minimum of 1, row 2 sets mode 3. The
// change is notified, which brings update to refresh the snap slots.
void TransportMainView::chooseSnapRow(int32 row)
{
    if (m_snapMode)
        m_snapMode->setValueNotify(m_snapMode->getMin() + row, true);
}

void TransportMainView::popupEvent(UView* popup)
{
    if (popup != m_snapPopup.get())
        return;
    chooseSnapRow(m_snapPopup->chosen());
    closeSnapPopup(true);
}

// The first push opens the popup on the current mode, the next one applies the highlighted row and
// closes it. Nothing happens while the snap mode is missing or disabled.
void TransportMainView::snapPushed()
{
    if (!m_snapMode || !m_snapMode->isEnabled())
        return;
    if (m_snapPopup->isOpen()) {
        chooseSnapRow(m_snapPopup->chosen());
        m_snapPopup->buttonReleased(true);
        return;
    }
    const int32 current = m_snapMode->getValue();
    // Brings the knob to the mode in force, so that turning it starts from the row selected below.
    if (m_snapKnobValue)
        m_snapKnobValue->setValueNotify(current, true);
    std::vector<String> texts;
    // The text of a mode can be read only while the value holds it, so each mode is set in turn
    // and the current one restored afterwards. The notify argument is false throughout, so that
    // listing the names does not announce mode changes.
    for (int32 mode = m_snapMode->getMin(); mode <= m_snapMode->getMax(); ++mode) {
        m_snapMode->setValueNotify(mode, false);
        texts.push_back(valueString(m_snapMode.get()));
    }
    m_snapMode->setValueNotify(current, false);
    m_snapPopup->setItems(std::move(texts));
    m_snapPopup->select(current - m_snapMode->getMin());
    m_snapPopup->buttonPressed();
}

void TransportMainView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (message != IDependent::kChanged || !changed)
        return;
    // The sender is turned into its IValue interface because the members were fetched that way and
    // are compared by pointer. A member that is null never matches, as the value here is not null.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    IValue* which = value.get();
    if (which == m_time.get()) {
        invalidateArea(kTransportPositionBar);
    } else if (which == m_usePreRoll.get()) {
        applyRollColor(m_preRollEdit.get(), which);
    } else if (which == m_usePostRoll.get()) {
        applyRollColor(m_postRollEdit.get(), which);
    } else if (which == m_metronomeOn.get()) {
        invalidateArea(kTransportMetronomeText);
    } else if (which == m_masterOn.get()) {
        invalidateArea(kTransportTempoModeText);
        applyTempoColor();
        // The tempo slot follows masterOn at once: the fixed tempo appears when it goes to 0 and
        // disappears when it is set.
        if (LabelPane* pane = labelPane()) {
            const bool tempoShown = m_tempoClickEnabled && integerOf(m_masterOn.get()) == 0;
            pane->setValue(kTransportTempoSlot, tempoShown ? m_tempo.get() : nullptr, kTransportTempoStyle);
        }
    } else if (which == m_syncActive.get()) {
        // Both texts depend on sync: the first shows INT. only without it, and the message turns
        // from grey to white with it.
        invalidateArea(kTransportSyncText);
        invalidateArea(kTransportMessageText);
    } else if (which == m_message.get()) {
        invalidateArea(kTransportMessageText);
    } else if (which == m_recordButtonMode.get()) {
        m_recordSwitch->setImage(integerOf(which) == 0 ? m_recordBitmap.get() : m_reRecordBitmap.get());
        invalidateArea(URect());
    } else if (which == m_knobPushValue.get()) {
        // Only the press counts; the return of the push value to 0 is ignored, or one push would
        // open the popup and confirm it straight away.
        if (integerOf(which) != 0)
            snapPushed();
    } else if (which == m_snapKnobValue.get()) {
        // Moves the highlight while the popup is open. The project's mode stays as it is until a
        // push or a tap on the popup confirms the row.
        if (m_snapMode && m_snapMode->isEnabled() && m_snapPopup->isOpen())
            m_snapPopup->select(which->getValue() - m_snapMode->getMin());
    } else if (which == m_snapMode.get()) {
        showSnapSlots();
    }
}

// The sender of a switch's change is its value object, not the switch itself. A control not yet
// made never matches.
bool TransportMainView::switchSent(CmObject* sender, USwitch* control) const
{
    return control && sender == control->getValueObject();
}

// Asks for the command's state first and runs it only if the host reports it as available; without
// the command service nothing happens.
void TransportMainView::runTransportCommand(const char8* name)
{
    OPtr<IHostCommands> commands = queryHostService<IHostCommands>(hostContext());
    if (commands && commands->getCommandState(kTransportCommandCategory, name) == kResultOk)
        commands->performCommand(kTransportCommandCategory, name);
}

void TransportMainView::notify(CmObject* sender, int32 message)
{
    if (switchSent(sender, m_previousSwitch.get())) {
        // A push switch also reports its release with 0, so the test keeps one press from running
        // the command twice.
        if (m_previousSwitch->getValueObject()->getValue() != 0)
            runTransportCommand("Locate Previous Marker");
    } else if (switchSent(sender, m_nextSwitch.get())) {
        if (m_nextSwitch->getValueObject()->getValue() != 0)
            runTransportCommand("Locate Next Marker");
    } else if (switchSent(sender, m_lockSwitch.get())) {
        // Lock on stores false, lock off stores true, the reverse of the mapping in activate.
        setTempoClick(m_directory.get(), m_lockSwitch->getValueObject()->getValue() == 0);
    } else {
        TouchPanelView::notify(sender, message);
    }
}

int32 TransportMainView::handleMessage(FMessage& message)
{
    if (!message.isMessage(kTransportSetupMessage))
        return TouchPanelView::handleMessage(message);
    readTempoClick();
    // The focus is dropped because the signature or tempo field may just have stopped taking
    // input, and the whole panel is redrawn for the new colours.
    if (isActive() && viewManager()) {
        viewManager()->setFocusedEdit(nullptr);
        viewManager()->invalidRect(URect());
    }
    return 1;
}

bool TransportMainView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    UDrawPort port(this);
    const uint32 stateColour = m_tempoClickEnabled ? kTransportWhite : kTransportDarkGrey;
    const bool synced = integerOf(m_syncActive.get()) != 0;
    // Skips a text outside the area to be redrawn; an empty area stands for the whole view, so
    // everything is drawn then.
    auto text = [&](const URect& rect, const char16* shown, const UFont& font, int32 flags) {
        if (!update.isEmpty() && !rect.rectOverlap(update))
            return;
        port.setFont(font);
        drawPanelText(port, shown, rect, flags);
    };
    const UFont state = transportFont(18, false, stateColour);
    text(kTransportMetronomeText, integerOf(m_metronomeOn.get()) != 0 ? u"ON" : u"OFF", state, kTransportLeft);
    text(kTransportTempoModeText, integerOf(m_masterOn.get()) != 0 ? u"TRACK" : u"FIXED", state, kTransportLeft);
    text(kTransportSyncText, synced ? u"" : u"INT.", transportFont(18, false, kTransportWhite), kTransportLeft);
    const String message = valueString(m_message.get());
    text(kTransportMessageText, message.wideText(), transportFont(20, true, synced ? kTransportWhite : kTransportGrey),
        kTransportRight);
    // A length of 0, as with no project, draws no bar and keeps the division below from dividing
    // by zero.
    if (m_time && m_projectLength > 0 && (update.isEmpty() || kTransportPositionBar.rectOverlap(update))) {
        if (OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(m_time.get()))) {
            // Time and length are in the same unit. At 60 of 120 the share is 0.5, so 367 of the
            // 734 pixels are filled and the right edge is at 33 + 367 = 400.
            const int32 right = kTransportPositionBar.left
                + int32(time->getTime() / m_projectLength * double(kTransportPositionBar.right - kTransportPositionBar.left));
            port.setBrush(UBrush(UColor(kTransportBarColour)));
            port.fillRect(Rect(kTransportPositionBar.left, kTransportPositionBar.top, right, kTransportPositionBar.bottom));
        }
    }
    return true;
}

bool TransportMainView::onMouseDown(UPoint& p)
{
    const bool tempoClick = m_tempoClickEnabled;
    NumKeyEdit* found = nullptr;
    // Pairs each field with whether it takes input now. The rolls need their switch on, the
    // signature the tempo-click setting, and the tempo also masterOn at 0. A press on a refused
    // field counts as a press beside the fields.
    const std::pair<NumKeyEdit*, bool> fields[] = {
        { m_timeEdit.get(), true },
        { m_leftLocatorEdit.get(), true },
        { m_rightLocatorEdit.get(), true },
        { m_preRollEdit.get(), integerOf(m_usePreRoll.get()) != 0 },
        { m_postRollEdit.get(), integerOf(m_usePostRoll.get()) != 0 },
        { m_signatureEdit.get(), tempoClick },
        { m_tempoEdit.get(), tempoClick && integerOf(m_masterOn.get()) == 0 },
    };
    for (auto [field, takes] : fields) {
        if (takes && transportHolds(field->getFrame(), p)) {
            found = field;
            break;
        }
    }
    ViewManager* manager = viewManager();
    // A press on the field that already has the focus goes on to the child views first, so the
    // field itself can handle it.
    if (found && manager && manager->focusedEdit() == found)
        UView::onMouseDown(p);
    if (isActive() && manager) {
        // A press beside the fields passes null and so takes the focus away. If a field has the
        // focus afterwards the press is used up; otherwise it goes on to the switches and other
        // children.
        manager->setFocusedEdit(found);
        if (manager->focusedEdit())
            return true;
    }
    UView::onMouseDown(p);
    return true;
}
