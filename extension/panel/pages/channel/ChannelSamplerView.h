#pragma once

#include "extension/panel/pages/channel/ChannelPlugInCommonView.h"

// The sampler tab of the Channel page (tab 9): the sampler of a sampler channel, without
// on switch and presets; other channels show an empty page. Its up button goes back to the
// main tab.
//
// Rules of use as ChannelPlugInCommonView. Main thread only.
class ChannelSamplerView final : public ChannelPlugInCommonView {
    QM_CLASS(ChannelSamplerView, ChannelPlugInCommonView)
public:
    ChannelSamplerView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);

    Quillmark::IPtr<KIV_Plugin> getPlugin() override;

protected:
    Quillmark::int32 upTab() const override;
};
