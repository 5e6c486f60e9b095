#pragma once

#include "model/ModelInfo.h"
#include "model/WorkgroupMember.h"

#include <QObject>

#include <memory>
#include <unordered_map>

class ModelInfoList;
class WorkgroupContext;

// An ordered list of owned members keyed by device id, found by id through an index in
// constant time (the first listed of equal ids). With a model table the models decide
// the slots and places of the members. No lock of its own: the document's lock guards
// every list. A member's device id is changed only through the list (never through a
// pointer), so that the index stays right.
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
    // The two members change places in the list; false, changing nothing, when one is
    // not listed.
    bool swapPlaces(quint64 first, quint64 second);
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
    // Inserts the member at position and indexes it.
    void insertAt(size_t position, std::unique_ptr<WorkgroupMember> member);
    // Indexes a member just put into the list.
    void indexInserted(WorkgroupMember* member);
    // Takes the id's index entry from the list again, after a change of its members.
    void reindex(quint64 deviceId);

    MemberVector m_members;

private:
    void rebuildIndex();

    std::unordered_map<quint64, WorkgroupMember*> m_index;
    const ModelInfoList* m_models;
    WorkgroupContext* m_owner;
    const WorkgroupMember* m_adding = nullptr;
};
