/*
 * Shows and operates one insert slot of the selected control-room channel: its switches, preset
 * list, edit button, meter and a grid of plug-in parameters. rebindChannel turns the shared
 * channel selection and the owner's slot number into a mixer channel, a KIV_Plugin and a set of
 * observed values; bindPlugin then feeds the grid and the buttons. Host changes arrive in update
 * and cause a full rebinding, a plug-in reload or a light refresh, while button presses arrive in
 * notify and go to the host values, the grid or the owner. The host values are held as raw
 * observed pointers, so they must be unobserved or forgotten before their owner goes.
 * createContent has to run before activate, and deactivate takes back what activate attached.
 */
#include "extension/panel/pages/controlroom/ControlRoomPlugInView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Plugin.h"
#include "extension/model/KIV_PluginParameters.h"
#include "extension/model/KIV_Value.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/pages/controlroom/IControlRoomTabOwner.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/popups/PluginPresetList.h"
#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/DragSamples.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/ScrollBar.h"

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
constexpr uint32 kPlgWhite = 0xFFFFFFFF;
constexpr uint32 kPlgOrange = 0xFFFFA500;
constexpr int32 kPlgCentred = 0;
constexpr int32 kPlgLeftAligned = 1;
// Positions handed to KIV_Plugin::value() to reach the slot's own host values; they are not
// parameter numbers of the loaded plug-in.
constexpr int32 kPlgOnIndex = 0;
constexpr int32 kPlgBypassIndex = 1;
constexpr int32 kPlgEffectTypeIndex = 2;
constexpr int32 kPlgEditIndex = 3;
constexpr int32 kPlgPresetIndex = 4;

// Rectangles given by their edges.
const URect kPlgChannelName(301, 48, 404, 67);
// The height also decides how many meter channels can be shown one by one, see rebindChannel.
const URect kPlgMeterRect(298, 66, 409, 81);
const URect kPlgSlotText(597, 48, 612, 67);
const URect kPlgPresetAnchor(413, 49, 674, 81);
const Point kPlgPresetListOrigin(419, 86);

// Indexed by the channel selection, so the order must match the ranges in rebindChannel: 0 and 1
// are single channels, 2 to 5 talkback, 6 external, 7 to 10 cues, 11 monitors.
const char16* const kPlgChannelNames[] { u"Main", u"Phones", u"Talkback", u"Talkback 2", u"Talkback 3",
    u"Talkback 4", u"External", u"Cue 1", u"Cue 2", u"Cue 3", u"Cue 4", u"Monitors" };

// Widens char by char without decoding, which is right for ASCII only; the one caller passes "i"
// and digits.
std::u16string plgNarrowToWide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

// channelSelect is read at each rebinding and also written when the chosen channel does not exist,
// so it has to be the page's own value object and not a private one.
ControlRoomPlugInView::ControlRoomPlugInView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IControlRoomTabOwner* owner, UIntValue* channelSelect)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "controlroom_plugin")
    , CR_Device(hostContext)
    , m_owner(owner)
    , m_channelSelect(channelSelect)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_registry(queryHostService<IDeviceDependencyService>(hostContext))
    , m_grid(*this, *this)
{
    QM_ASSERT(channelSelect, "the plug-in tab shares the page's channel selection");
}

// Covers a tab destroyed while still active, when deactivate has not yet left the registry or
// stopped the meter. m_meter is null if createContent never ran.
ControlRoomPlugInView::~ControlRoomPlugInView()
{
    if (m_registered && m_registry)
        m_registry->removeDeviceDependent(this);
    if (m_meter)
        m_meter->stop();
}

// IDeviceDependent is answered here first; every other interface is left to the base class.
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

// Builds controls that start without any channel; rebindChannel fills them on activation. The
// selector must exist before m_grid.build, which takes it. The preset list gets its parent only in
// activate.
void ControlRoomPlugInView::createContent()
{
    auto make = [&](const URect& rect, const char8* bitmap, int32 style, bool targeted) {
        return PlugInParameterGrid::makePageButton(*this, rect, bitmap, style, targeted);
    };
    m_editButton = make(URect(5, 43, 61, 75), tessly() ? "btn_tessly_mark_2" : "btn_lumbra_mark_2", kPlgPush, true);
    m_upButton = make(URect(62, 43, 119, 75), "ch_insertplugin_btn_up", kPlgPush, true);
    // Leaving for the insert tab needs no plug-in, so this button is enabled once and is left out
    // of enableButtons and unbindChannel.
    m_upButton->setValueEnabled(true);
    m_onButton = make(URect(177, 48, 237, 82), "ch_insertplugin_btn_on", kPlgOnOff, false);
    m_bypassButton = make(URect(235, 48, 295, 82), "ch_insertplugin_btn_bypass", kPlgOnOff, false);
    m_presetButton = make(URect(615, 48, 675, 82), "ch_insertplugin_btn_push_list", kPlgPush, true);
    m_scrollUp = make(URect(681, 50, 738, 82), "ch_insertplugin_btn_scrollup", kPlgRepeat, true);
    m_scrollDown = make(URect(739, 50, 795, 82), "ch_insertplugin_btn_scrolldown", kPlgRepeat, true);

    m_meter = adoptRef(new LevelMeter(hostContext(), this, kPlgMeterRect, LevelMeter::kHorizontal));
    m_presetList = adoptRef(new ListBoxPopupSingle(this, kPlgPresetListOrigin));
    m_presets = std::make_unique<PluginPresetList>(*m_presetList);
    m_selector = adoptRef(new LabelPaneSelectorVariable(this, m_directory.get()));
    addNumEdit(m_grid.build(updateHandler(), hostContext(), m_directory.get(), model(), m_selector.get()));
    setLabelPaneSelector(m_selector.get());
}

// Replaces m_plugin with a fresh wrapper for the owner's slot, or leaves it null when there is no
// channel, no inserts child, a slot outside 0 to countChildren() - 1, or no object at that place.
// The observed values are not touched; the callers swap them.
void ControlRoomPlugInView::findInsertPlugin()
{
    m_plugin = nullptr;
    IMixerObject* inserts = m_channel ? JLU::findInsertsChild(m_channel) : nullptr;
    const int32 slot = m_owner->insertSlot();
    if (!inserts || slot < 0 || slot >= inserts->countChildren())
        return;
    if (IMixerObject* insert = inserts->getChild(slot))
        m_plugin = adoptRef(new KIV_Plugin(insert, hostContext()));
}

// Tells whether the channel can still be found in the control room. Only addresses are compared,
// so a pointer to a channel that the host has removed can be tested without calling it. The names
// and counts have to stay in step with those in rebindChannel, or a channel chosen there would
// count as gone here.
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

// Does the whole lookup again, from the selection down to the grid. Everything new is found before
// the old values are swapped, and swapping touches only what differs, so calling this with nothing
// changed is harmless to the observers.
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
    // A channel that has left the room must be dropped before the swaps below, because those would
    // call unobserve on its dead peak and meter. With no channel at all the same call just puts
    // the controls into their empty state.
    if (!m_channel || !isCandidate(m_channel))
        unbindChannel(m_channel != nullptr);
    IValue* returnSelect = room ? room->findValue("returnSelect") : nullptr;
    IValue* outputSelect = room ? room->findValue("outputSelect") : nullptr;

    // The selection is a flat number over several host lists. For example, 8 gives found[2][1],
    // the second StudioChannel. For 6 and 11 the place in the list comes from returnSelect or
    // outputSelect, where a missing value counts as 0 and one out of range gives no channel.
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
    // An unknown selection or a missing channel falls back to the main channel and moves the
    // shared selection to 0. If 9 is chosen and there is no third StudioChannel, the selection
    // becomes 0. Without a main channel the selection stays as it is and the tab is bound to
    // nothing.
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

    // The grid lets go of the old parameters before findInsertPlugin replaces the plug-in wrapper
    // they came from.
    m_grid.clearParameters();
    swapObserved(m_returnSelect, returnSelect);
    swapObserved(m_outputSelect, outputSelect);
    m_channel = channel;
    findInsertPlugin();
    auto entry = [&](int32 position) -> IValue* {
        KIV_Value* value = m_plugin ? m_plugin->value(position) : nullptr;
        return value ? value->hostValue() : nullptr;
    };
    // The effect type is swapped here and not in bindPlugin: a reload is caused by this very value
    // and keeps observing it.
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
    // The meter rectangle is 15 high, so capacity is (15 - 1) / 2 = 7. A source with up to 7
    // channels is shown directly; one with 8 falls back to the channel's allMeter pair, and
    // without that pair the meter is emptied.
    if (m_meterObject && m_meterChannels <= capacity)
        m_meter->setChannel(m_meterObject, false);
    else if (allMeter && allMeterMax)
        m_meter->setChannels(allMeter, allMeterMax, false);
    else
        m_meter->clearChannels(false);
    bindPlugin(false);
}

// With reload set, the same channel stays and only the slot's content is looked up again.
// rebindChannel passes false because it has already cleared the grid and found the plug-in, and
// its callers do the redrawing.
void ControlRoomPlugInView::bindPlugin(bool reload)
{
    if (reload) {
        m_grid.clearParameters();
        findInsertPlugin();
    }
    auto entry = [&](int32 position) -> IValue* {
        KIV_Value* value = m_plugin ? m_plugin->value(position) : nullptr;
        return value ? value->hostValue() : nullptr;
    };
    // Parameters are created once per KIV_Plugin, from the first child of its object. An object
    // without children leaves them null, and the grid then stays empty.
    if (m_plugin && !m_plugin->parameters() && m_plugin->currentObject()
        && m_plugin->currentObject()->countChildren() > 0) {
        IMixerObject* object = m_plugin->currentObject()->getChild(0);
        m_plugin->setParameters(adoptRef(new KIV_PluginParameters(object, hostContext())));
    }
    PluginPresetList::refresh(m_plugin ? m_plugin->currentObject() : nullptr);
    swapObserved(m_on, entry(kPlgOnIndex));
    swapObserved(m_bypass, entry(kPlgBypassIndex));
    swapObserved(m_preset, entry(kPlgPresetIndex));
    swapObserved(m_edit, entry(kPlgEditIndex));

    // Below 1 the slot counts as empty: -1 when there is no effect type value, 0 as the host's own
    // number. The grid gets its parameters only when the type is at least 1, its value is enabled
    // and parameters exist.
    m_effectTypeIndex = m_effectType ? m_effectType->getValue() : -1;
    KIV_PluginParameters* parameters = m_plugin ? m_plugin->parameters() : nullptr;
    m_pluginObject = m_effectType && m_effectType->isEnabled() && m_effectTypeIndex >= 1 && parameters
        ? parameters->currentObject()
        : nullptr;
    m_grid.setPluginObject(m_pluginObject);
    // Without a plug-in the grid is empty, and the top row comes back into its range too.
    m_grid.setParameters(m_pluginObject ? parameters : nullptr);
    m_grid.closeEditField();
    enableButtons();
    bindSwitches();
    m_grid.resetLocks();
    m_presets->close(true);
    if (reload)
        invalidatePanel();
}

void ControlRoomPlugInView::reloadPlugin()
{
    bindPlugin(true);
}

// Works out the button states from the bound values and the grid, so it has to run after either
// changes. An open selector blocks the preset and scroll buttons but not the edit button.
void ControlRoomPlugInView::enableButtons()
{
    const bool open = m_grid.selectorOpen();
    m_editButton->setValueEnabled(m_edit && m_edit->isEnabled());
    m_presetButton->setValueEnabled(!open && m_on && m_on->isEnabled() && m_preset && m_preset->isEnabled());
    m_scrollUp->setValueEnabled(!open && m_grid.canScrollUp());
    m_scrollDown->setValueEnabled(!open && m_grid.canScrollDown());
}

// The two buttons are bound straight to the host values, which is why notify has no branch for
// them. In an empty slot they are bound to null and disabled, even if the host still offers the
// values.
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

// Returns the tab to its empty state. gone tells that the channel no longer exists: its peak and
// meter source are then forgotten without a call, otherwise they are unobserved normally.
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
    m_grid.clearParameters();
    m_channel = nullptr;
    m_pluginObject = nullptr;
    m_grid.setPluginObject(nullptr);
    // Released only now, since the plug-in holds the slot values that were unobserved above.
    m_plugin = nullptr;
    m_effectTypeIndex = -1;
    m_grid.dropSelection();
    for (USwitch* control : { m_editButton.get(), m_presetButton.get(), m_scrollUp.get(), m_scrollDown.get() })
        control->setValueEnabled(false);
    bindSwitches();
    m_meter->clear();
    m_grid.resetLocks();
}

// Looks the slot up again before the choice is carried out, so the preset goes to the object in
// the slot now and not to the one present when the list was opened.
void ControlRoomPlugInView::popupEvent(UView* popup)
{
    if (popup != m_presetList.get())
        return;
    findInsertPlugin();
    m_presets->chosen(m_plugin ? m_plugin->currentObject() : nullptr);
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
    // The page gets the reference taken just above. deactivate releases it only if
    // removeTabOverlay reports that the overlay was really removed, which keeps the count
    // balanced.
    m_owner->addTabOverlay(m_selector.get());
    // The list is added only while it has no parent, so one added reference is matched by one
    // release in deactivate.
    if (ViewManager* manager = viewManager(); manager && !m_presetList->getParent()) {
        m_presetList->addRef();
        manager->addSubview(m_presetList.get());
    }
    m_grid.setLocksArmed(true);
    // The result is kept so that only a registration that succeeded is taken back later.
    if (m_registry)
        m_registered = m_registry->addDeviceDependent(this) == kResultOk;
    observe(controlRoom());
}

// Undoes activate; a second call returns at once, so references are not released twice.
void ControlRoomPlugInView::deactivate()
{
    if (!isActive())
        return;
    if (controlRoom())
        unobserve(controlRoom());
    if (m_registered && m_registry)
        m_registry->removeDeviceDependent(this);
    m_registered = false;
    m_grid.stopAnimation();
    m_grid.setLocksArmed(false);
    if (ViewManager* manager = viewManager(); manager && m_presetList->getParent() == manager) {
        if (manager->removeSubview(m_presetList.get()))
            m_presetList->release();
    }
    if (m_owner->removeTabOverlay(m_selector.get()))
        m_selector->release();
    m_presets->close(false);
    m_pluginObject = nullptr;
    m_grid.setPluginObject(nullptr);
    // Asked before anything is unbound, because unbindChannel sets m_channel to null and must know
    // whether the channel's values may still be called.
    const bool gone = m_channel && !isCandidate(m_channel);
    if (!gone)
        m_meter->clearChannels(false);
    unbindChannel(gone);
    m_meter->stop();
    TouchPanelView::deactivate();
    m_grid.clearKnobSlots();
}

void ControlRoomPlugInView::closePopups()
{
    m_presets->close(true);
}

// Opening or closing the selector changes selectorOpen(), on which the preset and scroll buttons
// depend, so their states are worked out again. Other selectors are ignored.
void ControlRoomPlugInView::labelPageSelected(LabelPaneSelector* selector)
{
    if (selector != m_selector.get())
        return;
    enableButtons();
    invalidatePanel();
    m_grid.labelPageChanged();
}

void ControlRoomPlugInView::notify(FUnknown* object, int32 code)
{
    m_grid.pluginNotified(object, code);
}

// The dying value is forgotten and after that only its address is compared. The member that held
// it becomes null, so later checks such as those in enableButtons find no value instead of a
// dangling one.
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
    } else {
        // An address that matches none of the tab's own values is passed on to the grid, which may
        // be observing it for a parameter.
        m_grid.valueGone(value);
    }
}

// Chooses the smallest refresh that is enough. The two selects can change which channel is shown,
// so they rebind everything; a new effect type reloads the plug-in only; the others update buttons
// or texts.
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
        PluginPresetList::refresh(m_plugin ? m_plugin->currentObject() : nullptr);
        invalidatePanel();
    } else if (value == m_edit) {
        m_editButton->setValueEnabled(m_edit->isEnabled());
    } else {
        m_grid.valueChanged(value);
    }
}

// Sorts a change by the interface the sender answers: first mixer object, then meter source, then
// value. The order matters because each of the first two branches returns, even when the sender is
// not the one bound here.
void ControlRoomPlugInView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    // Both stages of destruction are handled alike, so pointers are dropped at the first sign.
    if (message == IDependent::kAboutToBeDestroyed)
        message = IDependent::kDestroyed;
    if (OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed))) {
        if (object.get() != controlRoom())
            return;
        if (message == IDependent::kChanged) {
            rebindChannel();
        } else if (message == IDependent::kDestroyed) {
            // The channel is treated as gone together with its room, so its peak and meter are not
            // called while unbinding.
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
        // Only the number of meter channels matters here, as it decides how the meter is fed:
        // going from 6 to 8 passes the capacity of 7 and switches to the allMeter pair. Level
        // changes need no rebinding.
        if (message == IDependent::kChanged && m_meterObject->countMeters() != m_meterChannels) {
            rebindChannel();
            redraw();
        } else if (message == IDependent::kDestroyed) {
            forgetObserved(m_meterObject);
            // Must be null before rebindChannel runs, which would otherwise unobserve the
            // destroyed source.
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

// Receives the buttons' own values, not those of the host. The push buttons act on release, when
// the value is back at 0; the scroll buttons pass on both press and release. The type check makes
// the cast below valid.
void ControlRoomPlugInView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    const bool released = value->getValue() == 0;
    if (sender == m_upButton->getValueObject()) {
        if (released)
            m_owner->selectTab(IControlRoomTabOwner::kInsertTab);
    } else if (sender == m_editButton->getValueObject()) {
        // Flips the host's edit value: 0 becomes 1 and 1 becomes 0.
        if (released && m_edit)
            m_edit->setValueNotify(1 - m_edit->getValue(), true);
    } else if (sender == m_scrollUp->getValueObject() || sender == m_scrollDown->getValueObject()) {
        // Up is -1 and down is 1. The button states are renewed only when the grid answers true.
        if (m_grid.scrollButton(sender == m_scrollUp->getValueObject() ? -1 : 1, !released))
            enableButtons();
    } else if (sender == m_presetButton->getValueObject()) {
        if (released)
            m_presets->open(m_plugin ? m_plugin->currentObject() : nullptr, m_preset ? m_preset->getValue() : -1,
                kPlgPresetAnchor);
    }
}

// The grid sees each message first to step its animation, but does not consume it; the base class
// still handles it and gives the result.
int32 ControlRoomPlugInView::handleMessage(FMessage& message)
{
    m_grid.stepAnimation(message);
    return TouchPanelView::handleMessage(message);
}

// The grid gets the first chance at a touch and the rest goes to UView. The touch is reported as
// handled in both cases.
bool ControlRoomPlugInView::onMouseDown(UPoint& p)
{
    if (!m_grid.pageTouch(p))
        UView::onMouseDown(p);
    return true;
}

void ControlRoomPlugInView::drawHeader(const URect& update)
{
    UDrawPort port(this);
    UFont font(kSansFont, 17, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kPlgWhite));
    port.setFont(font);
    const int32 s = m_channelSelect->getValue();
    // The selection is checked against the channel count before it is used as an index into the
    // name table.
    if (update.intersects(kPlgChannelName) && s >= 0 && s < IControlRoomTabOwner::kChannelCount)
        drawPanelText(port, kPlgChannelNames[s], kPlgChannelName, kPlgLeftAligned);
    PlugInParameterGrid::drawPluginNames(port, update, m_effectType, m_preset);
    if (update.intersects(kPlgSlotText)) {
        UFont slotFont(kSansFont, 12, UFont::kBold, 0, 1.0f);
        slotFont.setColor(UColor(kPlgOrange));
        port.setFont(slotFont);
        // Slots are counted from 0 but shown from 1, so slot 2 reads "i3".
        const std::string text = std::string("i").append(std::to_string(m_owner->insertSlot() + 1));
        drawPanelText(port, plgNarrowToWide(text).c_str(), kPlgSlotText, kPlgCentred);
    }
}

bool ControlRoomPlugInView::draw(const URect& update)
{
    // Catches an effect type that has changed without a notification having been handled yet. The
    // reload stores the new number in m_effectTypeIndex, so the redraw it requests finds both
    // equal and does not reload again.
    if (m_effectType && m_effectType->getValue() != m_effectTypeIndex)
        reloadPlugin();
    TouchPanelView::draw(update);
    drawHeader(update);
    const bool keypadShown = viewManager() && viewManager()->keypadPopup() && viewManager()->keypadPopup()->isOpen();
    // The second argument is true only while the keypad, the preset list and the selector are all
    // closed and the grid reports its drag bit as set.
    m_grid.draw(update, !keypadShown && !m_presetList->isOpen() && !m_grid.selectorOpen() && m_grid.dragBitSet());
    UDrawPort port(this);
    if (update.intersects(kPlgMeterRect))
        m_meter->draw(port, 0);
    return true;
}
