#include "app/KwmFileNameReceiver.h"

#include "app/ProgramNames.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>

namespace {

// A file name, not a file: anything longer is not read.
constexpr qint64 MaxFileNameBytes = 16 * 1024;

}

KwmFileNameReceiver::KwmFileNameReceiver(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    const QString name = ProgramNames::handOverServerName();
    QLocalServer::removeServer(name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(name))
        connect(m_server, &QLocalServer::newConnection, this, &KwmFileNameReceiver::connectionClient);
}

bool KwmFileNameReceiver::isListening() const
{
    return m_server->isListening();
}

void KwmFileNameReceiver::connectionClient()
{
    QLocalSocket* socket = m_server->nextPendingConnection();
    if (socket == nullptr)
        return;
    emit signalRaiseWindow();
    if (socket->waitForReadyRead(ProgramNames::HandOverReadWaitMs)) {
        const QString file = QString::fromUtf8(socket->read(MaxFileNameBytes));
        if (!file.isEmpty() && QFile::exists(file))
            emit loadScene(file);
    }
    QTextStream answer(socket);
    answer << ProgramNames::title();
    answer.flush();
    socket->waitForBytesWritten(ProgramNames::HandOverWriteWaitMs);
    socket->disconnectFromServer();
    delete socket;
}
