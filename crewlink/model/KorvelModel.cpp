#include "model/KorvelModel.h"

#include "model/EnumData.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"
#include "model/WorkgroupMember.h"

KorvelModel::KorvelModel()
    : DAWModel(2, 2, { { 1, QStringLiteral("DAW B") }, { 2, QStringLiteral("DAW C") } }, QStringLiteral(":/images/KV_icon.png"), "korvel")
{
}

bool KorvelModel::canRegister(WorkgroupContext* document, quint64, QString& message) const
{
    if (document == nullptr)
        return true;
    bool dawB = false;
    bool dawC = false;
    for (const auto& member : document->registeredMembers().memberPointers()) {
        if (member->categoryID != 0)
            continue;
        dawB = dawB || member->functionID == 1;
        dawC = dawC || member->functionID == 2;
    }
    if (!dawB || !dawC)
        return true;
    message = QString::fromLocal8Bit("Cannot register");
    return false;
}

bool KorvelModel::canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString& message) const
{
    if (bothExistSameCategory(document, seenUnitId, memberId) && document->registeredMembers().findMemberById(memberId)->functionID != 0)
        return true;
    message = QString::fromLocal8Bit("Cannot assign as DAW-A");
    return false;
}

bool KorvelModel::collectCandidates(WorkgroupContext* document, int, std::vector<WorkgroupMember>& list) const
{
    if (document == nullptr)
        return false;
    for (const auto& member : document->registeredMembers().memberPointers()) {
        if (member->categoryID == 0 && member->functionID != 0)
            list.push_back(*member);
    }
    for (const auto& member : document->enumeratedMembers().memberPointers()) {
        if (member->categoryID == 0 && isClearState(member->remoteState) && isClearState(member->monitorState))
            list.push_back(*member);
    }
    return true;
}
