#include "model/WorkgroupData.h"

#include "model/ModelInfoList.h"

#include <algorithm>

WorkgroupData::WorkgroupData(QObject* parent, const ModelInfoList* models, WorkgroupContext* owner)
    : QObject(parent)
    , m_models(models)
    , m_owner(owner)
{
}

WorkgroupData::~WorkgroupData() = default;

const ModelInfo* WorkgroupData::modelOf(quint16 modelId) const
{
    return m_models != nullptr ? m_models->findModel(modelId) : nullptr;
}

int WorkgroupData::indexOf(quint64 deviceId) const
{
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i]->deviceID == deviceId)
            return int(i);
    }
    return -1;
}

bool WorkgroupData::addMember(const WorkgroupMember& source, bool autoSlot, quint16 requestedFunctionId)
{
    m_adding = &source;
    const ModelInfo* model = modelOf(source.modelID);
    QString name;
    quint16 functionId = 0;
    int insertAt = 0;
    bool placed = true;
    if (autoSlot) {
        placed = model != nullptr && model->allocateSlot(*this, name, functionId, insertAt);
    } else if (model != nullptr) {
        functionId = requestedFunctionId;
        placed = model->slotName(functionId, name);
        if (placed)
            insertAt = model->insertIndex(*this, functionId, source.categoryID, source.modelID);
    }
    m_adding = nullptr;
    if (!placed)
        return false;

    auto member = std::make_unique<WorkgroupMember>(source);
    member->kind = WorkgroupMember::KindRegistered;
    member->functionID = functionId;
    if (model != nullptr)
        model->insertMember(m_members, std::move(member), insertAt, functionId, m_owner);
    else
        m_members.insert(m_members.begin() + insertAt, std::move(member));
    return true;
}

bool WorkgroupData::removeMemberById(quint64 deviceId)
{
    const int index = indexOf(deviceId);
    if (index < 0)
        return false;
    if (const ModelInfo* model = modelOf(m_members[size_t(index)]->modelID))
        model->removeMember(m_members, index, m_owner);
    else
        m_members.erase(m_members.begin() + index);
    return true;
}

void WorkgroupData::replaceMember(const WorkgroupMember* source)
{
    if (source == nullptr)
        return;
    const WorkgroupMember copy(*source);
    removeMemberById(copy.deviceID);
    addMember(copy, true, 0);
}

void WorkgroupData::replaceAll(MemberVector members)
{
    m_members = std::move(members);
}

void WorkgroupData::clear()
{
    while (!m_members.empty())
        m_members.erase(m_members.begin());
}

void WorkgroupData::appendCopy(const WorkgroupMember& source)
{
    m_members.push_back(std::make_unique<WorkgroupMember>(source));
}

std::vector<WorkgroupMember> WorkgroupData::members() const
{
    std::vector<WorkgroupMember> copies;
    copies.reserve(m_members.size());
    for (const auto& member : m_members)
        copies.push_back(*member);
    return copies;
}

WorkgroupMember* WorkgroupData::findMemberById(quint64 deviceId)
{
    const int index = indexOf(deviceId);
    return index < 0 ? nullptr : m_members[size_t(index)].get();
}

const WorkgroupMember* WorkgroupData::findMemberById(quint64 deviceId) const
{
    const int index = indexOf(deviceId);
    return index < 0 ? nullptr : m_members[size_t(index)].get();
}

int WorkgroupData::countByCategory(qint32 categoryId) const
{
    return int(std::count_if(m_members.begin(), m_members.end(), [&](const auto& m) { return m->categoryID == categoryId; }));
}

int WorkgroupData::countByModel(quint16 modelId) const
{
    return int(std::count_if(m_members.begin(), m_members.end(), [&](const auto& m) { return m->modelID == modelId; }));
}
