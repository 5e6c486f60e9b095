#pragma once

#include "extension/panel/pages/channel/ChannelPlugInCommonView.h"

// The send and insert plug-in tabs of the Channel page (one page for tabs 11 and 12): the
// plug-in of the send or insert slot that the Channel page's tab context (pluginTab,
// pluginSlot, pluginIsMidiInsert) names, with the plug-in's bypass switch and the slot's
// label ("s1" for the first send, "i1" for the first insert slot). A send plug-in is the
// first insert of the FX channel the send feeds (for a MIDI channel the send's own
// plug-in); a change of that send's destination binds the page anew. MIDI plug-ins have no
// bypass.
//
// Rules of use as ChannelPlugInCommonView; the sends and insert pages set the Channel page's
// tab context before they select tab 11 or 12. Main thread only.
class ChannelPlugInView final : public ChannelPlugInCommonView {
    QM_CLASS(ChannelPlugInView, ChannelPlugInCommonView)
public:
    // The position of "outputBus" in a send's values.
    static constexpr Quillmark::int32 kSendBusPosition = 3;
    // The position of "bypass" in a plug-in's values.
    static constexpr Quillmark::int32 kBypassPosition = 1;

    ChannelPlugInView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelPlugInView() override;

    Quillmark::USwitch* bypassButton() const { return m_bypassButton.get(); }
    Quillmark::IValue* sendBusValue() const { return m_sendBusValue; }
    // "s<N+1>" on the send tab, "i<N+1>" on the insert tab.
    Quillmark::String slotLabel() const;

    void createContent() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void reloadPlugin() override;
    Quillmark::IPtr<KIV_Plugin> getPlugin() override;
    bool isMidiPlugin() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;

protected:
    Quillmark::int32 upTab() const override;

private:
    // Instrument and sampler channels whose MIDI inserts are shown, and MIDI channels.
    bool showsMidiSlot() const;
    void bindBypass();
    void dropSlotValues();

    // Observed, held by the send's and the plug-in's parts.
    Quillmark::IValue* m_sendBusValue = nullptr;
    Quillmark::IValue* m_bypassValue = nullptr;
    Quillmark::OPtr<Quillmark::USwitch> m_bypassButton;
};
