#pragma once

#include "document/CrewlinkDoc.h"

#include <QThread>

#include <atomic>

namespace Dante {
class CDanteInterface;
}

// One pump of the Dante interface: mode 0 browsing, 1 routing, 2 monitoring, 3 device
// management. It runs pump rounds until its loop flag is cleared; a round waits at most
// the interface's select time-out (1 s), so the thread ends within about that time.
// The interface must outlive the thread's run.
class CrewlinkDoc::DanteThread : public QThread {
    Q_OBJECT
public:
    DanteThread(QObject* parent, Dante::CDanteInterface* dante, int mode);

    void stopLoop() { m_loop = false; }

protected:
    void run() override;

private:
    std::atomic<bool> m_loop { true };
    Dante::CDanteInterface* m_dante;
    int m_mode;
};
