#pragma once

#include "crewlink/net/tests/TestSupport.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace crewlink::test {

// A simulated peer program (console unit or DAW host) started for a test, with the
// lines it records.
class SimPeer {
public:
    struct Frame {
        int category;
        int command;
        QByteArray bytes;
    };

    // Starts the program with the arguments and a record file; false when it does not
    // report its ports.
    bool start(const QString& program, QStringList arguments);
    ~SimPeer();

    quint16 port() const { return m_port; }
    quint16 unitPort() const { return m_unitPort; }
    QStringList lines() const;
    std::vector<Frame> frames() const;
    std::vector<Frame> framesOf(int category, int command) const;
    bool waitForFrame(int category, int command, int count = 1, int milliseconds = kWaitMs) const;
    bool waitForLine(const QString& line, int milliseconds = kWaitMs) const;
    // SIGUSR1: a unit falls silent.
    void toggleSilence();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port { 0 };
    quint16 m_unitPort { 0 };
};

} // namespace crewlink::test
