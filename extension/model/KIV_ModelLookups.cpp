/*
 * Asks the host single questions for the model, in four groups. For times, a selector is stepped
 * to a format and the host's time text converts between text and position. For menus, a mixer
 * object's child is looked up by name and its list value copied into a new UMenu by
 * buildValueMenu. For speakers, that menu gives the place of the chosen bus, which
 * destinationSpeakers turns into a mask. For plug-in mappings, the mapping is opened, used, and
 * closed by product name.
 */
#include "extension/model/KIV_Model.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/MixerChildLookup.h"

#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeDisplay.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/modules/trackmixer/IRoutingTest.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>
#include <cstdio>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

// The descriptor kind of each time format code, and whether the code is the second format
// of its kind.
constexpr std::array<int32, KIV_Model::kTimeFormatCount> kFormatKinds { 0, 1, 2, 3, 3, 4, 2 };
constexpr std::array<bool, KIV_Model::kTimeFormatCount> kSecondOfKind { false, false, false, false, true, false, true };
// The two kinds that serve two codes each: 2 and 6, 3 and 4. selectTimeFormat tells such a pair
// apart by order, timeFormat by the descriptor's details or option.
constexpr int32 kTimecodeKind = 2;
constexpr int32 kFeetAndFramesKind = 3;
// The buffer the host writes a time text into, in UTF-16 units.
constexpr int32 kTimeTextLength = 128;
constexpr int32 kMappingNameLength = 128;
// The title itself marks a separator: fillValueMenu writes it and findValueMenuPosition compares
// with it, so both must use the same text.
constexpr const char16* kMenuSeparator = u"~-~";
// Indexed by layer and copied into each record's kind; layers 1 and 2 share kind 3, so only the
// order of the records tells them apart.
constexpr int32 kMappingLayerKinds[KIV_Model::kMappingLayers] = { 0, 3, 3 };
constexpr RemoteMappingLayout kMappingLayout { 32, 8, KIV_Model::kMappingLayers, kMappingLayerKinds, 1 };

// Copies a host list depth first. marker is shared by reference through the recursion: -1 means
// that tag 0 is still to be given away, 0 that tags are kept. From -1, a separator, a sub-list
// holding an entry of tag 7 and then an entry of tag 8 give the entries tags 0 and 8, since
// separators and sub-list titles leave marker alone.
void fillValueMenu(UMenu& menu, IValueListItems* items, int32& marker)
{
    if (!items)
        return;
    for (int32 index = 0; index < items->countEntries(); ++index) {
        const int32 kind = items->getEntryKind(index);
        if (kind == IValueListItems::kSubList) {
            auto* sub = new UMenu(items->getEntryTitle(index));
            fillValueMenu(*sub, items->getSubList(index), marker);
            menu.addItem(sub);
            continue;
        }
        if (kind == IValueListItems::kSeparator) {
            menu.addCommandItem(kMenuSeparator, 0, nullptr);
            continue;
        }
        int32 tag = items->getEntryTag(index);
        if (marker == -1) {
            tag = 0;
            marker = 0;
        }
        UCommandMenuItem* item = menu.addCommandItem(items->getEntryTitle(index), tag, nullptr);
        if ((items->getEntryState(index) & IValueListItems::kEnabled) == 0)
            item->setEnabled(false);
    }
}

// The n-th set bit of mask (n = 1 the lowest); 0 when it has fewer.
uint64 nthSetBit(uint64 mask, int32 n)
{
    for (int32 bit = 0; bit < 64; ++bit) {
        const uint64 speaker = uint64(1) << bit;
        // n drops only at set bits, so the order of this test matters. Mask 1011 in binary with n
        // = 3 gives 8; an n of 0 or less never reaches 0 here and ends in the 0 below.
        if ((mask & speaker) != 0 && --n == 0)
            return speaker;
    }
    return 0;
}

uint64 entryBitsOf(ISpeakerArrangement& arrangement)
{
    uint64 mask = 0;
    for (int32 index = 0; index < arrangement.countEntries(); ++index)
        mask |= arrangement.getEntryBits(index);
    return mask;
}

} // namespace

void KIV_Model::selectTimeFormat(IHostTimeDisplaySelector& selector, int32 code)
{
    const size_t place = size_t(code >= 0 && code < kTimeFormatCount ? code : 1);
    // For code 4 the first format of kind 3 is passed over. With values 0 to 5 showing kinds 0, 1,
    // 2, 2, 3, 3, the loop clears skip at value 4 and returns at value 5.
    bool skip = kSecondOfKind[place];
    for (int32 value = selector.getMinimum(); value <= selector.getMaximum(); ++value) {
        // The selection comes first because the descriptor is asked for without a value: it is
        // that of the format selected now.
        selector.setSelection(value, 0);
        ITimeFormatDescriptor* descriptor = selector.getFormatDescriptor();
        if (!descriptor || descriptor->getKind() != kFormatKinds[place])
            continue;
        if (!skip)
            return;
        skip = false;
    }
}

int32 KIV_Model::timeFormat()
{
    OPtr<IHostTimeDisplaySelector> selector = queryHostService<IHostTimeDisplaySelector>(hostContext());
    OPtr<IHostTimeFormatSetting> setting = queryHostService<IHostTimeFormatSetting>(hostContext());
    IValue* format = setting ? setting->getSettingValue("timeFormat") : nullptr;
    if (!selector || !format)
        return 1;
    // The setting holds a selector value, not a code, so it goes through the selector to reach a
    // descriptor whose kind can be translated.
    selector->setSelection(format->getValue(), 0);
    ITimeFormatDescriptor* descriptor = selector->getFormatDescriptor();
    if (!descriptor)
        return 1;
    switch (descriptor->getKind()) {
    case 0:
        return 0;
    case 1:
        return 1;
    case kTimecodeKind: {
        TimeFormatDetails details {};
        // Details that cannot be read count as no detail, which gives code 2.
        const bool detail = descriptor->getDetails(&details) == kResultOk
            && (details.flags & ITimeFormatDescriptor::kDetailFlag) != 0;
        return detail ? 6 : 2;
    }
    case kFeetAndFramesKind:
        return descriptor->getOption() != 0 ? 4 : 3;
    case 4:
        return 5;
    default:
        return 1;
    }
}

double KIV_Model::textToPosition(const String& text, int32 code)
{
    OPtr<IHostTimeText> timeText = queryHostService<IHostTimeText>(hostContext());
    // A second interface of the object behind timeText: text set through one is read as a position
    // through the other. Testing position therefore covers timeText too.
    OPtr<ITimeTextPosition> position = adoptRef(queryInterfaceOf<ITimeTextPosition>(timeText.get()));
    OPtr<IHostTimeDisplaySelector> selector = queryHostService<IHostTimeDisplaySelector>(hostContext());
    if (!position || !selector || !selector->getFormatDescriptor())
        return -1;
    // The format has to be chosen and handed over before the text is set and the position read, as
    // the same text means different positions in different formats.
    selectTimeFormat(*selector, code);
    position->useSelector(selector.get());
    String wide(text);
    wide.toWideString(kCodePageUtf8);
    timeText->setText(wide.wideText());
    return position->getPosition();
}

bool KIV_Model::positionToText(double position, int32 code, String& text)
{
    OPtr<IHostTimeText> timeText = queryHostService<IHostTimeText>(hostContext());
    OPtr<ITimeTextPosition> textPosition = adoptRef(queryInterfaceOf<ITimeTextPosition>(timeText.get()));
    OPtr<IHostTimeDisplaySelector> selector = queryHostService<IHostTimeDisplaySelector>(hostContext());
    if (!textPosition || !selector || !selector->getFormatDescriptor())
        return false;
    selectTimeFormat(*selector, code);
    textPosition->useSelector(selector.get());
    textPosition->setPosition(position, 0);
    // Zeroed, so that text becomes empty if the host writes nothing.
    char16 buffer[kTimeTextLength] = {};
    timeText->getText(buffer, kTimeTextLength);
    text.assign(buffer);
    return true;
}

bool KIV_Model::insertEffectMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return buildValueMenu(JLU::findChildByName(channel, "Inserts"), menu, "effectType", true);
}

bool KIV_Model::stripEffectMenu(IMixerObject* channel, const char8* slot, IPtr<UMenu>& menu)
{
    OPtr<IChannelStrip> strip = adoptRef(queryInterfaceOf<IChannelStrip>(channel));
    // A channel without the strip interface gives false before menu is touched.
    return strip && buildValueMenu(strip->getStripChild(slot), menu, "effectType", false);
}

bool KIV_Model::gateEffectMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return stripEffectMenu(channel, "Channel Gate Slot", menu);
}

bool KIV_Model::compressorEffectMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return stripEffectMenu(channel, "Channel Compressor Slot", menu);
}

bool KIV_Model::envShaperEffectMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return stripEffectMenu(channel, "Channel EnvShaper Slot", menu);
}

bool KIV_Model::saturatorEffectMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return stripEffectMenu(channel, "Channel Saturator Slot", menu);
}

bool KIV_Model::limiterEffectMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return stripEffectMenu(channel, "Channel Limiter Slot", menu);
}

bool KIV_Model::sendOutputMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return buildValueMenu(JLU::findChildByName(channel, "Sends"), menu, "outputBus", true);
}

bool KIV_Model::directRoutingOutputMenu(IMixerObject* channel, IPtr<UMenu>& menu)
{
    return buildValueMenu(JLU::findChildByName(channel, "DirectRouting"), menu, "outputBus", true);
}

bool KIV_Model::quickControlMenu(IMixerObject* object, int32 n, IPtr<UMenu>& menu)
{
    char8 name[32];
    // The host's names count from 1: n = 0 asks for "QuickDesMenu1". The longest int32 still fits
    // the 32 characters.
    std::snprintf(name, sizeof name, "QuickDesMenu%d", n + 1);
    return buildValueMenu(JLU::findChildByName(object, "Quick Controls"), menu, name, false);
}

uint64 KIV_Model::outputBusSpeakers(IMixerObject* object)
{
    IValue* bus = object ? object->findValue("outputBus") : nullptr;
    IPtr<UMenu> menu;
    // Stays 0 when the menu cannot be built or has no item with the bus's value;
    // destinationSpeakers takes 0 as the whole destination. The second item of a sub-menu gives 2,
    // which for an output channel means its second speaker.
    int32 position = 0;
    if (bus && buildValueMenu(object, menu, "outputBus", false))
        findValueMenuPosition(*menu, bus->getValue(), position);
    return bus ? destinationSpeakers(object, position) : 0;
}

uint64 KIV_Model::sendOutputBusSpeakers(IMixerObject* channel, IMixerObject* slot)
{
    IValue* bus = slot ? slot->findValue("outputBus") : nullptr;
    IPtr<UMenu> menu;
    int32 position = 0;
    if (bus && buildValueMenu(JLU::findChildByName(channel, "Sends"), menu, "outputBus", true))
        findValueMenuPosition(*menu, bus->getValue(), position);
    // The place passed is one below the menu position: position 1 asks for the whole destination,
    // position 2 for its first speaker.
    return bus ? destinationSpeakers(slot, position - 1) : 0;
}

uint64 KIV_Model::destinationSpeakers(FUnknown* routed, int32 n)
{
    OPtr<IRoutingTest> routing = adoptRef(queryInterfaceOf<IRoutingTest>(routed));
    if (!routing)
        return 0;
    // Owns the channel objects; destination below only borrows one, so the array has to outlive
    // its use.
    TArray<IPtr<KIV_Channel>> channels;
    collectChannels(kAllChannels, channels);
    KIV_Channel* destination = nullptr;
    for (const IPtr<KIV_Channel>& channel : channels) {
        // The first match in mixer order wins. Input channels are passed over even if the routing
        // test would accept them.
        if (channel->kind() != kInputChannel && routing->feeds(channel->hostObject())) {
            destination = channel.get();
            break;
        }
    }
    OPtr<ISpeakerArrangement> arrangement = queryHostService<ISpeakerArrangement>(hostContext());
    if (!destination || !arrangement)
        return 0;
    OPtr<IChannelBus> bus = adoptRef(queryInterfaceOf<IChannelBus>(destination->hostObject()));
    if (bus && bus->getSpeakerArrangement(arrangement.get()) == kResultOk) {
        const uint64 mask = entryBitsOf(*arrangement);
        // Single speakers are told apart for output channels only; with any other destination n
        // has no effect on this result.
        if (destination->kind() != kOutputChannel || n == 0)
            return mask;
        if (const uint64 speaker = nthSetBit(mask, n))
            return speaker;
    }
    // Reached when the bus gave no arrangement or n matched no speaker. The place is then read as
    // sub-arrangement n - 1, and index 0 is never used: n = 3 asks for index 2, n = 1 gives 0.
    const int32 sub = n - 1;
    ISpeakerArrangement* part
        = sub >= 1 && sub < arrangement->countSubArrangements() ? arrangement->getSubArrangement(sub) : nullptr;
    return part ? entryBitsOf(*part) : 0;
}

void KIV_Model::collectPluginAssignments(IMixerObject* plugin, TArray<IPtr<PluginAssignData>>& list)
{
    OPtr<IRemoteMappingService> service = queryHostService<IRemoteMappingService>(hostContext());
    IRemoteMapping* mapping = service ? service->openMapping(plugin, kMappingProduct, &kMappingLayout) : nullptr;
    service = nullptr;
    // Without a mapping the loop does not run, yet the closing call after it is still made.
    for (int32 slot = 0; mapping && slot < kMappingSlots; ++slot) {
        for (int32 layer = 0; layer < kMappingLayers; ++layer) {
            // Each place gets a record of its own, also when it has no parameter. The list takes
            // its own reference, and data drops the first one at the end of the pass.
            OPtr<PluginAssignData> data = adoptRef(new PluginAssignData);
            char16 name[kMappingNameLength] = {};
            data->parameter = mapping->getAssignment(slot, layer, &data->value, name, kMappingNameLength);
            data->name.assign(name);
            data->slot = slot;
            data->kind = kMappingLayerKinds[layer];
            list.add(IPtr<PluginAssignData>(data.get()));
        }
    }
    if (OPtr<IRemoteMappingService> closing = queryHostService<IRemoteMappingService>(hostContext()))
        closing->closeMappings(kMappingProduct);
}

bool KIV_Model::assignPluginParameter(IMixerObject* plugin, FUnknown* parameter, int32 slot)
{
    OPtr<IRemoteMappingService> service = queryHostService<IRemoteMappingService>(hostContext());
    IRemoteMapping* mapping = service ? service->openMapping(plugin, kMappingProduct, &kMappingLayout) : nullptr;
    if (!mapping)
        return false;
    // Writes layer 0 only. The outcome is kept in a local so that the mappings are closed after a
    // failed assignment as well.
    const bool assigned = mapping->assign(slot, 0, parameter) == kResultOk;
    service->closeMappings(kMappingProduct);
    return assigned;
}

bool buildValueMenu(IMixerObject* object, IPtr<UMenu>& menu, const char8* name, bool searchSlot)
{
    if (searchSlot)
        object = JLU::findChildByName(object, "Slot");
    IValue* value = object && name ? object->findValue(name) : nullptr;
    OPtr<IValueList> list = adoptRef(queryInterfaceOf<IValueList>(value));
    if (!list)
        return false;
    // Refreshed before the root is fetched, so that the menu is built from the current entries.
    list->refresh();
    IValueListItems* root = list->getRootList();
    // menu takes its reference before the temporary owner releases its own at the end of the
    // statement, which leaves menu as the sole owner.
    menu = adoptRef(new UMenu).get();
    int32 marker = list->getFlag() ? 0 : -1;
    fillValueMenu(*menu, root, marker);
    return true;
}

// Searches depth first and stops at the first match. In A, B, separator, C, sub-menu (D, E), C is
// at 0 and the sub-menu at 1; E is at 1 inside, so its position is 2.
bool findValueMenuPosition(UMenu& menu, int32 value, int32& position)
{
    int32 counter = 0;
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenuItem* item = menu.getItem(index);
        if (!item)
            continue;
        // Tested before the tag, because separators carry tag 0 and would otherwise answer a
        // search for 0.
        if (item->getTitle() == kMenuSeparator) {
            counter = 0;
            continue;
        }
        // A local of its own, so a failed search in a sub-menu leaves the caller's position
        // unchanged.
        int32 inner = 0;
        if (UMenu* sub = item->getSubMenu(); sub && findValueMenuPosition(*sub, value, inner)) {
            position = inner + 1;
            return true;
        }
        if (item->getTag() == value) {
            position = counter;
            return true;
        }
        ++counter;
    }
    return false;
}

bool setSoundshelfPresetSync(IMixerObject* object, int32 state)
{
    IValue* sync = object ? object->findValue("soundshelfPresetSyncronous") : nullptr;
    if (!sync)
        return false;
    sync->setValueNotify(state, true);
    return true;
}
