#pragma once

#include "extension/panel/pages/channel/ChannelPlugInCommonView.h"

// The instrument tab of the Channel page (tab 8): the instrument of an instrument channel
// ("Synth"), with an instrument icon in the header; other channels show an empty page. Its
// up button goes back to the main tab.
//
// Rules of use as ChannelPlugInCommonView. Main thread only.
class ChannelInstrumentView final : public ChannelPlugInCommonView {
    QM_CLASS(ChannelInstrumentView, ChannelPlugInCommonView)
public:
    static const Quillmark::URect kIconRect;

    ChannelInstrumentView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelInstrumentView() override;

    void createContent() override;
    Quillmark::IPtr<KIV_Plugin> getPlugin() override;
    bool draw(const Quillmark::URect& update) override;

protected:
    Quillmark::int32 upTab() const override;

private:
    Quillmark::IPtr<Quillmark::UBitmap> m_icon;
};
