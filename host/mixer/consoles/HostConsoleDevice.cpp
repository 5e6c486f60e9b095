/*
 * Works out which mixer channels a window of 16 strips shows and pushes them to the registered
 * slot targets. Scroll, link position and alignment feed viewStart and shownStart, from which
 * slotChannel picks the channel of a slot; assignSlots hands these to a target and records the
 * range. Setters for link, alignment and scroll mode call reassign themselves, while changes of
 * the scroll value and the channel list arrive through update. A null m_mixer marks a device that
 * has been detached, after which no slots are assigned.
 */
#include "host/mixer/consoles/HostConsoleDevice.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/consoles/HostConsoleStrip.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/consoles/HostPopupSelector.h"

#include "base/core/runtime/Assert.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/services/FObjectComparer.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostConsoleDevice::HostConsoleDevice(std::string name, std::string owner, HostConsoleDeviceService& service,
    HostMixer& mixer, UpdateHandler& updates, HostRecord& record)
    : m_name(std::move(name))
    , m_owner(std::move(owner))
    , m_service(&service)
    , m_mixer(&mixer)
    , m_updates(updates)
    , m_record(record)
    , m_scroll(adoptRef(new UIntValue(0, 0)))
{
    m_scroll->setImmediate(true);
    for (auto& screenValue : m_screenValues) {
        screenValue = adoptRef(new UIntValue(0, kScreenValueMax));
        screenValue->setImmediate(true);
    }
    // Only the layout values are observed, so a change of another screen value or of a type filter
    // leaves no record.
    for (size_t index = 0; index < kLayoutValueCount; ++index)
        updates.addDependent(static_cast<FObject*>(m_screenValues[index].get()), this);
    for (auto& typeFilter : m_typeFilterValues) {
        typeFilter = adoptRef(new UIntValue(0, 1));
        typeFilter->setValue(1);
        typeFilter->setImmediate(true);
    }
    for (size_t index = 0; index < m_strips.size(); ++index)
        m_strips[index] = adoptRef(new HostConsoleStrip("console device " + m_name + " strip " + std::to_string(index), record, updates));
    // There are no targets yet, so the fit needs no reassign after it.
    fitScrollRange();
    m_updates.addDependent(static_cast<IMixerObject*>(&mixer.channels()), this);
    m_updates.addDependent(static_cast<FObject*>(m_scroll.get()), this);
}

HostConsoleDevice::~HostConsoleDevice()
{
    detach();
}

tresult HostConsoleDevice::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IConsoleDevice>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostConsoleDevice::setLink(int group, int position, int width)
{
    QM_ASSERT(width >= 1 && (group || width == 1), "a link group has at least one window, a device alone one");
    // Without a group the position is forced to 0, so viewStart is the scroll alone and a stray
    // position does not count as a change below.
    position = group ? position : 0;
    if (group == m_linkGroup && position == m_linkPosition && width == m_linkWidth)
        return;
    m_linkGroup = group;
    m_linkPosition = position;
    m_linkWidth = width;
    // The range depends on the link width and is fitted first, so that reassign reads the scroll
    // as the new range leaves it.
    fitScrollRange();
    reassign();
}

int HostConsoleDevice::scroll() const
{
    return m_scroll->getValue();
}

void HostConsoleDevice::setScroll(int scroll)
{
    // The notification comes back through update, which reassigns the slots and tells the service,
    // so neither is done here.
    m_scroll->setValueNotify(scroll, true);
}

int HostConsoleDevice::viewStart() const
{
    // With scroll 3, the window at link position 2 starts at channel index 3 + 16 * 2 = 35.
    return scroll() + kSlotCount * m_linkPosition;
}

int HostConsoleDevice::shownStart() const
{
    const int start = viewStart();
    if (!m_aligned || !m_mixer)
        return start;
    // With 20 channels and a view start of 16 the strips show from min(16, 4) = 4; with 10
    // channels the difference is -6 and max lifts it to 0.
    return std::max(0, std::min(start, m_mixer->countChannels() - kSlotCount));
}

int HostConsoleDevice::slotChannel(int slot, int32& flags) const
{
    flags = 0;
    const int index = shownStart() + slot;
    if (!m_mixer || slot < 0 || slot >= kSlotCount || index >= m_mixer->countChannels())
        return -1;
    // With 20 channels, start 16 and alignment on, slots 0 to 11 hold channels 4 to 15, which lie
    // before the start and are hatched; slots 12 to 15 hold 16 to 19 without the flag.
    if (index < viewStart())
        flags = IChannelSlotTarget::kSlotHatched;
    return index;
}

void HostConsoleDevice::detach()
{
    // Lets the destructor call this after end without a second forget.
    if (!m_mixer)
        return;
    m_updates.removeDependent(nullptr, this);
    m_mixer = nullptr;
    // m_service is cleared before the call, so a path from forget back into this device finds
    // neither mixer nor service.
    if (HostConsoleDeviceService* service = m_service) {
        m_service = nullptr;
        service->forget(*this);
    }
}

void HostConsoleDevice::closeWindow()
{
    m_windowOpen = false;
    recordEvent("window closed");
}

void HostConsoleDevice::showOnMonitor(int32 monitor)
{
    m_monitor = monitor;
    m_windowOpen = true;
    recordEvent("on monitor " + std::to_string(monitor));
}

void HostConsoleDevice::end(bool tellNotifications)
{
    if (!m_mixer)
        return;
    // Holds the device through detach and the callbacks, in case the other references go
    // meanwhile.
    IPtr<HostConsoleDevice> keep(this);
    detach();
    recordEvent("ended");
    // The mixer is already gone here: a notification that calls testChannel gets the answers for a
    // channel not in the mixer.
    if (tellNotifications)
        m_notifications.callEach([this](IMixerUIControllerNotification& notification) {
            notification.notify(static_cast<IConsoleDevice*>(this), IMixerUIControllerNotification::kClosing);
        });
}

int HostConsoleDevice::removeRegistrations()
{
    // The local list keeps the references until the return, so a target destroyed then finds
    // m_targets already empty if it calls removeSlotTarget.
    const std::vector<IPtr<IChannelSlotTarget>> targets = std::move(m_targets);
    m_targets.clear();
    return static_cast<int>(targets.size()) + m_notifications.removeAll();
}

void HostConsoleDevice::reassign()
{
    // Works on a copy, since setSlotChannel runs the target's code, which may add or remove
    // targets; the copy also keeps each target alive for its turn.
    const std::vector<IPtr<IChannelSlotTarget>> targets = m_targets;
    for (const IPtr<IChannelSlotTarget>& target : targets)
        assignSlots(*target);
}

void HostConsoleDevice::assignSlots(IChannelSlotTarget& target)
{
    if (!m_mixer)
        return;
    // A target with fewer than 16 slots gets just those. A slot for which the mixer gives no
    // channel is still assigned, with null.
    const int32 count = std::min(kSlotCount, target.getSlotCount());
    for (int32 slot = 0; slot < count; ++slot) {
        int32 flags = 0;
        HostMixerObject* channel = m_mixer->channel(slotChannel(slot, flags));
        target.setSlotChannel(slot, channel ? static_cast<IMixerObject*>(channel) : nullptr, flags);
    }
    // Recording hangs on an assignment, so a device without targets records no range.
    recordShownChannels();
}

void HostConsoleDevice::recordShownChannels()
{
    QM_ASSERT(m_mixer, "the channels shown are those of the mixer");
    // With 20 channels and an unaligned start of 16, first is 16 and last is 20, recorded as 17 to
    // 20; a start at or past the count gives "shows no channel".
    const int first = shownStart();
    const int last = std::min(first + kSlotCount, m_mixer->countChannels());
    const std::string shown = first < last
        ? "shows channels " + std::to_string(first + 1) + " to " + std::to_string(last)
        : std::string("shows no channel");
    if (shown == m_shownChannels)
        return;
    m_shownChannels = shown;
    recordEvent(shown);
}

tresult HostConsoleDevice::addSlotTarget(IChannelSlotTarget* target)
{
    if (!target)
        return kInvalidArgument;
    // A target added again is assigned again, but held and told once.
    if (std::find(m_targets.begin(), m_targets.end(), target) == m_targets.end())
        m_targets.emplace_back(target);
    assignSlots(*target);
    return kResultOk;
}

tresult HostConsoleDevice::removeSlotTarget(IChannelSlotTarget* target)
{
    auto found = std::find(m_targets.begin(), m_targets.end(), target);
    if (found == m_targets.end())
        return kResultFalse;
    // The target's slots are not cleared; it just gets no further assignments.
    m_targets.erase(found);
    return kResultOk;
}

void HostConsoleDevice::alignChannels(bool on)
{
    m_aligned = on;
    recordEvent(on ? "align on" : "align off");
    // Alignment shifts shownStart but not the scroll range, so no fit is needed, unlike in
    // enableFreeScroll.
    reassign();
}

void HostConsoleDevice::enableFreeScroll(bool on)
{
    m_freeScroll = on;
    recordEvent(on ? "free scroll on" : "free scroll off");
    fitScrollRange();
    reassign();
}

// The device keeps owning the value it answers; no reference is added for the caller. An unknown
// name gives null.
IValue* HostConsoleDevice::findValue(const char8* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, kHorizontalScroll) == 0)
        return static_cast<IValue*>(m_scroll.get());
    for (size_t index = 0; index < kScreenValues.size(); ++index) {
        if (std::strcmp(name, kScreenValues[index]) == 0)
            return static_cast<IValue*>(m_screenValues[index].get());
    }
    for (size_t index = 0; index < kTypeFilterValues.size(); ++index) {
        if (std::strcmp(name, kTypeFilterValues[index]) == 0)
            return static_cast<IValue*>(m_typeFilterValues[index].get());
    }
    return nullptr;
}

// Answers 0 when the channel is in the place asked for and 1 when not, also for a null place.
int32 HostConsoleDevice::testChannel(IMixerObject* channel, const char8* place)
{
    if (!place)
        return 1;
    const int index = channelIndex(channel);
    const std::string name(place);
    if (name == "hidden")
        return index < 0 || m_hidden.count(channel) ? 0 : 1;
    if (index < 0)
        return 1;
    // setZone erases the entry of a channel put back to the center, so no entry means kCenterZone.
    const auto pinned = m_zones.find(channel);
    const std::string zone = pinned == m_zones.end() ? kCenterZone : pinned->second;
    return name == zone ? 0 : 1;
}

void HostConsoleDevice::setZone(IMixerObject* channel, const std::string& zone)
{
    if (zone == kCenterZone)
        m_zones.erase(channel);
    else
        m_zones[channel] = zone;
}

int HostConsoleDevice::channelIndex(IMixerObject* channel) const
{
    if (!m_mixer || !channel)
        return -1;
    for (int index = 0; index < m_mixer->countChannels(); ++index) {
        if (static_cast<IMixerObject*>(m_mixer->channel(index)) == channel)
            return index;
    }
    return -1;
}

void HostConsoleDevice::fitScrollRange()
{
    if (!m_mixer)
        return;
    const int count = m_mixer->countChannels();
    m_fitting = true;
    // For 40 channels over a link of 2 windows the maximum is 40 - 32 = 8, or 39 with free
    // scrolling; with too few channels it stays 0. While m_fitting is set, update ignores a scroll
    // change raised by setMax, so callers reassign once themselves afterwards.
    m_scroll->setMax(std::max(0, m_freeScroll ? count - 1 : count - kSlotCount * m_linkWidth));
    m_fitting = false;
}

void HostConsoleDevice::update(FUnknown* changedUnknown, int32 message)
{
    if (!m_mixer || m_fitting)
        return;
    FObjectComparer& same = FObjectComparer::instance();
    if (message == HostObject::kChanged
        && same.isSameObject(changedUnknown, static_cast<IMixerObject*>(&m_mixer->channels())) == kResultOk) {
        fitScrollRange();
        reassign();
        return;
    }
    if (message != UValue::kChanged)
        return;
    // Layout values are only recorded; they have no bearing on which channels the strips show.
    for (size_t index = 0; index < kLayoutValueCount; ++index) {
        if (same.isSameObject(changedUnknown, static_cast<FObject*>(m_screenValues[index].get())) == kResultOk) {
            recordEvent(std::string("value ") + kScreenValues[index] + " = "
                + std::to_string(m_screenValues[index]->getValue()));
            return;
        }
    }
    if (same.isSameObject(changedUnknown, static_cast<FObject*>(m_scroll.get())) != kResultOk)
        return;
    // Own slots first, then the service, so that its handler finds this device's targets up to
    // date.
    reassign();
    if (m_service)
        m_service->scrolled(*this);
}

void HostConsoleDevice::recordEvent(const std::string& what)
{
    m_record.add("console device " + m_name + " " + what);
}

HostConsoleStrip& HostConsoleDevice::strip(int32 index) const
{
    QM_ASSERT(index >= 0 && index < kSlotCount, "a strip of the window");
    return *m_strips[static_cast<size_t>(index)];
}

HostPopupSelector* HostConsoleDevice::lastSelector() const
{
    return m_lastSelector.get();
}

IConsoleStrip* HostConsoleDevice::getStrip(int32 strip)
{
    // Out of range answers null here, whereas strip asserts.
    if (strip < 0 || strip >= kSlotCount)
        return nullptr;
    return m_strips[static_cast<size_t>(strip)].get();
}

IPopupSelector* HostConsoleDevice::createSelector(IValue* value, int32 flag)
{
    recordEvent("create selector flag " + std::to_string(flag) + (value ? "" : " without value"));
    if (!value)
        return nullptr;
    // m_lastSelector keeps one reference until the next selector replaces it; handedOut adds a
    // second, which take passes to the caller.
    m_lastSelector = adoptRef(new HostPopupSelector(value, flag, "console device " + m_name, m_record));
    IPtr<IPopupSelector> handedOut(m_lastSelector.get());
    return handedOut.take();
}

int32 HostConsoleDevice::openEditor(FUnknown* first, FUnknown* second)
{
    // A null first changes nothing: the objects of an editor opened before stay and no event is
    // recorded.
    if (!first)
        return 1;
    m_editorFirst = first;
    m_editorSecond = second;
    recordEvent(second ? "open editor with second object" : "open editor");
    return 0;
}

// Hands out plain pointers without adding a reference; the device's own hold ends with closeEditor
// or the next successful openEditor. Either argument may be null.
void HostConsoleDevice::getEditorObjects(FUnknown** first, FUnknown** second)
{
    if (first)
        *first = m_editorFirst.get();
    if (second)
        *second = m_editorSecond.get();
}

void HostConsoleDevice::closeEditor()
{
    m_editorFirst = nullptr;
    m_editorSecond = nullptr;
    recordEvent("close editor");
}

void HostConsoleDevice::showSection(const char8* section)
{
    m_section = section ? section : "";
    recordEvent("section " + m_section);
}

void HostConsoleDevice::remoteButton(int32 state, int32 button)
{
    // State 0 is a press; any other value is recorded as a release.
    recordEvent("button " + std::to_string(button) + (state == 0 ? " press" : " release"));
}

void HostConsoleDevice::runAgent(const char8* agent)
{
    const std::string name = agent ? agent : "";
    recordEvent("agent " + name);
    // Needs no mixer, so "ShowAll" still works on a detached device, while "HideSelected" then
    // does nothing beyond its record.
    if (name == "ShowAll")
        m_hidden.clear();
    if (name != "HideSelected" || !m_mixer)
        return;
    // Adds to the channels hidden before, so one deselected since then stays hidden until
    // "ShowAll".
    for (int index = 0; index < m_mixer->countChannels(); ++index) {
        HostMixerObject* channel = m_mixer->channel(index);
        IValue* selected = channel->findValue("selected");
        if (selected && selected->getValue() != 0)
            m_hidden.insert(static_cast<IMixerObject*>(channel));
    }
}

void HostConsoleDevice::setTargetChannels(IMixerObject* a, IMixerObject* b)
{
    const auto nameOf = [](IMixerObject* channel) { return std::string(channel ? channel->getObjectName() : "-"); };
    recordEvent("targets " + nameOf(a) + " " + nameOf(b));
}

void HostConsoleDevice::clearTargetDisplay()
{
    recordEvent("clear targets");
}

void HostConsoleDevice::viewMemory(int32 index, bool store)
{
    recordEvent("memory " + std::to_string(index) + (store ? " store" : " recall"));
}

} // namespace hostsim
