#include "model/DAWModel.h"

#include "model/EnumData.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"
#include "model/WorkgroupMember.h"

namespace {

constexpr int DawCategory = 0;

bool mayBeDawA(const WorkgroupMember& member)
{
    return member.modelID == 1 || member.modelID == 3;
}

}

QMap<int, QString> DAWModel::defaultSlotNames()
{
    return { { 0, QStringLiteral("DAW A") }, { 1, QStringLiteral("DAW B") }, { 2, QStringLiteral("DAW C") } };
}

DAWModel::DAWModel(quint16 modelId, int maxCount, QMap<int, QString> slotNames, QString iconPath, const char* modelText)
    : ModelInfo(std::make_unique<CategoryInfoDaw>(), modelId, maxCount, std::move(slotNames), std::move(iconPath))
    , m_modelText(modelText)
{
}

bool DAWModel::sharesSlots(const WorkgroupMember& member, int categoryId, quint16) const
{
    return member.categoryID == categoryId;
}

int DAWModel::defaultInsertIndex(const WorkgroupData&) const
{
    return 0;
}

bool DAWModel::canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString&) const
{
    return bothExistSameCategory(document, seenUnitId, memberId);
}

bool DAWModel::collectCandidates(WorkgroupContext* document, int functionId, std::vector<WorkgroupMember>& list) const
{
    if (document == nullptr)
        return false;
    const bool dawA = functionId == 0;
    for (const auto& member : document->registeredMembers().memberPointers()) {
        if (member->categoryID == DawCategory && (!dawA || mayBeDawA(*member)))
            list.push_back(*member);
    }
    for (const auto& member : document->enumeratedMembers().memberPointers()) {
        if (member->categoryID != DawCategory || (dawA && !mayBeDawA(*member)))
            continue;
        if (isClearState(member->remoteState) && isClearState(member->monitorState))
            list.push_back(*member);
    }
    return true;
}

bool DAWModel::hasRoom(WorkgroupContext* document) const
{
    if (document == nullptr)
        return false;
    const WorkgroupData& workgroup = document->registeredMembers();
    return workgroup.countByCategory(DawCategory) < category().limit() && workgroup.countByModel(modelId()) < maxCount();
}
