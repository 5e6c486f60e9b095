#pragma once

#include "extension/panel/pages/channel/ChannelPanCommonView.h"

#include <array>
#include <vector>

// The panner page of the mix-conversion panner "BlendShift V6" (kind 3): the speaker
// diagrams of the channel's layout (left) and of the layout of the bus it feeds (right),
// each with a switch per speaker the layout has, the layouts' names, the solo columns and
// the centre, rear-to-front and low-pass switches, and the levels on the knobs. Switching on
// the last speaker of a diagram that was off switches them all off.
//
// Rules of use as ChannelPanCommonView. Every control is a switch bound to its host value;
// the page takes no touches of its own. Main thread only.
class ChannelPanBlendShiftV6View final : public ChannelPanCommonView {
    QM_CLASS(ChannelPanBlendShiftV6View, ChannelPanCommonView)
public:
    static constexpr Quillmark::int32 kKind = 3;
    static constexpr Quillmark::int32 kSpeakerCount = 15;
    static constexpr Quillmark::int32 kSwitchCount = 13;
    static constexpr Quillmark::Rect kInputName { 70, 102, 297, 118 };
    static constexpr Quillmark::Rect kOutputName { 562, 102, 789, 118 };

    ChannelPanBlendShiftV6View(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);

    // The name of a speaker layout: the host arrangement's, else its speakers' names.
    static Quillmark::String layoutName(Quillmark::uint64 layout);

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    void createContent() override;
    void deactivate() override;
    void bindChannelValues() override;
    void updateOutputBus() override;

    Quillmark::uint64 outputLayout() const { return m_outputLayout; }
    Quillmark::USwitch* inputSpeakerSwitch(Quillmark::int32 n) const { return m_inputSpeakers[size_t(n)]; }
    Quillmark::USwitch* outputSpeakerSwitch(Quillmark::int32 n) const { return m_outputSpeakers[size_t(n)]; }
    Quillmark::USwitch* panelSwitch(Quillmark::int32 n) const { return m_switches[size_t(n)]; }

protected:
    bool takesKind(Quillmark::int32 kind) const override { return kind == kKind; }
    void dropPanner() override;

private:
    struct Diagram {
        std::array<Quillmark::USwitch*, kSpeakerCount>& switches;
        std::vector<Quillmark::IValue*>& values;
        bool output;
    };
    void bindDiagram(const Diagram& diagram, Quillmark::uint64 layout, KIV_Pan* panner);
    void updateIcons(const Diagram& diagram);
    bool speakerChanged(const Diagram& diagram, Quillmark::IValue* value);
    void clearSlots();
    Diagram inputDiagram() { return { m_inputSpeakers, m_inputValues, false }; }
    Diagram outputDiagram() { return { m_outputSpeakers, m_outputValues, true }; }

    Quillmark::uint64 m_outputLayout = 0;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 18> m_speakerIcons;
    Quillmark::IValue* m_layoutSource = nullptr;
    std::vector<Quillmark::IValue*> m_inputValues;
    std::vector<Quillmark::IValue*> m_outputValues;
    // Held by the page's view tree.
    std::array<Quillmark::USwitch*, kSwitchCount> m_switches {};
    std::array<Quillmark::USwitch*, kSpeakerCount> m_inputSpeakers {};
    std::array<Quillmark::USwitch*, kSpeakerCount> m_outputSpeakers {};
};
