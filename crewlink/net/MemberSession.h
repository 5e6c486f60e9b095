#pragma once

#include <QtGlobal>

// What the member lists and the document ask of a member's management session. The
// session class implements it; a member points to its session without owning it.
class MemberSession {
public:
    virtual ~MemberSession() = default;

    // The session exists, is not being destroyed and has started opening.
    virtual bool isActive() const = 0;
    virtual bool sendPresenceAck(quint64 workgroupId) = 0;
    virtual bool sendManageSessionDisconnectReq(quint64 workgroupId) = 0;
};
