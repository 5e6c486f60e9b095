#include "document/CrewlinkDoc.h"
#include "document/DanteInterface.h"
#include "document/CrewlinkEvents.h"
#include "document/DanteThread.h"
#include "document/RackSubscriptions.h"
#include "net/KWSession.h"
#include "net/HandedOffEvent.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

Q_LOGGING_CATEGORY(lcDante, "crewlink.dante")

namespace {

// The I/O rack models whose Dante names the head-amp slots follow.
constexpr quint16 RackD16Model = 80;
constexpr quint16 RackA8D8Model = 82;
constexpr quint16 DawAFunction = 0;

std::atomic<int> danteRetryPause { CrewlinkDoc::DanteRetryPauseMs };

std::u16string utf16Of(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

// One attempt: without an interface name, and with the selected interface's name when the
// service needs one. Null when the service cannot be used.
Dante::CDanteInterface* openDanteOnce(const std::u16string& interfaceName)
{
    auto dante = std::make_unique<Dante::CDanteInterface>();
    std::int32_t result = dante->open(nullptr, nullptr, false);
    if (result == Dante::kResultNoValidInterface)
        result = dante->open(interfaceName.c_str(), nullptr, false);
    return result == Dante::kResultOk ? dante.release() : nullptr;
}

// Ends the loop that waits for initDante's worker, once the worker's last event arrives.
// The worker is a standard thread, so that its join orders what it wrote before what the
// caller reads for every checker.
class WorkerEnd : public QObject {
public:
    explicit WorkerEnd(QEventLoop& loop)
        : m_loop(loop)
    {
    }
    void customEvent(QEvent* event) override
    {
        receiveHandedOffEvent(event);
        m_loop.quit();
    }

private:
    QEventLoop& m_loop;
};

} // namespace

void CrewlinkDoc::setDanteRetryPause(int milliseconds)
{
    Q_ASSERT(milliseconds >= 0);
    danteRetryPause = milliseconds;
}

// The opens block for seconds each, so they run in a worker while this thread's event
// loop goes on; the interface is stored and pumped here once the worker is done.
bool CrewlinkDoc::initDante()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_danteOpening)
        return false;
    stopDante();
    m_danteOpening = true;
    const std::u16string interfaceName = utf16Of(m_interfaces->interfaceListSelectedName());
    Dante::CDanteInterface* opened = nullptr;
    QEventLoop loop;
    WorkerEnd end(loop);
    std::thread worker([this, &interfaceName, &opened, &end] {
        for (int attempt = 1; attempt <= DanteAttempts && opened == nullptr; ++attempt) {
            emit signalDanteAttempt(attempt);
            opened = openDanteOnce(interfaceName);
            if (opened == nullptr && attempt < DanteAttempts)
                std::this_thread::sleep_for(std::chrono::milliseconds(danteRetryPause.load()));
        }
        postHandedOffEvent(&end, new QEvent(QEvent::User));
    });
    loop.exec();
    worker.join();
    m_danteOpening = false;
    if (opened == nullptr) {
        qCWarning(lcDante) << "the Dante service did not open in" << DanteAttempts << "attempts";
        return false;
    }
    QMutexLocker locker(&m_danteLock);
    m_dante = opened;
    opened->addListener(this);
    for (int mode = 0; mode < DantePumpCount; ++mode) {
        m_danteThreads[std::size_t(mode)] = new DanteThread(this, opened, mode);
        m_danteThreads[std::size_t(mode)]->start(QThread::InheritPriority);
    }
    return true;
}

// Also reached while the caller holds the Dante lock (event 1013), hence the try. The
// pumps are waited for however long they take: a terminated pump would leave the
// interface's locks taken.
void CrewlinkDoc::stopDante()
{
    const bool locked = m_danteLock.tryLock(0);
    for (DanteThread*& pump : m_danteThreads) {
        if (pump == nullptr)
            continue;
        pump->stopLoop();
        pump->wait();
        delete pump;
        pump = nullptr;
    }
    delete m_dante.exchange(nullptr);
    if (locked)
        m_danteLock.unlock();
}

void CrewlinkDoc::reconfigureDante()
{
    QMutexLocker locker(&m_danteLock);
    Dante::CDanteInterface* dante = m_dante;
    if (dante == nullptr)
        return;
    const std::u16string interfaceName = utf16Of(m_interfaces->interfaceListSelectedName());
    if (dante->configureInterfaces(interfaceName.c_str(), nullptr, false) != Dante::kResultOk)
        qCWarning(lcDante) << "the Dante service did not take the selected interface";
}

bool CrewlinkDoc::withDante(const std::function<void(Dante::CDanteInterface&)>& work)
{
    QMutexLocker locker(&m_danteLock);
    Dante::CDanteInterface* dante = m_dante;
    if (dante == nullptr)
        return false;
    work(*dante);
    return true;
}

void CrewlinkDoc::notify(const char*, std::int32_t code, std::int64_t, std::int64_t)
{
    if (code != Dante::kInterfacesChanged)
        return;
    Dante::CDanteInterface* dante = m_dante;
    if (dante == nullptr)
        return;
    const char16_t* used = dante->getCurrentInterfaceName(true);
    if (std::u16string(used != nullptr ? used : u"") == utf16Of(m_interfaces->interfaceListSelectedName()))
        return;
    postHandedOffEvent(this, new QEvent(CrewlinkEvents::ReopenDante));
}

std::map<QByteArray, quint64> CrewlinkDoc::danteRacks() const
{
    std::lock_guard locker(m_lock);
    std::map<QByteArray, quint64> racks;
    for (const auto& member : m_registered->memberPointers()) {
        if (member->modelID == RackD16Model || member->modelID == RackA8D8Model)
            racks.emplace(member->realnickname().toUtf8(), member->deviceID);
    }
    return racks;
}

// The list is read and stored at once; the slots follow from the named device's
// subscriptions, read under the Dante lock without the document lock.
void CrewlinkDoc::takeHeadAmpSlots(const QByteArray& payload)
{
    HeadAmpSlotTable::SlotList list;
    if (!HeadAmpSlotTable::readSlotList(payload, list)) {
        qCInfo(lcDante) << "a head-amp slot list of" << payload.size() << "bytes was refused";
        return;
    }
    {
        std::lock_guard locker(m_lock);
        m_headAmpSlots.clearRackSlots(0);
        m_headAmpSlotList = list;
    }
    const std::map<QByteArray, quint64> racks = danteRacks();
    std::map<quint64, RackHalfSlots> found;
    {
        QMutexLocker danteLocker(&m_danteLock);
        if (Dante::CDanteInterface* dante = m_dante)
            found = rackSlotsFromSubscriptions(*dante, list.deviceName, list.slotOfChannel, racks);
    }
    std::lock_guard locker(m_lock);
    for (const auto& [rackId, halves] : found)
        m_headAmpSlots.setRackSlots(rackId, halves.firstHalf, halves.secondHalf);
}

// Each table slot that holds a rack half goes to DAW_A with the slot that the device's
// subscriptions give that half now.
void CrewlinkDoc::reportHeadAmpSlots()
{
    const std::map<QByteArray, quint64> racks = danteRacks();
    WorkgroupMember dawA;
    bool haveDawA = false;
    HeadAmpSlotTable table;
    QByteArray deviceName;
    std::map<int, int> slotOfChannel;
    {
        std::lock_guard locker(m_lock);
        for (const auto& member : m_registered->memberPointers()) {
            if (member->functionID == DawAFunction && !haveDawA) {
                dawA = *member;
                haveDawA = true;
            }
        }
        table = m_headAmpSlots;
        deviceName = m_headAmpSlotList.deviceName;
        slotOfChannel = m_headAmpSlotList.slotOfChannel;
    }
    std::map<quint64, RackHalfSlots> found;
    {
        QMutexLocker danteLocker(&m_danteLock);
        if (Dante::CDanteInterface* dante = m_dante) {
            const int channels = dante->getChannelCount(deviceName.constData(), true);
            found = rackSlotsFromSubscriptions(*dante, deviceName, slotOfChannel, racks, channels);
        }
    }
    std::vector<crewlink::KWSession::HeadAmpSlot> entries;
    for (int index = 0; index < HeadAmpSlotTable::SlotCount; ++index) {
        const auto rack = found.find(table.slotRack(index));
        if (table.slotRack(index) == 0 || rack == found.end())
            continue;
        const int slot = table.slotHalf(index) == HeadAmpSlotTable::FirstHalf ? rack->second.firstHalf : rack->second.secondHalf;
        if (slot != 0)
            entries.push_back({ rack->first, quint8(index), quint8(slot - 1) });
    }
    auto* session = haveDawA ? dynamic_cast<crewlink::KWSession*>(dawA.activeSession()) : nullptr;
    if (session == nullptr || !session->sendHeadAmpSlotTable(dawA.workgroupID, entries))
        qCInfo(lcDante) << "the head-amp slot table went to no DAW host";
}

void CrewlinkDoc::assignRackSlots(quint64 rackId, int firstHalfSlot, int secondHalfSlot)
{
    {
        std::lock_guard locker(m_lock);
        m_headAmpSlots.setRackSlots(rackId, firstHalfSlot, secondHalfSlot);
    }
    reportHeadAmpSlots();
}
