/*
 * Shows one plug-in of the selected channel as a row of page buttons above a parameter grid, and
 * keeps both in step with the host. bindPlugin reads the plug-in's values into observed raw
 * pointers, decides whether a plug-in counts as loaded and hands its parameters to the grid;
 * dropPlugin undoes this. Host changes arrive through update, which sorts them into valueGone and
 * valueChanged, while button presses arrive through the CmObject overload of notify. A new effect
 * type makes the page reload, either from its change message or from draw. createContent has to
 * run before the binding and activation methods, which use the buttons and the selector without
 * null checks.
 */
#include "extension/panel/pages/channel/ChannelPlugInCommonView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Plugin.h"
#include "extension/model/KIV_PluginParameters.h"
#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/popups/ListBoxPopupChannel.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/popups/PluginPresetList.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr int32 kPlugPush = 0;
constexpr int32 kPlugOnOff = 1;
constexpr int32 kPlugRepeat = 8;

// The positions of the plug-in's values (KIV_Plugin::kNames).
enum PlugValue : int32 { kPlugOn = 0,
    // Position 1 is left out here because ChannelPlugInView binds it itself, as kBypassPosition.
    kPlugEffectType = 2,
    kPlugEdit = 3,
    kPlugPreset = 4,
    kPlugRead = 5,
    kPlugWrite = 6 };

// The anchor runs from x 413 to 674 and so reaches over the preset button, which starts at 615.
// The list's origin at y 86 lies just below the anchor's lower edge at 81.
const URect kPlugPresetAnchor(413, 49, 674, 81);
const Point kPlugPresetListOrigin(419, 86);

} // namespace

// The notifier may be missing, so its uses test it first. m_grid is declared last in the class and
// is therefore destroyed first, while the selector, the directory and the plug-in it was given
// still exist.
ChannelPlugInCommonView::ChannelPlugInCommonView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool withPresets)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, "ch_plugin_back")
    , m_withPresets(withPresets)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_notifier(queryHostService<IDeviceDependencyService>(hostContext))
    , m_grid(*this, *this)
{
}

ChannelPlugInCommonView::~ChannelPlugInCommonView()
{
    // A page destroyed while active has not been through deactivate, so the notifier would keep a
    // pointer to a dead object without this.
    if (m_registered && m_notifier)
        m_notifier->removeDeviceDependent(this);
}

tresult ChannelPlugInCommonView::queryInterface(const FUID& iid, void** obj)
{
    // IDeviceDependent is a base of this class and not of ChannelCommonView, so it has to be
    // answered here before the query is passed on.
    if (answerInterface<IDeviceDependent>(iid, this, obj))
        return kResultOk;
    return ChannelCommonView::queryInterface(iid, obj);
}

// Yields null both without a plug-in and for a position that has no value, so callers can hand the
// result straight to swapObserved.
IValue* ChannelPlugInCommonView::pluginValue(int32 position) const
{
    KIV_Value* value = m_plugin ? m_plugin->value(position) : nullptr;
    return value ? value->hostValue() : nullptr;
}

void ChannelPlugInCommonView::createContent()
{
    auto make = [&](const URect& rect, const char8* bitmap, int32 style, bool targeted) {
        return PlugInParameterGrid::makePageButton(*this, rect, bitmap, style, targeted);
    };
    // Without a view manager the product can't be asked, and the Lumbra mark is used.
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = make(URect(5, 43, 61, 75), tessly ? "btn_tessly_mark_2" : "btn_lumbra_mark_2", kPlugPush, true);
    m_upButton = make(URect(62, 43, 119, 75), "ch_insertplugin_btn_up", kPlugPush, true);
    // Going back doesn't depend on a plug-in, so this button is enabled once and left out of
    // enableButtons and unbindChannelValues.
    m_upButton->setValueEnabled(true);
    if (m_withPresets)
        m_onButton = make(URect(177, 48, 237, 82), "ch_insertplugin_btn_on", kPlugOnOff, false);
    m_readButton = make(URect(293, 48, 353, 82), "ch_insertplugin_btn_read", kPlugOnOff, false);
    m_writeButton = make(URect(351, 48, 411, 82), "ch_insertplugin_btn_write", kPlugOnOff, false);
    if (m_withPresets)
        m_presetButton = make(URect(615, 48, 675, 82), "ch_insertplugin_btn_push_list", kPlugPush, true);
    // The scroll buttons differ from the push buttons in style because notify acts on both their
    // press and their release.
    m_scrollUp = make(URect(681, 50, 738, 82), "ch_insertplugin_btn_scrollup", kPlugRepeat, true);
    m_scrollDown = make(URect(739, 50, 795, 82), "ch_insertplugin_btn_scrolldown", kPlugRepeat, true);
    // The list and its controller are made together, so a test of either one covers both.
    if (m_withPresets) {
        m_presetList = adoptRef(new ListBoxPopupSingle(this, kPlugPresetListOrigin));
        m_presets = std::make_unique<PluginPresetList>(*m_presetList);
    }

    // The selector has to exist before the grid is built, since build takes it.
    m_selector = adoptRef(new LabelPaneSelectorVariable(this, m_directory.get()));
    addNumEdit(m_grid.build(updateHandler(), hostContext(), m_directory.get(), model(), m_selector.get()));
    // The Channel page's view tree holds the selector; it is shown with the tab.
    m_selector->hide();
    // This extra reference is for the view tree; m_selector keeps its own.
    m_selector->addRef();
    owner()->addTabOverlay(m_selector.get());
    setLabelPaneSelector(m_selector.get());
    ChannelCommonView::createContent();
}

// Runs for a new plug-in (reload false) and for a changed effect type in the same slot (reload
// true). The order matters: the grid lets go of the old parameters before m_plugin is replaced,
// and the cached effect type is set before bindSwitches reads it.
void ChannelPlugInCommonView::bindPlugin(bool reload)
{
    m_grid.clearParameters();
    m_plugin = getPlugin();
    IMixerObject* slot = m_plugin ? m_plugin->currentObject() : nullptr;
    // The parameters are stored in the plug-in part, so a later bind of the same plug-in finds
    // them and builds no second set. A slot without children gets none and then counts as not
    // loaded.
    if (m_plugin && !m_plugin->parameters() && slot && slot->countChildren() > 0)
        m_plugin->setParameters(adoptRef(new KIV_PluginParameters(slot->getChild(0), hostContext())));
    if (m_withPresets)
        PluginPresetList::refresh(slot);
    if (m_withPresets)
        swapObserved(m_onValue, pluginValue(kPlugOn));
    swapObserved(m_readValue, pluginValue(kPlugRead));
    swapObserved(m_writeValue, pluginValue(kPlugWrite));
    // A reload usually runs inside this value's own change message, so its observation is left
    // untouched.
    if (!reload)
        swapObserved(m_effectTypeValue, pluginValue(kPlugEffectType));
    if (m_withPresets)
        swapObserved(m_presetValue, pluginValue(kPlugPreset));
    if (!reload || m_withPresets)
        swapObserved(m_editValue, pluginValue(kPlugEdit));

    // The cached number lets draw notice a change; -1 stands for no value.
    m_cachedEffectType = m_effectTypeValue ? m_effectTypeValue->getValue() : -1;
    KIV_PluginParameters* parameters = m_plugin ? m_plugin->parameters() : nullptr;
    // All four conditions are needed. For example, an effect type of 0 gives loaded = false even
    // if the slot object and its parameters exist, and the grid is then emptied.
    const bool loaded = m_effectTypeValue && m_effectTypeValue->isEnabled() && m_cachedEffectType > 0 && parameters;
    m_hostPlugin = loaded ? slot : nullptr;
    // A MIDI plug-in's own values are parameters too.
    if (loaded && isMidiPlugin() != parameters->includeOwn()) {
        parameters->setIncludeOwn(isMidiPlugin());
        // The flag alone doesn't change the list, so it is rebound, but only when the flag really
        // differs.
        parameters->rebind();
    }
    // Without a plug-in the grid is empty, and the top row comes back into its range too.
    m_grid.setParameters(loaded ? parameters : nullptr);
    m_grid.setPluginObject(m_hostPlugin);
    m_grid.closeEditField();
    // Has to follow setParameters, because the scroll buttons depend on what the grid now holds.
    enableButtons();
    bindSwitches();
    m_grid.setSlot7Reserved(levelOnKnob8());
    m_grid.resetLocks();
    closePresetList(true);
    if (reload)
        invalidatePanel();
}

// Virtual so that valueChanged and draw also reach a subclass's extra bindings.
void ChannelPlugInCommonView::reloadPlugin()
{
    bindPlugin(true);
}

// May run twice in a row, as when unbinding is followed by deactivation: the second pass finds
// null pointers and skips them.
void ChannelPlugInCommonView::dropPlugin()
{
    // The loop takes the addresses of the members so that it can clear the pointers themselves as
    // well as end the observation.
    for (IValue** held :
        { &m_onValue, &m_readValue, &m_writeValue, &m_effectTypeValue, &m_presetValue, &m_editValue }) {
        if (*held)
            unobserve(*held);
        *held = nullptr;
    }
    m_grid.clearParameters();
    m_grid.dropSelection();
    m_grid.setPluginObject(nullptr);
    m_hostPlugin = nullptr;
    // The plug-in part holds the values and parameters, so this reference is given up only after
    // the observations and the grid's use of them have ended.
    m_plugin = nullptr;
    m_cachedEffectType = -1;
}

// While the selector is open, the preset and scroll buttons are off; the edit button follows only
// its own value.
void ChannelPlugInCommonView::enableButtons()
{
    const bool open = m_grid.selectorOpen();
    m_editButton->setValueEnabled(m_editValue && m_editValue->isEnabled());
    if (m_presetButton) {
        // Both values must be present and enabled, which is why a change of the on value also
        // leads here.
        m_presetButton->setValueEnabled(
            !open && m_onValue && m_onValue->isEnabled() && m_presetValue && m_presetValue->isEnabled());
    }
    m_scrollUp->setValueEnabled(!open && m_grid.canScrollUp());
    m_scrollDown->setValueEnabled(!open && m_grid.canScrollDown());
}

void ChannelPlugInCommonView::bindSwitches()
{
    // The on switch is bound only for an effect type above 0, while read and write are bound
    // whenever their values exist. After dropPlugin all three entries are null, so the same loop
    // also clears the switches.
    const std::pair<USwitch*, IValue*> switches[] { { m_onButton.get(), m_cachedEffectType > 0 ? m_onValue : nullptr },
        { m_readButton.get(), m_readValue }, { m_writeButton.get(), m_writeValue } };
    for (const auto& [button, value] : switches) {
        if (!button)
            continue;
        bindValue(button, value);
        button->setValueEnabled(value && value->isEnabled());
    }
    // A binding dropped from a button leaves the list too; the tab still watches the values.
    for (IValue* value : { m_onValue, m_readValue, m_writeValue })
        observe(value);
}

void ChannelPlugInCommonView::bindChannelValues()
{
    bindPlugin(false);
    ChannelCommonView::bindChannelValues();
}

// dropPlugin comes first so that bindSwitches finds null values and unbinds the buttons. The
// preset button is tested because pages without presets have none.
void ChannelPlugInCommonView::unbindChannelValues()
{
    dropPlugin();
    m_grid.closeEditField();
    for (USwitch* control : { m_editButton.get(), m_presetButton.get(), m_scrollUp.get(), m_scrollDown.get() }) {
        if (control)
            control->setValueEnabled(false);
    }
    bindSwitches();
    m_grid.resetLocks();
    ChannelCommonView::unbindChannelValues();
}

void ChannelPlugInCommonView::refreshLabelSlot7()
{
    ChannelCommonView::refreshLabelSlot7();
    // Slot 7 is the eighth knob. Once the channel level no longer uses it, its locks are restored
    // before the reservation is lifted.
    if (!levelOnKnob8())
        m_grid.restoreSlot7Locks();
    m_grid.setSlot7Reserved(levelOnKnob8());
    m_grid.closeEditField();
    m_grid.refreshKnobs();
    invalidatePanel();
}

void ChannelPlugInCommonView::closePresetList(bool animate)
{
    if (m_presets)
        m_presets->close(animate);
}

void ChannelPlugInCommonView::popupEvent(UView* popup)
{
    if (!m_presetList || popup != m_presetList.get())
        return;
    m_presets->chosen(m_plugin ? m_plugin->currentObject() : nullptr);
}

void ChannelPlugInCommonView::closePopups()
{
    closePresetList(true);
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect());
}

void ChannelPlugInCommonView::activate()
{
    // A second call would register with the notifier again.
    if (isActive())
        return;
    ChannelCommonView::activate();
    m_selector->show();
    // The parent test keeps the list from being added twice. The reference added here belongs to
    // the view manager's tree and is released in deactivate.
    if (ViewManager* manager = viewManager(); manager && m_presetList && !m_presetList->getParent()) {
        m_presetList->addRef();
        manager->addSubview(m_presetList.get());
    }
    m_grid.setLocksArmed(true);
    // Only a successful registration is remembered, so that each removal answers a real one.
    if (m_notifier)
        m_registered = m_notifier->addDeviceDependent(this) == kResultOk;
}

void ChannelPlugInCommonView::deactivate()
{
    if (!isActive())
        return;
    if (m_registered && m_notifier)
        m_notifier->removeDeviceDependent(this);
    m_registered = false;
    m_grid.stopAnimation();
    m_grid.setLocksArmed(false);
    if (ViewManager* manager = viewManager(); manager && m_presetList && m_presetList->getParent() == manager) {
        // The reference from activate is released only if the list was really removed; otherwise
        // the tree would hold a list it no longer owns.
        if (manager->removeSubview(m_presetList.get()))
            m_presetList->release();
    }
    m_selector->hide();
    closePresetList(false);
    // As in unbindChannelValues, the values go before bindSwitches so that the switches end up
    // unbound.
    dropPlugin();
    m_grid.closeEditField();
    bindSwitches();
    ChannelCommonView::deactivate();
    m_grid.clearKnobSlots();
}

void ChannelPlugInCommonView::labelPageSelected(LabelPaneSelector* selector)
{
    if (selector != m_selector.get())
        return;
    // The button states depend on whether the selector is open, so they are worked out again here.
    enableButtons();
    invalidatePanel();
    m_grid.labelPageChanged();
}

// Every notice is passed on with its object and code; the grid decides whether it concerns the
// shown plug-in.
void ChannelPlugInCommonView::notify(FUnknown* object, int32 code)
{
    m_grid.pluginNotified(object, code);
}

// Clears the raw pointer to a value that is being destroyed, so that nothing reads it later.
// Values that aren't the page's own go to the grid.
void ChannelPlugInCommonView::valueGone(IValue* value)
{
    forgetObserved(value);
    if (value == m_effectTypeValue) {
        m_effectTypeValue = nullptr;
        m_cachedEffectType = -1;
    } else if (value == m_presetValue || value == m_onValue) {
        (value == m_presetValue ? m_presetValue : m_onValue) = nullptr;
        // The preset button needs both values, so losing either one disables it. Both are bound
        // only on pages with presets, where the button exists.
        m_presetButton->setValueEnabled(false);
    } else if (value == m_editValue) {
        m_editValue = nullptr;
        m_editButton->setValueEnabled(false);
    } else if (value == m_readValue || value == m_writeValue) {
        (value == m_readValue ? m_readValue : m_writeValue) = nullptr;
        bindSwitches();
    } else {
        m_grid.valueGone(value);
    }
}

void ChannelPlugInCommonView::valueChanged(IValue* value)
{
    if (value == m_onValue || value == m_readValue || value == m_writeValue) {
        bindSwitches();
        // The preset button's state depends on the on value, so the switches alone are not enough.
        enableButtons();
    } else if (value == m_effectTypeValue) {
        reloadPlugin();
    } else if (value == m_presetValue) {
        PluginPresetList::refresh(m_plugin ? m_plugin->currentObject() : nullptr);
        invalidatePanel();
    } else if (value == m_editValue) {
        m_editButton->setValueEnabled(m_editValue->isEnabled());
    } else {
        m_grid.valueChanged(value);
    }
}

void ChannelPlugInCommonView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    // Changed objects that aren't values end here. The adopted reference is released when the
    // method returns.
    OPtr<IValue> value = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
    if (!value)
        return;
    if (message == IDependent::kAboutToBeDestroyed || message == IDependent::kDestroyed)
        valueGone(value.get());
    else if (message == IDependent::kChanged)
        valueChanged(value.get());
}

void ChannelPlugInCommonView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    if (message != IDependent::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    // A value of 0 means the button was let go. Up, edit and preset act only then, so a press
    // alone does nothing.
    const bool released = value->getValue() == 0;
    if (sender == m_upButton->getValueObject()) {
        // A negative tab means there is nowhere to go back to.
        if (released && upTab() >= 0)
            owner()->selectTab(upTab());
    } else if (sender == m_editButton->getValueObject()) {
        // Flips the host's switch: 0 becomes 1 and 1 becomes 0.
        if (released && m_editValue)
            m_editValue->setValueNotify(1 - m_editValue->getValue(), true);
    } else if (sender == m_scrollUp->getValueObject() || sender == m_scrollDown->getValueObject()) {
        // The grid gets the direction, -1 for up and 1 for down, and whether the button is held,
        // so it learns of the start and the end of a press.
        if (m_grid.scrollButton(sender == m_scrollUp->getValueObject() ? -1 : 1, !released))
            enableButtons();
    } else if (m_presetButton && sender == m_presetButton->getValueObject()) {
        if (released) {
            m_presets->open(m_plugin ? m_plugin->currentObject() : nullptr,
                m_presetValue ? m_presetValue->getValue() : -1, kPlugPresetAnchor);
        }
    }
}

int32 ChannelPlugInCommonView::handleMessage(FMessage& message)
{
    m_grid.stepAnimation(message);
    return ChannelCommonView::handleMessage(message);
}

// A touch the grid doesn't take goes directly to UView, past ChannelCommonView. The touch counts
// as handled either way.
bool ChannelPlugInCommonView::onMouseDown(UPoint& p)
{
    if (!m_grid.pageTouch(p))
        UView::onMouseDown(p);
    return true;
}

bool ChannelPlugInCommonView::showsScrollHint() const
{
    const ViewManager* manager = viewManager();
    const bool keypadShown = manager && manager->keypadPopup() && manager->keypadPopup()->isOpen();
    const bool chooserShown = owner()->channelChooserOpen();
    const bool presetsShown = m_presetList && m_presetList->isOpen();
    // Four rows are visible, so the hint needs at least five, and also a drag that is under way or
    // enabled by the modifier bit.
    return !keypadShown && !chooserShown && !presetsShown && !m_grid.selectorOpen()
        && m_grid.rows() > PlugInParameterGrid::kVisibleRows && (m_grid.dragBitSet() || m_grid.isDragging());
}

bool ChannelPlugInCommonView::draw(const URect& update)
{
    // Catches an effect type that changed before its message was handled. The reload stores the
    // new number, so the next draw doesn't reload again.
    if (m_effectTypeValue && m_effectTypeValue->getValue() != m_cachedEffectType)
        reloadPlugin();
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    PlugInParameterGrid::drawPluginNames(port, update, m_effectTypeValue, m_withPresets ? m_presetValue : nullptr);
    m_grid.draw(update, showsScrollHint());
    return true;
}
