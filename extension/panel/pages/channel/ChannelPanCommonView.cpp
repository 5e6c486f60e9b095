/*
 * Keeps a page's panner values bound, observed and released, and runs the bypass switch and the
 * preset list around them. A subclass fetches values through pagePanner and entry and passes them
 * to holdValue, which feeds two lists: m_held with one entry for each holding field, and m_watched
 * with one for each observed value. update checks incoming changes against m_held; when a held
 * value is destroyed it drops the whole binding and sets m_rebindPending, which onIdle serves. The
 * preset list runs from notify through openPresetList to popupEvent, with m_presetMenu kept alive
 * in between.
 */
#include "extension/panel/pages/channel/ChannelPanCommonView.h"

#include "extension/model/KIV_BusSlot.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/KIV_Sends.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"

#include "base/core/object/IDependent.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr const char8* kPresetSyncName = "soundshelfPresetSyncronous";
constexpr int32 kPanToggleStyle = 1;
constexpr int32 kPanPushStyle = 0;

// A missing channel, or a sends part that is absent or of another type, gives null, so callers can
// pass channel() straight in and test only the slot.
KIV_BusSlot* sendSlot(KIV_Channel* channel, int32 index)
{
    if (!channel)
        return nullptr;
    auto* sends = dynamic_cast<KIV_Sends*>(channel->getParameters(KIV_ChParameters::kSends, false));
    return sends ? sends->slot(index) : nullptr;
}

} // namespace

ChannelPanCommonView::ChannelPanCommonView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, const char8* background, bool isSendsPanner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, background)
    , m_isSendsPanner(isSendsPanner)
{
}

ChannelPanCommonView::~ChannelPanCommonView() = default;

KIV_Pan* ChannelPanCommonView::findPanner() const
{
    KIV_Channel* shown = channel();
    if (!shown)
        return nullptr;
    if (!m_isSendsPanner)
        return dynamic_cast<KIV_Pan*>(shown->getParameters(KIV_ChParameters::kPan, false));
    KIV_BusSlot* slot = sendSlot(shown, owner()->tabContext().sendIndex);
    return slot ? slot->panner() : nullptr;
}

KIV_Pan* ChannelPanCommonView::pagePanner() const
{
    KIV_Pan* panner = findPanner();
    return panner && takesKind(panner->kind()) ? panner : nullptr;
}

IValue* ChannelPanCommonView::entry(KIV_Pan* panner, int32 position)
{
    return KIV_ChParameters::hostValueAt(panner, position);
}

void ChannelPanCommonView::updateOutputBus()
{
    // Zero comes first so that each early way out (no channel, no send slot, no model) leaves the
    // speakers unknown and not those of the previous bus.
    m_outputSpeakers = 0;
    KIV_Channel* shown = channel();
    if (!shown)
        return;
    if (!m_isSendsPanner) {
        m_outputSpeakers = outputSpeakerMask();
        return;
    }
    KIV_BusSlot* slot = sendSlot(shown, owner()->tabContext().sendIndex);
    if (slot && model())
        m_outputSpeakers = model()->sendOutputBusSpeakers(hostChannel(), slot->currentObject());
}

// Swaps one field's value and keeps both lists in step. Two fields on the same value v give m_held
// two entries and m_watched one; clearing the first field leaves one entry in m_held, so v stays
// observed until the second is cleared. A field written directly leaves a stale entry unless
// forgetPannerControls empties the lists afterwards.
void ChannelPanCommonView::holdValue(IValue*& field, IValue* value, bool observed)
{
    if (field == value)
        return;
    if (IValue* old = field) {
        field = nullptr;
        if (auto at = std::find(m_held.begin(), m_held.end(), old); at != m_held.end())
            m_held.erase(at);
        auto watched = std::find(m_watched.begin(), m_watched.end(), old);
        // A value held twice (two fields) stays observed while one holds it.
        if (watched != m_watched.end() && !holds(old)) {
            m_watched.erase(watched);
            replaceObservedValue(old, nullptr);
        }
    }
    field = value;
    if (!value)
        return;
    m_held.push_back(value);
    if (observed && std::find(m_watched.begin(), m_watched.end(), value) == m_watched.end()) {
        m_watched.push_back(value);
        replaceObservedValue(nullptr, value);
    }
}

bool ChannelPanCommonView::holds(IValue* value) const
{
    return value && std::find(m_held.begin(), m_held.end(), value) != m_held.end();
}

void ChannelPanCommonView::createPannerControls(const char8* presetBitmap)
{
    m_bypassSwitch = adopt(*this, new USwitch(URect(kBypassRect), getPanelBitmap(*this, "ch_btn_bypass"), kPanToggleStyle));
    m_presetListSwitch
        = adopt(*this, new USwitch(URect(kPresetListRect), getPanelBitmap(*this, presetBitmap), kPanPushStyle));
    // With the page as target, the switch's changes arrive in notify; the bypass switch is bound
    // to its host value by rebindBypassSwitch instead.
    m_presetListSwitch->setTarget(this, 0);
    // The popup is not adopted into the page: this pointer owns it, and activate lends it to the
    // view manager.
    m_presetPopup = adoptRef(new ListBoxPopupSingle(this, kPresetOrigin));
}

void ChannelPanCommonView::rebindBypassSwitch()
{
    if (m_bypassSwitch)
        bindControlValue(m_bypassSwitch, m_bypassValue, true);
}

void ChannelPanCommonView::bindPannerControls(IValue* bypass, IValue* preset)
{
    holdValue(m_bypassValue, bypass, true);
    holdValue(m_presetValue, preset, false);
    rebindBypassSwitch();
    closePresetList();
}

void ChannelPanCommonView::bindSendDestination()
{
    if (!m_isSendsPanner)
        return;
    KIV_BusSlot* slot = sendSlot(channel(), owner()->tabContext().sendIndex);
    holdValue(m_sendDestination, KIV_ChParameters::hostValueAt(slot, kSendDestinationPosition), true);
}

void ChannelPanCommonView::forgetPannerControls()
{
    // The fields of a subclass are unknown here, so dropPanner has to clear them wherever this
    // runs; otherwise they would keep values that m_held no longer lists.
    m_bypassValue = m_presetValue = m_sendDestination = nullptr;
    // A destroyed value has left the observed list already: this calls only live ones.
    for (IValue* value : m_watched)
        replaceObservedValue(value, nullptr);
    m_watched.clear();
    m_held.clear();
    if (m_bypassSwitch) {
        unbindValue(m_bypassSwitch);
        m_bypassSwitch->setValueEnabled(false);
    }
    m_outputSpeakers = 0;
}

void ChannelPanCommonView::invalidate(const Rect& rect)
{
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect(rect));
}

// The preset list.

void ChannelPanCommonView::openPresetList()
{
    KIV_Pan* panner = channel() ? findPanner() : nullptr;
    if (!panner || !buildValueMenu(panner->currentObject(), m_presetMenu, kPresetSyncName, false) || !m_presetMenu)
        return;
    // Separators and disabled items go; a sub-menu stays, flattened, unless it is empty.
    m_presetMenu->flattenSubMenus(1);
    // m_presetMenu outlives this call because popupEvent looks up the chosen entry in it. The
    // flattening above changed that same menu, so an index from the popup fits it.
    m_presetPopup->openMenu(*m_presetMenu, m_presetValue, URect(kPresetAnchor));
}

void ChannelPanCommonView::closePresetList()
{
    if (m_presetPopup && m_presetPopup->isOpen())
        m_presetPopup->buttonReleased(true);
    m_presetMenu = nullptr;
}

void ChannelPanCommonView::closePresetListAtOnce()
{
    if (!m_presetPopup)
        return;
    // Gives back the reference activate took for the view manager, and only if the popup was
    // really among its subviews, so the count is not lowered twice.
    if (viewManager() && viewManager()->removeSubview(m_presetPopup.get()))
        m_presetPopup->release();
    m_presetPopup->buttonReleased(false);
    m_presetMenu = nullptr;
}

void ChannelPanCommonView::showGroupIndex(URadioGroup& group, int32 index)
{
    group.setValue(index);
    // The notification goes out even if the group already stood at this index. Where the page is
    // the group's target it can come back through notify, so a subclass has to tell such an echo
    // from a user's choice.
    if (UValue* value = group.getValueObject())
        group.notify(value, UValue::kChanged);
}

void ChannelPanCommonView::closePopups()
{
    closePresetList();
}

void ChannelPanCommonView::popupEvent(UView* popup)
{
    if (!m_presetPopup || popup != m_presetPopup.get())
        return;
    // Without a menu nothing is looked up and nothing is set. The item's tag is read before
    // closePresetList, which lets go of the menu the item came from.
    KIV_Pan* panner = channel() && m_presetMenu ? findPanner() : nullptr;
    UMenuItem* item = panner ? m_presetMenu->getItem(m_presetPopup->chosen()) : nullptr;
    if (item)
        setSoundshelfPresetSync(panner->currentObject(), item->getTag());
    closePresetList();
}

// Notifications.

void ChannelPanCommonView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    UValue* presets = m_presetListSwitch ? m_presetListSwitch->getValueObject() : nullptr;
    // A message without a sender would equal the null of a switch not yet created, hence the
    // second test. The list opens when the switch reads 0, not while it is on.
    if (sender == presets && presets && presets->getValue() == 0)
        openPresetList();
}

void ChannelPanCommonView::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    // Asked before the base runs, so that the answer describes the bindings as they were when the
    // message came.
    const bool held = value && holds(value.get());
    ChannelCommonView::update(changed, message);
    if (message == IDependent::kChanged && held && value.get() == m_sendDestination)
        updateOutputBus();
    if (!held)
        return;
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        // The host's panner or send went: the value is not called again, the drag's other
        // edits close, and the page binds anew from a fresh part at its next idle call.
        m_drag.forget(value.get());
        // Has to follow forget: ending first would close an edit on the destroyed value.
        m_drag.end();
        dropPanner();
        forgetPannerControls();
        m_rebindPending = true;
        invalidate(Rect());
        return;
    }
    // Each message that gets past the destruction test binds the switch again, not kChanged alone.
    if (isActive() && value.get() == m_bypassValue)
        rebindBypassSwitch();
}

void ChannelPanCommonView::onIdle()
{
    if (m_rebindPending && isActive())
        rebindPanner();
    ChannelCommonView::onIdle();
}

void ChannelPanCommonView::rebindPanner()
{
    m_rebindPending = false;
    // The returned part is not needed here: passing true renews it, and the lookups under
    // bindChannelValues then fetch the new one with false.
    if (KIV_Channel* shown = channel())
        shown->getParameters(m_isSendsPanner ? KIV_ChParameters::kSends : KIV_ChParameters::kPan, true);
    bindChannelValues();
    invalidate(Rect());
}

// Activation.

void ChannelPanCommonView::activate()
{
    m_rebindPending = false;
    ChannelCommonView::activate();
    if (viewManager() && m_presetPopup) {
        m_presetPopup->addRef();
        viewManager()->addSubview(m_presetPopup.get());
    }
}

void ChannelPanCommonView::deactivate()
{
    closePresetListAtOnce();
    // The drag ends while its values are still bound, so its edits close on live values; only then
    // are the fields and the lists cleared.
    m_drag.end();
    dropPanner();
    forgetPannerControls();
    ChannelCommonView::deactivate();
}

void ChannelPanCommonView::unbindChannelValues()
{
    // The channel went: its values are not called.
    m_drag.forgetAll();
    dropPanner();
    forgetPannerControls();
    ChannelCommonView::unbindChannelValues();
}
