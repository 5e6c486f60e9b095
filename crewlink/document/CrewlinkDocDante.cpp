#include "document/CrewlinkDoc.h"
#include "document/DanteInterface.h"
#include "document/CrewlinkEvents.h"
#include "document/DanteThread.h"
#include "net/HandedOffEvent.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>

#include <memory>
#include <string>

Q_LOGGING_CATEGORY(lcDante, "crewlink.dante")

namespace {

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
    QThread* worker = QThread::create([this, &interfaceName, &opened] {
        for (int attempt = 1; attempt <= DanteAttempts && opened == nullptr; ++attempt) {
            emit signalDanteAttempt(attempt);
            opened = openDanteOnce(interfaceName);
            if (opened == nullptr && attempt < DanteAttempts)
                QThread::msleep(static_cast<unsigned long>(danteRetryPause.load()));
        }
    });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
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
