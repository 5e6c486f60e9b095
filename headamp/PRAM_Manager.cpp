/*
 * Keeps a store of value objects in step with head amps on a serial line, and fills the lists of
 * Dante devices. A search goes out on a timer; a unit that answers gets its parameters in the
 * store, then a status read and nine further reads, whose replies the poll timer decodes into
 * values. A value changed elsewhere arrives in update and leaves as one write packet. A new port
 * name runs through a posted message, so that the port is not reopened inside the value's own
 * notification. initialize and terminate build and take down the parts in an order that matters.
 */
#include "headamp/PRAM_Manager.h"

#include "headamp/PRAM_PrmAccessor.h"
#include "headamp/Zelk8Codec.h"
#include "headamp/setup/MainWindowManager.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "ui/application/application/UPluginApplication.h"
#include "ui/application/timers/UTimer.h"
#include "ui/views/window/ModuleDisplay.h"

#include <cstring>

using namespace Quillmark;

namespace PRAM {

namespace {

PRAM_Manager* g_manager = nullptr;

constexpr int32 kChangedMessage = 1;
constexpr const char8* kTimerMessage = "Timer";
constexpr const char8* kTimerAttribute = "Timer";

// The Dante module's accessor classes and the interfaces they answer: the current one
// first, the older one when the current one gives no module.
constexpr FUID kOlderDanteAccessorClass { 0x876B872B, 0x0B9839BE, 0x0CB7914E, 0xAB134B81 };
constexpr FUID kOlderDanteAccessorIid { 0x65898FDE, 0x58DA364E, 0x0FF76F50, 0xCB138B91 };
// The Dante device kinds the lists hold.
constexpr int32 kDanteVirtualSoundCardKind = 2;
constexpr int32 kDanteNcxdKind = 3;
// Notification codes 0 to this one tell of a device change.
constexpr std::int32_t kLastDeviceChangeCode = 2;

// The parameters a unit's single-setting writes and reads travel in.
constexpr int32 kParamUnitSetting = 10100;
constexpr int32 kParamUnitText = 10101;
constexpr int32 kParamSetting10 = 10200;
constexpr int32 kParamSetting25 = 10800;
constexpr int32 kParamSetting26 = 10900;
constexpr int32 kParamStatus27 = 11000;

// The nine reads that follow a unit's status, in the order they are sent.
constexpr Zelk8Kind kUnitReads[] = { kZelk8ReadSetting10, kZelk8ReadGain, kZelk8ReadPhantom, kZelk8ReadHighPassOn,
    kZelk8ReadTrim, kZelk8ReadSetting25, kZelk8ReadSetting26, kZelk8ReadStatus27, kZelk8ReadHighPassFrequency };

int32 plainFromWire(uint8 byte)
{
    return byte;
}

uint8 plainToWire(int32 value)
{
    return static_cast<uint8>(value);
}

// The eight bytes of an array field of a packet.
template<uint8 (Zelk8Packet::*Field)[Zelk8Packet::kChannels]>
uint8* rawOf(Zelk8Packet& packet)
{
    return packet.*Field;
}

// One per-channel array: its parameter, its read and write kinds, its packet fields and
// its wire conversions.
struct ChannelArrayRow {
    int32 param;
    Zelk8Kind read;
    Zelk8Kind write;
    // Gives the first byte of the packet's array, which is indexed by the channel itself and not
    // by the distance from start.
    uint8* (*raw)(Zelk8Packet&);
    uint8 Zelk8Packet::*start;
    uint8 Zelk8Packet::*count;
    int32 (*fromWire)(uint8);
    uint8 (*toWire)(int32);
};

const ChannelArrayRow kChannelArrays[] = {
    { kParamGain, kZelk8ReadGain, kZelk8WriteGain, rawOf<&Zelk8Packet::gainRaw>, &Zelk8Packet::gainStart,
        &Zelk8Packet::gainCount, zelk8GainFromWire, zelk8GainToWire },
    { kParamPhantomPower, kZelk8ReadPhantom, kZelk8WritePhantom, rawOf<&Zelk8Packet::phantomRaw>,
        &Zelk8Packet::phantomStart, &Zelk8Packet::phantomCount, plainFromWire, plainToWire },
    { kParamHighPassOn, kZelk8ReadHighPassOn, kZelk8WriteHighPassOn, rawOf<&Zelk8Packet::hpfOnRaw>,
        &Zelk8Packet::hpfOnStart, &Zelk8Packet::hpfOnCount, plainFromWire, plainToWire },
    { kParamTrim, kZelk8ReadTrim, kZelk8WriteTrim, rawOf<&Zelk8Packet::trimRaw>, &Zelk8Packet::trimStart,
        &Zelk8Packet::trimCount, zelk8TrimFromWire, zelk8TrimToWire },
    { kParamHighPassFrequency, kZelk8ReadHighPassFrequency, kZelk8WriteHighPassFrequency,
        rawOf<&Zelk8Packet::hpfFreqRaw>, &Zelk8Packet::hpfFreqStart, &Zelk8Packet::hpfFreqCount,
        zelk8HighPassFrequencyFromWire, zelk8HighPassFrequencyToWire },
};

// Null also tells the callers that a kind is no array read: sendUnitReads then leaves the count at
// 0, and applyReply goes on to the single settings.
const ChannelArrayRow* channelArrayForRead(int32 kind)
{
    for (const ChannelArrayRow& row : kChannelArrays) {
        if (row.read == kind)
            return &row;
    }
    return nullptr;
}

// A channel parameter's id is the row's base plus the channel, so each row owns a run of
// kSerialChannelCount ids.
const ChannelArrayRow* channelArrayForParam(int32 paramId)
{
    for (const ChannelArrayRow& row : kChannelArrays) {
        if (paramId >= row.param && paramId < row.param + kSerialChannelCount)
            return &row;
    }
    return nullptr;
}

// The single settings a reply sets and a write sends, by parameter.
struct SettingRow {
    int32 param;
    Zelk8Kind read;
    Zelk8Kind write;
};

// kZelk8None marks a direction that is not used. The unit setting has no read of its own because
// it arrives in the status reply, and 11000 is only read.
const SettingRow kSettings[] = {
    { kParamUnitSetting, kZelk8None, kZelk8WriteSetting01 },
    { kParamSetting10, kZelk8ReadSetting10, kZelk8WriteSetting10 },
    { kParamSetting25, kZelk8ReadSetting25, kZelk8WriteSetting25 },
    { kParamSetting26, kZelk8ReadSetting26, kZelk8WriteSetting26 },
    { kParamStatus27, kZelk8ReadStatus27, kZelk8None },
};

int32 settingOf(const Zelk8Packet& packet, int32 param)
{
    switch (param) {
    case kParamUnitSetting:
        return packet.setting01 & 0xFF;
    case kParamSetting10:
        return packet.setting10;
    case kParamSetting25:
        return packet.setting25;
    case kParamSetting26:
        return packet.setting26;
    default:
        return packet.status27;
    }
}

void setSettingOf(Zelk8Packet& packet, int32 param, int32 value)
{
    switch (param) {
    case kParamUnitSetting:
        packet.setting01 = value;
        return;
    case kParamSetting10:
        packet.setting10 = value;
        return;
    case kParamSetting25:
        packet.setting25 = static_cast<uint8>(value);
        return;
    // Only kParamSetting26 gets here: writeParameter passes on rows with a write kind, which
    // kParamStatus27 lacks.
    default:
        packet.setting26 = static_cast<uint8>(value);
        return;
    }
}

// Looks up a borrowed pointer, checking store, unit and parameter in turn, so a reply from a unit
// that was not added ends in null and is ignored by the callers.
IValue* paramOf(PRAM_DataManager* store, uint8 unit, int32 param)
{
    if (!store || !store->unitParams.contains(unit))
        return nullptr;
    PRAM_DataManager::UnitParams& params = *store->unitParams.lookup(unit).value;
    if (!params.contains(param))
        return nullptr;
    return params.lookup(param).value.get();
}

template<class Service>
OPtr<Service> serviceOf(IHostServiceDirectory* directory)
{
    return lookupHostService<Service>(directory);
}

} // namespace

PRAM_Manager::PRAM_Manager()
{
    g_manager = this;
}

PRAM_Manager::~PRAM_Manager()
{
    // The timers are stopped before they are dropped, so that none fires into a manager that is
    // going away.
    for (OPtr<UTimer>* timer : { &serialPollTimer, &searchTimer, &answerTimer }) {
        if (*timer)
            (*timer)->stop();
        *timer = nullptr;
    }
    // The host objects last until here because terminate still reaches the accessor and the window
    // through them; hostContext is kept as well, to find the class service.
    releaseHostObjects();
    g_manager = nullptr;
}

FUnknown* PRAM_Manager::createInstance(void*)
{
    // A second request gets the running manager with one more reference, so there is one serial
    // port and one store.
    if (g_manager) {
        g_manager->addRef();
        return static_cast<IPluginBase*>(g_manager);
    }
    return static_cast<IPluginBase*>(new PRAM_Manager);
}

PRAM_Manager* PRAM_Manager::instance()
{
    return g_manager;
}

tresult PRAM_Manager::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (iid == FUnknown::iid || iid == IPluginBase::iid) {
        addRef();
        *obj = static_cast<IPluginBase*>(this);
        return kResultOk;
    }
    if (iid == FObject::iid) {
        addRef();
        *obj = objectView();
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// Brings the parts up in the order they need each other: the finder takes the Dante handler found
// before it, and the list refresh hands the finder its interface name. A failed application start
// returns before setup, timers, port and host objects exist.
tresult PRAM_Manager::initialize(FUnknown* context)
{
    takeHostServices(context);
    buildDataManager();
    findDanteModule();
    startDeviceFinder();
    refreshDanteDevices();
    refreshFinder();
    if (!startApplication())
        return kResultFalse;
    setup = adoptRef(new PRAM_Setup(dataManager.get()));
    // The settings are loaded before the port opens, as the port name is read from the store.
    setup->load();
    searchTimer = adoptRef(new UTimer(objectView(), 0, kSearchMilliseconds));
    // Held still until openSerialPort has an open port to search on; the poll and answer timers
    // below are not stopped.
    searchTimer->stop();
    openSerialPort();
    createHostObjects();
    serialPollTimer = adoptRef(new UTimer(objectView(), 0, kPollMilliseconds));
    answerTimer = adoptRef(new UTimer(objectView(), 0, kAnswerMilliseconds));
    return kResultOk;
}

// The module's timers and posted messages ride on the host's run loop.
void PRAM_Manager::takeHostServices(FUnknown* context)
{
    attached = HostRunLoopAttachment::attach(context);
    hostContext = adoptRef(queryInterfaceOf<IHostServiceDirectory>(context));
    deviceNotifier = serviceOf<IHostDeviceChangeRegistry>(hostContext.get());
    if (deviceNotifier)
        deviceNotifier->addAudioDeviceDependent(this);
    updateHandler = serviceOf<IUpdateHandler>(hostContext.get());
}

void PRAM_Manager::buildDataManager()
{
    // The store registers this view for each unit value it makes, which is how their changes come
    // to update.
    dataManager = std::make_unique<PRAM_DataManager>(hostContext.get(), dependentView());
    dataManager->createSettingsValues();
    if (!updateHandler)
        return;
    // The three name values are registered here, since the store does so for unit values only;
    // terminate undoes it.
    for (IValue* value : { dataManager->portNameValue.get(), dataManager->dvsNameValue.get(),
             dataManager->ncxdNameValue.get() }) {
        if (value)
            updateHandler->addDependent(value, dependentView());
    }
}

void PRAM_Manager::findDanteModule()
{
    if (!findDanteModule(Extension::kDanteModuleAccessorClass, Extension::ModuleAccessorIid<Extension::kModuleTypeDanteServer>::value, true))
        findDanteModule(kOlderDanteAccessorClass, kOlderDanteAccessorIid, false);
    // Just one handler gets the listener, the newer one if present. terminate chooses in the same
    // order, so it removes the listener from the handler that has it.
    if (danteHandler2)
        danteHandler2->addListener(this);
    else if (danteHandler)
        danteHandler->addListener(this);
}

// Both accessor interfaces have the current one's form. The module pointer is held
// without a reference; the accessor goes back to the registry once it answered.
bool PRAM_Manager::findDanteModule(const FUID& accessorClass, const FUID& accessorIid, bool current)
{
    OPtr<IComponentRegistry> registry = serviceOf<IComponentRegistry>(hostContext.get());
    if (!registry)
        return false;
    char8 uid[33];
    accessorClass.toString(uid);
    FUnknown* made = registry->createComponent("UID", uid, nullptr);
    if (!made)
        return false;
    using Accessor = Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>;
    Accessor* moduleAccessor = nullptr;
    if (made->queryInterface(accessorIid, reinterpret_cast<void**>(&moduleAccessor)) != kResultOk || !moduleAccessor) {
        registry->releaseComponent(made);
        return false;
    }
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(moduleAccessor));
    bool found = false;
    // The accessor is initialized only long enough to ask for the module and its handlers; the
    // terminate below pairs with it, and the handlers are kept beyond it.
    if (base && base->initialize(hostContext.get()) == kResultOk) {
        if (Extension::IModule* module = moduleAccessor->getModule(0)) {
            void* handler = nullptr;
            if (current && module->getHandler(&handler, Extension::kHandlerDante2))
                danteHandler2 = static_cast<Dante::IHandler2*>(handler);
            if (module->getHandler(&handler, Extension::kHandlerDante))
                danteHandler = static_cast<Dante::IHandler*>(handler);
            // Success rests on danteHandler, through which the device lists are read; without it
            // the caller tries the older class.
            found = danteHandler != nullptr;
        }
        base->terminate();
    }
    moduleAccessor->release();
    registry->releaseComponent(made);
    return found;
}

bool PRAM_Manager::startApplication()
{
    // An application already there is used as it is, and application stays null, so terminate does
    // not release one it did not make.
    if (UApplication::instance())
        return true;
    application = adoptRef(new UPluginApplication(kApplicationName));
    if (application->initialize())
        return true;
    application = nullptr;
    return false;
}

void PRAM_Manager::openSerialPort()
{
    serialPort = std::make_unique<PRAM_COMPortWin>(dataManager.get());
    // Lists the ports too, and may put another name into the store, so it has to come before open.
    serialPort->startThread();
    // A port that does not open is no failure of initialize. The object stays, so a later change
    // of port name can open another.
    if (serialPort->open() != 0)
        return;
    sendSearch();
    searchTimer->start();
}

void PRAM_Manager::createHostObjects()
{
    OPtr<IHostClassService> classes = serviceOf<IHostClassService>(hostContext.get());
    if (!classes)
        return;
    TUID cid;
    IPRAM_PrmAccessor::iid.toTUID(cid);
    accessorObject = classes->createPrivateInstance(cid, 0, 0);
    if (PRAM_PrmAccessor* made = accessor()) {
        made->setDataManager(dataManager.get());
        made->setDeviceFinder(finder.get());
        OPtr<IHostBoolValue> signal = serviceOf<IHostBoolValue>(hostContext.get());
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(signal.get()));
        made->setChangeSignal(value.get());
    }
    kSetupWindowClassId.toTUID(cid);
    setupWindowObject = classes->createPrivateInstance(cid, 0, 0);
    if (PRAM_HWSetup::MainWindowManager* window = setupWindow())
        window->attach(hostContext.get(), dataManager.get(), objectView());
}

// The setup window's object of class 3, found in the object the host made; null without one.
PRAM_HWSetup::MainWindowManager* PRAM_Manager::setupWindow() const
{
    if (!setupWindowObject)
        return nullptr;
    void* window = nullptr;
    if (static_cast<FUnknown*>(setupWindowObject)->queryInterface(kSetupWindowClassId, &window) != kResultOk)
        return nullptr;
    auto* manager = static_cast<PRAM_HWSetup::MainWindowManager*>(static_cast<IPlugDevice*>(window));
    // The queried reference is given back at once. The host's handle keeps the object, so the
    // pointer is good until releaseHostObjects.
    manager->release();
    return manager;
}

// The accessor of class 2, found in the object the host made; null without one.
PRAM_PrmAccessor* PRAM_Manager::accessor() const
{
    if (!accessorObject)
        return nullptr;
    IPRAM_PrmAccessor3* view = nullptr;
    if (static_cast<FUnknown*>(accessorObject)->queryInterface(IPRAM_PrmAccessor::iid, reinterpret_cast<void**>(&view)) != kResultOk)
        return nullptr;
    view->release();
    return static_cast<PRAM_PrmAccessor*>(view);
}

void PRAM_Manager::releaseHostObjects()
{
    OPtr<IHostClassService> classes = serviceOf<IHostClassService>(hostContext.get());
    // Handles are cleared with or without the class service, so a second call destroys nothing.
    for (IHostClassService::InstanceHandle* handle : { &accessorObject, &setupWindowObject }) {
        if (classes && *handle)
            classes->destroyPrivateInstance(*handle);
        *handle = nullptr;
    }
}

tresult PRAM_Manager::terminate()
{
    // Asked before anything is taken down, so a refusal leaves the manager working and terminate
    // can be called again.
    OPtr<IHostShutdownGate> gate = serviceOf<IHostShutdownGate>(hostContext.get());
    if (gate && !gate->mayTerminate())
        return kResultFalse;
    // The window's pages work on the store, which goes below.
    if (PRAM_HWSetup::MainWindowManager* window = setupWindow())
        window->closeWindow();
    // The port goes before the store, because it reads its port name through a plain pointer to
    // it.
    if (serialPort)
        serialPort->close();
    serialPort.reset();
    // Saving needs the store's values, so it comes before they are removed.
    if (setup)
        setup->save();
    deleteDeviceFinder();
    if (danteHandler2)
        danteHandler2->removeListener(this);
    else if (danteHandler)
        danteHandler->removeListener(this);
    danteHandler = nullptr;
    danteHandler2 = nullptr;
    if (updateHandler && dataManager) {
        for (IValue* value : { dataManager->portNameValue.get(), dataManager->dvsNameValue.get(),
                 dataManager->ncxdNameValue.get() }) {
            if (value)
                updateHandler->removeDependent(value, dependentView());
        }
    }
    if (setup)
        setup = nullptr;
    if (dataManager)
        dataManager->removeAllUnits();
    dataManager.reset();
    if (deviceNotifier)
        deviceNotifier->removeAudioDeviceDependent(this);
    for (UTimer* timer : { serialPollTimer.get(), answerTimer.get(), searchTimer.get() }) {
        if (timer)
            timer->stop();
    }
    // A posted port update still waiting must not arrive after the port and the store are gone.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<FUnknown*>(objectView()));
    application = nullptr;
    // The accessor lives on in the host's object until the destructor, so its pointer to the store
    // is cleared.
    if (PRAM_PrmAccessor* made = accessor())
        made->setDataManager(nullptr);
    // The window and the application went: the module's connection to the display goes
    // before its loop lets the host's run loop go.
    ModuleDisplay::close();
    if (attached)
        HostRunLoopAttachment::detach();
    attached = false;
    return kResultOk;
}

int32 PRAM_Manager::handleMessage(FMessage& message)
{
    if (message.isMessage(kTimerMessage)) {
        handleTimer(castToUTimer(message.getObject(kTimerAttribute)));
        return 1;
    }
    if (message.isMessage(kUpdatePortMessage)) {
        reopenSerialPort();
        return 1;
    }
    if (message.isMessage(kRefreshPortMessage)) {
        refreshSerialPort();
        return 1;
    }
    // Comes through the finder's message group; it is also passed on to the base class, unlike the
    // messages above.
    if (message.isMessage(kUpdateScpPortMessage)) {
        if (PRAM_PrmAccessor* made = accessor())
            made->toggleChangeSignal();
    }
    return CmObject::handleMessage(message);
}

void PRAM_Manager::handleTimer(UTimer* timer)
{
    if (!timer)
        return;
    if (timer == serialPollTimer.get()) {
        pollSerial();
        return;
    }
    if (timer == searchTimer.get()) {
        sendSearch();
        answerTimer->start();
        // The opening of the port already sent one search. Were kSearchRepeats 3, the third tick
        // would stop the timer and four searches would have gone out. A search reply ends the
        // series sooner.
        if (++searchCount >= kSearchRepeats) {
            searchTimer->stop();
            searchCount = 0;
        }
        return;
    }
    if (timer != answerTimer.get())
        return;
    // Every end of the answer window tells the console, the first one too: a control that
    // looked for its head amp before the accessor was ready binds only when told.
    if (PRAM_PrmAccessor* made = accessor()) {
        made->setReady(true);
        made->toggleChangeSignal();
    }
    answerTimer->stop();
}

// Closes, lists, empties the store and opens again, in that order. The port is closed first
// because one that is open fails the probe; it would drop out of the list and its name would be
// replaced.
void PRAM_Manager::reopenSerialPort()
{
    if (!serialPort)
        return;
    serialPort->close();
    serialPort->enumeratePorts();
    // The units belonged to the old port; those on the new one are added as they answer the
    // search.
    dataManager->removeAllUnits();
    if (serialPort->open() == 0) {
        // Drops a half-received frame of the old port, so that its bytes are not joined to the new
        // port's.
        resetZelk8Deframer();
        sendSearch();
        searchCount = 0;
        searchTimer->start();
    }
    // Started even when open failed: refreshSerialPort made the accessor not ready, and the end of
    // this window makes it ready again.
    answerTimer->start();
}

// First half of a port change: it marks the accessor not ready and tells the console, then posts
// the message that reopenSerialPort answers. The reopening thus runs after the current
// notification is through.
void PRAM_Manager::refreshSerialPort()
{
    if (!serialPort)
        return;
    if (PRAM_PrmAccessor* made = accessor()) {
        // A window still running could set the accessor ready again before the new port is open.
        answerTimer->stop();
        made->setReady(false);
        made->toggleChangeSignal();
    }
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<FUnknown*>(objectView()), new FMessage(kUpdatePortMessage));
}

void PRAM_Manager::sendRequest(const Zelk8Packet& packet)
{
    if (!serialPort)
        return;
    uint8 buffer[kRequestBufferSize];
    int32 size = encodeZelk8Packet(packet, buffer, sizeof buffer, 0, packet.kind - 1);
    if (size > 0)
        serialPort->write(buffer, size);
}

void PRAM_Manager::sendSearch()
{
    Zelk8Packet search {};
    search.kind = kZelk8Search;
    sendRequest(search);
}

void PRAM_Manager::sendUnitReads(uint8 unit)
{
    for (Zelk8Kind kind : kUnitReads) {
        Zelk8Packet read {};
        read.kind = kind;
        read.unitId = unit;
        // Array reads ask for all eight channels, from start 0; the four single settings leave the
        // count at 0.
        if (const ChannelArrayRow* array = channelArrayForRead(kind))
            read.*(array->count) = Zelk8Packet::kChannels;
        sendRequest(read);
    }
}

// Every complete frame the port holds is taken, not one per tick, so that replies do not
// pile up behind one another.
void PRAM_Manager::pollSerial()
{
    if (!serialPort)
        return;
    uint8 bytes[PRAM_COMPortWin::kReadChunk];
    // Taken once per tick; the bytes of an unfinished frame wait in the decoder for the next.
    int32 count = serialPort->readFrame(bytes, sizeof bytes);
    const uint8* next = bytes;
    for (;;) {
        Zelk8Packet reply {};
        if (decodeZelk8Packet(next, count, &reply) == 0)
            return;
        // The bytes were handed over with the first call; further calls with none draw out the
        // frames already collected.
        next = nullptr;
        count = 0;
        handleReply(reply);
    }
}

void PRAM_Manager::handleReply(const Zelk8Packet& reply)
{
    if (reply.kind == kZelk8Search) {
        // One answer ends the search series and starts the answer window, which gives the reads
        // that follow time to come back.
        if (searchTimer) {
            searchCount = 0;
            searchTimer->stop();
            answerTimer->start();
        }
        // Added before any request goes out, so that the replies find their values.
        if (dataManager)
            dataManager->addUnit(reply.unitId);
        Zelk8Packet start {};
        start.kind = kZelk8WriteSetting01;
        start.unitId = reply.unitId;
        start.setting01 = kUnitStartSetting;
        sendRequest(start);
        Zelk8Packet status {};
        status.kind = kZelk8ReadUnitStatus;
        status.unitId = reply.unitId;
        sendRequest(status);
        return;
    }
    if (reply.kind == kZelk8ReadUnitStatus) {
        if (IValue* setting = paramOf(dataManager.get(), reply.unitId, kParamUnitSetting))
            setting->setValueNotify(reply.setting01 & 0xFF, true);
        if (IValue* text = paramOf(dataManager.get(), reply.unitId, kParamUnitText)) {
            // One element more than the text keeps a terminating zero even when all kTextSize
            // bytes are used.
            char16 wide[Zelk8Packet::kTextSize + 1] = {};
            for (int32 i = 0; i < Zelk8Packet::kTextSize; ++i)
                wide[i] = reply.unitText[i];
            text->setTextNotify(wide, true);
        }
        sendUnitReads(reply.unitId);
        return;
    }
    if (updateHandler)
        applyReply(reply);
}

void PRAM_Manager::applyReply(const Zelk8Packet& reply)
{
    if (const ChannelArrayRow* array = channelArrayForRead(reply.kind)) {
        const uint8* raw = array->raw(const_cast<Zelk8Packet&>(reply));
        const int32 first = reply.*(array->start);
        // Start and count come from the wire, so the loop also stops at eight: start 6 with count
        // 4 gives end 10, and channels 6 and 7 are taken.
        const int32 end = first + reply.*(array->count);
        for (int32 channel = first; channel < end && channel < Zelk8Packet::kChannels; ++channel) {
            if (IValue* value = paramOf(dataManager.get(), reply.unitId, array->param + channel))
                applyValue(value, array->fromWire(raw[channel]), array->param == kParamGain);
        }
        return;
    }
    for (const SettingRow& row : kSettings) {
        if (row.read != kZelk8None && row.read == reply.kind) {
            if (IValue* value = paramOf(dataManager.get(), reply.unitId, row.param))
                applyValue(value, settingOf(reply, row.param), false);
            return;
        }
    }
}

// The manager is no dependent while the value changes, so that a unit's own value is not
// written back to it.
void PRAM_Manager::applyValue(IValue* value, int32 number, bool gain)
{
    updateHandler->removeDependent(value, dependentView());
    value->setValueNotify(number, true);
    // A gain value is kept quiet while the manager is registered again; other dependents were told
    // by the call above.
    if (gain)
        value->setNotify(false);
    updateHandler->addDependent(value, dependentView());
    if (gain)
        value->setNotify(true);
}

void PRAM_Manager::update(FUnknown* changed, int32 message)
{
    if (message != kChangedMessage || !changed || !dataManager)
        return;
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    // The changed object's own pointer may be another view of the value: the values are
    // compared as IValue.
    if (value.get() == dataManager->portNameValue.get()) {
        refreshSerialPort();
        return;
    }
    if (value.get() == dataManager->dvsNameValue.get() || value.get() == dataManager->ncxdNameValue.get()) {
        refreshDanteDevices();
        refreshFinder();
        return;
    }
    sendParameter(value.get());
}

// A value object does not say which unit or parameter it is, so the dictionaries are searched for
// its pointer.
void PRAM_Manager::sendParameter(IValue* value)
{
    for (int32 u = 0; u < dataManager->unitParams.count(); ++u) {
        const uint8 unit = dataManager->unitParams.at(u).key;
        PRAM_DataManager::UnitParams& params = *dataManager->unitParams.at(u).value;
        for (int32 p = 0; p < params.count(); ++p) {
            if (params.at(p).value.get() != value)
                continue;
            // Unit 0 stands for no unit in the store's lookups and is not written to.
            if (unit != 0)
                writeParameter(unit, params.at(p).key, value->getValue());
            return;
        }
    }
}

void PRAM_Manager::writeParameter(uint8 unit, int32 paramId, int32 number)
{
    Zelk8Packet write {};
    write.unitId = unit;
    if (const ChannelArrayRow* array = channelArrayForParam(paramId)) {
        // An id of the row's base plus 5 gives channel 5: start 5, count 1, and the converted byte
        // at index 5 of the array.
        const int32 channel = paramId - array->param;
        write.kind = array->write;
        write.*(array->start) = static_cast<uint8>(channel);
        write.*(array->count) = 1;
        array->raw(write)[channel] = array->toWire(number);
        sendRequest(write);
        return;
    }
    for (const SettingRow& row : kSettings) {
        if (row.param == paramId && row.write != kZelk8None) {
            write.kind = row.write;
            setSettingOf(write, paramId, number);
            sendRequest(write);
            return;
        }
    }
}

void PRAM_Manager::refreshDanteDevices()
{
    if (!dataManager)
        return;
    dataManager->dvsList.removeAll();
    dataManager->dvsList.add(String());
    dataManager->ncxdList.removeAll();
    dataManager->ncxdList.add(String());
    const bool soundCard = dataManager->isDanteSoundCard();
    const bool ncxdCard = !soundCard && dataManager->isNCXDCard();
    const String stored = soundCard ? dataManager->getDvsName() : ncxdCard ? dataManager->getNcxdName()
                                                                           : String();
    String selected;
    // While the newer handler is not ready, the lists keep only their empty entry and no interface
    // is selected.
    if (danteHandler && (!danteHandler2 || danteHandler2->isReady())) {
        for (int32 index = 0; index < danteHandler->getDeviceCount(); ++index) {
            const char* name = danteHandler->getDeviceName(index);
            if (!name || !danteHandler->isDeviceActive(name))
                continue;
            const int32 kind = danteHandler->getDeviceKind(name);
            if (kind == kDanteVirtualSoundCardKind)
                dataManager->dvsList.add(String(name));
            else if (kind == kDanteNcxdKind)
                dataManager->ncxdList.add(String(name));
            // The stored name counts only for a device of the kind the current driver belongs to;
            // if none matches, the finder gets an empty name.
            const bool matchingKind = (soundCard && kind == kDanteVirtualSoundCardKind) || (ncxdCard && kind == kDanteNcxdKind);
            if (matchingKind && String(name).compare(stored) == 0)
                selected = String(name);
        }
    }
    // Flipped between 0 and 1, so that each refresh is a change for those who watch the value.
    if (IValue* signal = dataManager->danteListSignal.get())
        signal->setValueNotify(signal->getValue() ? 0 : 1, true);
    if (finder)
        finder->setInterfaceName(selected);
}

// The finder's group reaches the manager, so that its port changes toggle the accessor's
// change signal.
void PRAM_Manager::startDeviceFinder()
{
    finder = adoptRef(new ScpDeviceFinder(hostContext.get(), danteHandler));
    finder->start();
    // Group 0 means that the finder has no group, so there is nothing to join; deleteDeviceFinder
    // makes the same test before leaving.
    if (FMessenger* messenger = FMessenger::instance(); messenger && finder->messageGroup() != 0)
        messenger->addToGroup(finder->messageGroup(), objectView());
}

void PRAM_Manager::refreshFinder()
{
    if (finder)
        finder->refresh();
}

void PRAM_Manager::deleteDeviceFinder()
{
    if (!finder)
        return;
    if (FMessenger* messenger = FMessenger::instance(); messenger && finder->messageGroup() != 0)
        messenger->removeFromGroup(finder->messageGroup(), objectView());
    // The accessor was given a plain pointer to the finder, so it is cleared before the finder is
    // released.
    if (PRAM_PrmAccessor* made = accessor())
        made->setDeviceFinder(nullptr);
    finder = nullptr;
}

void PRAM_Manager::deviceChanged()
{
    OPtr<IHostAudioDevice> device = serviceOf<IHostAudioDevice>(hostContext.get());
    if (!device)
        return;
    String name(device->getDeviceName());
    if (name.compare(audioDriverName) == 0)
        return;
    audioDriverName = name;
    refreshDanteDevices();
    refreshFinder();
}

void PRAM_Manager::notify(const char*, std::int32_t code, std::int64_t value1, std::int64_t)
{
    if (code == Dante::kModuleAnnouncement) {
        if (value1 == Dante::kModuleTerminated) {
            // The module is gone, so the handlers are dropped without removeListener, and
            // terminate then skips it as well. The finder has a pointer of its own, cleared next.
            danteHandler = nullptr;
            danteHandler2 = nullptr;
            if (finder)
                finder->setDanteHandler(nullptr);
        }
        if (value1 <= Dante::kModuleStopping)
            refreshDanteDevices();
        refreshFinder();
        return;
    }
    if (code >= Dante::kDeviceActive && code <= kLastDeviceChangeCode)
        refreshDanteDevices();
    // The finder is refreshed on every notice, the lists only on some of the module and device
    // codes.
    refreshFinder();
}

} // namespace PRAM
