// The console units' links to the DAW hosts, their indicators and KVM switch texts.
// Everything here runs with the document lock held.
#include "document/CrewlinkDoc.h"

#include "model/DeviceModel.h"
#include "net/KWSession.h"

#include <algorithm>

using crewlink::KWSession;

namespace {

// A model id and a function id that rule a pair out together: a unit with function 66 gets no
// remote link from a host of model 2, and no monitor link while it follows such a host.
constexpr quint16 KorvelModel = 2;
constexpr quint16 FaderThree = 66;
constexpr int DawCount = 3;
// Indicator positions: 0 isolate, 1 main mode, then one for each DAW function, so functions 0 to 2
// sit at positions 2 to 4. The unit's key numbers follow the same layout, see unitKey.
constexpr int FirstDawIndicator = 2;
constexpr int IsolateIndicator = 0;
constexpr int MainIndicator = 1;
// A setup entry's ports hold three texts for normal mode, indexed by DAW function, then three for
// main mode.
constexpr int MainTextOffset = 3;

bool contains(const std::vector<quint64>& ids, quint64 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool established(quint32 stateWord)
{
    return linkState(stateWord) == LinkEstablished;
}

}

const ModelInfo* CrewlinkDoc::modelOfMember(const WorkgroupMember& member) const
{
    return m_models->findModel(member.modelID);
}

// An unknown model, or one that is not a DeviceModel, gives 0, so every flag test on such a member
// fails and it gets no links.
int CrewlinkDoc::deviceFlagsOf(const WorkgroupMember& member) const
{
    auto device = dynamic_cast<const DeviceModel*>(modelOfMember(member));
    return device != nullptr ? device->deviceFlags() : 0;
}

// The DAW function a unit takes its remote link from. The DAW-A-only flag wins over any stored
// choice; otherwise an isolated unit has its own DAW and the others share m_commonDaw. The result
// is a function id, which functionMember turns into a member id.
quint16 CrewlinkDoc::followedFunction(const WorkgroupMember& unit) const
{
    if (deviceFlagsOf(unit) & DeviceModel::RemoteFromDawAOnly)
        return 0;
    return unit.isolateMode ? unit.isolateModeDAW : m_commonDaw;
}

// The first member in list order wins when several carry the function. 0 means that nobody has it.
quint64 CrewlinkDoc::functionMember(quint16 functionId) const
{
    for (const auto& member : m_registered->memberPointers()) {
        if (member->functionID == functionId)
            return member->deviceID;
    }
    return 0;
}

// Unlike functionMember(0), this also demands category 0, the DAW hosts.
quint64 CrewlinkDoc::firstDawA()
{
    for (const auto& member : m_registered->memberPointers()) {
        if (member->categoryID == 0 && member->functionID == 0)
            return member->deviceID;
    }
    return 0;
}

// Online takes more than an established state: the host must also belong to this program's own
// workgroup. A host that is established in another workgroup counts as offline.
bool CrewlinkDoc::isDawOnline(quint16 functionId) const
{
    const WorkgroupMember* daw = m_registered->findMemberById(functionMember(functionId));
    return daw != nullptr && established(daw->unitState) && daw->workgroupID == m_ownId;
}

quint64 CrewlinkDoc::followedDaw(quint64 unitId)
{
    const WorkgroupMember* unit = m_registered->findMemberById(unitId);
    return unit != nullptr ? functionMember(followedFunction(*unit)) : 0;
}

void CrewlinkDoc::openRemoteLink(quint64 dawId, quint64 unitId)
{
    WorkgroupMember* daw = m_registered->findMemberById(dawId);
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    // A missing DAW shows up as a missing session, so the single check below covers both before
    // daw is dereferenced.
    KWSession* session = sessionOf(daw);
    if (session == nullptr || unit == nullptr)
        return;
    // The request goes to the DAW host, not to the unit, and names the lower of the two link
    // versions, so that neither end is asked for more than it has: versions 3 and 2 give 2.
    session->sendRemoteControlSessionReq(m_ownId, unitId, unit->functionID, unit->isolateMode,
        std::min(daw->linkVersion, unit->linkVersion));
    unit->remoteRequest = true;
}

void CrewlinkDoc::openMonitorLink(quint64 dawId, quint64 unitId)
{
    WorkgroupMember* daw = m_registered->findMemberById(dawId);
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    KWSession* session = sessionOf(daw);
    if (session == nullptr || unit == nullptr)
        return;
    session->sendMonitorSessionReq(m_ownId, unitId, unit->functionID, 0, std::min(daw->linkVersion, unit->linkVersion));
    unit->monitorRequest = true;
}

// Requests the remote links of all units that follow this DAW and have none yet. It can be called
// repeatedly: a unit whose link state is no longer 0 is passed over.
void CrewlinkDoc::openRemoteLinksForDaw(quint64 dawId)
{
    const WorkgroupMember* daw = m_registered->findMemberById(dawId);
    if (daw == nullptr)
        return;
    // The other DAWs have to wait for DAW A: without a session to it and an established state
    // there, they get no links.
    if (daw->functionID != 0) {
        const WorkgroupMember* dawA = m_registered->findMemberById(firstDawA());
        if (sessionOf(dawA) == nullptr || !established(dawA->unitState))
            return;
    }
    std::vector<quint64> units;
    for (const auto& unit : m_registered->memberPointers()) {
        const int flags = deviceFlagsOf(*unit);
        if (unit->categoryID != 1 || !(flags & (DeviceModel::RemoteFromFollowedDaw | DeviceModel::RemoteFromDawAOnly)))
            continue;
        if ((flags & DeviceModel::RemoteFromDawAOnly) && daw->functionID != 0)
            continue;
        if (unit->workgroupID != m_ownId || !established(unit->unitState) || linkState(unit->remoteState) != 0)
            continue;
        // A unit counts only when this very host is the member found for the function it follows;
        // a second host with the same function gets nothing.
        const quint16 followed = followedFunction(*unit);
        if (functionMember(followed) != dawId)
            continue;
        if (unit->functionID == FaderThree && daw->modelID == KorvelModel)
            continue;
        // Units already listed as remote peers, and units whose links were closed on request
        // (closedByUs, set in closeRemoteLinks), are not opened again here.
        if (contains(m_dawRemotePeers, unit->deviceID) || !isDawOnline(followed) || unit->closedByUs)
            continue;
        // A new link starts with no indicator known to be sent, so the next sendIndicators sends
        // every position again, even those whose value has not changed.
        unit->sentIndicators.fill(WorkgroupMember::IndicatorNotSent);
        units.push_back(unit->deviceID);
    }
    for (quint64 unitId : units)
        openRemoteLink(dawId, unitId);
}

// Monitor links come from DAW A alone, whichever DAW the unit follows. The followed DAW matters
// only for the function 66 exclusion.
void CrewlinkDoc::openMonitorLinksForDaw(quint64 dawId)
{
    const WorkgroupMember* daw = m_registered->findMemberById(dawId);
    if (daw == nullptr || daw->functionID != 0)
        return;
    std::vector<quint64> units;
    for (const auto& unit : m_registered->memberPointers()) {
        if (unit->categoryID != 1 || !(deviceFlagsOf(*unit) & DeviceModel::MonitorFromDawA))
            continue;
        const WorkgroupMember* followed = m_registered->findMemberById(functionMember(followedFunction(*unit)));
        if (unit->functionID == FaderThree && followed != nullptr && followed->modelID == KorvelModel)
            continue;
        if (unit->workgroupID != m_ownId || !established(unit->unitState) || linkState(unit->monitorState) != 0)
            continue;
        if (contains(m_dawMonitorPeers, unit->deviceID) || !isDawOnline(0))
            continue;
        units.push_back(unit->deviceID);
    }
    for (quint64 unitId : units)
        openMonitorLink(dawId, unitId);
}

// For a DAW host this closes the links of every console unit that has a session, and true means
// that at least one request was sent. For a unit it closes that unit's link, and true means that
// the link was established; the request is sent either way.
bool CrewlinkDoc::closeRemoteLinks(quint64 id)
{
    WorkgroupMember* member = m_registered->findMemberById(id);
    KWSession* own = sessionOf(member);
    if (own == nullptr)
        return false;
    if (member->categoryID == 0) {
        bool sent = false;
        for (const auto& device : m_registered->memberPointers()) {
            if (device->categoryID != 1 || sessionOf(device.get()) == nullptr)
                continue;
            // Marks the unit before the request goes out, so that the host's next presence does
            // not open the link again through openRemoteLinksForDaw.
            device->closedByUs = true;
            own->sendRemoteControlSessionCloseReq(device->workgroupID, device->functionID);
            sent = true;
        }
        return sent;
    }
    // The followed DAW is the end that holds the link, so its session is preferred; the unit's own
    // session serves when that DAW has none.
    KWSession* daw = sessionOf(m_registered->findMemberById(followedDaw(id)));
    (daw != nullptr ? daw : own)->sendRemoteControlSessionCloseReq(member->workgroupID, member->functionID);
    return established(member->remoteState);
}

bool CrewlinkDoc::closeMonitorLinks(quint64 id)
{
    WorkgroupMember* member = m_registered->findMemberById(id);
    KWSession* own = sessionOf(member);
    if (own == nullptr)
        return false;
    // Same scheme as closeRemoteLinks, except that a host other than DAW A has no monitor links to
    // close.
    if (member->categoryID == 0) {
        if (member->functionID != 0)
            return false;
        bool sent = false;
        for (const auto& device : m_registered->memberPointers()) {
            if (device->categoryID != 1 || sessionOf(device.get()) == nullptr)
                continue;
            device->closedByUs = true;
            own->sendMonitorSessionCloseReq(device->workgroupID, device->functionID);
            sent = true;
        }
        return sent;
    }
    KWSession* dawA = sessionOf(m_registered->findMemberById(firstDawA()));
    (dawA != nullptr ? dawA : own)->sendMonitorSessionCloseReq(member->workgroupID, member->functionID);
    return established(member->monitorState);
}

// Recomputes the DAW indicators of every established unit: 0 offline, 1 online, 2 online and
// followed. With DAWs 0 and 1 online and the unit following 1, positions 2 to 4 become 1, 2, 0.
void CrewlinkDoc::updateDawIndicators()
{
    for (const auto& unit : m_registered->memberPointers()) {
        if (unit->categoryID != 1 || unit->workgroupID == 0 || !established(unit->unitState))
            continue;
        // Starts after the isolate and main indicators, which have their own update methods and
        // must keep their values.
        std::fill(unit->indicators.begin() + FirstDawIndicator, unit->indicators.end(), 0);
        const quint16 followed = followedFunction(*unit);
        for (const auto& daw : m_registered->memberPointers()) {
            if (daw->categoryID != 0 || daw->functionID >= DawCount || !isDawOnline(daw->functionID))
                continue;
            unit->indicators[FirstDawIndicator + daw->functionID] = daw->functionID == followed ? 2 : 1;
        }
    }
    sendIndicators(0);
}

// Only stores the value, 1 isolated and 2 not; sendIndicators has to follow for the unit to get
// it.
void CrewlinkDoc::updateIsolateIndicator(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    if (sessionOf(unit) == nullptr)
        return;
    const ModelInfo* model = modelOfMember(*unit);
    if (model == nullptr || !model->isolateCapable() || !established(unit->remoteState) || !established(unit->unitState))
        return;
    unit->indicators[IsolateIndicator] = unit->isolateMode ? 1 : 2;
}

void CrewlinkDoc::updateMainIndicator(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    const ModelInfo* model = unit != nullptr ? modelOfMember(*unit) : nullptr;
    if (model == nullptr || !model->modeSwitchCapable())
        return;
    // The values run the other way round from the isolate indicator: 2 is on, 1 is off.
    unit->indicators[MainIndicator] = unit->mainMode ? 2 : 1;
}

// Sends the difference between indicators and sentIndicators. To force a position out again, set
// its sent value to IndicatorNotSent first, as toggleMainMode does.
void CrewlinkDoc::sendIndicators(quint64 unitId)
{
    for (const auto& unit : m_registered->memberPointers()) {
        if (unitId != 0 ? unit->deviceID != unitId : unit->categoryID != 1)
            continue;
        KWSession* session = sessionOf(unit.get());
        if (session == nullptr || !established(unit->unitState))
            continue;
        // One established link is enough, remote or monitor. Without either, nothing is marked as
        // sent, so the changes wait for a later call.
        if (!established(unit->remoteState) && !established(unit->monitorState))
            continue;
        for (int position = 0; position < WorkgroupMember::IndicatorCount; ++position) {
            if (unit->indicators[position] == unit->sentIndicators[position])
                continue;
            unit->sentIndicators[position] = unit->indicators[position];
            session->sendIndicatorReq(unit->workgroupID, quint8(position), unit->indicators[position]);
        }
    }
}

void CrewlinkDoc::selectDaw(quint64 unitId, quint16 dawFunction, bool ignore)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    if (ignore || unit == nullptr || dawFunction >= DawCount)
        return;
    // The KVM text goes out before the online check, so the KVM switch can also be turned to a
    // host that is offline or already selected.
    sendKvmSerialFor(unitId, dawFunction);
    if (!isDawOnline(dawFunction))
        return;
    // Reads the stored choice itself, not followedFunction, because this is the value that a
    // switch would change.
    const quint16 target = unit->isolateMode ? unit->isolateModeDAW : m_commonDaw;
    if (target == dawFunction)
        return;
    // Without a session to the old DAW or to the unit there is no link to close in an orderly way,
    // so only the choice is stored.
    KWSession* oldDaw = sessionOf(m_registered->findMemberById(followedDaw(unitId)));
    if (oldDaw == nullptr || sessionOf(unit) == nullptr) {
        (unit->isolateMode ? unit->isolateModeDAW : m_commonDaw) = dawFunction;
        return;
    }
    switchDaw(*unit, dawFunction);
}

// Moves the unit (isolated) or every non-isolated unit to the DAW: their links at the
// old DAW close, and the new DAW's next presence opens the new ones.
void CrewlinkDoc::switchDaw(WorkgroupMember& unit, quint16 dawFunction)
{
    // Must be looked up before the choice changes below; afterwards followedDaw would name the new
    // host and the close requests would go to the wrong one.
    KWSession* oldDaw = sessionOf(m_registered->findMemberById(followedDaw(unit.deviceID)));
    std::vector<WorkgroupMember*> devices;
    if (unit.isolateMode) {
        unit.isolateModeDAW = dawFunction;
        devices.push_back(&unit);
    } else {
        m_commonDaw = dawFunction;
        for (const auto& device : m_registered->memberPointers()) {
            // Units fixed to DAW A stay out, since a new common DAW does not move them.
            if (device->categoryID == 1 && !device->isolateMode && (deviceFlagsOf(*device) & DeviceModel::RemoteFromFollowedDaw))
                devices.push_back(device.get());
        }
    }
    const WorkgroupMember* newDaw = m_registered->findMemberById(functionMember(dawFunction));
    for (WorkgroupMember* device : devices) {
        if (oldDaw != nullptr)
            oldDaw->sendRemoteControlSessionCloseReq(device->workgroupID, device->functionID);
        // The new choice is already stored, so this picks the text of the new DAW.
        sendKvmSerial(device->deviceID);
        if (oldDaw != nullptr && device->functionID == FaderThree && newDaw != nullptr && newDaw->modelID == KorvelModel)
            oldDaw->sendMonitorSessionCloseReq(device->workgroupID, device->functionID);
    }
}

// Only asks the followed DAW for the change. isolateMode stays as it is until the answer reaches
// confirmIsolateOf, which applies requestedIsolateMode.
void CrewlinkDoc::toggleIsolate(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    if (sessionOf(unit) == nullptr)
        return;
    const ModelInfo* model = modelOfMember(*unit);
    KWSession* daw = sessionOf(m_registered->findMemberById(followedDaw(unitId)));
    if (model == nullptr || !model->isolateCapable() || daw == nullptr)
        return;
    unit->requestedIsolateMode = unit->isolateMode ? 0 : 1;
    daw->sendIsolateReq(unit->workgroupID, unit->functionID, unit->requestedIsolateMode);
}

void CrewlinkDoc::confirmIsolate(quint16, quint16 functionId)
{
    // The lock is taken here and std::mutex is not recursive, so a caller must not hold it
    // already.
    std::lock_guard locker(m_lock);
    const WorkgroupMember* unit = m_registered->findMemberById(functionMember(functionId));
    if (unit != nullptr && unit->categoryID == 1)
        confirmIsolateOf(unit->deviceID);
}

void CrewlinkDoc::confirmIsolateOf(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    if (unit == nullptr)
        return;
    const quint64 oldDawId = followedDaw(unitId);
    if (unit->requestedIsolateMode) {
        // Has to come before isolateMode is set: followedFunction still gives the common DAW here,
        // and the unit stays with that DAW when it becomes isolated.
        unit->isolateModeDAW = followedFunction(*unit);
        unit->isolateMode = 1;
        unit->indicators[IsolateIndicator] = 1;
    } else {
        unit->isolateMode = 0;
        unit->indicators[IsolateIndicator] = 2;
    }
    // Forces the indicator out even when the value is the one sent last.
    unit->sentIndicators[IsolateIndicator] = WorkgroupMember::IndicatorNotSent;
    sendIndicators(unitId);
    // Entering isolation keeps the DAW, so it ends here. Leaving it can change the DAW: a unit
    // isolated on 1 while the common DAW is 0 moves from 1 to 0, and its link at 1 has to close.
    if (followedDaw(unitId) == oldDawId)
        return;
    if (KWSession* oldDaw = sessionOf(m_registered->findMemberById(oldDawId)))
        oldDaw->sendRemoteControlSessionCloseReq(unit->workgroupID, unit->functionID);
    sendKvmSerial(unitId);
}

void CrewlinkDoc::resendIsolateMode(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    const ModelInfo* model = unit != nullptr ? modelOfMember(*unit) : nullptr;
    KWSession* daw = sessionOf(m_registered->findMemberById(followedDaw(unitId)));
    // Sends the mode in force, not a requested one.
    if (model != nullptr && model->isolateCapable() && daw != nullptr)
        daw->sendIsolateReq(unit->workgroupID, unit->functionID, unit->isolateMode);
}

void CrewlinkDoc::toggleMainMode(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    if (sessionOf(unit) == nullptr)
        return;
    // Takes effect at once, without a DAW's confirmation. The flip comes before sendKvmSerial,
    // which chooses the text by mode: for DAW 1 it moves from ports[1] to ports[4].
    unit->mainMode = unit->mainMode ? 0 : 1;
    unit->indicators[MainIndicator] = unit->mainMode ? 2 : 1;
    unit->sentIndicators[MainIndicator] = WorkgroupMember::IndicatorNotSent;
    sendIndicators(unitId);
    sendKvmSerial(unitId);
}

// Key 0 toggles isolation, 1 the main mode, and 2 to 4 select DAW 0 to 2, so key 3 selects DAW 1.
// Higher keys do nothing.
void CrewlinkDoc::unitKey(quint64 memberId, quint8 key, quint8 ignore)
{
    if (ignore)
        return;
    if (key == 0)
        toggleIsolate(memberId);
    else if (key == 1)
        toggleMainMode(memberId);
    else if (key < FirstDawIndicator + DawCount)
        selectDaw(memberId, key - FirstDawIndicator, false);
}

// Maps a unit's function to its place in the setup list, which therefore needs at least four
// entries. The pointer leads into that list and holds only until the list is replaced, so use it
// under the same lock. Null for other functions.
const SerialSetupEntry* CrewlinkDoc::serialSetupOf(const WorkgroupMember& unit) const
{
    switch (unit.functionID) {
    case 64: return &m_serialSetups[0];
    case 65: return &m_serialSetups[1];
    case 66: return &m_serialSetups[2];
    case 32: return &m_serialSetups[3];
    }
    return nullptr;
}

bool CrewlinkDoc::sendKvmSerial(quint64 unitId)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    const SerialSetupEntry* setup = unit != nullptr ? serialSetupOf(*unit) : nullptr;
    // For a missing unit, DawCount serves as a value that the range check below refuses.
    const quint16 followed = unit != nullptr ? followedFunction(*unit) : DawCount;
    if (setup == nullptr || followed >= DawCount)
        return false;
    return sendKvmText(*unit, setup->ports[(unit->mainMode ? MainTextOffset : 0) + followed]);
}

// Takes the text from the normal-mode group for the given DAW, whatever the unit's mode and the
// DAW it follows.
bool CrewlinkDoc::sendKvmSerialFor(quint64 unitId, quint16 dawFunction)
{
    WorkgroupMember* unit = m_registered->findMemberById(unitId);
    const SerialSetupEntry* setup = unit != nullptr ? serialSetupOf(*unit) : nullptr;
    if (setup == nullptr || dawFunction >= DawCount)
        return false;
    return sendKvmText(*unit, setup->ports[dawFunction]);
}

bool CrewlinkDoc::sendKvmText(WorkgroupMember& unit, const QString& text)
{
    const QByteArray bytes = unescapeKvmText(text);
    KWSession* session = sessionOf(&unit);
    // An empty text means that nothing is configured: nothing is sent and the result is false.
    if (bytes.isEmpty() || session == nullptr)
        return false;
    return session->sendSerialDataReq(unit.workgroupID, reinterpret_cast<const unsigned char*>(bytes.constData()),
        bytes.size());
}

QByteArray CrewlinkDoc::unescapeKvmText(const QString& text)
{
    const QByteArray raw = text.toLocal8Bit();
    QByteArray bytes;
    for (int i = 0; i < raw.size(); ++i) {
        // At the last character next is 0, which matches no escape, so a single backslash at the
        // end is kept.
        const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if (raw[i] == '\\' && (next == 'r' || next == 'n' || next == '\\')) {
            bytes.append(next == 'r' ? '\r' : next == 'n' ? '\n'
                                                          : '\\');
            // Skips the second character of the pair, so it cannot start another escape: A\r\\n
            // becomes the four bytes A, carriage return, backslash, n.
            ++i;
            continue;
        }
        bytes.append(raw[i]);
    }
    return bytes;
}

void CrewlinkDoc::sendSerialSetup(quint16 functionId)
{
    std::lock_guard locker(m_lock);
    sendSerialSetupLocked(functionId, false);
}

void CrewlinkDoc::sendSerialSetupLocked(quint16 functionId, bool withNetwork)
{
    const WorkgroupMember* unit = m_registered->findMemberById(functionMember(functionId));
    KWSession* session = sessionOf(unit);
    const SerialSetupEntry* setup = unit != nullptr ? serialSetupOf(*unit) : nullptr;
    if (session == nullptr || setup == nullptr)
        return;
    session->buildSerialPortSetupXml(unit->modelID, setup->bitRate, setup->dataBits, setup->stopBits, setup->parity, withNetwork);
}

// Falls back to DAW A when it is online and the common DAW is not. Past the first check
// m_commonDaw cannot be 0, since DAW A would then be both online and offline.
void CrewlinkDoc::slotOnlined_DAW_A()
{
    std::lock_guard locker(m_lock);
    if (isDawOnline(m_commonDaw) || firstDawA() == 0 || !isDawOnline(0))
        return;
    for (const auto& unit : m_registered->memberPointers()) {
        if (unit->categoryID != 1 || unit->isolateMode || !(deviceFlagsOf(*unit) & DeviceModel::RemoteFromFollowedDaw))
            continue;
        if (sessionOf(unit.get()) != nullptr && sessionOf(m_registered->findMemberById(followedDaw(unit->deviceID))) != nullptr) {
            // One call is enough: for a unit that is not isolated, switchDaw stores the new common
            // DAW and moves all the units that follow it.
            switchDaw(*unit, 0);
            return;
        }
        // Only the first suitable unit is tried. If it or its old DAW has no session, the loop
        // ends and just the choice is stored.
        break;
    }
    m_commonDaw = 0;
}
