#include "model/RUX700_D16Model.h"

#include "model/EnumData.h"
#include "model/SetupDataElements.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"
#include "model/WorkgroupMember.h"

namespace {

constexpr int FirstIoFunction = 96;
constexpr int LastIoFunction = 103;
constexpr int IoSlotCount = 8;

const char* const Rux700ClockSources[10] = { "Dante", "BNC", "AES/EBU1-1/2", "AES/EBU1-3/4", "AES/EBU1-5/6", "AES/EBU1-7/8",
    "AES/EBU2-1/2", "AES/EBU2-3/4", "AES/EBU2-5/6", "AES/EBU2-7/8" };

QMap<int, QString> ioSlotNames()
{
    QMap<int, QString> names;
    for (int i = 0; i < IoSlotCount; ++i)
        names.insert(FirstIoFunction + i, QStringLiteral("IO %1").arg(i + 1));
    return names;
}

int countIoUnits(const WorkgroupData& workgroup)
{
    int count = 0;
    for (const auto& member : workgroup.memberPointers())
        count += RUX700_D16Model::isIoUnit(member->modelID) ? 1 : 0;
    return count;
}

QString emptyElements(const char* key, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("<%1%2 />").arg(QLatin1String(key)).arg(i);
    return text;
}

}

RUX700_D16Model::RUX700_D16Model()
    : RUX700_D16Model(80, QStringLiteral(":/images/tq16d.png"), "rux700-d16", { 16, 16, 0, 0 })
{
}

RUX700_D16Model::RUX700_D16Model(quint16 modelId, QString iconPath, const char* modelText, Channels channels)
    : DeviceModel(modelId, IoSlotCount, ioSlotNames(), std::move(iconPath), RemoteFromDawAOnly)
    , m_modelText(modelText)
    , m_digitalInputs(channels.digitalInputs)
    , m_digitalOutputs(channels.digitalOutputs)
    , m_analogInputs(channels.analogInputs)
    , m_analogOutputs(channels.analogOutputs)
{
}

bool RUX700_D16Model::sharesSlots(const WorkgroupMember& member, int categoryId, quint16) const
{
    return member.categoryID == categoryId && isIoUnit(member.modelID);
}

bool RUX700_D16Model::allocateSlot(const WorkgroupData& workgroup, QString& name, quint16& functionId, int& insertIndexOut) const
{
    if (countIoUnits(workgroup) >= IoSlotCount)
        return false;
    const WorkgroupMember* adding = workgroup.memberBeingAdded();
    const QString newName = adding != nullptr ? adding->realnickname() : QString();
    const MemberVector& members = workgroup.memberPointers();
    int counter = FirstIoFunction;
    int position = int(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (!isIoUnit(members[i]->modelID))
            continue;
        if (members[i]->realnickname().compare(newName, Qt::CaseInsensitive) >= 0) {
            position = int(i);
            break;
        }
        ++counter;
        position = int(i) + 1;
    }
    if (counter > LastIoFunction)
        return false;
    functionId = quint16(counter);
    slotName(counter, name);
    insertIndexOut = position;
    return true;
}

bool RUX700_D16Model::canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString&) const
{
    if (!bothExistSameCategory(document, seenUnitId, memberId))
        return false;
    return isIoUnit(document->registeredMembers().findMemberById(memberId)->modelID);
}

bool RUX700_D16Model::collectCandidates(WorkgroupContext* document, int functionId, std::vector<WorkgroupMember>& list) const
{
    if (document == nullptr)
        return false;
    for (const auto& member : document->registeredMembers().memberPointers()) {
        if (isIoUnit(member->modelID) && member->functionID == functionId) {
            list.push_back(*member);
            break;
        }
    }
    for (const auto& member : document->enumeratedMembers().memberPointers()) {
        if (isIoUnit(member->modelID) && isClearState(member->remoteState))
            list.push_back(*member);
    }
    return true;
}

bool RUX700_D16Model::hasRoom(WorkgroupContext* document) const
{
    if (document == nullptr)
        return false;
    return countIoUnits(document->registeredMembers()) < IoSlotCount;
}

void RUX700_D16Model::renumber(WorkgroupMember& member, int step, WorkgroupContext* document)
{
    if (document != nullptr && member.activeSession() != nullptr)
        document->releaseRenumberedMember(member);
    member.functionID = quint16(member.functionID + step);
}

void RUX700_D16Model::insertMember(MemberVector& list, std::unique_ptr<WorkgroupMember> member, int index, quint16 functionId, WorkgroupContext* document) const
{
    Q_ASSERT(index >= 0 && size_t(index) <= list.size());
    for (size_t i = size_t(index); i < list.size(); ++i) {
        if (isIoUnit(list[i]->modelID) && list[i]->functionID >= functionId)
            renumber(*list[i], +1, document);
    }
    list.insert(list.begin() + index, std::move(member));
    if (document != nullptr)
        document->notifyFunctionChange();
}

void RUX700_D16Model::removeMember(MemberVector& list, int index, WorkgroupContext* document) const
{
    Q_ASSERT(index >= 0 && size_t(index) < list.size());
    for (size_t i = size_t(index) + 1; i < list.size(); ++i) {
        if (isIoUnit(list[i]->modelID))
            renumber(*list[i], -1, document);
    }
    list.erase(list.begin() + index);
}

QString RUX700_D16Model::statusMessage(quint32 statusBits) const
{
    return (statusBits & 1) ? QStringLiteral("Cooling fan is not working.") : QString();
}

int RUX700_D16Model::clockSourceIndex(const QString& text) const
{
    return indexOfOption(Rux700ClockSources, 10, text);
}

QString RUX700_D16Model::clockSourceElement(int index) const
{
    const QString key = QStringLiteral("clock_source");
    if (index < 0)
        return key;
    return valueElement(key, index < 10 ? QString::fromLatin1(Rux700ClockSources[index]) : QString());
}

int RUX700_D16Model::dualWireIndex(const QString& text) const
{
    return indexOfOption(OffOnOptions, 2, text);
}

QString RUX700_D16Model::dualWireElement(int channel, int index) const
{
    return makeValueElement(QStringLiteral("dual_wire%1").arg(channel / 8 + 1), OffOnOptions, 2, index);
}

int RUX700_D16Model::srcIndex(const QString& text) const
{
    return indexOfOption(OffOnOptions, 2, text);
}

QString RUX700_D16Model::srcElement(int channel, int index) const
{
    return makeValueElement(QStringLiteral("src%1").arg(channel / 2 + 1), OffOnOptions, 2, index);
}

QString RUX700_D16Model::setupDataBody() const
{
    return emptyElements("src", m_digitalInputs / 2) + emptyElements("input_trim", m_analogInputs)
        + emptyElements("output_trim", m_analogOutputs) + emptyElements("dual_wire", m_digitalInputs / 8);
}

QString RUX700_D16Model::setupDataTemplate(const QString& body) const
{
    const QString content = body.isEmpty() ? QStringLiteral("<fs /><clock_source />") + setupDataBody() : body;
    return QStringLiteral("<rux700>") + attributeEnvelope() + QStringLiteral("<setup_data><mixer>") + content
        + QStringLiteral("</mixer></setup_data></rux700>");
}
