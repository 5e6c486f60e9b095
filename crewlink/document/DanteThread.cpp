/*
 * Repeats one pump mode on its own thread; the flag is tested between rounds, so a stop waits for
 * the current one.
 */
#include "document/DanteThread.h"

#include "document/DanteInterface.h"

CrewlinkDoc::DanteThread::DanteThread(QObject* parent, Dante::CDanteInterface* dante, int mode)
    : QThread(parent)
    , m_dante(dante)
    , m_mode(mode)
{
    Q_ASSERT(dante != nullptr);
    Q_ASSERT(mode >= 0 && mode < DantePumpCount);
}

// A failed round sleeps 100 ms inside the pump.
void CrewlinkDoc::DanteThread::run()
{
    while (m_loop)
        m_dante->pump(m_mode);
}
