#include "dante/module/DanteServer_ZKI.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/thread/FLockGuard.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostAudioSystem.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "dante/wrapper/CDanteInterface.h"

#include <algorithm>

using namespace Quillmark;

namespace {

// The process-wide server and interface object.
DanteServer_ZKI* g_server = nullptr;
Dante::CDanteInterface* g_dante = nullptr;

// One more id the server answers with its primary part.
constexpr FUID kServerAlias { 0x127E348A, 0x9B3247BE, 0xCC281E7A, 0xC68D8477 };

template<class Service>
OPtr<Service> lookupService(IHostServiceDirectory* directory)
{
    void* found = nullptr;
    if (!directory || directory->lookupService(Service::iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<Service*>(found));
}

} // namespace

const char* const DanteServer_ZKI::kDriverNames[5] = { "Dante Virtual Soundcard", "Dante Virtual Soundcard (x64)",
    "Ulmero NCX-D", "Dante Virtual Sound Card--ZEVO (x64)", "Dante Virtual Sound Card--ZEVO" };

DanteServer_ZKI::DanteServer_ZKI()
    : ZModule(Extension::kModuleTypeDanteServer)
{
    g_server = this;
}

DanteServer_ZKI::~DanteServer_ZKI()
{
    g_server = nullptr;
}

DanteServer_ZKI* DanteServer_ZKI::acquire()
{
    if (!g_server)
        new DanteServer_ZKI;
    return g_server;
}

DanteServer_ZKI* DanteServer_ZKI::current()
{
    return g_server;
}

tresult DanteServer_ZKI::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (iid == FUnknown::iid || iid == IPluginBase::iid || iid == kServerAlias) {
        addRef();
        *obj = static_cast<IPluginBase*>(this);
        return kResultOk;
    }
    if (answerInterface<IIdleHandler>(iid, this, obj) || answerInterface<IDependent>(iid, this, obj))
        return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

tresult DanteServer_ZKI::initialize(FUnknown* context)
{
    m_application = IPtr<IHostServiceDirectory>(adoptRef(queryInterfaceOf<IHostServiceDirectory>(context)).get());
    if (!m_application)
        return kResultFalse;
    if (OPtr<IHostIdleService> idle = lookupService<IHostIdleService>(m_application.get()))
        idle->addIdleHandler(this);
    OPtr<IUpdateHandler> updates = lookupService<IUpdateHandler>(m_application.get());
    OPtr<IHostAudioSystem> source = lookupService<IHostAudioSystem>(m_application.get());
    if (updates && source) {
        updates->addDependent(source.get(), this);
        m_audioSource = IPtr<FUnknown>(source.get());
    }
    return kResultOk;
}

void DanteServer_ZKI::dropAudioSource()
{
    if (!m_audioSource)
        return;
    if (OPtr<IUpdateHandler> updates = lookupService<IUpdateHandler>(m_application.get()))
        updates->removeDependent(m_audioSource.get(), this);
    m_audioSource = nullptr;
}

tresult DanteServer_ZKI::terminate()
{
    OPtr<IHostShutdownGate> gate = lookupService<IHostShutdownGate>(m_application.get());
    if (gate && !gate->mayTerminate())
        return kResultFalse;
    announce(Dante::kModuleTerminated);
    if (g_dante) {
        g_dante->removeListener(this);
        if (stopThreads()) {
            delete g_dante;
            g_dante = nullptr;
        }
    }
    dropAudioSource();
    if (OPtr<IHostIdleService> idle = lookupService<IHostIdleService>(m_application.get()))
        idle->removeIdleHandler(this);
    m_application = nullptr;
    return kResultOk;
}

bool DanteServer_ZKI::running() const
{
    if (!g_dante)
        return false;
    for (int i = 0; i < kThreads; ++i) {
        if (!m_threads[i] || !m_threads[i]->isStarted() || !m_loop[i])
            return false;
    }
    return true;
}

void DanteServer_ZKI::onIdle()
{
    if (m_statusCheck && running())
        m_stopRequested = m_startRequested = true;
    m_statusCheck = false;
    if (m_stopRequested) {
        stopDante();
        m_stopRequested = false;
        return;
    }
    if (m_startRequested) {
        if (createDanteInterface() && g_dante && !running() && startThreads())
            m_priorityPending = true;
        m_startRequested = false;
        return;
    }
    if (!running())
        return;
    if (m_priorityPending) {
        setThreadPriority(isDanteSoundCard() && !m_listeners.empty() ? FThread::kNormalPriority
                                                                     : FThread::kLowestPriority);
        m_priorityPending = false;
    }
    if (m_readyPending) {
        announce(Dante::kModuleReady);
        m_readyPending = false;
    }
    drainNotifications();
}

void DanteServer_ZKI::setThreadPriority(int32 level)
{
    for (auto& thread : m_threads) {
        // A raise the system refuses stays stored; the thread runs on at its level.
        if (thread && thread->getPriority() != level)
            thread->setPriority(level);
    }
}

bool DanteServer_ZKI::createDanteInterface()
{
    if (g_dante)
        return false;
    g_dante = new Dante::CDanteInterface;
    std::int32_t result = g_dante->open(nullptr, nullptr, false);
    if (result == Dante::kResultNoValidInterface && g_dante->getInterfaceCount() != 0
        && g_dante->getInterfaceName(0)[0]) {
        std::u16string first = g_dante->getInterfaceName(0);
        delete g_dante;
        g_dante = new Dante::CDanteInterface;
        result = g_dante->open(first.c_str(), nullptr, false);
    }
    if (result != Dante::kResultOk) {
        delete g_dante;
        g_dante = nullptr;
        return false;
    }
    g_dante->addListener(this);
    return true;
}

bool DanteServer_ZKI::startThreads()
{
    if (!g_dante)
        return false;
    using Loop = ZThread<DanteServer_ZKI>::Loop;
    static constexpr Loop kLoops[kThreads] = { &DanteServer_ZKI::browseThreadLoop,
        &DanteServer_ZKI::routingThreadLoop, &DanteServer_ZKI::conmonThreadLoop, &DanteServer_ZKI::cmmThreadLoop };
    for (int i = 0; i < kThreads; ++i) {
        if (!m_threads[i])
            m_threads[i] = std::make_unique<ZThread<DanteServer_ZKI>>(this, kLoops[i]);
    }
    for (int i = 0; i < kThreads; ++i) {
        m_loop[i] = true;
        if (!m_threads[i]->isStarted())
            m_threads[i]->start();
    }
    m_readyPending = true;
    return true;
}

bool DanteServer_ZKI::stopThreads()
{
    announce(Dante::kModuleStopping);
    bool all = true;
    for (int i = 0; i < kThreads; ++i) {
        if (!m_threads[i])
            continue;
        m_loop[i] = false;
        // A thread that does not end in time is left running with its object.
        if (!m_threads[i]->waitDone(kStopWaitMilliseconds)) {
            all = false;
            continue;
        }
        m_threads[i].reset();
    }
    return all;
}

bool DanteServer_ZKI::stopDante()
{
    if (!g_dante)
        return false;
    g_dante->removeListener(this);
    if (!stopThreads())
        return false;
    delete g_dante;
    g_dante = nullptr;
    return true;
}

void DanteServer_ZKI::threadLoop(int index)
{
    while (m_loop[index] && g_dante)
        g_dante->pump(index);
}

void DanteServer_ZKI::browseThreadLoop()
{
    threadLoop(0);
}

void DanteServer_ZKI::routingThreadLoop()
{
    threadLoop(1);
}

void DanteServer_ZKI::conmonThreadLoop()
{
    threadLoop(2);
}

void DanteServer_ZKI::cmmThreadLoop()
{
    threadLoop(3);
}

bool DanteServer_ZKI::isDanteSoundCard() const
{
    OPtr<IHostAudioDevice> device = lookupService<IHostAudioDevice>(m_application.get());
    const char16* current = device ? device->getDeviceName() : nullptr;
    if (!current)
        return false;
    for (const char* name : kDriverNames) {
        std::u16string wide(name, name + std::char_traits<char>::length(name));
        if (wide == current)
            return true;
    }
    return false;
}

void DanteServer_ZKI::update(FUnknown* changed, int32 message)
{
    OPtr<IHostAudioSystem> source = adoptRef(queryInterfaceOf<IHostAudioSystem>(changed));
    if (!source)
        return;
    if (message == IHostAudioSystem::kChanged)
        m_priorityPending = true;
    else if ((message == 2 || message == 3) && m_audioSource && m_audioSource.get() == changed)
        dropAudioSource();
}

void DanteServer_ZKI::notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2)
{
    if (!text && code != Dante::kInterfacesChanged)
        return;
    Queued queued { text ? text : "", code, value1, value2, {}, {} };
    if (code == Dante::kInterfacesChanged) {
        if (auto* primary = reinterpret_cast<const char16_t*>(value1))
            queued.primary = primary;
        if (auto* secondary = reinterpret_cast<const char16_t*>(value2))
            queued.secondary = secondary;
    }
    FLockGuard guard(&m_queueLock);
    m_queue.push_back(std::move(queued));
}

void DanteServer_ZKI::drainNotifications()
{
    {
        FLockGuard guard(&m_queueLock);
        while (!m_queue.empty()) {
            m_delivering.push_back(std::move(m_queue.front()));
            m_queue.pop_front();
        }
    }
    while (!m_delivering.empty()) {
        Queued queued = std::move(m_delivering.front());
        m_delivering.pop_front();
        if (queued.code == Dante::kInterfacesChanged) {
            queued.value1 = reinterpret_cast<std::int64_t>(queued.primary.c_str());
            queued.value2 = reinterpret_cast<std::int64_t>(queued.secondary.c_str());
        }
        deliverNotification(queued.text.c_str(), queued.code, queued.value1, queued.value2);
    }
}

void DanteServer_ZKI::deliverNotification(const char* text, std::int32_t code, std::int64_t value1,
    std::int64_t value2)
{
    std::vector<Dante::INotification*> listeners = m_listeners;
    for (Dante::INotification* listener : listeners) {
        if (listener)
            listener->notify(text, code, value1, value2);
        if (code == Dante::kInterfacesChanged)
            m_statusCheck = true;
    }
}

void DanteServer_ZKI::addListener(Dante::INotification* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
    if (m_listeners.size() == 1)
        m_startRequested = true;
}

void DanteServer_ZKI::removeListener(Dante::INotification* listener)
{
    if (!listener)
        return;
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    bool last = m_listeners.size() == 1;
    m_listeners.erase(found);
    if (last)
        m_stopRequested = true;
}

void DanteServer_ZKI::requestStatusCheck()
{
    m_statusCheck = true;
}

bool DanteServer_ZKI::isReady()
{
    return running();
}

bool DanteServer_ZKI::getHandler(void** out, int32 kind)
{
    if (!out || (kind != Extension::kHandlerDante && kind != Extension::kHandlerDante2))
        return false;
    *out = static_cast<Dante::IHandler2*>(this);
    return true;
}

int32 DanteServer_ZKI::getDeviceCount()
{
    return g_dante ? g_dante->getDeviceCount() : 0;
}

const char* DanteServer_ZKI::getDeviceName(int32 index)
{
    return g_dante ? g_dante->getDeviceName(index) : nullptr;
}

bool DanteServer_ZKI::isDeviceActive(const char* deviceName)
{
    return g_dante && g_dante->isDeviceActive(deviceName);
}

int32 DanteServer_ZKI::getDeviceKind(const char* deviceName)
{
    return g_dante ? g_dante->getDeviceKind(deviceName) : 0;
}

const char* DanteServer_ZKI::getDeviceModelId(const char* deviceName)
{
    return g_dante ? g_dante->getDeviceModelId(deviceName) : nullptr;
}

uint16 DanteServer_ZKI::getChannelCount(const char* deviceName, bool receive)
{
    return g_dante ? g_dante->getChannelCount(deviceName, receive) : 0;
}

const char* DanteServer_ZKI::getChannelConnectedTo(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getChannelConnectedTo(deviceName, channel) : nullptr;
}

const char* DanteServer_ZKI::getSubscribedDevice(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getSubscribedDevice(deviceName, channel) : nullptr;
}

const char* DanteServer_ZKI::getSubscribedChannel(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getSubscribedChannel(deviceName, channel) : nullptr;
}

uint8 DanteServer_ZKI::getChannelStatus(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getChannelStatus(deviceName, channel) : 0;
}

uint8 DanteServer_ZKI::getChannelAvail(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getChannelAvail(deviceName, channel) : 0;
}

uint8 DanteServer_ZKI::getChannelActive(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getChannelActive(deviceName, channel) : 0;
}

const char* DanteServer_ZKI::getRxChannelName(const char* deviceName, int32 channel)
{
    return g_dante ? g_dante->getRxChannelName(deviceName, channel) : nullptr;
}

int32 DanteServer_ZKI::setSubscription(const char* rxDevice, int32 rxChannel, const char* txDevice,
    const char* txChannel)
{
    return g_dante ? g_dante->setSubscription(rxDevice, rxChannel, txDevice, txChannel) : Dante::kResultFailed;
}

int32 DanteServer_ZKI::setChannelName(const char* deviceName, int32 channel, const char* name)
{
    return g_dante ? g_dante->setChannelName(deviceName, channel, name) : Dante::kResultFailed;
}

int32 DanteServer_ZKI::identifyDevice(const char* deviceName)
{
    return g_dante ? g_dante->identifyDevice(deviceName) : Dante::kResultFailed;
}

uint16 DanteServer_ZKI::getInterfaceCount()
{
    return g_dante ? g_dante->getInterfaceCount() : 0;
}

const char16* DanteServer_ZKI::getInterfaceName(int32 index)
{
    return g_dante ? g_dante->getInterfaceName(index) : nullptr;
}

int32 DanteServer_ZKI::configureInterfaces(const char16* primary, const char16* secondary, bool lock)
{
    return g_dante ? g_dante->configureInterfaces(primary, secondary, lock) : Dante::kResultFailed;
}

bool DanteServer_ZKI::isConfigLocked()
{
    return g_dante && g_dante->isConfigLocked();
}

int32 DanteServer_ZKI::lockConfig()
{
    return g_dante ? g_dante->lockConfig() : Dante::kResultFailed;
}

int32 DanteServer_ZKI::unlockConfig()
{
    return g_dante ? g_dante->unlockConfig() : Dante::kResultFailed;
}

const char16* DanteServer_ZKI::getCurrentInterfaceName(bool primary)
{
    return g_dante ? g_dante->getCurrentInterfaceName(primary) : nullptr;
}

void DanteServer_ZKI::announce(Dante::ModuleState state)
{
    deliverNotification(Dante::kModuleName, Dante::kModuleAnnouncement, state, 0);
}
