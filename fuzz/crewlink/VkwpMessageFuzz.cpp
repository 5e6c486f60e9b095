// The reply handlers of a management and an interrupt session over frames the fuzzer
// chooses. The document knows every id, so the link paths run as well.
#include "crewlink/net/KWSession.h"
#include "crewlink/net/SessionDocument.h"

#include <QCoreApplication>
#include <mutex>

#include <cstdint>

namespace {

// Passes each input as one frame to a management session and then to an interrupt session, both
// working on the same stub document. The stub answers queries with constants and discards whatever
// the sessions store, so its answers never depend on earlier frames. The sessions themselves live
// as long as the process, so what one input leaves in them is still there for the next. No result
// is checked here: a fault shows only as a crash or a sanitizer report.
class NullDocument : public crewlink::SessionDocument {
public:
    std::mutex& documentLock() override { return m_lock; }
    // Never empty, whatever the id and even after removeMember, so a handler's lookup cannot end
    // early for want of a member.
    std::optional<crewlink::SessionMember> member(quint64) override { return crewlink::SessionMember { 64, 48, 1, 1, "::1", {} }; }
    // No member has a session to be found, so handlers that ask for one get null.
    crewlink::KWSession* memberSession(quint64) override { return nullptr; }
    void setMemberWorkgroupId(quint64, quint64) override { }
    void removeMember(quint64) override { }
    void removeRegisteredMember(quint64) override { }
    void clearMemberSession(quint64) override { }
    void postDeleteSession(crewlink::KWSession*) override { }
    void connectMember(quint64) override { }
    void resetReconnectCount(quint64) override { }
    void setHandOver(quint64) override { }
    void setDisconnectRequest(quint64) override { }
    void clearRemoteRequest(quint64) override { }
    void clearMonitorRequest(quint64) override { }
    void clearClosedByUs(quint64) override { }
    void resendIsolateMode(quint64) override { }
    void unitKey(quint64, quint8, quint8) override { }
    quint64 firstDawA() override { return 3; }
    quint64 followedDaw(quint64) override { return 3; }
    // Stays 0 even after setFunctionCountdown, which drops its value.
    int functionCountdown(quint16) override { return 0; }
    void setFunctionCountdown(quint16, int) override { }
    void storeTmx1State(quint64) override { }
    bool isAlive() const override { return true; }
    quint64 ownId() const override { return 1; }
    int selectedScope() const override { return 0; }
    QObject* mainWindow() override { return nullptr; }
    void sendSerialSetup(quint16) override { }
    void remoteCloseDone(bool) override { }
    void monitorCloseDone(bool) override { }
    void confirmIsolate(quint16, quint16) override { }
    void storeLedCalibration(quint64, const QByteArray&) override { }
    void reportHeadAmpSlots() override { }
    void takeHeadAmpSlots(const QByteArray&) override { }
    void expireInternalErrors() override { }
    void setMemberIpv4Address(quint64, const QString&) override { }
    void recordInternalError(quint64, quint32) override { }
    crewlink::SetupDataText::Network networkSetupOf(quint64) override { return {}; }
    QString modelName(quint16) const override { return QStringLiteral("jlx-100"); }
    // Returns false and leaves the array unwritten.
    bool selectedInterfaceAddress(std::array<quint8, 16>&) const override { return false; }
    void firmwareUpdateFinished() override { }

private:
    std::mutex m_lock;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // QCoreApplication keeps references to argc and argv, so both must outlive it and are static
    // too.
    static int argc = 1;
    static char name[] = "vkwp-fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    // Declared before the sessions that point to it: statics are destroyed in reverse order, so
    // the document outlasts both.
    static NullDocument document;
    static crewlink::KWSession management(&document, 2, 48, 256, crewlink::KWSession::Management);
    static crewlink::KWSession interrupt(&document, 2, 48, 256, crewlink::KWSession::Interrupt);
    int length = static_cast<int>(size);
    management.onFrame(nullptr, data, length);
    interrupt.onFrame(nullptr, data, length);
    return 0;
}
