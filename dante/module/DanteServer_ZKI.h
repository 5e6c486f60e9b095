#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/thread/FLock.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "dante/module/ZModule.h"
#include "dante/module/ZThread.h"
#include "dante/wrapper/INotification.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Dante {
class CDanteInterface;
}

// The Dante module's server: one per process. The first listener another module adds
// starts the Dante interface object and its four pump threads on the next idle call; the
// interface object's events, which arrive on the pump threads, are queued and handed to
// the listeners in the host's idle calls, on the main thread. Removing the last listener
// stops them again; a change of the computer's Dante interfaces (code 257) restarts them.
// Host calls, idle calls and the handler's operations run on the main thread.
class DanteServer_ZKI final : public Quillmark::FObject,
                              public Quillmark::IPluginBase,
                              public Quillmark::IIdleHandler,
                              public Dante::INotification,
                              public Dante::IHandler2,
                              public Extension::ZModule {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr int kThreads = 4;
    static constexpr Quillmark::int32 kStopWaitMilliseconds = 3000;

    // The single server, made on the first call.
    static DanteServer_ZKI* acquire();
    static DanteServer_ZKI* current();
    ~DanteServer_ZKI() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult initialize(Quillmark::FUnknown* context) override;
    Quillmark::tresult terminate() override;
    void onIdle() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    // From the interface object, on a pump thread: queued for the next idle call.
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

    void addListener(Dante::INotification* listener) override;
    void removeListener(Dante::INotification* listener) override;
    void requestStatusCheck() override;
    Quillmark::int32 getDeviceCount() override;
    const char* getDeviceName(Quillmark::int32 index) override;
    bool isDeviceActive(const char* deviceName) override;
    Quillmark::int32 getDeviceKind(const char* deviceName) override;
    const char* getDeviceModelId(const char* deviceName) override;
    Quillmark::uint16 getChannelCount(const char* deviceName, bool receive) override;
    const char* getChannelConnectedTo(const char* deviceName, Quillmark::int32 channel) override;
    const char* getSubscribedDevice(const char* deviceName, Quillmark::int32 channel) override;
    const char* getSubscribedChannel(const char* deviceName, Quillmark::int32 channel) override;
    Quillmark::uint8 getChannelStatus(const char* deviceName, Quillmark::int32 channel) override;
    Quillmark::uint8 getChannelAvail(const char* deviceName, Quillmark::int32 channel) override;
    Quillmark::uint8 getChannelActive(const char* deviceName, Quillmark::int32 channel) override;
    const char* getRxChannelName(const char* deviceName, Quillmark::int32 channel) override;
    Quillmark::int32 setSubscription(const char* rxDevice, Quillmark::int32 rxChannel, const char* txDevice,
        const char* txChannel) override;
    Quillmark::int32 setChannelName(const char* deviceName, Quillmark::int32 channel, const char* name) override;
    Quillmark::int32 identifyDevice(const char* deviceName) override;
    Quillmark::uint16 getInterfaceCount() override;
    const Quillmark::char16* getInterfaceName(Quillmark::int32 index) override;
    Quillmark::int32 configureInterfaces(const Quillmark::char16* primary, const Quillmark::char16* secondary,
        bool lock) override;
    bool isConfigLocked() override;
    Quillmark::int32 lockConfig() override;
    Quillmark::int32 unlockConfig() override;
    const Quillmark::char16* getCurrentInterfaceName(bool primary) override;
    bool isReady() override;

    // Kinds 0 and 1 give the IHandler2 part.
    bool getHandler(void** out, Quillmark::int32 kind) override;

    // The interface object exists and the four threads run.
    bool running() const;
    static const char* const kDriverNames[5];

private:
    DanteServer_ZKI();

    // A queued notification with copies of its texts: the interface names of code 257
    // point into the interface object, which its restart frees.
    struct Queued {
        std::string text;
        std::int32_t code;
        std::int64_t value1;
        std::int64_t value2;
        std::u16string primary;
        std::u16string secondary;
    };

    void browseThreadLoop();
    void routingThreadLoop();
    void conmonThreadLoop();
    void cmmThreadLoop();
    void threadLoop(int index);
    void drainNotifications();
    void announce(Dante::ModuleState state);
    void deliverNotification(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2);
    bool createDanteInterface();
    bool startThreads();
    bool stopThreads();
    bool stopDante();
    bool isDanteSoundCard() const;
    void setThreadPriority(Quillmark::int32 level);
    void dropAudioSource();

    std::unique_ptr<ZThread<DanteServer_ZKI>> m_threads[kThreads];
    std::atomic<bool> m_loop[kThreads] {};
    bool m_priorityPending = false;
    bool m_statusCheck = false;
    bool m_stopRequested = false;
    bool m_startRequested = false;
    bool m_readyPending = false;
    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_application;
    Quillmark::FLock m_queueLock { "FLock" };
    std::deque<Queued> m_queue;
    std::deque<Queued> m_delivering;
    Quillmark::IPtr<Quillmark::FUnknown> m_audioSource;
    std::vector<Dante::INotification*> m_listeners;
};
