#include "model/ModelInfo.h"

#include "model/EnumData.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"
#include "model/WorkgroupMember.h"

ModelInfo::ModelInfo(std::unique_ptr<CategoryInfo> category, quint16 modelId, int maxCount, QMap<int, QString> slotNames, QString iconPath)
    : m_category(std::move(category))
    , m_modelId(modelId)
    , m_maxCount(maxCount)
    , m_slotNames(std::move(slotNames))
    , m_iconPath(std::move(iconPath))
{
}

bool ModelInfo::slotName(int functionId, QString& name) const
{
    auto it = m_slotNames.constFind(functionId);
    if (it == m_slotNames.constEnd())
        return false;
    name = it.value();
    return true;
}

bool ModelInfo::sharesSlots(const WorkgroupMember& member, int categoryId, quint16 modelId) const
{
    return member.categoryID == categoryId && member.modelID == modelId;
}

bool ModelInfo::allocateSlot(const WorkgroupData& workgroup, QString& name, quint16& functionId, int& insertIndexOut) const
{
    for (auto it = m_slotNames.constBegin(); it != m_slotNames.constEnd(); ++it) {
        bool taken = false;
        for (const auto& member : workgroup.memberPointers()) {
            if (member->functionID == it.key() && sharesSlots(*member, categoryId(), m_modelId)) {
                taken = true;
                break;
            }
        }
        if (taken)
            continue;
        name = it.value();
        functionId = quint16(it.key());
        insertIndexOut = insertIndex(workgroup, it.key(), categoryId(), m_modelId);
        return true;
    }
    return false;
}

bool ModelInfo::canRegister(WorkgroupContext*, quint64, QString&) const
{
    return true;
}

bool ModelInfo::bothExistSameCategory(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId)
{
    if (document == nullptr)
        return false;
    const WorkgroupMember* seen = document->enumeratedMembers().findMemberById(seenUnitId);
    const WorkgroupMember* member = document->registeredMembers().findMemberById(memberId);
    return seen != nullptr && member != nullptr && seen->categoryID == member->categoryID;
}

bool ModelInfo::canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString&) const
{
    if (!bothExistSameCategory(document, seenUnitId, memberId))
        return false;
    const WorkgroupMember* seen = document->enumeratedMembers().findMemberById(seenUnitId);
    const WorkgroupMember* member = document->registeredMembers().findMemberById(memberId);
    return seen->modelID == member->modelID;
}

bool ModelInfo::collectCandidates(WorkgroupContext* document, int, std::vector<WorkgroupMember>& list) const
{
    if (document == nullptr)
        return false;
    for (const auto& member : document->registeredMembers().memberPointers()) {
        if (member->modelID == m_modelId)
            list.push_back(*member);
    }
    for (const auto& member : document->enumeratedMembers().memberPointers()) {
        if (member->modelID == m_modelId && isClearState(member->remoteState))
            list.push_back(*member);
    }
    return true;
}

int ModelInfo::insertIndex(const WorkgroupData& workgroup, int functionId, int categoryIdArg, quint16 modelIdArg) const
{
    const MemberVector& members = workgroup.memberPointers();
    int candidate = -1;
    for (int i = int(members.size()) - 1; i >= 0; --i) {
        const WorkgroupMember& member = *members[size_t(i)];
        if (!sharesSlots(member, categoryIdArg, modelIdArg))
            continue;
        if (member.functionID < functionId)
            return i + 1;
        if (member.functionID > functionId)
            candidate = i;
    }
    return candidate >= 0 ? candidate : defaultInsertIndex(workgroup);
}

bool ModelInfo::hasRoom(WorkgroupContext*) const
{
    return true;
}

QString ModelInfo::setupDataTemplate(const QString&) const
{
    return {};
}

void ModelInfo::insertMember(MemberVector& list, std::unique_ptr<WorkgroupMember> member, int index, quint16, WorkgroupContext*) const
{
    Q_ASSERT(index >= 0 && size_t(index) <= list.size());
    list.insert(list.begin() + index, std::move(member));
}

void ModelInfo::removeMember(MemberVector& list, int index, WorkgroupContext*) const
{
    Q_ASSERT(index >= 0 && size_t(index) < list.size());
    list.erase(list.begin() + index);
}

QString ModelInfo::statusMessage(quint32) const
{
    return {};
}
