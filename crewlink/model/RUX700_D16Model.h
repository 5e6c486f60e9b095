#pragma once

#include "model/DeviceModel.h"

// The I/O rack with 16 digital channels, and the base of every I/O unit model. The I/O
// units of all models share one pool of eight slots, IO 1 to IO 8, numbered in the order
// of their names.
class RUX700_D16Model : public DeviceModel {
public:
    RUX700_D16Model();

    static bool isIoUnit(quint16 modelId) { return modelId >= 80 && modelId <= 83; }

    bool allocateSlot(const WorkgroupData& workgroup, QString& name, quint16& functionId, int& insertIndex) const override;
    bool canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString& message) const override;
    bool collectCandidates(WorkgroupContext* document, int functionId, std::vector<WorkgroupMember>& list) const override;
    const char* modelText() const override { return m_modelText; }
    bool hasRoom(WorkgroupContext* document) const override;
    QString setupDataTemplate(const QString& body) const override;
    void insertMember(MemberVector& list, std::unique_ptr<WorkgroupMember> member, int index, quint16 functionId, WorkgroupContext* document) const override;
    void removeMember(MemberVector& list, int index, WorkgroupContext* document) const override;
    bool nameEditable() const override { return false; }
    QString statusMessage(quint32 statusBits) const override;
    bool numberedByName() const override { return true; }

    int digitalInputCount() const { return m_digitalInputs; }
    int digitalOutputCount() const { return m_digitalOutputs; }
    int analogInputCount() const { return m_analogInputs; }
    int analogOutputCount() const { return m_analogOutputs; }

    virtual int clockSourceIndex(const QString& text) const;
    virtual QString clockSourceElement(int index) const;
    int dualWireIndex(const QString& text) const;
    QString dualWireElement(int channel, int index) const;
    int srcIndex(const QString& text) const;
    QString srcElement(int channel, int index) const;
    QString fsKey() const { return QStringLiteral("fs"); }

    virtual QString setupDataPath() const { return QStringLiteral("rux700/setup_data/mixer"); }
    virtual QString setupDataBody() const;

protected:
    struct Channels {
        int digitalInputs;
        int digitalOutputs;
        int analogInputs;
        int analogOutputs;
    };
    RUX700_D16Model(quint16 modelId, QString iconPath, const char* modelText, Channels channels);

    bool sharesSlots(const WorkgroupMember& member, int categoryId, quint16 modelId) const override;

private:
    // A registered I/O unit moves to another slot: its links close first.
    static void renumber(WorkgroupMember& member, int step, WorkgroupContext* document);

    const char* m_modelText;
    int m_digitalInputs;
    int m_digitalOutputs;
    int m_analogInputs;
    int m_analogOutputs;
};
