/*
 * Stands in for the workgroup document by writing calls as text lines and answering queries from
 * maps that the test fills. Session threads and the test's thread may enter at the same time, so
 * the maps and the call list are used under m_lock. That mutex is not recursive: record takes it
 * itself, so methods that also touch a map record first and lock afterwards.
 */
#include "crewlink/net/tests/FakeDocument.h"

#include "crewlink/net/tests/TestSupport.h"

#include <algorithm>
#include <cstdio>

namespace crewlink::test {

namespace {

std::string hexText(quint64 value)
{
    // A 64-bit value needs at most 16 digits and the terminator. Leading zeros are dropped, so
    // 0x0011223344550030 becomes 11223344550030, and expected lines must be written that way.
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

void FakeDocument::record(const std::string& name, quint64 value)
{
    record(name + " " + hexText(value));
}

void FakeDocument::record(const std::string& name)
{
    std::lock_guard lock(m_lock);
    m_calls.push_back(name);
}

void FakeDocument::addMember(quint64 id, SessionMember member)
{
    std::lock_guard lock(m_lock);
    m_members[id] = std::move(member);
}

void FakeDocument::setSession(quint64 id, KWSession* session)
{
    std::lock_guard lock(m_lock);
    m_sessions[id] = session;
}

std::vector<std::string> FakeDocument::calls()
{
    std::lock_guard lock(m_lock);
    return m_calls;
}

bool FakeDocument::hasCall(const std::string& call)
{
    // Searches a copy, so the lock is free again during the search; the whole line must match, not
    // a part of it.
    std::vector<std::string> all = calls();
    return std::find(all.begin(), all.end(), call) != all.end();
}

bool FakeDocument::waitForCall(const std::string& call, int milliseconds)
{
    return waitUntil([&] { return hasCall(call); }, milliseconds);
}

std::optional<SessionMember> FakeDocument::memberCopy(quint64 id)
{
    std::lock_guard lock(m_lock);
    auto entry = m_members.find(id);
    if (entry == m_members.end())
        return std::nullopt;
    return entry->second;
}

std::optional<SessionMember> FakeDocument::member(quint64 id)
{
    return memberCopy(id);
}

KWSession* FakeDocument::memberSession(quint64 id)
{
    std::lock_guard lock(m_lock);
    auto entry = m_sessions.find(id);
    return entry == m_sessions.end() ? nullptr : entry->second;
}

void FakeDocument::setMemberWorkgroupId(quint64 id, quint64 workgroupId)
{
    record("setMemberWorkgroupId " + hexText(id), workgroupId);
    std::lock_guard lock(m_lock);
    // Creates a default member when the id is unknown, so a later member(id) finds one.
    m_members[id].workgroupId = workgroupId;
}

void FakeDocument::unitKey(quint64 id, quint8 key, quint8 ignore)
{
    record("unitKey " + hexText(id) + " " + std::to_string(key) + " " + std::to_string(ignore));
}

int FakeDocument::functionCountdown(quint16 functionId)
{
    std::lock_guard lock(m_lock);
    // A function without an entry reads as 0, the value a new map entry gets.
    return m_countdowns[functionId];
}

void FakeDocument::setFunctionCountdown(quint16 functionId, int countdown)
{
    // Both numbers are decimal here, while ids go through hexText: function 64 appears as 64.
    record("setFunctionCountdown " + std::to_string(functionId) + " " + std::to_string(countdown));
    std::lock_guard lock(m_lock);
    m_countdowns[functionId] = countdown;
}

void FakeDocument::confirmIsolate(quint16 result, quint16 functionId)
{
    record("confirmIsolate " + std::to_string(result) + " " + std::to_string(functionId));
}

void FakeDocument::storeLedCalibration(quint64 id, const QByteArray& data)
{
    record("storeLedCalibration " + hexText(id) + " " + data.toHex().toStdString());
}

void FakeDocument::takeHeadAmpSlots(const QByteArray& payload)
{
    record("takeHeadAmpSlots " + payload.toHex().toStdString());
}

void FakeDocument::recordInternalError(quint64 unitId, quint32 value)
{
    record("recordInternalError " + hexText(unitId) + " " + std::to_string(value));
}

QString FakeDocument::modelName(quint16 modelId) const
{
    switch (modelId) {
    case 16:
        return QStringLiteral("jmx-100");
    case 48:
        return QStringLiteral("jlx-100");
    case 80:
        return QStringLiteral("rux700-d16");
    default:
        return {};
    }
}

bool FakeDocument::selectedInterfaceAddress(std::array<quint8, 16>& address) const
{
    // This is ::1, the IPv6 loopback address; it is filled in even when the result is false.
    address.fill(0);
    address[15] = 1;
    return interfaceSelected;
}

} // namespace crewlink::test
