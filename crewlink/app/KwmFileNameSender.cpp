#include "app/KwmFileNameSender.h"

#include "app/ProgramNames.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int LifetimeMs = 10000;
constexpr int ConnectWaitMs = 1000;

}

KwmFileNameSender::KwmFileNameSender(QObject* parent)
    : QObject(parent)
    , m_socket(new QLocalSocket(this))
{
    connect(m_socket, &QLocalSocket::errorOccurred, this, &KwmFileNameSender::slotError);
    connect(m_socket, &QLocalSocket::readyRead, this, &KwmFileNameSender::slotReadyRead);
    QTimer::singleShot(LifetimeMs, QCoreApplication::instance(), &QCoreApplication::quit);
    QTimer::singleShot(0, this, &KwmFileNameSender::slotConnectionServer);
}

KwmFileNameSender::~KwmFileNameSender()
{
    m_socket->disconnectFromServer();
}

void KwmFileNameSender::slotConnectionServer()
{
    m_socket->abort();
    m_socket->connectToServer(ProgramNames::handOverServerName(), QIODevice::ReadWrite);
    if (!m_socket->waitForConnected(ConnectWaitMs)) {
        QCoreApplication::quit();
        return;
    }
    // The connection alone brings the running instance's window up; a file goes with it
    // only when one was given.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.last().isEmpty()) {
        m_socket->disconnectFromServer();
        QCoreApplication::quit();
        return;
    }
    QTextStream stream(m_socket);
    stream.setCodec("UTF-8");
    stream << arguments.last();
    stream.flush();
    m_socket->waitForBytesWritten(ProgramNames::HandOverWriteWaitMs);
}

void KwmFileNameSender::slotReadyRead()
{
    m_socket->waitForReadyRead(ProgramNames::HandOverReadWaitMs);
    m_socket->readAll();
    QCoreApplication::quit();
}

void KwmFileNameSender::slotError(QLocalSocket::LocalSocketError)
{
    QCoreApplication::quit();
}

int runSecondInstance(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    KwmFileNameSender sender;
    application.exec();
    return 0;
}
