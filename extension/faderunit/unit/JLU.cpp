/*
 * Ties one fader unit to a console device of the host. initialize makes the unit's records, takes
 * the console device of its unit index and builds the controllers on both; received items go
 * through a decoder, and what it does not take goes to the base. resume, shutdown and the console
 * device's closing notice change the pairing, and detach undoes it in a fixed order: linked units,
 * slot targets and controllers, console device, queued events, records. The present flags and the
 * table of linked units are shared between the units and indexed by device key minus 64.
 */
#include "extension/faderunit/unit/JLU.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/faderunit/faders/ChColorBarManager.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/unit/JLU_CapSliderCtrl.h"
#include "extension/faderunit/unit/JLU_Decoder.h"
#include "extension/faderunit/faders/JLU_FaderCtrl.h"
#include "extension/faderunit/knobs/JLU_KnobCtrl.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/faders/JLU_TouchSensCtrl.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/HostQueries.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/unit/SetupDeviceJLU.h"
#include "extension/setup/JLU_MainWindowManager.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IPRAM_PrmAccessor.h"
#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IChannelSlotTarget.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/views/window/PlatformScreen.h"

#include <cstdio>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IChannelSlotTarget;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IConsoleDeviceService;

namespace JLU {

namespace {

// The events of one item: the decoder appends one at most.
constexpr size_t kDecodedEventCapacity = 10;

// The host's versions from which the console device takes channel alignment and free
// scrolling: newer than these majors' x.0.3.
constexpr int32 kAlignTesslyMajor = 6;
constexpr int32 kAlignLumbraMajor = 7;

// The fader unit's kind in its unit key, and the ports it joins with: port roles 1 and 2
// for remote control, port role 1 for monitoring.
constexpr int32 kUnitKind = 0x30;
// Bit n stands for port role n, so 0x6 sets bits 1 and 2, and 0x2 sets bit 1 alone.
constexpr uint16 kRemotePortBits = 0x6;
constexpr uint16 kMonitorPortBits = 0x2;

// Which fader units the shared state marks present, by position.
JLU_HardwareSetup::UserAssignableViewController::ConnectedUnits presentUnits()
{
    // The loop below indexes both arrays with the shared state's count, so the two constants must
    // stay equal.
    static_assert(SharedState::kUnitCount == JLU_HardwareSetup::UserAssignableViewController::kUnits);
    JLU_HardwareSetup::UserAssignableViewController::ConnectedUnits present {};
    const SharedState& state = SharedState::instance();
    for (int32 index = 0; index < SharedState::kUnitCount; ++index)
        present[index] = state.present[index] != 0;
    return present;
}

// The fader units' setup window, which asks the shared state which units are present.
std::unique_ptr<IUnitSetupWindow> createSetupWindow(IHostServiceDirectory* hostContext, IUnitCommunication* communication)
{
    auto manager = std::make_unique<JLU_HardwareSetup::MainWindowManager>(hostContext, communication);
    manager->setConnectedUnitsQuery(&presentUnits);
    return manager;
}

} // namespace

KIV_DeviceFactory JLU::deviceFactory()
{
    KIV_DeviceFactory factory { &create, &IJLU_Device::iid, &createSharedRecords, &destroySharedRecords,
        &assignLinkedUnitsHeadAmpChannels };
    factory.roles = { kFirstDeviceKey, kFirstDeviceKey + LinkedUnits::kUnitCount - 1 };
    factory.unitKinds = { kUnitKind, kUnitKind };
    factory.remotePortBits = kRemotePortBits;
    factory.monitorPortBits = kMonitorPortBits;
    factory.createSetupWindow = &createSetupWindow;
    return factory;
}

void JLU::createSharedRecords(IHostServiceDirectory* hostContext)
{
    SharedValues::getInstance().create(hostContext);
    LinkedUnits::create(hostContext);
}

// Run this after the devices have gone: ~JLU still writes its present flag into the shared state,
// and detach still walks the table of linked units.
void JLU::destroySharedRecords()
{
    SharedValues::destroyInstance();
    LinkedUnits::destroyInstance();
    SharedState::destroyInstance();
}

void JLU::assignLinkedUnitsHeadAmpChannels(IHostServiceDirectory* hostContext, const HeadAmpConnection* channels,
    int32 count)
{
    if (!assignHeadAmpChannels(hostContext, channels, count))
        return;
    // The strips of every fader unit show the channels anew.
    const LinkedUnits* units = LinkedUnits::instance();
    for (int32 index = 0; units && index < LinkedUnits::kUnitCount; ++index) {
        if (JLU* unit = units->unit(index))
            unit->attachTargets();
    }
}

OPtr<KIV_Device> JLU::create(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId,
    int32 deviceKey, uint64 sessionKey)
{
    return adoptRef<KIV_Device>(new JLU(hostContext, communication, unitId, deviceKey, sessionKey));
}

JLU::JLU(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId, int32 deviceKey,
    uint64 sessionKey)
    : KIV_Device(hostContext, communication, unitId, deviceKey, sessionKey)
{
}

// The flag goes down before the dialog is told to reopen, so that presentUnits no longer counts
// this unit by then. The strip map stands for a unit that still holds its place: detach frees it,
// so after a detach the flag of this index, which another device may have raised since, is left
// alone.
JLU::~JLU()
{
    if (m_stripMap)
        setPresent(false);
    refreshSetupDialog();
    if (isInitialized())
        detach();
    for (ControllerKind kind : { buttonController, knobController, faderController, touchController,
             colourBarManager, displayController, capSliderController })
        releaseController(kind);
}

tresult JLU::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMixerUIControllerNotification>(iid, this, obj)
        || answerInterface<IJLU_Device>(iid, this, obj))
        return kResultOk;
    return KIV_Device::queryInterface(iid, obj);
}

bool JLU::initialize()
{
    // A held console device marks a finished pairing. After detach, or when no console device was
    // found, the call may be repeated and tries the pairing again.
    if (m_consoleDevice)
        return false;
    setSetupDevice(adoptRef(new SetupDeviceJLU(hostContext(), communication(), uint32(deviceId()))).get());
    if (!m_unitValues) {
        m_unitValues = std::make_unique<UnitValues>();
        m_unitValues->create(hostContext());
    }
    // Key 65 gives index 1. A key outside the range gives an index that setPresent ignores.
    m_unitIndex = deviceRole() - kFirstDeviceKey;
    m_stripMap = std::make_unique<StripMap>();
    m_stripMap->unitIndex = m_unitIndex;
    m_unitState = std::make_unique<UnitState>();
    m_unitState->unitIndex = m_unitIndex;
    setPresent(true);
    KIV::KIV_PRAMAccessorManager::getInstance(hostContext(), communication());
    LinkedUnits::create(hostContext()).setUnit(m_unitIndex, this);
    takeConsoleDevice();
    // Without a console device the unit has its records and its place among the linked units but
    // no controllers. It still counts as initialized, so the destructor runs detach for it.
    if (m_consoleDevice && m_unitValues && m_stripMap)
        buildControllers();
    placeMixerWindow();
    refreshSetupDialog();
    markInitialized();
    return true;
}

// The caller has checked the console device, the unit's values and the strip map, which are used
// here without further tests. Each controller is initialized before it becomes a slot target, so
// the console device does not reach a half-built one. The controllers get plain pointers to this
// unit's records, so the records must outlive them.
void JLU::buildControllers()
{
    IHostServiceDirectory* context = hostContext();
    m_buttons = adoptRef(new JLU_BtnCtrl(m_consoleDevice.get(), m_stripMap.get()));
    m_buttons->build(context, this, m_unitValues.get(), m_unitState.get());
    m_buttons->buildStripAreas(context, this, m_unitValues.get(), m_unitState.get());
    setButtonController(m_buttons.get());
    addSlotTarget(m_buttons.get());

    m_knobs = adoptRef(new JLU_KnobCtrl);
    m_knobs->init(context, this, m_unitValues.get(), m_consoleDevice.get(), m_stripMap.get(), m_unitState.get());
    setEncoderController(m_knobs.get());
    addSlotTarget(m_knobs.get());

    m_faders = adoptRef(new JLU_FaderCtrl(m_unitValues.get(), m_stripMap.get()));
    m_faders->init(context, this);
    setFaderController(m_faders.get());
    addSlotTarget(m_faders.get());

    m_touchSensors = adoptRef(new JLU_TouchSensCtrl);
    m_touchSensors->init(context, m_unitValues.get(), m_stripMap.get());
    setTouchController(m_touchSensors.get());
    addSlotTarget(m_touchSensors.get());

    m_colourBars = adoptRef(new ChColorBarManager);
    m_colourBars->build(context, this);
    addSlotTarget(m_colourBars.get());

    m_displays = adoptRef(new JLU_OLEDCtrl(*m_stripMap));
    m_displays->init(context, this, *m_unitValues);
    addSlotTarget(m_displays.get());

    m_capSlider = adoptRef(new JLU_CapSliderCtrl(context, m_consoleDevice.get()));
    m_capSlider->build(this, m_unitValues.get(), m_stripMap.get());
    setCapSliderController(m_capSlider.get());
    addSlotTarget(m_capSlider.get());
}

bool JLU::onMessage(const uint8* item, int32 length, bool fromMonitor)
{
    std::vector<IPtr<KIV_Decode>> events;
    events.reserve(kDecodedEventCapacity);
    // The decoder is made anew for each item and keeps nothing of its own from one item to the
    // next. An item it takes does not reach the base, even when it yields no event.
    if (JLU_Decoder(this).decode(item, length, events)) {
        for (const IPtr<KIV_Decode>& event : events)
            event->dispatch();
        return true;
    }
    // The base takes a whole setup document into the unit's setup data.
    return KIV_Device::onMessage(item, length, fromMonitor);
}

void JLU::resume()
{
    // The targets leave the console device held until now, before the branch below may replace it;
    // afterwards they could no longer be taken off it. attachTargets puts them back.
    if (m_consoleDevice) {
        for (ControllerKind kind : { buttonController, faderController, knobController, touchController,
                 colourBarManager, displayController, capSliderController })
            removeSlotTarget(slotTarget(kind));
    }
    // Index 1 stands for key 65, so a unit that comes back with key 66 moves to index 2. With an
    // unchanged key the console device and the indices stay as they are.
    if (deviceRole() != m_unitIndex + kFirstDeviceKey) {
        // The unit leaves its old place, so that no index names it twice.
        setPresent(false);
        LinkedUnits* units = LinkedUnits::instance();
        // The old place is emptied only if it still names this device; another one may have taken
        // it since.
        if (units && units->unit(m_unitIndex) == this)
            units->setUnit(m_unitIndex, nullptr);
        m_unitIndex = deviceRole() - kFirstDeviceKey;
        if (units)
            units->setUnit(m_unitIndex, this);
        if (m_consoleDevice) {
            m_consoleDevice->removeNotification(this);
            m_consoleDevice = nullptr;
            // With the member empty, this rebinds the buttons, the knobs and the cap slider to no
            // console device, so that they do not go on with the old one if no new one is found.
            attachTargets();
        }
        takeConsoleDevice();
        // The cap slider, for one, reads its index through the strip map, so the index has to be
        // right before attachTargets below has the controllers show their strips.
        if (m_stripMap)
            m_stripMap->unitIndex = m_unitIndex;
        if (m_unitState)
            m_unitState->unitIndex = m_unitIndex;
        setPresent(true);
    }
    attachTargets();
    placeMixerWindow();
    // Clears the shut-down flag and sends the whole hardware setup while this host manages
    // the unit.
    KIV_Device::resume();
}

void JLU::shutdown(int32 flag)
{
    // Only the window goes; the console device, the controllers and the records stay for resume to
    // pick up again.
    if (IConsoleDeviceService* service = LinkedUnits::consoleDeviceService(); service && m_consoleDevice)
        service->removeWindow(m_consoleDevice.get());
    if (m_buttons)
        m_buttons->shutdown();
    if (m_touchSensors)
        m_touchSensors->shutdown();
    if (m_capSlider)
        m_capSlider->shutdown();
    KIV_Device::shutdown(flag);
}

tresult JLU::notify(FUnknown* controller, int32 code)
{
    if (!controller || code != kClosing)
        return kResultFalse;
    // The query hands back a reference, which adoptRef takes over; it keeps the console device
    // alive while detach drops the one held by the unit.
    const OPtr<IConsoleDevice> closing = adoptRef(queryInterfaceOf<IConsoleDevice>(controller));
    if (closing && closing.get() == m_consoleDevice.get())
        detach();
    return kResultOk;
}

void JLU::setHeadAmpChannels(const HeadAmpConnection* channels, int32 count)
{
    if (assignHeadAmpChannels(hostContext(), channels, count))
        attachTargets();
}

// Works on the process-wide accessor and not on a unit. Strips count from 1 and entries from 0:
// strip 5 looks for stripIndex 4, and of two such entries the first one counts. A count of 0 gives
// each strip -1, with or without a pointer.
bool JLU::assignHeadAmpChannels(
    IHostServiceDirectory* hostContext, const HeadAmpConnection* channels, int32 count)
{
    KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance();
    // An empty list may come without a pointer; it clears every strip.
    if (!manager || (!channels && count > 0))
        return false;
    const OPtr<PRAM::IPRAM_PrmAccessor> accessor = manager->getAccessor();
    if (!accessor)
        return false;
    for (int32 strip = 1; strip <= kStripCount; ++strip) {
        int32 channel = -1;
        for (int32 entry = 0; entry < count; ++entry) {
            if (channels[entry].stripIndex == strip - 1) {
                channel = channels[entry].channel;
                break;
            }
        }
        accessor->setBlockUnit(strip, channel);
    }
    // All strips are set before the signal, so that whoever it wakes reads the complete
    // assignment.
    IValue* change = accessor->getChangeSignal();
    const OPtr<IUpdateHandler> updates = lookupHostService<IUpdateHandler>(hostContext);
    if (!change || !updates)
        return true;
    // The manager itself does not take the flip for a change of the head amps.
    updates->removeDependent(change, static_cast<IDependent*>(manager));
    // Only the change matters: 0 becomes 1 and anything else becomes 0, so the value differs from
    // the old one each time.
    change->setValueNotify(change->getValue() == 0 ? 1 : 0, true);
    // Undoes the removal above; without it the manager would miss later changes of this value.
    updates->addDependent(change, static_cast<IDependent*>(manager));
    return true;
}

int32 JLU::attachTargets()
{
    // Later controllers overwrite the answer of earlier ones. With buttons, knobs and faders alone
    // the faders' answer stays; colour bars or displays turn it into 0. The touch sensors and the
    // cap slider have no say.
    int32 result = 1;
    if (m_buttons) {
        result = m_buttons->rebind(m_consoleDevice.get());
        addSlotTarget(m_buttons.get());
    }
    if (m_knobs) {
        result = m_knobs->rebind(m_consoleDevice.get());
        addSlotTarget(m_knobs.get());
    }
    if (m_faders) {
        result = m_faders->sendAllPositions();
        addSlotTarget(m_faders.get());
    }
    addSlotTarget(m_touchSensors.get());
    if (m_colourBars) {
        addSlotTarget(m_colourBars.get());
        m_colourBars->sendColours();
        result = 0;
    }
    if (m_displays) {
        m_displays->refresh();
        addSlotTarget(m_displays.get());
        result = 0;
    }
    if (m_capSlider) {
        m_capSlider->rebind(m_consoleDevice.get());
        addSlotTarget(m_capSlider.get());
    }
    return result;
}

void JLU::takeConsoleDevice()
{
    m_consoleDevice = LinkedUnits::consoleDeviceOf(m_unitIndex);
    if (!m_consoleDevice)
        return;
    // Lets notify hear of the closing. Each way of giving the console device up undoes this with
    // removeNotification before the member is emptied.
    m_consoleDevice->addNotification(this);
    if (isHostProduct(hostContext(), "Tessly", kAlignTesslyMajor)
        || isHostProduct(hostContext(), "Lumbra", kAlignLumbraMajor)) {
        m_consoleDevice->alignChannels(getChAlign(hostContext()));
        m_consoleDevice->enableFreeScroll(getFreeScroll(hostContext()));
    }
}

// The member goes last, since the window's removal and the end of the notifications both work
// through it.
void JLU::dropConsoleDevice()
{
    if (!m_consoleDevice)
        return;
    if (IConsoleDeviceService* service = LinkedUnits::consoleDeviceService())
        service->removeWindow(m_consoleDevice.get());
    m_consoleDevice->removeNotification(this);
    m_consoleDevice = nullptr;
}

void JLU::placeMixerWindow()
{
    if (!hasLiveSession())
        return;
    IConsoleDeviceService* service = LinkedUnits::consoleDeviceService();
    int32 monitor = m_unitIndex;
    const OPtr<IHostObjectTree> tree = lookupHostService<IHostObjectTree>(hostContext());
    const OPtr<IExtensionSetup> setup
        = adoptRef(queryInterfaceOf<IExtensionSetup>(tree ? tree->findChild(LinkedUnits::kExtensionSetupObject, 0) : nullptr));
    if (setup)
        monitor = setup->getMonitor(m_unitIndex);
    // Monitor numbers start at 0, so with two monitors 2 is already outside and the primary one is
    // taken. The setup gets the corrected number below, which replaces a choice whose monitor is
    // gone.
    if (monitor < 0 || monitor >= PlatformScreen::getMonitorCount())
        monitor = PlatformScreen::getPrimaryMonitor();
    if (service && m_consoleDevice)
        service->showOnMonitor(m_consoleDevice.get(), monitor);
    if (setup)
        setup->setMonitor(m_unitIndex, monitor);
    if (m_unitValues)
        m_unitValues->setDisplayMonitorIndex(monitor);
}

bool JLU::hasLiveSession()
{
    IUnitCommunication* core = communication();
    if (!core)
        return true;
    return core->isUnitReady(unitKey());
}

void JLU::releaseMixerWindow()
{
    LinkedUnits* units = LinkedUnits::instance();
    IConsoleDeviceService* service = LinkedUnits::consoleDeviceService();
    for (int32 index = 0; units && index < LinkedUnits::kUnitCount; ++index) {
        if (units->unit(index) != this)
            continue;
        const OPtr<IConsoleDevice> device = LinkedUnits::consoleDeviceOf(index);
        if (device && !service->isStandalone(device.get()))
            service->makeStandalone(device.get());
        units->setUnit(index, nullptr);
    }
}

void JLU::detach()
{
    // The order matters. Slot targets can be taken off only while the console device is held, and
    // the controllers have to go before the records they point to. A second call, such as the
    // destructor's after a closing notice, finds the members empty.
    releaseMixerWindow();
    if (m_consoleDevice) {
        for (ControllerKind kind : { buttonController, knobController, faderController, touchController,
                 colourBarManager, displayController, capSliderController }) {
            removeSlotTarget(slotTarget(kind));
            releaseController(kind);
        }
        dropConsoleDevice();
    }
    // Queued events would reach the controls after the records they work on are freed.
    dropPendingEvents();
    if (m_stripMap)
        setPresent(false);
    if (m_unitValues)
        m_unitValues->release();
    m_unitValues.reset();
    m_stripMap.reset();
    m_unitState.reset();
}

void JLU::setPresent(bool present)
{
    // The index is -1 before the first initialize and may come from a key out of range; the test
    // keeps such an index from writing outside the array.
    if (SharedState::isUnitIndex(m_unitIndex))
        SharedState::instance().present[m_unitIndex] = present ? 1 : 0;
}

void JLU::refreshSetupDialog()
{
    JLU_HardwareSetup::MainWindowManager* dialog = JLU_HardwareSetup::MainWindowManager::instance();
    if (dialog && dialog->getOpenWindow())
        dialog->setReopenFlag(true);
}

IChannelSlotTarget* JLU::slotTarget(ControllerKind kind) const
{
    switch (kind) {
    case buttonController:
        return m_buttons.get();
    case knobController:
        return m_knobs.get();
    case faderController:
        return m_faders.get();
    case touchController:
        return m_touchSensors.get();
    case colourBarManager:
        return m_colourBars.get();
    case displayController:
        return m_displays.get();
    case capSliderController:
        return m_capSlider.get();
    }
    return nullptr;
}

void JLU::addSlotTarget(IChannelSlotTarget* target)
{
    if (m_consoleDevice && target)
        m_consoleDevice->addSlotTarget(target);
}

void JLU::removeSlotTarget(IChannelSlotTarget* target)
{
    if (m_consoleDevice && target)
        m_consoleDevice->removeSlotTarget(target);
}

void JLU::releaseController(ControllerKind kind)
{
    // The base is told as well as the member, as it would otherwise go on using a controller the
    // unit has given up. Colour bars and displays have no place in the base.
    switch (kind) {
    case buttonController:
        m_buttons = nullptr;
        setButtonController(nullptr);
        break;
    case knobController:
        m_knobs = nullptr;
        setEncoderController(nullptr);
        break;
    case faderController:
        m_faders = nullptr;
        setFaderController(nullptr);
        break;
    case touchController:
        m_touchSensors = nullptr;
        setTouchController(nullptr);
        break;
    case colourBarManager:
        m_colourBars = nullptr;
        break;
    case displayController:
        m_displays = nullptr;
        break;
    case capSliderController:
        m_capSlider = nullptr;
        setCapSliderController(nullptr);
        break;
    }
}

} // namespace JLU
