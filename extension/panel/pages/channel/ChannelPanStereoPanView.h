#pragma once

#include "extension/panel/pages/channel/ChannelPanCommonView.h"

namespace Quillmark {
class UBitmapCheckBox;
class URadioGroup;
class UTimer;
} // namespace Quillmark

// The panner page of the host's stereo panner ("Plain Placer", kind 1): the field with one
// handle (balance mode) or two (combined mode) on its top edge joined to the listener point,
// the two mode buttons, the meter with the volume index, and the knobs "L-R", "L-R 2" and
// "L & R", which moves both handles together from where they were when it was touched.
//
// Rules of use as ChannelPanCommonView. A field drag keeps its edits open until the touch
// ends, the page is hidden, rebound or cleared, or the panel goes. Main thread only.
class ChannelPanStereoPanView final : public ChannelPanCommonView {
    QM_CLASS(ChannelPanStereoPanView, ChannelPanCommonView)
public:
    static constexpr Quillmark::int32 kKind = 1;
    // "stereoPanType": two handles, one handle.
    static constexpr Quillmark::int32 kCombined = 1;
    static constexpr Quillmark::int32 kBalance = 2;
    static constexpr Quillmark::int32 kLinkKnob = 2;
    static constexpr Quillmark::int32 kLinkRange = 200;
    static constexpr Quillmark::int32 kLinkReleaseMs = 500;
    // A touch nearer than this to a handle drags that handle alone.
    static constexpr double kPickDistance = 20;
    static constexpr Quillmark::Rect kModeButtons { 297, 344, 480, 386 };

    ChannelPanStereoPanView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);
    ~ChannelPanStereoPanView() override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;

    Quillmark::IValue* positionValue() const { return m_position; }
    Quillmark::IValue* secondPositionValue() const { return m_secondPosition; }
    Quillmark::IValue* modeValue() const { return m_mode; }
    Quillmark::IValue* linkOffsetValue() const { return m_linkOffset.get(); }
    bool linkArmed() const { return m_linkArmed; }
    LevelMeter* meter() const { return m_meter.get(); }
    Quillmark::UTimer* linkTimer() const { return m_linkTimer.get(); }

protected:
    bool takesKind(Quillmark::int32 kind) const override { return kind == kKind; }
    void dropPanner() override;

private:
    Quillmark::int32 mode() const;
    bool bothEnabled() const;
    void showMode();
    void setLabelsByMode();
    void updateLinkState();
    void beginLinkEdits();
    void linkMoved();
    void dragBalance(const Quillmark::UPoint& p);
    void dragCombined(const Quillmark::UPoint& p);

    Quillmark::IPtr<Quillmark::UBitmap> m_indexBitmap;
    bool m_linkArmed = false;
    double m_linkBaseFirst = 0;
    double m_linkBaseSecond = 0;
    Quillmark::OPtr<Quillmark::IValue> m_linkOffset;
    Quillmark::IValue* m_linkKnobTouch = nullptr;
    Quillmark::OPtr<Quillmark::UTimer> m_linkTimer;
    bool m_linkEditing = false;
    Quillmark::IValue* m_mode = nullptr;
    Quillmark::IValue* m_position = nullptr;
    Quillmark::IValue* m_secondPosition = nullptr;
    // Held by the page's view tree.
    Quillmark::URadioGroup* m_modeGroup = nullptr;
    Quillmark::UBitmapCheckBox* m_combinedBox = nullptr;
    Quillmark::UBitmapCheckBox* m_balanceBox = nullptr;
    Quillmark::OPtr<LevelMeter> m_meter;
};
