/*
 * Hands the shared field page of ChannelPanSurroundFieldView one constant row for this panner and
 * adds no behaviour of its own; labels and numbers are changed in these tables, while binding,
 * drawing and touches stay with the base class.
 */
#include "extension/panel/pages/channel/ChannelPanRoundPlacerView.h"

using namespace Quillmark;

namespace {

constexpr ChannelPanSurroundFieldView::Knob kRoundPlacerKnobs[] = {
    { "X Pos. Right", 0, 1, 0x20 },
    { "Y Pos. Right", 19, 2, 0x220 },
    { "Center Level", 19, 3, 0 },
    { "LFE Gain", 19, 4, 0 },
    { "Volume", 19, 8, 0 },
};

} // namespace

const ChannelPanSurroundFieldView::Row ChannelPanRoundPlacerView::kRow { 4, 1, 2, 9, 10, kRoundPlacerKnobs };

ChannelPanRoundPlacerView::ChannelPanRoundPlacerView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelPanSurroundFieldView(viewManager, hostContext, model, displayManager, owner, isSendsPanner, kRow)
{
}
