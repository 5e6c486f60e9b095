#pragma once

#include "document/CrewlinkEvents.h"
#include "net/KWSession.h"

#include <QEvent>
#include <QPointer>

// Asks the document to delete a session once the current event has finished; the
// guarded pointer is null when the session is already gone.
class DeleteKWSession : public QEvent {
public:
    explicit DeleteKWSession(crewlink::KWSession* session)
        : QEvent(CrewlinkEvents::DeleteSession)
        , session(session)
    {
    }

    QPointer<crewlink::KWSession> session;
};
