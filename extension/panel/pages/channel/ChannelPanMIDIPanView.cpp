/*
 * Shows one MIDI pan value as a dot with a needle and lets a horizontal drag change it.
 * bindChannelValues fetches the value, setPan moves the observation over to it, and update
 * repaints the frame when it changes. Drawing, touch and notifications share m_pan, which turns
 * null when the channel goes or the host destroys the value, so the drag loop tests it at each
 * pass. An open edit is ended before a live pan is exchanged, and forgotten when the pan is gone.
 */
#include "extension/panel/pages/channel/ChannelPanMIDIPanView.h"

#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_Channel.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/PanFieldDrawing.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace PanFieldDrawing;

namespace {

constexpr const char8* kMidiPanBackground = "ch_Pan_back_Sur";
constexpr uint8 kPanSlot = 0;
constexpr uint8 kPanSlotFlag = 0;
constexpr uint32 kPanStyle = 0x20;

} // namespace

ChannelPanMIDIPanView::ChannelPanMIDIPanView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, kMidiPanBackground)
{
}

ChannelPanMIDIPanView::~ChannelPanMIDIPanView() = default;

// With minimum 0 and maximum 127 the range above off is 1 to 127: 0 and 1 both give the left end,
// 64 gives 63 / 126, half of kFieldWidth, and 127 the full width. Adding 0.5 before the cast
// rounds to the nearest pixel, which works because the product cannot be negative here.
int32 ChannelPanMIDIPanView::dotX(int32 v, int32 minimum, int32 maximum)
{
    const int32 lo = minimum + 1;
    const int32 hi = maximum;
    // An empty range above "off" has no place but the left end.
    if (v < lo || hi <= lo)
        return kDotArea.left;
    return kDotArea.left + int32(double(v - lo) / double(hi - lo) * kFieldWidth + 0.5);
}

void ChannelPanMIDIPanView::createContent()
{
    // Without a meter scale from the host there is no meter, so m_meter is tested before each use.
    if (queryHostService<TrackMixer::IMeterScale>(hostContext()))
        m_meter = adoptRef(new LevelMeter(hostContext(), this, URect(kMeterRect), LevelMeter::kVertical));
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = adopt(*this, new LabelPane(directory.get(), model(), displayManager(), 0));
    pane->slotData(kPanSlot).ledColor = kPanSlotFlag;
    pane->setFirstText(kPanSlot, utf8String("MIDI Pan"));
    setLabelPane(pane);
    ChannelCommonView::createContent();
}

// Meant for a pan that is alive or null, since the old one is handed to replaceObservedValue. When
// the host has destroyed the value, m_pan is cleared directly.
void ChannelPanMIDIPanView::setPan(IValue* value)
{
    if (value == m_pan)
        return;
    replaceObservedValue(m_pan, value);
    m_pan = value;
}

void ChannelPanMIDIPanView::bindChannelValues()
{
    // Closes the edit on the old pan before setPan replaces it.
    m_drag.end();
    IValue* pan = nullptr;
    if (KIV_Channel* shown = channel()) {
        auto* basic = dynamic_cast<KIV_BasicParameters*>(
            shown->getParameters(KIV_ChParameters::kBasicParameters, true));
        pan = KIV_ChParameters::hostValueAt(basic, kPanEntry);
    }
    setPan(pan);
    if (m_meter)
        feedMeter(*m_meter);
    if (LabelPane* pane = labelPane())
        pane->setValue(kPanSlot, m_pan, kPanStyle);
    ChannelCommonView::bindChannelValues();
}

void ChannelPanMIDIPanView::unbindChannelValues()
{
    // The channel went: its pan is not called again.
    m_drag.forgetAll();
    m_pan = nullptr;
    if (m_meter)
        m_meter->clear();
    if (LabelPane* pane = labelPane())
        pane->clearValue(kPanSlot);
    ChannelCommonView::unbindChannelValues();
}

void ChannelPanMIDIPanView::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    // The null test matters when the sender is no IValue: the query then gives null, which would
    // equal an unbound m_pan.
    const bool pan = m_pan && value.get() == m_pan;
    ChannelCommonView::update(changed, message);
    if (!pan)
        return;
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        m_drag.forget(m_pan);
        m_drag.end();
        m_pan = nullptr;
        if (LabelPane* pane = labelPane())
            pane->clearValue(kPanSlot);
        if (isActive() && viewManager())
            viewManager()->invalidRect(URect());
        return;
    }
    if (isActive() && message == IDependent::kChanged && viewManager())
        viewManager()->invalidRect(URect(kFrame));
}

void ChannelPanMIDIPanView::activate()
{
    ChannelCommonView::activate();
    if (m_meter)
        m_meter->start();
}

void ChannelPanMIDIPanView::deactivate()
{
    if (m_meter)
        m_meter->stop();
    // The edit is closed while m_pan is still bound; setPan then ends the observation.
    m_drag.end();
    setPan(nullptr);
    ChannelCommonView::deactivate();
    if (LabelPane* pane = labelPane())
        pane->setValue(kPanSlot, nullptr, kPanStyle);
}

bool ChannelPanMIDIPanView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    if (update.intersects(kFrame) && m_pan) {
        const int32 v = m_pan->getValue();
        const int32 x = dotX(v, m_pan->getMin(), m_pan->getMax());
        port.setClipRect(kFrame);
        // At the minimum the handle still sits at the left end but has no needle. One step higher
        // has the same x and does get the needle.
        if (v >= m_pan->getMin() + 1)
            drawNeedle(port, x);
        drawHandle(port, Point(x, kDotArea.top), kGray70);
    }
    if (m_meter && update.intersects(kMeterRect))
        m_meter->draw(port, 0);
    return true;
}

bool ChannelPanMIDIPanView::onMouseDown(UPoint& p)
{
    if (!m_pan || !kTouchArea.pointInside(p))
        return ChannelCommonView::onMouseDown(p);
    float fallback = 0;
    int32 m = modifierKeys();
    // A value without a default is not reset; the touch goes on as an ordinary drag.
    if (m == kResetModifier && m_pan->getFloatDefault(&fallback)) {
        PanDragEdits::resetInEdit(*m_pan);
        return true;
    }
    bool fine = m == kFineModifier;
    // The drag is relative, so touching beside the dot does not move it. From 0.5, a move to the
    // right by a quarter of kFieldWidth gives 0.75, or 0.5 + 0.25 * kFineRate in fine mode.
    int32 anchor = p.x;
    double start = m_pan->getNormalized();
    m_drag.start();
    m_drag.begin(m_pan);
    UPoint q;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        // The flush can let in messages that end the drag or clear m_pan, so the state is tested
        // again before the value is used.
        if (!tracking() || !m_drag.running() || !m_pan)
            break;
        getMousePos(q);
        m = modifierKeys();
        // Pressing or letting go of the fine modifier starts over from the current position and
        // value. With the old anchor the new rate would apply to the whole travel and the pan
        // would jump.
        if ((m == kFineModifier) != fine) {
            fine = m == kFineModifier;
            anchor = q.x;
            start = m_pan->getNormalized();
        }
        m_pan->setNormalized(float(start + double(q.x - anchor) / kFieldWidth * (fine ? kFineRate : 1.0)), true);
    } while (tracking() && m_drag.running() && m_pan);
    m_drag.end();
    return true;
}
