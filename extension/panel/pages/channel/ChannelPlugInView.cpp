/*
 * Finds the plug-in that the Channel page's tab context names, and adds a bypass switch and a slot
 * label to the shared plug-in page. The base class calls getPlugin whenever it binds, and gets a
 * send's plug-in, the first insert of a send's destination, a MIDI insert or an ordinary insert.
 * The bypass and send bus values are observed raw pointers kept beside those of the base, so
 * binding, unbinding, reloading and deactivating each pair the base's step with one for them. A
 * change of the send bus runs the whole binding again, because the destination decides which
 * plug-in is shown.
 */
#include "extension/panel/pages/channel/ChannelPlugInView.h"

#include "extension/model/KIV_BusSlot.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Inserts.h"
#include "extension/model/KIV_MidiInserts.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Plugin.h"
#include "extension/model/KIV_Sends.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/valueobjects/IValue.h"

#include <string>

using namespace Quillmark;

namespace {

constexpr int32 kSlotOnOff = 1;
constexpr int32 kSlotCentred = 0;
constexpr uint32 kSlotOrange = 0xFFFFA500;
// Ends at x 612, just left of the preset button, which starts at 615.
const URect kSlotLabelRect(597, 48, 612, 67);

} // namespace

// The final true asks the base for the on switch and the preset controls.
ChannelPlugInView::ChannelPlugInView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelPlugInCommonView(viewManager, hostContext, model, displayManager, owner, true)
{
}

ChannelPlugInView::~ChannelPlugInView() = default;

void ChannelPlugInView::createContent()
{
    m_bypassButton
        = adoptRef(new USwitch(URect(235, 48, 295, 82), getPanelBitmap(*this, "ch_insertplugin_btn_bypass"), kSlotOnOff));
    // One reference goes to the view tree, and m_bypassButton keeps the other.
    m_bypassButton->addRef();
    addSubview(m_bypassButton.get());
    // Stays disabled until bindBypass finds a value.
    m_bypassButton->setValueEnabled(false);
    ChannelPlugInCommonView::createContent();
}

// A MIDI channel qualifies on either tab. A synth or sampler channel qualifies only on the insert
// tab with pluginIsMidiInsert set; the same channel on the send tab gives false.
bool ChannelPlugInView::showsMidiSlot() const
{
    if (!channel())
        return false;
    if (isMidiChannel())
        return true;
    const int32 kind = channel()->kind();
    const bool instrument = kind == KIV_Model::kSynth || kind == KIV_Model::kSamplerChannel;
    return instrument && owner()->tabContext().pluginTab == IChannelTabOwner::kInsertPluginTab && owner()->tabContext().pluginIsMidiInsert;
}

// Looks the plug-in up afresh from the tab context, so a changed slot or tab takes effect at the
// next bind. A missing channel, a missing part or another tab gives null, which the base shows as
// an empty page.
IPtr<KIV_Plugin> ChannelPlugInView::getPlugin()
{
    KIV_Channel* shown = channel();
    if (!shown)
        return nullptr;
    const int32 slot = owner()->tabContext().pluginSlot;
    if (owner()->tabContext().pluginTab == IChannelTabOwner::kSendPluginTab) {
        auto* sends = dynamic_cast<KIV_Sends*>(shown->getParameters(KIV_ChParameters::kSends, false));
        if (!sends)
            return nullptr;
        // A MIDI channel's send has a plug-in of its own; for other channels the send only leads
        // to a destination, whose first insert is shown.
        return isMidiChannel() ? sends->plugin(slot) : sends->destinationFirstInsert(slot);
    }
    if (owner()->tabContext().pluginTab != IChannelTabOwner::kInsertPluginTab)
        return nullptr;
    // The send tab has been dealt with above, so a MIDI channel that gets here is showing its MIDI
    // inserts.
    if (showsMidiSlot()) {
        auto* inserts = dynamic_cast<KIV_MidiInserts*>(shown->getParameters(KIV_ChParameters::kMidiInserts, false));
        return inserts ? inserts->plugin(slot) : nullptr;
    }
    auto* inserts = dynamic_cast<KIV_Inserts*>(shown->getParameters(KIV_ChParameters::kInserts, false));
    return inserts ? inserts->plugin(slot) : nullptr;
}

// The base asks this to decide whether the plug-in object's own values join the parameters. It is
// also true for a send plug-in of a MIDI channel.
bool ChannelPlugInView::isMidiPlugin()
{
    return showsMidiSlot();
}

// Must run after the base has bound the plug-in, since it reads both the plug-in's value and the
// cached effect type. MIDI plug-ins get null here, which leaves the button unbound and disabled.
void ChannelPlugInView::bindBypass()
{
    swapObserved(m_bypassValue, showsMidiSlot() ? nullptr : pluginValue(kBypassPosition));
    bindValue(m_bypassButton.get(), cachedEffectType() > 0 ? m_bypassValue : nullptr);
    // A binding dropped from the button leaves the list too; the page still watches the value.
    observe(m_bypassValue);
    m_bypassButton->setValueEnabled(m_bypassValue && m_bypassValue->isEnabled());
}

void ChannelPlugInView::bindChannelValues()
{
    ChannelPlugInCommonView::bindChannelValues();
    IValue* sendBus = nullptr;
    // The bus matters only where the plug-in is found through the send's destination. On the
    // insert tab and for MIDI channels sendBus stays null, which also ends the observation of an
    // earlier send.
    if (channel() && !showsMidiSlot() && owner()->tabContext().pluginTab == IChannelTabOwner::kSendPluginTab) {
        auto* sends = dynamic_cast<KIV_Sends*>(channel()->getParameters(KIV_ChParameters::kSends, false));
        KIV_BusSlot* send = sends ? sends->slot(owner()->tabContext().pluginSlot) : nullptr;
        sendBus = KIV_ChParameters::hostValueAt(send, kSendBusPosition);
    }
    swapObserved(m_sendBusValue, sendBus);
    bindBypass();
}

// The observations end first, then the button is unbound, so no pointer to a value of the old slot
// remains.
void ChannelPlugInView::dropSlotValues()
{
    swapObserved(m_sendBusValue, nullptr);
    swapObserved(m_bypassValue, nullptr);
    unbindValue(m_bypassButton.get());
    m_bypassButton->setValueEnabled(false);
}

void ChannelPlugInView::unbindChannelValues()
{
    ChannelPlugInCommonView::unbindChannelValues();
    dropSlotValues();
}

void ChannelPlugInView::deactivate()
{
    // Tested before the base call with the same condition the base uses, so a repeated deactivate
    // does nothing in either class.
    if (isActive())
        dropSlotValues();
    ChannelPlugInCommonView::deactivate();
}

// The base doesn't know the bypass value, so it is fetched again after each reload.
void ChannelPlugInView::reloadPlugin()
{
    ChannelPlugInCommonView::reloadPlugin();
    bindBypass();
}

void ChannelPlugInView::update(FUnknown* changed, int32 message)
{
    // The base goes first and may reload, which can replace m_bypassValue; the comparison below
    // therefore uses the pointers as they are afterwards.
    ChannelPlugInCommonView::update(changed, message);
    OPtr<IValue> value = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
    if (!value || (value.get() != m_sendBusValue && value.get() != m_bypassValue))
        return;
    const bool gone = message == IDependent::kAboutToBeDestroyed || message == IDependent::kDestroyed;
    if (value.get() == m_sendBusValue && (gone || message == IDependent::kChanged)) {
        if (gone) {
            // The dying value is forgotten and cleared before the new bind, so that swapObserved
            // doesn't treat it as the old value to let go.
            forgetObserved(m_sendBusValue);
            m_sendBusValue = nullptr;
        }
        // A full bind is needed: a new destination means another first insert, and with it other
        // values and parameters.
        bindChannelValues();
        invalidatePanel();
    } else if (value.get() == m_bypassValue && gone) {
        forgetObserved(m_bypassValue);
        m_bypassValue = nullptr;
        m_bypassButton->setValueEnabled(false);
    } else if (value.get() == m_bypassValue && message == IDependent::kChanged) {
        bindValue(m_bypassButton.get(), cachedEffectType() > 0 ? m_bypassValue : nullptr);
        // Binding the button can end the page's own observation, so it is renewed, as in
        // bindBypass.
        observe(m_bypassValue);
        m_bypassButton->setValueEnabled(m_bypassValue->isEnabled());
    }
}

String ChannelPlugInView::slotLabel() const
{
    const int32 tab = owner()->tabContext().pluginTab;
    if (tab != IChannelTabOwner::kSendPluginTab && tab != IChannelTabOwner::kInsertPluginTab)
        return String();
    // Appended, not added to a literal: GCC 12 warns of a false overflow in the latter.
    std::string text = tab == IChannelTabOwner::kSendPluginTab ? "s" : "i";
    // Slots count from 0 and labels from 1: slot 2 on the insert tab gives "i3".
    text += std::to_string(owner()->tabContext().pluginSlot + 1);
    return utf8String(text.c_str());
}

bool ChannelPlugInView::draw(const URect& update)
{
    ChannelPlugInCommonView::draw(update);
    // The base has already drawn by now; only the label is skipped when the update doesn't touch
    // it.
    if (!update.intersects(kSlotLabelRect))
        return true;
    UDrawPort port(this);
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kSlotOrange));
    port.setFont(font);
    drawPanelText(port, slotLabel().wideText(), kSlotLabelRect, kSlotCentred);
    return true;
}

// Returns -1 for any other tab, and the base's up button then does nothing.
int32 ChannelPlugInView::upTab() const
{
    if (owner()->tabContext().pluginTab == IChannelTabOwner::kSendPluginTab)
        return IChannelTabOwner::kSendsTab;
    return owner()->tabContext().pluginTab == IChannelTabOwner::kInsertPluginTab ? IChannelTabOwner::kInsertTab : -1;
}
