#include "extension/panel/pages/controlroom/ControlRoomPlugInView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Plugin.h"
#include "extension/model/KIV_PluginParameters.h"
#include "extension/model/KIV_Value.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/pages/controlroom/ControlRoomView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/DragSamples.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "ui/application/menus/UMenu.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr int32 kPlgPush = 0;
constexpr int32 kPlgOnOff = 1;
constexpr int32 kPlgRepeat = 8;
constexpr int32 kPlgCellWidth = 91;
constexpr int32 kPlgCellHeight = 70;
constexpr int32 kPlgCellPitch = 99;
constexpr int32 kPlgGridLeft = 8;
constexpr int32 kPlgGridTop = 84;
constexpr int32 kPlgStillTops[ControlRoomPlugInView::kVisibleRows] { 90, 166, 242, 318 };
constexpr int32 kPlgMovingRows = 5;
constexpr double kPlgOvershoot = 0.25;
constexpr double kPlgEaseShare = 0.25;
constexpr double kPlgEaseEnd = 0.01;
constexpr int32 kPlgTimerMs = 20;
constexpr uint32 kPlgFlingWindowMs = 300;
constexpr DragSamples::FlingRule kPlgFling { 25, 100, 0.2 };
constexpr int32 kPlgDragBit = 1;
constexpr int32 kPlgTextLength = 10;
constexpr uint8 kPlgAssignedColour = 16;
constexpr uint8 kPlgNoColour = 255;
constexpr uint8 kPlgBarColour = 39;
constexpr double kPlgDimming = 0.8;
constexpr uint32 kPlgWhite = 0xFFFFFFFF;
constexpr uint32 kPlgBlack = 0xFF000000;
constexpr uint32 kPlgGrey = 0xFFA0A0A0;
constexpr uint32 kPlgLightBlue = 0xFF99C1FF;
constexpr uint32 kPlgOrange = 0xFFFFA500;
constexpr int32 kPlgCentred = 0;
constexpr int32 kPlgLeftAligned = 1;
constexpr int32 kPlgRightAligned = 2;
constexpr int32 kPlgOnIndex = 0;
constexpr int32 kPlgBypassIndex = 1;
constexpr int32 kPlgEffectTypeIndex = 2;
constexpr int32 kPlgEditIndex = 3;
constexpr int32 kPlgPresetIndex = 4;

// Rectangles given by their edges.
const URect kPlgChannelName(301, 48, 404, 67);
const URect kPlgMeterRect(298, 66, 409, 81);
const URect kPlgPluginName(417, 48, 597, 67);
const URect kPlgSlotText(597, 48, 612, 67);
const URect kPlgPresetName(417, 67, 612, 81);
const URect kPlgPresetAnchor(413, 49, 674, 81);
const URect kPlgDimmed(0, 83, 800, 395);
const URect kPlgScrollBarRect(796, 84, 800, 394);
const Point kPlgScrollArrowAt(356, 133);
const Point kPlgPresetListOrigin(419, 86);

const char16* const kPlgChannelNames[] { u"Main", u"Phones", u"Talkback", u"Talkback 2", u"Talkback 3",
    u"Talkback 4", u"External", u"Cue 1", u"Cue 2", u"Cue 3", u"Cue 4", u"Monitors" };

enum PlgCellBitmap : int32 { kPlgOn,
    kPlgOnTouch,
    kPlgOff,
    kPlgOffTouch };

std::u16string plgNarrowToWide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

UColor plgPalette(uint8 index)
{
    const JMU::MultiFunctionDisplayManager::Colour colour = JMU::MultiFunctionDisplayManager::paletteColour(index);
    return UColor(0xFF000000u | (uint32(colour.red) << 16) | (uint32(colour.green) << 8) | colour.blue);
}

uint32 plgTicks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

} // namespace

const URect ControlRoomPlugInView::kGridRect(8, 84, 792, 394);

ControlRoomPlugInView::ControlRoomPlugInView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ControlRoomView* page, UIntValue* channelSelect)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "controlroom_plugin")
    , CR_Device(hostContext)
    , m_page(page)
    , m_channelSelect(channelSelect)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_registry(queryHostService<IDeviceDependencyService>(hostContext))
{
    QM_ASSERT(channelSelect, "the plug-in tab shares the page's channel selection");
}

ControlRoomPlugInView::~ControlRoomPlugInView()
{
    if (m_registered && m_registry)
        m_registry->removeDeviceDependent(this);
    if (m_scrollTimer)
        m_scrollTimer->stop();
    if (m_meter)
        m_meter->stop();
}

tresult ControlRoomPlugInView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDeviceDependent>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

bool ControlRoomPlugInView::tessly() const
{
    return viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
}

Quillmark::int32 ControlRoomPlugInView::highestTopRow() const
{
    return rows() < kVisibleRows + 1 ? 0 : rows() - kVisibleRows;
}

bool ControlRoomPlugInView::selectorOpen() const
{
    return m_selector && m_selector->isExpanded();
}

void ControlRoomPlugInView::invalidatePanel()
{
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect());
}

void ControlRoomPlugInView::createContent()
{
    const char8* cells[] { "ch_plugin_btn_param_on", "ch_plugin_btn_param_on_touch", "ch_plugin_btn_param_off",
        "ch_plugin_btn_param_off_touch" };
    for (int32 index = 0; index < 4; ++index)
        m_cellBitmaps[index] = getPanelBitmap(*this, cells[index]);
    m_scrollArrow = getPanelBitmap(*this, "scroll_arrow");
    m_lockIcon = getPanelBitmap(*this, "label_icon_lock");

    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    m_editField = new NumKeyEdit(URect(0, 0, 0, 0), nullptr, updateHandler(), kPlgTextLength, font, kPlgRightAligned,
        u'.', UColor(kPlgWhite), UColor(kPlgBlack));
    m_editField->hide();
    addNumEdit(m_editField);
    addSubview(m_editField);

    auto make = [&](const URect& rect, const char8* bitmap, int32 style, bool targeted) {
        OPtr<USwitch> control = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmap), style));
        control->addRef();
        addSubview(control.get());
        if (targeted)
            control->getValueObject()->setTarget(this, 0, false);
        control->setValueEnabled(false);
        return control;
    };
    m_editButton = make(URect(5, 43, 61, 75), tessly() ? "btn_tessly_mark_2" : "btn_lumbra_mark_2", kPlgPush, true);
    m_upButton = make(URect(62, 43, 119, 75), "ch_insertplugin_btn_up", kPlgPush, true);
    m_upButton->setValueEnabled(true);
    m_onButton = make(URect(177, 48, 237, 82), "ch_insertplugin_btn_on", kPlgOnOff, false);
    m_bypassButton = make(URect(235, 48, 295, 82), "ch_insertplugin_btn_bypass", kPlgOnOff, false);
    m_presetButton = make(URect(615, 48, 675, 82), "ch_insertplugin_btn_push_list", kPlgPush, true);
    m_scrollUp = make(URect(681, 50, 738, 82), "ch_insertplugin_btn_scrollup", kPlgRepeat, true);
    m_scrollDown = make(URect(739, 50, 795, 82), "ch_insertplugin_btn_scrolldown", kPlgRepeat, true);

    m_meter = adoptRef(new LevelMeter(hostContext(), this, kPlgMeterRect, LevelMeter::kHorizontal));
    m_presetList = adoptRef(new ListBoxPopupSingle(this, kPlgPresetListOrigin));
    m_selector = adoptRef(new LabelPaneSelectorVariable(this, m_directory.get()));

    for (int32 page = 0; page < kPageCount; ++page) {
        String title;
        title.printf("Page%d", int(page + 1));
        const OPtr<LabelPanePageVariable> made
            = adoptRef(new LabelPanePageVariable(m_directory.get(), model(), displayManager(), title, 1));
        LabelPane* pane = made->pane();
        for (int32 knob = 0; knob < kKnobCount; ++knob) {
            // A new host integer per query; the host may make none.
            OPtr<IHostIntValue> made = queryHostService<IHostIntValue>(hostContext());
            OPtr<IValue> lock = made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
            if (!lock)
                continue;
            lock->setMax(1);
            lock->setValueNotify(1, true);
            observe(lock.get());
            pane->setThirdValue(uint8(knob), lock.get(), true);
            pane->slotData(uint8(knob)).thirdIcon = m_lockIcon;
            m_locks[page * kKnobCount + knob] = std::move(lock);
        }
        m_selector->addPage(made.get());
    }
    setLabelPaneSelector(m_selector.get());
    for (int32 knob = 0; knob < kKnobCount && displayManager(); ++knob) {
        m_knobTouch[knob] = displayManager()->getKnobValue(knob);
        observe(m_knobTouch[knob]);
    }
    m_scrollBar = adoptRef(new ScrollBar(kPlgScrollBarRect));
    m_scrollTimer = adoptRef(new UTimer(this, 0, kPlgTimerMs));
    m_scrollTimer->stop();
    if (displayManager())
        observe(displayManager()->modifiers());
}

void ControlRoomPlugInView::swapObserved(IValue*& held, IValue* found)
{
    if (held == found)
        return;
    if (held)
        unobserve(held);
    held = found;
    observe(found);
}

void ControlRoomPlugInView::clearParameters()
{
    for (const Parameter& parameter : m_parameters)
        unobserve(parameter.value);
    m_parameters.clear();
    m_normalisedCache.clear();
    m_textCache.clear();
}

void ControlRoomPlugInView::findInsertPlugin()
{
    m_plugin = nullptr;
    IMixerObject* inserts = m_channel ? JLU::findInsertsChild(m_channel) : nullptr;
    const int32 slot = m_page->insertSlot();
    if (!inserts || slot < 0 || slot >= inserts->countChildren())
        return;
    if (IMixerObject* insert = inserts->getChild(slot))
        m_plugin = adoptRef(new KIV_Plugin(insert, hostContext()));
}

bool ControlRoomPlugInView::isCandidate(IMixerObject* channel) const
{
    IMixerObject* room = controlRoom();
    const std::pair<const char8*, int32> lists[] { { "ControlRoomChannel", 1 }, { "HeadphoneChannel", 1 },
        { "TalkbackChannel", 4 }, { "ExternalReturnChannel", 6 }, { "StudioChannel", 4 }, { "SpeakerOutChannel", 4 } };
    for (const auto& [name, count] : lists) {
        for (int32 n = 0; n < count; ++n) {
            if (findNthMixerChannel(room, name, n) == channel)
                return true;
        }
    }
    return false;
}

void ControlRoomPlugInView::rebindChannel()
{
    IMixerObject* room = controlRoom();
    IMixerObject* main = findMixerChannel(room, "ControlRoomChannel");
    IMixerObject* phones = findMixerChannel(room, "HeadphoneChannel");
    const char8* lists[] { "TalkbackChannel", "ExternalReturnChannel", "StudioChannel", "SpeakerOutChannel" };
    const int32 counts[] { 4, 6, 4, 4 };
    std::vector<IMixerObject*> found[4];
    for (int32 list = 0; list < 4; ++list) {
        for (int32 n = 0; n < counts[list]; ++n)
            found[list].push_back(findNthMixerChannel(room, lists[list], n));
    }
    if (!m_channel || !isCandidate(m_channel))
        unbindChannel(m_channel != nullptr);
    IValue* returnSelect = room ? room->findValue("returnSelect") : nullptr;
    IValue* outputSelect = room ? room->findValue("outputSelect") : nullptr;

    const int32 s = m_channelSelect->getValue();
    IMixerObject* channel = nullptr;
    bool choice = true;
    if (s == 0) {
        channel = main;
    } else if (s == 1) {
        channel = phones;
    } else if (s >= 2 && s <= 5) {
        channel = found[0][size_t(s - 2)];
    } else if (s == 6) {
        const int32 r = returnSelect ? returnSelect->getValue() : 0;
        channel = r >= 0 && r < 6 ? found[1][size_t(r)] : nullptr;
    } else if (s >= 7 && s <= 10) {
        channel = found[2][size_t(s - 7)];
    } else if (s == 11) {
        const int32 o = outputSelect ? outputSelect->getValue() : 0;
        channel = o >= 0 && o < 4 ? found[3][size_t(o)] : nullptr;
    } else {
        choice = false;
    }
    if ((!choice || !channel) && main) {
        if (s != 0)
            m_channelSelect->setValueNotify(0, true);
        channel = main;
    }

    IValue* allMeter = channel ? channel->findValue("allMeter") : nullptr;
    IValue* allMeterMax = channel ? channel->findValue("allMeterMax") : nullptr;
    IValue* peak = channel ? channel->findValue("peak") : nullptr;
    IMixerObject* meterChild = channel ? JLU::findChildByName(channel, "meter") : nullptr;
    OPtr<IMeterSource> meter = adoptRef(meterChild ? queryInterfaceOf<IMeterSource>(meterChild) : nullptr);

    clearParameters();
    swapObserved(m_returnSelect, returnSelect);
    swapObserved(m_outputSelect, outputSelect);
    m_channel = channel;
    findInsertPlugin();
    auto entry = [&](int32 position) -> IValue* {
        KIV_Value* value = m_plugin ? m_plugin->value(position) : nullptr;
        return value ? value->hostValue() : nullptr;
    };
    swapObserved(m_effectType, entry(kPlgEffectTypeIndex));
    swapObserved(m_peak, peak);
    if (m_meterObject != meter.get()) {
        if (m_meterObject)
            unobserve(m_meterObject);
        m_meterObject = meter.get();
        observe(m_meterObject);
    }
    m_meterChannels = m_meterObject ? m_meterObject->countMeters() : 0;
    // The horizontal meter holds (height - 1) / 2 channels.
    const int32 capacity = (kPlgMeterRect.bottom - kPlgMeterRect.top - 1) / 2;
    if (m_meterObject && m_meterChannels <= capacity)
        m_meter->setChannel(m_meterObject, false);
    else if (allMeter && allMeterMax)
        m_meter->setChannels(allMeter, allMeterMax, false);
    else
        m_meter->clearChannels(false);
    bindPlugin(false);
}

void ControlRoomPlugInView::bindPlugin(bool reload)
{
    if (reload) {
        clearParameters();
        findInsertPlugin();
    }
    auto entry = [&](int32 position) -> IValue* {
        KIV_Value* value = m_plugin ? m_plugin->value(position) : nullptr;
        return value ? value->hostValue() : nullptr;
    };
    if (m_plugin && !m_plugin->parameters() && m_plugin->currentObject()
        && m_plugin->currentObject()->countChildren() > 0) {
        IMixerObject* object = m_plugin->currentObject()->getChild(0);
        m_plugin->setParameters(adoptRef(new KIV_PluginParameters(object, hostContext())));
    }
    preparePresets();
    swapObserved(m_on, entry(kPlgOnIndex));
    swapObserved(m_bypass, entry(kPlgBypassIndex));
    swapObserved(m_preset, entry(kPlgPresetIndex));
    swapObserved(m_edit, entry(kPlgEditIndex));

    m_effectTypeIndex = m_effectType ? m_effectType->getValue() : -1;
    KIV_PluginParameters* parameters = m_plugin ? m_plugin->parameters() : nullptr;
    m_pluginObject = m_effectType && m_effectType->isEnabled() && m_effectTypeIndex >= 1 && parameters
        ? parameters->currentObject()
        : nullptr;
    if (m_pluginObject) {
        for (int32 position = 0; position < parameters->countValues(); ++position) {
            KIV_Value* value = parameters->value(position);
            if (!value || !value->hostValue())
                continue;
            m_parameters.push_back({ value->hostValue(), value->name() });
            observe(value->hostValue());
        }
    }
    closeEditField();
    m_topRow = std::min(m_topRow, highestTopRow());
    enableButtons();
    bindSwitches();
    resetLocks();
    refreshKnobAssignments();
    closePresetList(true);
    if (reload)
        invalidatePanel();
}

void ControlRoomPlugInView::reloadPlugin()
{
    bindPlugin(true);
}

void ControlRoomPlugInView::enableButtons()
{
    const bool open = selectorOpen();
    m_editButton->setValueEnabled(m_edit && m_edit->isEnabled());
    m_presetButton->setValueEnabled(!open && m_on && m_on->isEnabled() && m_preset && m_preset->isEnabled());
    m_scrollUp->setValueEnabled(!open && m_topRow >= 1);
    m_scrollDown->setValueEnabled(!open && m_topRow < rows() - kVisibleRows);
}

void ControlRoomPlugInView::bindSwitches()
{
    const bool loaded = m_effectTypeIndex >= 1;
    bindValue(m_onButton.get(), loaded ? m_on : nullptr);
    bindValue(m_bypassButton.get(), loaded ? m_bypass : nullptr);
    // A binding dropped from a button leaves the list too; the tab still watches the value.
    observe(m_on);
    observe(m_bypass);
    m_onButton->setValueEnabled(loaded && m_on && m_on->isEnabled());
    m_bypassButton->setValueEnabled(loaded && m_bypass && m_bypass->isEnabled());
}

void ControlRoomPlugInView::unbindChannel(bool gone)
{
    // The slot's values are held by the plug-in; the channel's own may be gone with it.
    for (IValue** held : { &m_returnSelect, &m_outputSelect, &m_on, &m_bypass, &m_effectType, &m_preset, &m_edit }) {
        if (*held)
            unobserve(*held);
        *held = nullptr;
    }
    for (FUnknown* channelOwn : { static_cast<FUnknown*>(m_peak), static_cast<FUnknown*>(m_meterObject) }) {
        if (channelOwn && gone)
            forgetObserved(channelOwn);
        else if (channelOwn)
            unobserve(channelOwn);
    }
    m_peak = nullptr;
    m_meterObject = nullptr;
    clearParameters();
    m_channel = nullptr;
    m_pluginObject = nullptr;
    m_plugin = nullptr;
    m_effectTypeIndex = -1;
    m_selectedCell = -1;
    m_editedValue = nullptr;
    m_editField->setValue(nullptr);
    for (USwitch* control : { m_editButton.get(), m_presetButton.get(), m_scrollUp.get(), m_scrollDown.get() })
        control->setValueEnabled(false);
    bindSwitches();
    m_meter->clear();
    resetLocks();
    refreshKnobAssignments();
}

void ControlRoomPlugInView::resetLocks()
{
    const bool armed = m_lockArmed;
    m_lockArmed = false;
    for (OPtr<IValue>& lock : m_locks) {
        if (lock)
            lock->setValueNotify(1, true);
    }
    m_lockArmed = armed;
}

void ControlRoomPlugInView::clearKnobSlot(int32 slot)
{
    m_assignedNames[slot] = String();
    m_assignedValues[slot] = nullptr;
    LabelPane* pane = m_selector ? m_selector->paneOfPage(slot / kKnobCount) : nullptr;
    if (!pane)
        return;
    const uint8 knob = uint8(slot % kKnobCount);
    pane->setLedColor(knob, kPlgNoColour);
    pane->setFirstText(knob, String());
    pane->clearValue(knob);
}

void ControlRoomPlugInView::refreshKnobAssignments()
{
    TArray<IPtr<KIV_Model::PluginAssignData>> records;
    if (m_pluginObject && model())
        model()->collectPluginAssignments(m_pluginObject, records);
    const Parameter* selected = m_selectedCell >= 0 && m_selectedCell < parameterCount()
        ? &m_parameters[size_t(m_selectedCell)]
        : nullptr;
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        m_assignedNames[slot] = String();
        m_assignedValues[slot] = nullptr;
        // A lock value the host did not make counts as locked.
        const bool locked = !m_locks[slot] || m_locks[slot]->getValue() != 0;
        if (!locked && selected) {
            m_assignedNames[slot] = selected->name;
            m_assignedValues[slot] = selected->value;
        } else if (locked && slot * 3 < records.count() && records.at(slot * 3)) {
            KIV_Model::PluginAssignData& record = *records.at(slot * 3);
            OPtr<IValue> value = adoptRef(record.parameter ? queryInterfaceOf<IValue>(record.parameter.get()) : nullptr);
            const int32 index = indexOfValue(value.get());
            if (index >= 0) {
                m_assignedNames[slot] = record.name;
                m_assignedValues[slot] = m_parameters[size_t(index)].value;
            }
        }
        LabelPane* pane = m_selector ? m_selector->paneOfPage(slot / kKnobCount) : nullptr;
        if (!pane)
            continue;
        const uint8 knob = uint8(slot % kKnobCount);
        if (m_assignedValues[slot]) {
            pane->setLedColor(knob, kPlgAssignedColour);
            if (pane->slotData(knob).firstText != m_assignedNames[slot])
                pane->setFirstText(knob, m_assignedNames[slot]);
            pane->setValue(knob, m_assignedValues[slot], 0);
        } else {
            pane->setLedColor(knob, kPlgNoColour);
            pane->setFirstText(knob, String());
            pane->clearValue(knob);
        }
    }
}

int32 ControlRoomPlugInView::indexOfValue(IValue* value) const
{
    if (!value)
        return -1;
    for (size_t index = 0; index < m_parameters.size(); ++index) {
        if (m_parameters[index].value == value)
            return int32(index);
    }
    return -1;
}

int32 ControlRoomPlugInView::lockSlotOf(IValue* value) const
{
    for (int32 slot = 0; value && slot < kSlotCount; ++slot) {
        if (m_locks[slot].get() == value)
            return slot;
    }
    return -1;
}

void ControlRoomPlugInView::closeEditField()
{
    m_selectedCell = -1;
    m_editedValue = nullptr;
    m_editField->hide();
    m_editField->setValue(nullptr);
    if (isActive() && viewManager())
        viewManager()->setFocusedEdit(nullptr);
}

bool ControlRoomPlugInView::buildPresetMenu(IPtr<UMenu>& menu)
{
    IMixerObject* insert = m_plugin ? m_plugin->currentObject() : nullptr;
    return insert && buildValueMenu(insert, menu, "soundshelfPresetSyncronous", false) && menu;
}

void ControlRoomPlugInView::preparePresets()
{
    // The host keeps its list current when it is read; the menu itself is not needed.
    IPtr<UMenu> menu;
    buildPresetMenu(menu);
}

void ControlRoomPlugInView::openPresetList()
{
    IPtr<UMenu> menu;
    if (!buildPresetMenu(menu))
        return;
    for (int32 index = 0; index < menu->countItems();) {
        IPtr<UMenuItem> item(menu->getItem(index));
        bool keep = !item->isSeparator() && item->isEnabled();
        if (UMenu* folder = item->getSubMenu()) {
            folder->flattenSubMenus(0);
            keep = folder->countItems() > 0;
        }
        if (keep)
            ++index;
        else
            menu->removeItem(item.get());
    }
    m_presetMenu = menu;
    m_presetList->openMenu(*menu, m_preset, kPlgPresetAnchor);
}

void ControlRoomPlugInView::closePresetList(bool animate)
{
    if (!animate || m_presetList->isOpen())
        m_presetList->buttonReleased(animate);
    m_presetMenu = nullptr;
}

void ControlRoomPlugInView::popupEvent(UView* popup)
{
    if (popup != m_presetList.get())
        return;
    const int32 row = m_presetList->chosen();
    UMenuItem* item = m_presetMenu && row >= 0 ? m_presetMenu->getItem(row) : nullptr;
    findInsertPlugin();
    IMixerObject* insert = m_plugin ? m_plugin->currentObject() : nullptr;
    if (item && insert)
        setSoundshelfPresetSync(insert, item->getTag());
    closePresetList(true);
}

void ControlRoomPlugInView::activate()
{
    if (isActive())
        return;
    TouchPanelView::activate();
    rebindChannel();
    m_meter->start();
    // The selector lies in the page while the tab is shown.
    m_selector->addRef();
    m_page->addSubview(m_selector.get());
    if (ViewManager* manager = viewManager(); manager && !m_presetList->getParent()) {
        m_presetList->addRef();
        manager->addSubview(m_presetList.get());
    }
    m_lockArmed = true;
    if (m_registry)
        m_registered = m_registry->addDeviceDependent(this) == kResultOk;
    observe(controlRoom());
}

void ControlRoomPlugInView::deactivate()
{
    if (!isActive())
        return;
    if (controlRoom())
        unobserve(controlRoom());
    if (m_registered && m_registry)
        m_registry->removeDeviceDependent(this);
    m_registered = false;
    m_scrollTimer->stop();
    m_animating = false;
    m_lockArmed = false;
    if (ViewManager* manager = viewManager(); manager && m_presetList->getParent() == manager) {
        if (manager->removeSubview(m_presetList.get()))
            m_presetList->release();
    }
    if (m_selector->getParent() == m_page && m_page->removeSubview(m_selector.get()))
        m_selector->release();
    closePresetList(false);
    m_pluginObject = nullptr;
    const bool gone = m_channel && !isCandidate(m_channel);
    if (!gone)
        m_meter->clearChannels(false);
    unbindChannel(gone);
    m_meter->stop();
    TouchPanelView::deactivate();
    for (int32 slot = 0; slot < kSlotCount; ++slot)
        clearKnobSlot(slot);
}

void ControlRoomPlugInView::closePopups()
{
    closePresetList(true);
}

void ControlRoomPlugInView::labelPageSelected(LabelPaneSelector* selector)
{
    if (selector != m_selector.get())
        return;
    enableButtons();
    invalidatePanel();
    closeEditField();
    refreshKnobAssignments();
}

void ControlRoomPlugInView::notify(FUnknown* object, int32 code)
{
    if (object && object == m_pluginObject && code == kAssignmentsChanged)
        refreshKnobAssignments();
}

void ControlRoomPlugInView::valueGone(IValue* value)
{
    forgetObserved(value);
    if (value == m_on) {
        m_on = nullptr;
        m_presetButton->setValueEnabled(false);
    } else if (value == m_bypass) {
        m_bypass = nullptr;
        m_bypassButton->setValueEnabled(false);
    } else if (value == m_effectType) {
        m_effectType = nullptr;
        m_effectTypeIndex = -1;
    } else if (value == m_preset) {
        m_preset = nullptr;
        m_presetButton->setValueEnabled(false);
    } else if (value == m_edit) {
        m_edit = nullptr;
        m_editButton->setValueEnabled(false);
    } else if (value == m_peak) {
        m_peak = nullptr;
        m_meter->clear();
    } else if (value == m_returnSelect) {
        m_returnSelect = nullptr;
    } else if (value == m_outputSelect) {
        m_outputSelect = nullptr;
    } else if (indexOfValue(value) >= 0) {
        std::erase_if(m_parameters, [value](const Parameter& entry) { return entry.value == value; });
        m_normalisedCache.clear();
        m_textCache.clear();
        for (int32 slot = 0; slot < kSlotCount; ++slot) {
            if (m_assignedValues[slot] == value)
                clearKnobSlot(slot);
        }
        invalidatePanel();
    }
}

void ControlRoomPlugInView::valueChanged(IValue* value)
{
    if (value == m_returnSelect || value == m_outputSelect) {
        rebindChannel();
        redraw();
    } else if (value == m_on) {
        bindSwitches();
        enableButtons();
    } else if (value == m_bypass) {
        bindSwitches();
    } else if (value == m_effectType) {
        reloadPlugin();
    } else if (value == m_preset) {
        preparePresets();
        invalidatePanel();
    } else if (value == m_edit) {
        m_editButton->setValueEnabled(m_edit->isEnabled());
    } else if (displayManager() && value == displayManager()->modifiers()) {
        if (isActive() && viewManager())
            viewManager()->invalidRect(kGridRect);
    } else if (const int32 index = indexOfValue(value); index >= 0) {
        m_normalisedCache.erase(index);
        m_textCache.erase(index);
        invalidatePanel();
    } else if (const int32 slot = lockSlotOf(value); slot >= 0) {
        if (!m_lockArmed)
            return;
        if (value->getValue() != 0 && m_pluginObject && model()) {
            model()->assignPluginParameter(m_pluginObject, m_assignedValues[slot], slot);
            closeEditField();
        }
        refreshKnobAssignments();
        invalidatePanel();
    } else if (std::find(std::begin(m_knobTouch), std::end(m_knobTouch), value) != std::end(m_knobTouch)) {
        invalidatePanel();
    }
}

void ControlRoomPlugInView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    if (message == IDependent::kAboutToBeDestroyed)
        message = IDependent::kDestroyed;
    if (OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed))) {
        if (object.get() != controlRoom())
            return;
        if (message == IDependent::kChanged) {
            rebindChannel();
        } else if (message == IDependent::kDestroyed) {
            forgetObserved(changed);
            unbindChannel(true);
            forgetControlRoom();
        }
        redraw();
        return;
    }
    if (OPtr<IMeterSource> meter = adoptRef(queryInterfaceOf<IMeterSource>(changed))) {
        if (meter.get() != m_meterObject)
            return;
        if (message == IDependent::kChanged && m_meterObject->countMeters() != m_meterChannels) {
            rebindChannel();
            redraw();
        } else if (message == IDependent::kDestroyed) {
            forgetObserved(m_meterObject);
            m_meterObject = nullptr;
            rebindChannel();
            redraw();
        }
        return;
    }
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    if (message == IDependent::kDestroyed)
        valueGone(value.get());
    else if (message == IDependent::kChanged)
        valueChanged(value.get());
}

void ControlRoomPlugInView::startAnimation()
{
    m_animating = true;
    if (!m_scrollTimer->start()) {
        m_animating = false;
        invalidatePanel();
    }
}

void ControlRoomPlugInView::scrollBy(int32 rows)
{
    const int32 target = m_topRow + rows;
    if (target < 0 || target > highestTopRow())
        return;
    if (m_animating) {
        m_topRow = target;
    } else {
        m_scrollPosition = m_topRow;
        m_topRow = target;
        startAnimation();
    }
}

void ControlRoomPlugInView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    const bool released = value->getValue() == 0;
    if (sender == m_upButton->getValueObject()) {
        if (released)
            m_page->selectTab(ControlRoomView::kInsertTab);
    } else if (sender == m_editButton->getValueObject()) {
        if (released && m_edit)
            m_edit->setValueNotify(1 - m_edit->getValue(), true);
    } else if (sender == m_scrollUp->getValueObject() || sender == m_scrollDown->getValueObject()) {
        if (m_dragging)
            return;
        closeEditField();
        refreshKnobAssignments();
        if (!released)
            scrollBy(sender == m_scrollUp->getValueObject() ? -1 : 1);
        enableButtons();
    } else if (sender == m_presetButton->getValueObject()) {
        if (released)
            openPresetList();
    }
}

int32 ControlRoomPlugInView::handleMessage(FMessage& message)
{
    if (m_animating && message.isMessage("Timer") && message.getObject("Timer") == m_scrollTimer.get()) {
        m_scrollPosition += (m_topRow - m_scrollPosition) * kPlgEaseShare;
        if (std::abs(m_topRow - m_scrollPosition) <= kPlgEaseEnd) {
            m_scrollTimer->stop();
            m_animating = false;
        }
        invalidatePanel();
    }
    return TouchPanelView::handleMessage(message);
}

int32 ControlRoomPlugInView::rowTop(int32 row, bool moving) const
{
    if (!moving)
        return kPlgStillTops[row];
    const double fraction = m_scrollPosition - std::floor(m_scrollPosition);
    return kPlgGridTop + int32((row + 1 - fraction) * kRowPitch + 0.5) - 70;
}

int32 ControlRoomPlugInView::cellAt(const UPoint& point) const
{
    if (!kGridRect.pointInside(point))
        return -1;
    const bool moving = m_animating || m_dragging;
    const int32 first = moving ? int32(std::floor(m_scrollPosition)) * kColumns : m_topRow * kColumns;
    const int32 rowsShown = moving ? kPlgMovingRows : kVisibleRows;
    for (int32 row = 0; row < rowsShown; ++row) {
        const int32 top = rowTop(row, moving);
        for (int32 column = 0; column < kColumns; ++column) {
            const int32 index = first + row * kColumns + column;
            if (index < 0 || index >= parameterCount())
                continue;
            const int32 left = kPlgGridLeft + kPlgCellPitch * column;
            if (URect(left, top, left + kPlgCellWidth, top + kPlgCellHeight).pointInside(point))
                return index;
        }
    }
    return -1;
}

void ControlRoomPlugInView::dragScroll(const UPoint& start)
{
    if (m_animating) {
        m_scrollTimer->stop();
        m_animating = false;
    } else {
        m_scrollPosition = m_topRow;
    }
    const int32 before = m_topRow;
    const double startPosition = m_scrollPosition;
    m_dragging = true;
    DragSamples samples(kPlgFlingWindowMs, plgTicks(), start.y);
    UPoint point = start;
    IViewEventController* controller = viewEventController();
    while (tracking() && rows() > kVisibleRows) {
        const double position = std::clamp(startPosition - double(point.y - start.y) / kRowPitch, -kPlgOvershoot,
            std::max(rows() - kVisibleRows, 0) + kPlgOvershoot);
        if (position != m_scrollPosition) {
            m_scrollPosition = position;
            invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        getMousePos(point);
        samples.add(plgTicks(), point.y);
    }
    m_dragging = false;
    if (rows() < kVisibleRows + 1) {
        invalidatePanel();
        return;
    }
    // A fling counts from the top row before the drag.
    const int32 target = samples.flingRow(kPlgFling, kVisibleRows, before, int32(m_scrollPosition + 0.5));
    m_topRow = std::clamp(target, 0, highestTopRow());
    enableButtons();
    startAnimation();
}

void ControlRoomPlugInView::trackCell(const UPoint& start)
{
    const int32 before = m_selectedCell;
    int32 under = cellAt(start);
    if (under >= 0) {
        IViewEventController* controller = viewEventController();
        UPoint point = start;
        do {
            under = cellAt(point);
            if (under != m_selectedCell) {
                m_selectedCell = under;
                invalidatePanel();
            }
            if (controller)
                controller->flushDisplay();
            getMousePos(point);
        } while (tracking());
    }
    IValue* value = nullptr;
    if (m_selectedCell >= 0 && m_selectedCell < parameterCount()) {
        IValue* candidate = m_parameters[size_t(m_selectedCell)].value;
        value = candidate->isEnabled() ? candidate : nullptr;
    }
    if (m_selectedCell != before) {
        if (value && value != m_editedValue) {
            const int32 column = m_selectedCell % kColumns;
            const bool moving = m_animating || m_dragging;
            const int32 first = moving ? int32(std::floor(m_scrollPosition)) : m_topRow;
            const int32 row = m_selectedCell / kColumns - first;
            const int32 x = kPlgGridLeft + kPlgCellPitch * column;
            const int32 y = row >= 0 && row < kPlgMovingRows ? rowTop(row, moving) : 0;
            m_editField->setSize(URect(x + 22, y + 47, x + 85, y + 65), true);
        }
        refreshKnobAssignments();
    }
    ViewManager* manager = isActive() ? viewManager() : nullptr;
    if (value == m_editedValue) {
        if (manager)
            manager->setFocusedEdit(value ? m_editField : nullptr);
    } else {
        m_editField->hide();
        m_editField->setValue(nullptr);
        if (manager)
            manager->setFocusedEdit(nullptr);
        m_editedValue = value;
        if (value) {
            m_editField->setValue(value);
            m_editField->show();
            if (manager)
                manager->setFocusedEdit(m_editField);
        }
    }
    invalidatePanel();
}

bool ControlRoomPlugInView::onMouseDown(UPoint& p)
{
    if (selectorOpen() || !kGridRect.pointInside(p)) {
        UView::onMouseDown(p);
        return true;
    }
    IValue* keys = displayManager() ? displayManager()->modifiers() : nullptr;
    if (rows() > kVisibleRows && keys && (keys->getValue() & kPlgDragBit)) {
        dragScroll(p);
        return true;
    }
    if (m_animating) {
        UView::onMouseDown(p);
        return true;
    }
    trackCell(p);
    return true;
}

bool ControlRoomPlugInView::findAssignment(IValue* value, int32& page, int32& knob) const
{
    const int32 current = m_selector ? m_selector->currentPage() : 0;
    auto holds = [&](int32 slot) {
        return m_assignedValues[slot] == value && (!m_locks[slot] || m_locks[slot]->getValue() != 0);
    };
    for (int32 j = 0; j < kKnobCount; ++j) {
        if (holds(current * kKnobCount + j)) {
            page = current;
            knob = j;
            return true;
        }
    }
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        if (holds(slot)) {
            page = slot / kKnobCount;
            knob = slot % kKnobCount;
            return true;
        }
    }
    return false;
}

void ControlRoomPlugInView::drawCell(
    UDrawPort& port, int32 index, int32 column, int32 top, const std::vector<IValue*>& touched)
{
    IValue* value = m_parameters[size_t(index)].value;
    if (!value)
        return;
    const int32 x = kPlgGridLeft + kPlgCellPitch * column;
    const int32 y = top;
    int32 page = 0;
    int32 knob = 0;
    const bool assigned = findAssignment(value, page, knob);
    const bool onCurrent = assigned && m_selector && page == m_selector->currentPage();
    const bool selected = index == m_selectedCell;
    UBitmap* cell = m_cellBitmaps[onCurrent ? (selected ? kPlgOnTouch : kPlgOn) : (selected ? kPlgOffTouch : kPlgOff)].get();
    if (cell)
        port.drawBitmapAt(cell, Point(x, y), 0);
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kPlgBlack));
    port.setFont(font);
    drawPanelTextClipped(port, m_parameters[size_t(index)].name.wideText(), URect(x + 6, y + 4, x + 85, y + 22),
        kPlgLeftAligned);

    auto cached = m_normalisedCache.find(index);
    if (cached == m_normalisedCache.end())
        cached = m_normalisedCache.emplace(index, double(value->getNormalized())).first;
    const int32 width = int32(74 * cached->second + 0.5);
    const bool isTouched = std::find(touched.begin(), touched.end(), value) != touched.end();
    port.setBrush(UBrush(plgPalette(isTouched ? kPlgAssignedColour : kPlgBarColour)));
    port.fillRect(URect(x + 7, y + 32, x + 7 + width, y + 37));
    port.setBrush(UBrush(UColor(kPlgWhite)));
    port.fillRect(URect(x + 7 + width, y + 32, x + 10 + width, y + 37));

    if (assigned) {
        font.setColor(UColor(kPlgLightBlue));
        port.setFont(font);
        const std::string label = std::to_string(page + 1) + "-" + std::to_string(knob + 1);
        drawPanelTextClipped(
            port, plgNarrowToWide(label).c_str(), URect(x + 4, y + 47, x + 22, y + 65), kPlgRightAligned);
    }
    const bool focused = value == m_editedValue && viewManager() && viewManager()->focusedEdit() == m_editField;
    if (focused) {
        m_editField->drawContent(port, Point(x + 22, y + 47));
        return;
    }
    auto text = m_textCache.find(index);
    if (text == m_textCache.end())
        text = m_textCache.emplace(index, String(valueText(value).c_str())).first;
    font.setColor(UColor(value->isEnabled() ? kPlgBlack : kPlgGrey));
    port.setFont(font);
    drawPanelTextClipped(port, text->second.wideText(), URect(x + 22, y + 47, x + 85, y + 65), kPlgRightAligned);
}

void ControlRoomPlugInView::drawGrid(const URect& update)
{
    if (!update.intersects(kGridRect))
        return;
    UDrawPort port(this);
    port.setClipRect(kGridRect);
    std::vector<IValue*> touched;
    const int32 current = m_selector ? m_selector->currentPage() : 0;
    for (int32 knob = 0; knob < kKnobCount; ++knob) {
        IValue* assigned = m_assignedValues[current * kKnobCount + knob];
        if (m_knobTouch[knob] && m_knobTouch[knob]->getValue() != 0 && assigned)
            touched.push_back(assigned);
    }
    const bool moving = m_animating || m_dragging;
    const int32 first = (moving ? int32(std::floor(m_scrollPosition)) : m_topRow) * kColumns;
    const int32 rowsShown = moving ? kPlgMovingRows : kVisibleRows;
    for (int32 row = 0; row < rowsShown; ++row) {
        for (int32 column = 0; column < kColumns; ++column) {
            const int32 index = first + row * kColumns + column;
            if (index >= 0 && index < parameterCount())
                drawCell(port, index, column, rowTop(row, moving), touched);
        }
    }
    IValue* keys = displayManager() ? displayManager()->modifiers() : nullptr;
    const bool keypadShown = viewManager() && viewManager()->keypadPopup() && viewManager()->keypadPopup()->isOpen();
    if (m_scrollArrow && !keypadShown && !m_presetList->isOpen() && !selectorOpen() && rows() > kVisibleRows && keys
        && (keys->getValue() & kPlgDragBit))
        port.drawBitmapAt(m_scrollArrow.get(), kPlgScrollArrowAt, 0);
}

void ControlRoomPlugInView::drawHeader(const URect& update)
{
    UDrawPort port(this);
    UFont font(kSansFont, 17, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kPlgWhite));
    port.setFont(font);
    const int32 s = m_channelSelect->getValue();
    if (update.intersects(kPlgChannelName) && s >= 0 && s < ControlRoomView::kChannelCount)
        drawPanelText(port, kPlgChannelNames[s], kPlgChannelName, kPlgLeftAligned);
    if (update.intersects(kPlgPluginName) && m_effectType && m_effectType->getValue() > 0) {
        font.setColor(UColor(m_effectType->isEnabled() ? kPlgWhite : kPlgGrey));
        port.setFont(font);
        drawPanelText(port, valueText(m_effectType).c_str(), kPlgPluginName, kPlgLeftAligned);
    }
    if (update.intersects(kPlgPresetName) && m_preset && m_preset->isEnabled() && m_preset->getValue() > 0) {
        UFont small(kSansFont, 14, UFont::kBold, 0, 1.0f);
        small.setColor(UColor(kPlgGrey));
        port.setFont(small);
        drawPanelTextClipped(port, valueText(m_preset).c_str(), kPlgPresetName, kPlgRightAligned);
    }
    if (update.intersects(kPlgSlotText)) {
        UFont slotFont(kSansFont, 12, UFont::kBold, 0, 1.0f);
        slotFont.setColor(UColor(kPlgOrange));
        port.setFont(slotFont);
        const std::string text = std::string("i").append(std::to_string(m_page->insertSlot() + 1));
        drawPanelText(port, plgNarrowToWide(text).c_str(), kPlgSlotText, kPlgCentred);
    }
}

bool ControlRoomPlugInView::draw(const URect& update)
{
    if (m_effectType && m_effectType->getValue() != m_effectTypeIndex)
        reloadPlugin();
    TouchPanelView::draw(update);
    drawHeader(update);
    drawGrid(update);
    UDrawPort port(this);
    if (update.intersects(kPlgScrollBarRect)) {
        if (m_animating || m_dragging)
            m_scrollBar->drawFraction(port, m_scrollPosition, rows(), kVisibleRows, false);
        else
            m_scrollBar->drawInt(port, m_topRow, rows(), kVisibleRows, false);
    }
    if (update.intersects(kPlgDimmed) && selectorOpen()) {
        port.setClipRect(kPlgDimmed);
        const double opacity = kPlgDimming * m_selector->getExpansion();
        port.setBrush(UBrush(UColor(0, 0, 0, uint16(65535 * opacity))));
        port.fillRect(kPlgDimmed);
    }
    if (update.intersects(kPlgMeterRect))
        m_meter->draw(port, 0);
    return true;
}
