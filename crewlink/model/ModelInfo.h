#pragma once

#include "model/CategoryInfo.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class WorkgroupContext;
class WorkgroupData;
class WorkgroupMember;

using MemberVector = std::vector<std::unique_ptr<WorkgroupMember>>;

// Everything that depends on a unit's or DAW host's model: category, slots, counts and
// the registration, assignment and placement rules that differ between models.
class ModelInfo {
public:
    virtual ~ModelInfo() = default;

    const CategoryInfo& category() const { return *m_category; }
    int categoryId() const { return m_category->id(); }
    quint16 modelId() const { return m_modelId; }
    int maxCount() const { return m_maxCount; }
    const QMap<int, QString>& slotNames() const { return m_slotNames; }
    // Qt resource path of the model's icon; the windows load it.
    QString iconPath() const { return m_iconPath; }

    bool slotName(int functionId, QString& name) const;

    virtual bool allocateSlot(const WorkgroupData& workgroup, QString& name, quint16& functionId, int& insertIndex) const;
    virtual bool canRegister(WorkgroupContext* document, quint64 unitId, QString& message) const;
    virtual bool canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString& message) const;
    virtual bool collectCandidates(WorkgroupContext* document, int functionId, std::vector<WorkgroupMember>& list) const;
    virtual int insertIndex(const WorkgroupData& workgroup, int functionId, int categoryId, quint16 modelId) const;
    virtual const char* modelText() const { return ""; }
    virtual bool hasRoom(WorkgroupContext* document) const;
    virtual bool isolateCapable() const { return false; }
    virtual bool modeSwitchCapable() const { return false; }
    virtual QString setupDataTemplate(const QString& body) const;
    virtual void insertMember(MemberVector& list, std::unique_ptr<WorkgroupMember> member, int index, quint16 functionId, WorkgroupContext* document) const;
    virtual void removeMember(MemberVector& list, int index, WorkgroupContext* document) const;
    virtual bool nameEditable() const { return true; }
    virtual QString statusMessage(quint32 statusBits) const;

protected:
    ModelInfo(std::unique_ptr<CategoryInfo> category, quint16 modelId, int maxCount, QMap<int, QString> slotNames, QString iconPath);

    // Members that compete with this model for the same slots.
    virtual bool sharesSlots(const WorkgroupMember& member, int categoryId, quint16 modelId) const;
    // Where a member goes when no member of the same slots is listed.
    virtual int defaultInsertIndex(const WorkgroupData& workgroup) const = 0;
    // Common assignment check: both exist and have the same category.
    static bool bothExistSameCategory(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId);

private:
    std::unique_ptr<CategoryInfo> m_category;
    quint16 m_modelId;
    int m_maxCount;
    QMap<int, QString> m_slotNames;
    QString m_iconPath;
};

constexpr bool isClearState(quint32 stateWord)
{
    return (stateWord & 0x7) == 0;
}
