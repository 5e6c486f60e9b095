#pragma once

#include "model/ModelInfo.h"

// A DAW host model: slots DAW A to C, placed before every device.
class DAWModel : public ModelInfo {
public:
    static QMap<int, QString> defaultSlotNames();

    bool canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString& message) const override;
    bool collectCandidates(WorkgroupContext* document, int functionId, std::vector<WorkgroupMember>& list) const override;
    bool hasRoom(WorkgroupContext* document) const override;
    const char* modelText() const override { return m_modelText; }

protected:
    DAWModel(quint16 modelId, int maxCount, QMap<int, QString> slotNames, QString iconPath, const char* modelText);

    bool sharesSlots(const WorkgroupMember& member, int categoryId, quint16 modelId) const override;
    int defaultInsertIndex(const WorkgroupData& workgroup) const override;

private:
    const char* m_modelText;
};
