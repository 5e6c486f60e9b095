#pragma once

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/ZSelectedNotification.h"

#include "base/core/templates/TArray.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>
#include <vector>

class IChannelTabOwner;
class KIV_Channel;
class LevelMeter;

namespace Quillmark {
class IHostIdleService;
class IHostProjectRegistry;
namespace TrackMixer {
class IMeterSource;
}
} // namespace Quillmark

// The base of every tab of the Channel page: a touch page that shows the host's selected
// mixer channel. It keeps the model's list of all channels, follows the selection tracker in
// its idle call, binds the values every channel page shows (name, colour, volume, output
// bus, automation, meters), draws the channel header in the top-left corner (the number black
// on a light channel colour and white on a dark one, whichever stands out more), feeds the
// container's level slider, and puts the channel level on the eighth knob while the
// container asks for it (levelOnKnob8). A change of the shown channel rebinds the subclass
// through bindChannelValues and unbindChannelValues.
//
// Rules of use: the container constructs the page with itself as owner and calls
// createContent once; subclasses build their controls first and call this class's
// createContent last, and their overrides of bindChannelValues and unbindChannelValues call
// this class's at their end. unbindChannelValues means the channel went away: its values are
// forgotten without calling them. Without the host's project or idle service the page does
// not follow the selection (it shows the channel of its last activation). Main thread only.
class ChannelCommonView : public TouchPanelView,
                          public Quillmark::IProjectNotification,
                          public ZSelectedNotification,
                          public Quillmark::IIdleHandler {
    QM_CLASS(ChannelCommonView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    // The header areas: the colour box and the name.
    static constexpr Quillmark::Rect kColorBox { 5, 3, 73, 40 };
    static constexpr Quillmark::Rect kNameArea { 75, 3, 173, 40 };
    // The colour of a channel without a colour value.
    static constexpr Quillmark::uint32 kDefaultChannelColor = 0xFF919E9E;
    // The knob slot of the channel level.
    static constexpr Quillmark::uint8 kLevelSlot = 7;
    // The modifier keys' values the drags read: reset or the first axis only, fine (at
    // kFineRate), the second axis only.
    static constexpr Quillmark::int32 kResetModifier = 1;
    static constexpr Quillmark::int32 kFineModifier = 2;
    static constexpr Quillmark::int32 kSecondAxisModifier = 3;
    static constexpr double kFineRate = 0.2;

    ChannelCommonView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, const Quillmark::char8* background);
    ~ChannelCommonView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;

    // Binds the page to the shown channel; the base binds the level knob.
    virtual void bindChannelValues();
    // Forgets the page's channel values; the base empties the level knob.
    virtual void unbindChannelValues();
    // Sets up (levelOnKnob8) or clears the level knob's label on every pane of the page.
    virtual void refreshLabelSlot7();

    // Finds the wanted channel anew and rebinds it; force rebinds an unchanged channel too.
    void updateChannel(bool force);
    // Moves the page's listening from one channel value to another.
    void replaceObservedValue(Quillmark::IValue* oldValue, Quillmark::IValue* newValue);
    // bindValue, then the control's value is enabled only for an enabled host value and
    // permission.
    void bindControlValue(Quillmark::UControl* control, Quillmark::IValue* hostValue, bool permitted);
    // The "selected" value of object, or of the first object depth first below it that has
    // one; no reference for the caller.
    static Quillmark::IValue* selectedValueOf(Quillmark::TrackMixer::IMixerObject* object);
    // Meters the shown channel on meter: every meter of its meter source when the meter has
    // room for them, else its summary values, else nothing; MIDI for a MIDI channel.
    void feedMeter(LevelMeter& meter);

    bool levelOnKnob8() const { return m_levelOnKnob8; }
    void setLevelOnKnob8(bool on) { m_levelOnKnob8 = on; }
    IChannelTabOwner* owner() const { return m_owner; }
    KIV_Channel* channel() const { return m_channel.get(); }
    Quillmark::TrackMixer::IMixerObject* hostChannel() const { return m_hostChannel; }
    Quillmark::uint64 channelSpeakerMask() const { return m_channelSpeakerMask; }
    Quillmark::uint64 outputSpeakerMask() const { return m_outputSpeakerMask; }
    const Quillmark::TArray<Quillmark::IPtr<KIV_Channel>>& channelList() const { return m_channelList; }
    const std::vector<Quillmark::IValue*>& observedChannelValues() const { return m_observedChannelValues; }
    bool channelListStale() const { return m_channelListStale; }
    Quillmark::IValue* nameValue() const { return m_nameValue; }
    Quillmark::IValue* colorValue() const { return m_colorValue; }
    Quillmark::IValue* volumeValue() const { return m_volumeValue; }
    Quillmark::IValue* outputBusValue() const { return m_outputBusValue; }
    Quillmark::IValue* readEnableValue() const { return m_readEnableValue; }
    Quillmark::IValue* writeEnableValue() const { return m_writeEnableValue; }
    Quillmark::TrackMixer::IMeterSource* meterSource() const { return m_meterSource.get(); }
    // The host's "Mixer" object, or null.
    Quillmark::TrackMixer::IMixerObject* mixerObject() const { return m_mixer.get(); }

    // IProjectNotification.
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown* project) override;
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown* project) override;

    // IIdleHandler: follows the host selection while active.
    void onIdle() override;

protected:
    // A value the label pane, the switches and the buttons take: null when absent or
    // disabled.
    static Quillmark::IValue* usableValue(Quillmark::IValue* value)
    {
        return value && value->isEnabled() ? value : nullptr;
    }
    // Adds view to page and hands it back, so that a page keeps the view it builds.
    template<class View>
    static View* adopt(Quillmark::UView& page, View* view)
    {
        page.addSubview(view);
        return view;
    }
    // The shown channel is a MIDI channel.
    bool isMidiChannel() const;
    // The unit's modifier keys held (0 to 7), which the drags read.
    Quillmark::int32 modifierKeys() const;
    // The shown channel is going away: its values are forgotten, never called, it leaves the
    // channel list and the page finds its channel anew.
    void forgetShownChannel();

private:
    enum HeaderBitmap {
        kColorEdge,
        kAudioIcon,
        kInstrumentIcon,
        kMidiIcon,
        kGroupIcon,
        kFxIcon,
        kRewireIcon,
        kVcaIcon,
        kSamplerIcon,
        kReadIcon,
        kWriteIcon,
        kHeaderBitmapCount
    };

    void refillChannelList();
    // The entry of channelList whose basic parameter "selected" is set (the part made anew
    // when recreate), or null.
    KIV_Channel* firstSelectedChannel(bool recreate);
    Quillmark::TrackMixer::IMixerObject* wantedHostChannel();
    void forgetChannel();
    void clearChannelValues();
    void takeChannelValues();
    void listenTo(Quillmark::IValue*& field, Quillmark::IValue* value);
    void feedLevelSlider();
    // Removes object from observedChannelValues when it is there; unregisters it when asked.
    bool dropObservedValue(Quillmark::FUnknown* object, bool unregister);
    void stopListeningToChannel();
    // Every label pane of the page: its own and its selector's.
    std::vector<LabelPane*> panes() const;
    void drawHeader(Quillmark::UDrawDevice& port);
    Quillmark::UBitmap* kindIcon() const;
    void invalidate(const Quillmark::Rect& rect);

    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectInterface;
    Quillmark::OPtr<Quillmark::IHostIdleService> m_idleRegistry;
    IChannelTabOwner* m_owner;
    bool m_levelOnKnob8 = false;
    bool m_projectListening = false;
    bool m_idleRegistered = false;
    Quillmark::uint64 m_channelSpeakerMask = 0;
    Quillmark::uint64 m_outputSpeakerMask = 0;
    Quillmark::TArray<Quillmark::IPtr<KIV_Channel>> m_channelList { 0, 10 };
    Quillmark::IPtr<KIV_Channel> m_channel;
    Quillmark::TrackMixer::IMixerObject* m_hostChannel = nullptr;
    std::vector<Quillmark::IValue*> m_observedChannelValues;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_mixer;
    Quillmark::IPtr<Quillmark::IValue> m_mixerSelectedValue;
    Quillmark::IValue* m_nameValue = nullptr;
    Quillmark::IValue* m_colorValue = nullptr;
    Quillmark::IValue* m_volumeValue = nullptr;
    Quillmark::IValue* m_outputBusValue = nullptr;
    Quillmark::IValue* m_readEnableValue = nullptr;
    Quillmark::IValue* m_writeEnableValue = nullptr;
    Quillmark::IValue* m_peakValue = nullptr;
    Quillmark::IValue* m_allMeterValue = nullptr;
    Quillmark::IValue* m_meterMaxValue = nullptr;
    Quillmark::OPtr<Quillmark::TrackMixer::IMeterSource> m_meterSource;
    bool m_channelListStale = false;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kHeaderBitmapCount> m_headerBitmaps;
};
