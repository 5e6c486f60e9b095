#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/ITQ16D_Device.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace Dante {
class IHandler2;
}

class IUnitCommunication;
class KIV_Device;

namespace RUX {

class ITQ16D_Device;

// The Dante side of the I/O units: how the host's audio driver reaches the Dante network,
// which Dante device is the computer's own (the selected card), and which racks its
// channels feed. The racks are reached through the device registry (IoUnits); every
// operation gives its empty result without the extension, a rack or a handler. Unit names
// compare ignoring case, card names case-sensitively. Main thread only.

// The kinds of the host's audio driver.
enum AudioDriverKind : Quillmark::int32 {
    kOtherDriver = 0,
    kVirtualSoundcardDriver = 1,
    kMakersCardDriver = 2,
};

// The kind of the host's current audio driver, by its name: asked of the extension's host
// context, or of the given one.
Quillmark::int32 audioDriverKind();
Quillmark::int32 audioDriverKind(Quillmark::IHostServiceDirectory* hostContext);
// The first rack (by device key) whose Dante name equals name, ignoring case; null for none.
ITQ16D_Device* findRackByDanteName(const Quillmark::String& name);
// 16 times the place (0 for key 96) of the first rack whose Dante name equals name; -1 for
// none.
Quillmark::int32 rackChannelBase(const Quillmark::String& name);
// The name the unit's session holds for the device's unit key; empty without a session.
Quillmark::String unitDanteName(KIV_Device* device);
// The rack's first device entry that is the host's audio driver: for a virtual sound card
// driver an active virtual sound card, for the maker's card the active card of the rack's
// selected name; null for another driver or none.
DanteDeviceInfo* driverDeviceEntry(ITQ16D_Device& rack);
// The same on any device list with its selected card.
DanteDeviceInfo* driverEntryOf(DanteDeviceList& list, const Quillmark::String& selectedCard);
// The same on the unit under the lowest device key, rack or MADI and Dante interface.
DanteDeviceInfo* findIoUnitDeviceInfo();
// Appends an entry for each device the handler reports, an active one with the sources of
// its receive channels; nothing without a handler.
void readDanteDevices(Dante::IHandler2* handler, DanteDeviceList& list);
void driverDeviceName(Quillmark::String& name);
// Appends the rack receive channels that the driver device's channel feeds: number the
// receive channel, name the rack's Dante name. The caller deletes what was appended.
void collectDriverRoutes(Quillmark::int32 channel, TxPortList& list);
// Gives every rack and every MADI and Dante interface the card name, and with store keeps
// it in the host store.
void selectCardForAllUnits(const Quillmark::String& name, bool store);
// The selected card of the unit under the lowest device key, rack or MADI and Dante
// interface; empty without one.
void getSelectedCardOfFirstUnit(Quillmark::String& name);
// The Dante interface of the computer as the setup windows choose it: the selected card of
// the first rack, else of the first MADI and Dante interface; empty without either.
void getDanteInterfaceName(Quillmark::String& name);
// The setup windows' way to selectCardForAllUnits.
void setDanteInterfaceName(const Quillmark::String& name, bool store);
// Chooses the selected card from the handler's devices: the one card of the maker's kind,
// or, among several and without a name, by the routes of the list.
void autoSelectCard(Quillmark::String& selected, Dante::IHandler2* handler, DanteDeviceList& list);
void autoSelectCardByRoute(Quillmark::String& selected, DanteDeviceList& list);
// Has the handler's Dante interfaces follow the units' network: when the handler is ready,
// the host's audio driver is a Dante one and the handler knows interfaces, the address of
// the network interface that the session's network setup selected becomes the primary one.
// Nothing without a session, a handler or an address.
void connectCardAddress(IUnitCommunication* session, Dante::IHandler2* handler);
// The Dante module's two handlers (kinds 0 and 1) through the host; false, and both null,
// while the module or its first handler cannot be reached.
bool findDanteHandlers(Quillmark::IHostServiceDirectory* hostContext, Dante::IHandler2*& handler, Dante::IHandler2*& handler2);
// Lets the handler's configuration go: at once without countUnits, else once no rack and
// no MADI and Dante interface is left.
void releaseDanteHandler(Dante::IHandler2* handler, bool countUnits);

} // namespace RUX
