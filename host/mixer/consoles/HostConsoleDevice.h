#pragma once

#include "host/objects/HostRegistrations.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IChannelSlotTarget.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerUIControllerNotification.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quillmark {
class UIntValue;
class UpdateHandler;
} // namespace Quillmark

namespace hostsim {

class HostConsoleDeviceService;
class HostConsoleStrip;
class HostMixer;
class HostPopupSelector;
class HostRecord;

// The host's console device of one fader unit: a mixer window of 16 strips. Its view starts
// at the mixer channel of its value "horizontalScroll" plus 16 for each window linked before
// it; with channel alignment on, a view that would run past the last channel is moved back so
// that all 16 strips show channels, and the strips that then show channels before the view's
// start are hatched (IChannelSlotTarget::kSlotHatched). Without free scrolling the scroll
// stops where the last channel fills the last strip of the last window of the link; with it,
// at the last channel. Every
// slot target gets all its slots (up to 16, one call each) at once when added and again when
// the scroll, the link or the mixer's channel list changes. Its strips, the selectors it hands
// out and the calls of the window (editor, section, remote buttons, agents, view memories)
// are recorded as "console device <name> ...", and so is each change of one of its layout
// values, the first kLayoutValueCount screen values ("value <name> = <n>"), and each change
// of the channels its strips show ("shows channels <first> to <last>", counted from 1, or
// "shows no channel"). Of the agents,
// "HideSelected" hides the selected channels and "ShowAll" shows every channel again. Main
// thread only.
class HostConsoleDevice final : public Quillmark::FObject, public Quillmark::TrackMixer::IConsoleDevice {
    QM_CLASS(HostConsoleDevice, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kSlotCount = 16;
    static constexpr const char* kHorizontalScroll = "horizontalScroll";
    static constexpr const char* kCenterZone = "centerZone";
    // The window's screen values beside the scroll (its layout, which dynamics module its
    // channel strips show while they show one alone, its meter type and the page of its
    // mixer setup, the gang and zone locks of the selected channels, and the slot (1-based)
    // its mixer scrolls to per section), each 0 to kScreenValueMax, starting at 0.
    static constexpr std::array<const char*, 21> kScreenValues { "mixerViewConfigLeft", "meterViewHeight",
        "blackViewHeight", "mixerViewConfigRight", "exclusiveChannelStripMode", "showGateChannelStrip",
        "showCompressorChannelStrip", "showEnvelopeChannelStrip", "showSaturatorChannelStrip",
        "showLimiterChannelStrip", "meterType", "mixerSetupPage", "gangChannels", "lock-right", "lock-left", "mixerFocusQuickControls", "mixerFocusDirectRouting",
        "mixerFocusSends", "mixerFocusFoldbacks", "mixerFocusInserts", "mixerFocusEqs" };
    static constexpr Quillmark::int32 kScreenValueMax = 16;
    // The screen values of the window's layout, the first of kScreenValues.
    static constexpr size_t kLayoutValueCount = 4;
    // The window's channel-type filter: one flag per channel kind word, and the one of the
    // kinds without a word ("ch-filter:" alone); each 0 or 1, starting at 1.
    static constexpr std::array<const char*, 11> kTypeFilterValues { "ch-filter:audio", "ch-filter:inputs",
        "ch-filter:outputs", "ch-filter:group", "ch-filter:effect", "ch-filter:synth", "ch-filter:rewire",
        "ch-filter:midi", "ch-filter:vca", "ch-filter:sampler", "ch-filter:" };

    // Observes the mixer's channel list and its own scroll through updates.
    HostConsoleDevice(std::string name, std::string owner, HostConsoleDeviceService& service, HostMixer& mixer,
        Quillmark::UpdateHandler& updates, HostRecord& record);
    ~HostConsoleDevice() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const std::string& name() const { return m_name; }
    const std::string& owner() const { return m_owner; }
    bool isAligned() const { return m_aligned; }
    bool isFreeScroll() const { return m_freeScroll; }
    // -1 until the window is placed.
    Quillmark::int32 monitor() const { return m_monitor; }
    // The device's link group (0 = none), its place in it and the count of the group's
    // windows (1 without a group); the view and the scroll's range follow.
    void setLink(int group, int position, int width);
    int linkGroup() const { return m_linkGroup; }
    int scroll() const;
    // Sets "horizontalScroll" (notifying its dependents, so the view follows).
    void setScroll(int scroll);
    // Pins channel to the window's "leftZone" or "rightZone", or back to "centerZone", where
    // every channel starts; the channel is not held.
    void setZone(Quillmark::TrackMixer::IMixerObject* channel, const std::string& zone);
    // The index of the first channel of the view, before alignment.
    int viewStart() const;
    // The channel index on slot and its flags; -1 for an empty slot.
    int slotChannel(int slot, Quillmark::int32& flags) const;

    // The window: closed by the module (the device keeps assigning its slots), shown again
    // when it is placed on a monitor.
    bool isWindowOpen() const { return m_windowOpen; }
    void closeWindow();
    // Places the window on monitor and shows it.
    void showOnMonitor(Quillmark::int32 monitor);
    // The host ends the device: it leaves the mixer and the service and, when
    // tellNotifications, tells its notifications IMixerUIControllerNotification::kClosing; it
    // lives on while referenced, assigning nothing more.
    void end(bool tellNotifications);
    // Lets every slot target and notification go, telling none; answers how many there were.
    int removeRegistrations();
    // Assigns every slot of every target again.
    void reassign();

    HostConsoleStrip& strip(Quillmark::int32 index) const;
    // The selector handed out last (the device keeps it), or null.
    HostPopupSelector* lastSelector() const;
    const std::string& shownSection() const { return m_section; }

    // IConsoleDevice
    // Assigns the target's slots; a target already added is not added twice. kInvalidArgument
    // for null.
    Quillmark::tresult addSlotTarget(Quillmark::TrackMixer::IChannelSlotTarget* target) override;
    // kResultFalse when it was not added.
    Quillmark::tresult removeSlotTarget(Quillmark::TrackMixer::IChannelSlotTarget* target) override;
    Quillmark::tresult addNotification(Quillmark::TrackMixer::IMixerUIControllerNotification* notification) override
    {
        return m_notifications.add(notification);
    }
    Quillmark::tresult removeNotification(
        Quillmark::TrackMixer::IMixerUIControllerNotification* notification) override
    {
        return m_notifications.remove(notification);
    }
    void alignChannels(bool on) override;
    void enableFreeScroll(bool on) override;
    Quillmark::IValue* findValue(const Quillmark::char8* name) override;
    Quillmark::int32 testChannel(Quillmark::TrackMixer::IMixerObject* channel, const Quillmark::char8* place) override;
    Quillmark::TrackMixer::IConsoleStrip* getStrip(Quillmark::int32 strip) override;
    Quillmark::TrackMixer::IPopupSelector* createSelector(Quillmark::IValue* value, Quillmark::int32 flag) override;
    // 1 when first is null.
    Quillmark::int32 openEditor(Quillmark::FUnknown* first, Quillmark::FUnknown* second) override;
    void getEditorObjects(Quillmark::FUnknown** first, Quillmark::FUnknown** second) override;
    void closeEditor() override;
    void showSection(const Quillmark::char8* section) override;
    void remoteButton(Quillmark::int32 state, Quillmark::int32 button) override;
    void runAgent(const Quillmark::char8* agent) override;
    void viewMemory(Quillmark::int32 index, bool store) override;
    // Recorded as "targets <a> <b>" (a name or "-" each) and "clear targets".
    void setTargetChannels(Quillmark::TrackMixer::IMixerObject* a, Quillmark::TrackMixer::IMixerObject* b) override;
    void clearTargetDisplay() override;

    // IDependent: a change of the scroll or of the mixer's channel list reassigns the slots.
    void update(Quillmark::FUnknown* changedUnknown, Quillmark::int32 message) override;

private:
    // Stops observing and leaves the mixer and the service.
    void detach();
    // The index of channel in the mixer, or -1.
    int channelIndex(Quillmark::TrackMixer::IMixerObject* channel) const;
    // The first channel index the strips show, after alignment.
    int shownStart() const;
    // Fits the scroll's range to the channel list and the scroll mode.
    void fitScrollRange();
    void assignSlots(Quillmark::TrackMixer::IChannelSlotTarget& target);
    // Records the channels the strips show when they differ from those recorded last.
    void recordShownChannels();
    void recordEvent(const std::string& what);

    std::string m_name;
    std::string m_owner;
    HostConsoleDeviceService* m_service;
    HostMixer* m_mixer;
    Quillmark::UpdateHandler& m_updates;
    HostRecord& m_record;
    Quillmark::OPtr<Quillmark::UIntValue> m_scroll;
    std::array<Quillmark::OPtr<Quillmark::UIntValue>, kScreenValues.size()> m_screenValues;
    std::array<Quillmark::OPtr<Quillmark::UIntValue>, kTypeFilterValues.size()> m_typeFilterValues;
    std::vector<Quillmark::IPtr<Quillmark::TrackMixer::IChannelSlotTarget>> m_targets;
    HostRegistrations<Quillmark::TrackMixer::IMixerUIControllerNotification,
        Quillmark::TrackMixer::IMixerUIControllerNotification*>
        m_notifications;
    bool m_aligned = false;
    bool m_freeScroll = false;
    bool m_fitting = false;
    bool m_windowOpen = true;
    Quillmark::int32 m_monitor = -1;
    std::array<Quillmark::OPtr<HostConsoleStrip>, kSlotCount> m_strips;
    Quillmark::IPtr<HostPopupSelector> m_lastSelector;
    Quillmark::IPtr<Quillmark::FUnknown> m_editorFirst;
    Quillmark::IPtr<Quillmark::FUnknown> m_editorSecond;
    std::string m_section;
    std::map<Quillmark::TrackMixer::IMixerObject*, std::string> m_zones;
    std::set<Quillmark::TrackMixer::IMixerObject*> m_hidden;
    int m_linkGroup = 0;
    int m_linkPosition = 0;
    int m_linkWidth = 1;
    // The text of the channels shown, as recorded last.
    std::string m_shownChannels;
};

} // namespace hostsim
