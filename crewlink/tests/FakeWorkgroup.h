/*
 * Puts the real member lists into a context that records instead of acting. The registered list is
 * built with this context, so what it asks for lands in deleted, released and functionChanges;
 * FakeSession likewise keeps the workgroup ids it was to send and reports success.
 */
#pragma once

#include "model/EnumData.h"
#include "net/MemberSession.h"
#include "model/ModelInfoList.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"

#include <vector>

// A session that records what it was asked to send.
class FakeSession final : public MemberSession {
public:
    bool isActive() const override { return active; }
    bool sendPresenceAck(quint64 workgroupId) override
    {
        acks.push_back(workgroupId);
        return true;
    }
    bool sendManageSessionDisconnectReq(quint64 workgroupId) override
    {
        disconnects.push_back(workgroupId);
        return true;
    }

    bool active = true;
    std::vector<quint64> acks;
    std::vector<quint64> disconnects;
};

// The two member lists of a document, with the session work recorded.
class FakeWorkgroup final : public WorkgroupContext {
public:
    WorkgroupData& registeredMembers() override { return registered; }
    EnumData& enumeratedMembers() override { return enumerated; }
    // The pointer is only noted, so the session still belongs to the test.
    void postDeleteSession(MemberSession* session) override { deleted.push_back(session); }
    void releaseRenumberedMember(WorkgroupMember& member) override { released.push_back({ member.deviceID, member.functionID }); }
    void notifyFunctionChange() override { ++functionChanges; }

    ModelInfoList models;
    // Declared after models, whose address both lists take: models is built before them and
    // destroyed after them.
    WorkgroupData registered { nullptr, &models, this };
    EnumData enumerated { nullptr, &models, nullptr };
    std::vector<MemberSession*> deleted;
    std::vector<std::pair<quint64, quint16>> released;
    int functionChanges = 0;
};

inline WorkgroupMember makeMember(quint64 id, quint16 modelId, const char* name = "", qint32 category = -1)
{
    WorkgroupMember member;
    member.deviceID = id;
    member.modelID = modelId;
    // A negative category is derived from the model: 3 gives 0, 48 gives 1.
    member.categoryID = category >= 0 ? category : (modelId < 16 ? 0 : 1);
    member.setNickname(QString::fromLatin1(name));
    return member;
}
