#include "crewlink/net/tests/SimPeer.h"

#include "crewlink/net/tests/TestSupport.h"

#include <QFile>

#include <csignal>

namespace crewlink::test {

bool SimPeer::start(const QString& program, QStringList arguments)
{
    arguments << "--record" << m_folder.filePath("record");
    m_process.start(program, arguments);
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(5000))
        return false;
    QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
    if (words.size() < 2 || words[0] != "port")
        return false;
    m_port = static_cast<quint16>(words[1].toUInt());
    if (words.size() >= 4 && words[2] == "unit-port")
        m_unitPort = static_cast<quint16>(words[3].toUInt());
    return m_port != 0;
}

SimPeer::~SimPeer()
{
    m_process.kill();
    m_process.waitForFinished();
}

QStringList SimPeer::lines() const
{
    QFile file(m_folder.filePath("record"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines << QString::fromLatin1(line);
    }
    return lines;
}

std::vector<SimPeer::Frame> SimPeer::frames() const
{
    std::vector<Frame> frames;
    for (const QString& line : lines()) {
        QStringList words = line.split(' ');
        if (words.size() != 4 || words[0] != "frame")
            continue;
        QStringList pair = words[1].split('/');
        frames.push_back({ pair[0].toInt(), pair[1].toInt(), QByteArray::fromHex(words[3].toLatin1()) });
    }
    return frames;
}

std::vector<SimPeer::Frame> SimPeer::framesOf(int category, int command) const
{
    std::vector<Frame> matching;
    for (Frame& frame : frames()) {
        if (frame.category == category && frame.command == command)
            matching.push_back(std::move(frame));
    }
    return matching;
}

bool SimPeer::waitForFrame(int category, int command, int count, int milliseconds) const
{
    return waitUntil([&] { return static_cast<int>(framesOf(category, command).size()) >= count; }, milliseconds);
}

bool SimPeer::waitForLine(const QString& line, int milliseconds) const
{
    return waitUntil([&] { return lines().contains(line); }, milliseconds);
}

void SimPeer::toggleSilence()
{
    ::kill(static_cast<pid_t>(m_process.processId()), SIGUSR1);
}

} // namespace crewlink::test
