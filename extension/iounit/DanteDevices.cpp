/*
 * Ties the host's audio driver to a Dante device entry and spreads the selected card's name over
 * the racks and MADI interfaces. readDanteDevices turns the handler's reports into a device list,
 * and driverEntryOf picks the host's own entry from such a list by driver kind and, for the
 * maker's card, by selected name. collectDriverRoutes searches the first rack's list for receive
 * channels fed by that entry. When no card is chosen yet, the routes in the list can choose one.
 */
#include "extension/iounit/DanteDevices.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/ITQ64D_MADI_Device.h"
#include "extension/iounit/TQ64D_MADI.h"
#include "extension/settings/DanteModuleLookup.h"

#include "base/modules/headamp/IHandler2.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"

#include <algorithm>
#include <cstdlib>

using namespace Quillmark;

namespace RUX {

namespace {

// Names are matched whole and with their case, so a driver that is not listed here gives
// kOtherDriver, and driverEntryOf then finds no entry.
const struct {
    const char16* name;
    int32 kind;
} kAudioDrivers[] = {
    { u"Dante Virtual Sound Card--ZEVO", kVirtualSoundcardDriver },
    { u"Dante Virtual Sound Card--ZEVO (x64)", kVirtualSoundcardDriver },
    { u"Dante Virtual Soundcard", kVirtualSoundcardDriver },
    { u"Dante Virtual Soundcard (x64)", kVirtualSoundcardDriver },
    { u"Ulmero NCX-D", kMakersCardDriver },
};

// The MADI and Dante interface under the device key; null for none.
VAMO::TQ64D_MADI* madiInterfaceAt(int32 key)
{
    KIV_DeviceManager* registry = IoUnits::registry();
    FUnknown* found = registry ? registry->queryDevice(VAMO::ITQ64D_MADI_Device::iid, key) : nullptr;
    // queryDevice returns an FUnknown for the requested iid, so the pointer goes back to that
    // interface first and reaches the concrete unit through getDevice.
    return found ? static_cast<VAMO::TQ64D_MADI*>(static_cast<VAMO::ITQ64D_MADI_Device*>(found)->getDevice()) : nullptr;
}

// Visits the MADI and Dante interfaces of the registry by device key.
template<class Visit>
void forEachMadiInterface(Visit visit)
{
    for (int32 key = IoUnits::kFirstDeviceKey; key <= IoUnits::kLastDeviceKey; ++key) {
        if (VAMO::TQ64D_MADI* unit = madiInterfaceAt(key))
            visit(unit);
    }
}

// The Dante device list of the unit under the lowest device key, rack or MADI and Dante
// interface, with its selected card in selected; null when no unit is registered.
DanteDeviceList* firstUnitDevices(String& selected)
{
    // At each key a rack is tried before a MADI interface. When no unit is found, selected keeps
    // what it held, so callers that need an empty result clear it beforehand.
    for (int32 key = IoUnits::kFirstDeviceKey; key <= IoUnits::kLastDeviceKey; ++key) {
        if (ITQ16D_Device* rack = IoUnits::rackAt(key)) {
            rack->getSelectedCardName(selected);
            return &rack->deviceEntries();
        }
        if (VAMO::TQ64D_MADI* unit = madiInterfaceAt(key)) {
            unit->getSelectedCardName(selected);
            return &unit->danteDevices();
        }
    }
    return nullptr;
}

// The racks and the MADI and Dante interfaces registered.
int32 countUnits()
{
    int32 count = IoUnits::countRacks();
    forEachMadiInterface([&count](VAMO::TQ64D_MADI*) { ++count; });
    return count;
}

bool sameUnitName(const String& left, const String& right)
{
    // Two empty names do not match. A unit without a session has an empty name, which would
    // otherwise equal any source that has no name.
    return !left.isEmpty() && left.compare(right, String::kIgnoreCase) == 0;
}

bool sameCardName(const String& left, const String& right)
{
    return left.compare(right, String::kCaseSensitive) == 0;
}

// Whether the name is the Dante name of a rack or of a MADI and Dante interface.
bool isUnitName(const String& name)
{
    bool found = findRackByDanteName(name) != nullptr;
    forEachMadiInterface([&](VAMO::TQ64D_MADI* unit) { found = found || sameUnitName(unitDanteName(unit), name); });
    return found;
}

} // namespace

int32 audioDriverKind()
{
    return audioDriverKind(IoUnits::extensionHostContext());
}

int32 audioDriverKind(IHostServiceDirectory* hostContext)
{
    OPtr<IHostAudioDevice> device = lookupHostService<IHostAudioDevice>(hostContext);
    const char16* name = device ? device->getDeviceName() : nullptr;
    if (!name || !*name)
        return kOtherDriver;
    for (const auto& driver : kAudioDrivers) {
        // The compared length includes the terminator. Without the + 1, "Dante Virtual Soundcard"
        // would also match every longer name that begins with it.
        if (std::char_traits<char16>::compare(name, driver.name, std::char_traits<char16>::length(driver.name) + 1)
            == 0)
            return driver.kind;
    }
    return kOtherDriver;
}

ITQ16D_Device* findRackByDanteName(const String& name)
{
    ITQ16D_Device* found = nullptr;
    IoUnits::forEachRack([&](ITQ16D_Device* rack) {
        if (!found && sameUnitName(unitDanteName(rack->getDevice()), name))
            found = rack;
    });
    return found;
}

int32 rackChannelBase(const String& name)
{
    for (int32 key = IoUnits::kFirstDeviceKey; key <= IoUnits::kLastDeviceKey; ++key) {
        ITQ16D_Device* rack = IoUnits::rackAt(key);
        // The base follows the key and not the number of racks, so a gap in the keys leaves a gap
        // in the channels: a rack at key 98 gives 16 * 2 = 32 even when key 97 is free.
        if (rack && sameUnitName(unitDanteName(rack->getDevice()), name))
            return ITQ16D_Device::kMonitorCapacity * (key - IoUnits::kFirstDeviceKey);
    }
    return -1;
}

String unitDanteName(KIV_Device* device)
{
    // The empty result for a missing session never matches a unit, because sameUnitName refuses
    // empty names.
    IUnitCommunication* session = device ? device->communication() : nullptr;
    return session ? session->unitName(device->unitKey()) : String();
}

DanteDeviceInfo* findIoUnitDeviceInfo()
{
    String selected;
    DanteDeviceList* list = firstUnitDevices(selected);
    // The entry still belongs to the unit's list: the caller must not delete it or keep it beyond
    // the list's next rebuild.
    return list ? driverEntryOf(*list, selected) : nullptr;
}

DanteDeviceInfo* driverDeviceEntry(ITQ16D_Device& rack)
{
    return driverEntryOf(rack.deviceEntries(), rack.selectedCardName());
}

DanteDeviceInfo* driverEntryOf(DanteDeviceList& list, const String& selectedCard)
{
    const int32 kind = audioDriverKind();
    if (kind == kOtherDriver)
        return nullptr;
    for (DanteDeviceInfo* entry : list) {
        if (!entry->active)
            continue;
        if (kind == kVirtualSoundcardDriver && entry->type == DanteDeviceInfo::kVirtualSoundcard)
            return entry;
        // Several cards of the maker may be active at once, so the selected name decides between
        // them. A virtual sound card is taken whatever its name is.
        if (kind == kMakersCardDriver && entry->type == DanteDeviceInfo::kMakersCard
            && sameCardName(entry->name, selectedCard))
            return entry;
    }
    return nullptr;
}

void readDanteDevices(Dante::IHandler2* handler, DanteDeviceList& list)
{
    const int32 count = handler ? handler->getDeviceCount() : 0;
    for (int32 index = 0; index < count; ++index) {
        const char* name = handler->getDeviceName(index);
        DanteDeviceInfo* entry = new DanteDeviceInfo;
        // Added before the name is checked, so a device without a name still takes its place in
        // the list. It stays inactive with type 0, and driverEntryOf passes over it.
        list.add(entry);
        if (!name)
            continue;
        entry->name.assign(name);
        entry->type = handler->getDeviceKind(name);
        entry->channelCount = handler->getChannelCount(name, true);
        entry->active = handler->isDeviceActive(name);
        // The active test is part of the loop condition, so an inactive device keeps an empty
        // source map.
        for (int32 channel = 0; entry->active && channel < entry->channelCount; ++channel) {
            const char* label = handler->getSubscribedChannel(name, channel);
            if (!label || !*label || entry->channels.contains(channel))
                continue;
            char* end = nullptr;
            // The label "5" gives number 4. Since strtol stops at the first character that is no
            // digit, "5x" gives 4 too, while "Left" leaves end at label and gives -1.
            const long number = std::strtol(label, &end, 10);
            const char* source = handler->getSubscribedDevice(name, channel);
            entry->channels.add(channel,
                new TxPortObject { end == label ? -1 : int32(number - 1), String(source ? source : ""), false });
        }
    }
}

void driverDeviceName(String& name)
{
    const DanteDeviceInfo* entry = findIoUnitDeviceInfo();
    name.assign(entry ? entry->name : String());
}

void collectDriverRoutes(int32 channel, TxPortList& list)
{
    String driver;
    driverDeviceName(driver);
    ITQ16D_Device* first = IoUnits::firstRack();
    // The empty driver name is how driverDeviceName reports that no driver entry was found.
    if (driver.isEmpty() || !first)
        return;
    for (DanteDeviceInfo* entry : first->deviceEntries()) {
        if (!entry->active || entry->type != DanteDeviceInfo::kOtherDevice || entry->channels.isEmpty())
            continue;
        // The sources in the order of their receive channels, as the list was built.
        for (auto& receive : entry->channels) {
            const TxPortObject* source = receive.value;
            // A receive channel counts when its source is the driver device and its source number
            // is the channel asked for. With channel 4, a unit that takes the driver's channel 4
            // on receive channel 9 adds 9 with that unit's name.
            if (receive.key < entry->channelCount && source->number == channel && sameUnitName(source->name, driver))
                list.add(new TxPortObject { receive.key, entry->name, false });
        }
    }
}

void selectCardForAllUnits(const String& name, bool store)
{
    IoUnits::forEachRack([&name](ITQ16D_Device* rack) { rack->setSelectedCardName(name); });
    forEachMadiInterface([&name](VAMO::TQ64D_MADI* unit) { unit->setSelectedCardName(name); });
    OPtr<IHostValueStore> hostStore = lookupHostService<IHostValueStore>(IoUnits::extensionHostContext());
    // The units have the name by now in any case; a false store or a missing host store only skips
    // the saving.
    if (!store || !hostStore)
        return;
    // toMultiByte converts the string in place, so it works on a copy and leaves the caller's name
    // alone.
    String narrow(name);
    narrow.toMultiByte();
    hostStore->setString(ITQ16D_Device::kStoreSection, ITQ16D_Device::kSelectedCardKey, narrow.narrowText());
}

void getSelectedCardOfFirstUnit(String& name)
{
    // Cleared first because firstUnitDevices does not touch the name when no unit is registered.
    name.assign("");
    firstUnitDevices(name);
}

void getDanteInterfaceName(String& name)
{
    name.assign("");
    // Any rack goes before any MADI interface here, whatever their keys. With a MADI interface at
    // key 96 and a rack at key 98 this gives the rack's card, whereas getSelectedCardOfFirstUnit
    // gives the MADI interface's.
    if (ITQ16D_Device* first = IoUnits::firstRack()) {
        first->getSelectedCardName(name);
        return;
    }
    bool found = false;
    forEachMadiInterface([&](VAMO::TQ64D_MADI* unit) {
        if (!found)
            unit->getSelectedCardName(name);
        found = true;
    });
}

void setDanteInterfaceName(const String& name, bool store)
{
    selectCardForAllUnits(name, store);
}

void autoSelectCard(String& selected, Dante::IHandler2* handler, DanteDeviceList& list)
{
    if (!handler)
        return;
    int32 cards = 0;
    String firstCard;
    // Counting stops at the second card, since only none, one or several makes a difference. A
    // single card replaces an earlier choice, several cards leave a name already set as it is, and
    // no card changes nothing.
    for (int32 index = 0; index < handler->getDeviceCount() && cards < 2; ++index) {
        const char* name = handler->getDeviceName(index);
        if (!name || handler->getDeviceKind(name) != DanteDeviceInfo::kMakersCard)
            continue;
        if (cards++ == 0)
            firstCard.assign(name);
    }
    if (cards == 1)
        selected.assign(firstCard);
    else if (cards > 1)
        autoSelectCardByRoute(selected, list);
}

// A route is recorded at its receiving device: a unit feeding a card shows in the card's entry, a
// card feeding a unit in the unit's entry. Both kinds of entry are therefore searched.
void autoSelectCardByRoute(String& selected, DanteDeviceList& list)
{
    if (!selected.isEmpty())
        return;
    for (DanteDeviceInfo* entry : list) {
        if (entry->type == DanteDeviceInfo::kMakersCard) {
            // A card that one of the units feeds.
            bool fedByUnit = false;
            for (auto& channel : entry->channels)
                fedByUnit = fedByUnit || isUnitName(channel.value->name);
            if (fedByUnit) {
                selected.assign(entry->name);
                break;
            }
        } else if (entry->type == DanteDeviceInfo::kOtherDevice && isUnitName(entry->name)) {
            // A unit that a card feeds: its first source that is a card.
            for (auto& channel : entry->channels) {
                const auto card = std::find_if(list.begin(), list.end(), [&channel](DanteDeviceInfo* candidate) {
                    return candidate->type == DanteDeviceInfo::kMakersCard
                        && sameCardName(candidate->name, channel.value->name);
                });
                if (card != list.end()) {
                    selected.assign((*card)->name);
                    break;
                }
            }
        }
    }
    // Without a route between a card and a unit, no unit is given a name.
    if (selected.isEmpty())
        return;
    // A copy: selected may be the name of one of the units given it.
    const String chosen(selected);
    IoUnits::forEachRack([&chosen](ITQ16D_Device* rack) { rack->takeSelectedCardName(chosen); });
    forEachMadiInterface([&chosen](VAMO::TQ64D_MADI* unit) { unit->takeSelectedCardName(chosen); });
}

void connectCardAddress(IUnitCommunication* session, Dante::IHandler2* handler)
{
    if (!session || !handler || !handler->isReady() || audioDriverKind() == kOtherDriver
        || handler->getInterfaceCount() == 0)
        return;
    const String address = session->currentInterfaceAddress();
    // Without an address the handler's interface configuration is left as it is.
    if (!address.isEmpty())
        handler->configureInterfaces(address.wideText(), nullptr, true);
}

bool findDanteHandlers(IHostServiceDirectory* hostContext, Dante::IHandler2*& handler, Dante::IHandler2*& handler2)
{
    Extension::IModule* module = nullptr;
    void* first = nullptr;
    void* second = nullptr;
    handler = nullptr;
    handler2 = nullptr;
    // The outputs are set only after all these tests, so a failure leaves both null. A refused
    // second request fails the call as well, but one that succeeds with a null pointer does not,
    // so handler2 can be null after true.
    if (!findDanteModule(module, hostContext) || !module->getHandler(&first, Extension::kHandlerDante)
        || !module->getHandler(&second, Extension::kHandlerDante2) || !first)
        return false;
    handler = static_cast<Dante::IHandler2*>(first);
    handler2 = static_cast<Dante::IHandler2*>(second);
    return true;
}

void releaseDanteHandler(Dante::IHandler2* handler, bool countUnits)
{
    // The parameter hides the function of the same name, hence the qualified call. A unit that is
    // shutting down must have left the registry before it calls this: while it is still counted,
    // the result is not 0 and the configuration is not unlocked.
    if (handler && (!countUnits || RUX::countUnits() == 0))
        handler->unlockConfig();
}

} // namespace RUX
