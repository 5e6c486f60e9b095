#pragma once

#include "model/ModelInfo.h"
#include "model/WorkgroupMember.h"

#include <QObject>

class ModelInfoList;
class WorkgroupContext;

// An ordered list of owned members keyed by device id. With a model table the models
// decide the slots and places of the members. No lock of its own: the document's lock
// guards every list.
class WorkgroupData : public QObject {
    Q_OBJECT
public:
    WorkgroupData(QObject* parent, const ModelInfoList* models, WorkgroupContext* owner);
    ~WorkgroupData() override;

    // Registers a copy of the source: in the slot the model picks (autoSlot) or in the
    // requested one. False when the model refuses or, with autoSlot, is unknown.
    virtual bool addMember(const WorkgroupMember& source, bool autoSlot, quint16 functionId);
    virtual bool removeMemberById(quint64 deviceId);

    void replaceMember(const WorkgroupMember* source);
    void replaceAll(MemberVector members);
    void clear();
    void appendCopy(const WorkgroupMember& source);

    std::vector<WorkgroupMember> members() const;
    WorkgroupMember* findMemberById(quint64 deviceId);
    const WorkgroupMember* findMemberById(quint64 deviceId) const;
    int countByCategory(qint32 categoryId) const;
    int countByModel(quint16 modelId) const;

    const MemberVector& memberPointers() const { return m_members; }
    int count() const { return int(m_members.size()); }
    bool isEmpty() const { return m_members.empty(); }
    // The member that addMember is placing, null otherwise.
    const WorkgroupMember* memberBeingAdded() const { return m_adding; }

protected:
    const ModelInfo* modelOf(quint16 modelId) const;
    int indexOf(quint64 deviceId) const;

    MemberVector m_members;

private:
    const ModelInfoList* m_models;
    WorkgroupContext* m_owner;
    const WorkgroupMember* m_adding = nullptr;
};
