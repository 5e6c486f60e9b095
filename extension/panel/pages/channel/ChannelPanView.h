#pragma once

#include "extension/panel/pages/channel/PannerChooserView.h"

// The Channel page's panner tab: it shows the panner page of the shown channel's panner
// kind (a MIDI channel always the MIDI page; no channel, no panner part or a kind the panel
// does not know the empty page 0) and switches when the channel, its "pannerType" or the
// tab's activity changes; its host button opens and closes the host's channel settings
// ("editSetting"). A panner page that stays shown when the chooser selects again binds the
// channel's panner anew (PannerChooserView::showPannerPage).
//
// The chooser binds the channel's panner part as the model makes it (part 10, whose kind a
// "pannerType" of 6 or 7 turns into none); a panner titled "PLX MultiPanner" shows page 5.
//
// Rules of use as PannerChooserView. Main thread only.
class ChannelPanView final : public PannerChooserView {
    QM_CLASS(ChannelPanView, PannerChooserView)
public:
    static constexpr Quillmark::Rect kEditButtonRect { 5, 43, 62, 75 };

    ChannelPanView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelPanView() override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;

    Quillmark::IValue* pannerTypeValue() const { return m_pannerType; }

private:
    void selectPannerPage();

    Quillmark::IValue* m_pannerType = nullptr;
};
