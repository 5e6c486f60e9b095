#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"
#include "extension/panel/pages/channel/PanDragEdits.h"

// The panner page of a MIDI channel: its MIDI pan ("pan" of the basic part, an integer) as
// a dot on the field's top edge with a needle to the pivot (none while the pan is off, at
// its minimum), the channel meter, and the pan on knob 0.
//
// Rules of use as ChannelCommonView. A drag keeps the pan's edit open until the touch ends,
// the page is hidden, rebound or cleared, or the panel goes. Main thread only.
class ChannelPanMIDIPanView final : public ChannelCommonView {
    QM_CLASS(ChannelPanMIDIPanView, ChannelCommonView)
public:
    // The basic part's position of "pan".
    static constexpr Quillmark::int32 kPanEntry = 22;

    ChannelPanMIDIPanView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelPanMIDIPanView() override;

    // The dot's x for pan value v of minimum to maximum: the left end while off (below
    // minimum + 1) and when the range above off is empty.
    static Quillmark::int32 dotX(Quillmark::int32 v, Quillmark::int32 minimum, Quillmark::int32 maximum);

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;

    Quillmark::IValue* panValue() const { return m_pan; }
    bool dragging() const { return m_drag.running(); }
    LevelMeter* meter() const { return m_meter.get(); }

private:
    void setPan(Quillmark::IValue* value);

    PanDragEdits m_drag;
    Quillmark::IValue* m_pan = nullptr;
    Quillmark::OPtr<LevelMeter> m_meter;
};
