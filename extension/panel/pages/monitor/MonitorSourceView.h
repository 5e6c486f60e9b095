#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include <vector>

class UMonSwitch;

namespace Quillmark {
class IHostServiceDirectory;
class USwitch;
namespace TrackMixer {
class IMonitorSourceList;
}
} // namespace Quillmark

// The monitor-source page of the touch panel: what the host's control room plays where, one
// touch per button. Six return buttons choose the external return (one at a time, written to
// the control room's "returnSelect"); eight source buttons and the multiple button set the
// control room's "monitorSourceSelect1" to "monitorSourceSelect8" and
// "multipleMonitorSource"; each of the four cue mixes (the studio channels) chooses its input
// (external return, mix, its cue sends), and the phones and the control room choose theirs
// (external return, mix, one of the four cues).
//
// Every button mirrors a host value and a touch writes it; a button whose channel or value
// the host lacks is unbound and disabled. Channels are looked up again at every rebinding;
// values of a channel that the host has removed are only forgotten, never called. While the
// panel is not live the page draws black and swallows touches.
//
// Rules of use: the view manager constructs the page, calls createContent once and activates
// and deactivates it. Main thread only.
class MonitorSourceView : public TouchPanelView, public CR_Device {
    QM_CLASS(MonitorSourceView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kPageId = 6;
    static constexpr Quillmark::int32 kReturnCount = 6;
    static constexpr Quillmark::int32 kSourceCount = 8;
    static constexpr Quillmark::int32 kCueCount = 4;
    // The columns of the input buttons: the four cues, the phones and the control room.
    static constexpr Quillmark::int32 kPhonesColumn = 4;
    static constexpr Quillmark::int32 kControlRoomColumn = 5;
    // The buttons of a cue column (ext, cues, mix) and of a destination column (ext, mix,
    // cue 1 to 4), by their place in the column.
    static constexpr Quillmark::int32 kCueColumnButtons = 3;
    static constexpr Quillmark::int32 kDestinationButtons = 6;

    MonitorSourceView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~MonitorSourceView() override;

    UMonSwitch* returnButton(Quillmark::int32 k) const { return m_returnButtons[size_t(k)].get(); }
    UMonSwitch* sourceButton(Quillmark::int32 k) const { return m_sourceButtons[size_t(k)].get(); }
    Quillmark::USwitch* multipleButton() const { return m_multipleButton.get(); }
    // Button place of column (see above); null outside.
    Quillmark::USwitch* columnButton(Quillmark::int32 column, Quillmark::int32 place) const;
    bool isPanelLive() const { return m_panelLive; }

    void createContent() override;
    void setAvailable(bool live) override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    // An input button with the channel value it mirrors (not referenced: forgotten with its
    // channel).
    struct ColumnButton {
        Quillmark::OPtr<Quillmark::USwitch> button;
        Quillmark::int32 column = 0;
        const Quillmark::char8* name = nullptr;
        Quillmark::IValue* bound = nullptr;
    };

    Quillmark::TrackMixer::IMixerObject* columnChannel(Quillmark::int32 column);
    Quillmark::TrackMixer::IMixerObject* returnChannel(Quillmark::int32 k);
    Quillmark::OPtr<Quillmark::TrackMixer::IMonitorSourceList> sourceList();
    ColumnButton& entry(Quillmark::int32 column, Quillmark::int32 place);

    void createReturnButton(Quillmark::int32 k);
    Quillmark::OPtr<Quillmark::USwitch> makeSwitch(
        const Quillmark::URect& rect, const Quillmark::char8* bitmap, Quillmark::int32 style);
    void rebindAll();
    void watchChannelNames();
    void bindCueColumns();
    void unbindCueColumns();
    void bindColumnValue(ColumnButton& input);
    void releaseColumnButton(ColumnButton& input);
    void disableColumnButton(ColumnButton& input);
    void bindReturnButtons();
    void syncReturnValues();
    void selectReturn(Quillmark::CmObject* sender);
    void bindSourceButtons();
    void bindDestinationColumn(Quillmark::int32 column);
    void bindMultipleButton();
    void enableFrom(Quillmark::USwitch* button, Quillmark::IValue* value);
    void disable(Quillmark::USwitch* button);
    void drawHeaders();
    void drawButtonLabel(Quillmark::USwitch* button, const Quillmark::char16* text);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    bool m_panelLive = true;
    Quillmark::IPtr<Quillmark::IValue> m_returnSelect;
    // The "name" values of the four cue channels and the phones channel (observed, not
    // referenced).
    std::vector<Quillmark::IValue*> m_channelNames;
    // The watched return channels and monitor sources by position (not referenced).
    std::vector<Quillmark::FUnknown*> m_returnChannels;
    std::vector<Quillmark::FUnknown*> m_sources;
    std::vector<Quillmark::OPtr<UMonSwitch>> m_returnButtons;
    std::vector<Quillmark::OPtr<Quillmark::IValue>> m_returnValues;
    std::vector<Quillmark::OPtr<UMonSwitch>> m_sourceButtons;
    Quillmark::OPtr<Quillmark::USwitch> m_multipleButton;
    // The cue columns' buttons (three each), then the phones' and the control room's (six
    // each).
    std::vector<ColumnButton> m_columnButtons;
};
