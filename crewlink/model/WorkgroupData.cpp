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
    if (!m_index.contains(deviceId))
        return -1;
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i]->deviceID == deviceId)
            return int(i);
    }
    return -1;
}

void WorkgroupData::insertAt(size_t position, std::unique_ptr<WorkgroupMember> member)
{
    WorkgroupMember* inserted = member.get();
    m_members.insert(m_members.begin() + qsizetype(position), std::move(member));
    indexInserted(inserted);
}

void WorkgroupData::indexInserted(WorkgroupMember* member)
{
    // With an equal id listed already, the first listed of them is indexed.
    if (!m_index.emplace(member->deviceID, member).second)
        reindex(member->deviceID);
}

void WorkgroupData::reindex(quint64 deviceId)
{
    m_index.erase(deviceId);
    for (const auto& member : m_members) {
        if (member->deviceID == deviceId) {
            m_index.emplace(deviceId, member.get());
            return;
        }
    }
}

void WorkgroupData::rebuildIndex()
{
    m_index.clear();
    for (const auto& member : m_members)
        m_index.emplace(member->deviceID, member.get());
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
    WorkgroupMember* inserted = member.get();
    if (model != nullptr)
        model->insertMember(m_members, std::move(member), insertAt, functionId, m_owner);
    else
        m_members.insert(m_members.begin() + insertAt, std::move(member));
    indexInserted(inserted);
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
    reindex(deviceId);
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

bool WorkgroupData::swapPlaces(quint64 first, quint64 second)
{
    const int firstIndex = indexOf(first);
    const int secondIndex = indexOf(second);
    if (firstIndex < 0 || secondIndex < 0)
        return false;
    std::swap(m_members[size_t(firstIndex)], m_members[size_t(secondIndex)]);
    return true;
}

void WorkgroupData::replaceAll(MemberVector members)
{
    m_members = std::move(members);
    rebuildIndex();
}

void WorkgroupData::clear()
{
    while (!m_members.empty())
        m_members.erase(m_members.begin());
    m_index.clear();
}

void WorkgroupData::appendCopy(const WorkgroupMember& source)
{
    insertAt(m_members.size(), std::make_unique<WorkgroupMember>(source));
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
    auto entry = m_index.find(deviceId);
    return entry == m_index.end() ? nullptr : entry->second;
}

const WorkgroupMember* WorkgroupData::findMemberById(quint64 deviceId) const
{
    auto entry = m_index.find(deviceId);
    return entry == m_index.end() ? nullptr : entry->second;
}

int WorkgroupData::countByCategory(qint32 categoryId) const
{
    return int(std::count_if(m_members.begin(), m_members.end(), [&](const auto& m) { return m->categoryID == categoryId; }));
}

int WorkgroupData::countByModel(quint16 modelId) const
{
    return int(std::count_if(m_members.begin(), m_members.end(), [&](const auto& m) { return m->modelID == modelId; }));
}
