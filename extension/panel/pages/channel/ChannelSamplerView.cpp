/*
 * Supplies the common plug-in page with the selected channel's sampler and with the tab its up
 * button leads to.
 */
#include "extension/panel/pages/channel/ChannelSamplerView.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Sampler.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"

using namespace Quillmark;

ChannelSamplerView::ChannelSamplerView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelPlugInCommonView(viewManager, hostContext, model, displayManager, owner, false)
{
}

IPtr<KIV_Plugin> ChannelSamplerView::getPlugin()
{
    // The kind is tested before the parameters are asked for. Null is also the result when the
    // part is missing or is no KIV_Sampler.
    if (!channel() || channel()->kind() != KIV_Model::kSamplerChannel)
        return nullptr;
    return dynamic_cast<KIV_Sampler*>(channel()->getParameters(KIV_ChParameters::kSampler, false));
}

int32 ChannelSamplerView::upTab() const
{
    return IChannelTabOwner::kMainTab;
}
