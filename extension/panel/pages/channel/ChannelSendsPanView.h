#pragma once

#include "extension/panel/pages/channel/PannerChooserView.h"

// The Channel page's sends panner tab, which stands in for the sends tab: the panner page
// of the send that the container's tab context (sendIndex) names (no channel, no
// destination, or a panner the panel does not know: the empty page 0; never the MIDI page),
// with the send's label "s" and its number, the destination's name, the host button and the
// up button back to the sends tab. A change of the send's "outputBus" or of its panner's
// "pannerType" selects the page anew; the sends part is made anew at every binding, so that
// its slots and panners are the host's present ones.
//
// Rules of use as PannerChooserView. Main thread only.
class ChannelSendsPanView final : public PannerChooserView {
    QM_CLASS(ChannelSendsPanView, PannerChooserView)
public:
    static constexpr Quillmark::int32 kSubPageCount = 7;
    static constexpr Quillmark::Rect kEditButtonRect { 5, 43, 61, 75 };
    static constexpr Quillmark::Rect kUpButtonRect { 62, 43, 119, 75 };
    static constexpr Quillmark::Rect kSendLabelRect { 182, 54, 197, 73 };
    static constexpr Quillmark::Rect kDestinationRect { 200, 49, 409, 81 };

    ChannelSendsPanView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelSendsPanView() override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;

    Quillmark::IValue* sendBusValue() const { return m_sendBus; }
    Quillmark::IValue* pannerTypeValue() const { return m_pannerType; }
    Quillmark::USwitch* upButton() const { return m_upButton; }

private:
    void selectPannerPage();
    void forgetSendValues();

    Quillmark::IValue* m_sendBus = nullptr;
    Quillmark::IValue* m_pannerType = nullptr;
    // Held by the page's view tree.
    Quillmark::USwitch* m_upButton = nullptr;
};
