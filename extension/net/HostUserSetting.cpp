/*
 * Lets several threads share one identity: getters copy a value out under the owner's settings
 * lock, and setters pass their change as a lambda to the owner's changeSetting.
 */
#include "extension/net/HostUserSetting.h"

#include "extension/net/NetworkSetup.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace Quillmark;

HostUserSetting::HostUserSetting(NetworkSetup& owner)
    : m_owner(owner)
{
}

uint64 HostUserSetting::workgroupId() const
{
    std::lock_guard<std::mutex> guard(m_owner.m_settingsLock);
    return m_workgroupId;
}

uint64 HostUserSetting::deviceId() const
{
    std::lock_guard<std::mutex> guard(m_owner.m_settingsLock);
    return m_deviceId;
}

HostUserSetting::Nickname HostUserSetting::nickname() const
{
    std::lock_guard<std::mutex> guard(m_owner.m_settingsLock);
    return m_nickname;
}

// Takes no lock itself, so the caller must hold the settings lock. One non-zero byte is enough.
bool HostUserSetting::hasNicknameLocked() const
{
    return std::any_of(m_nickname.begin(), m_nickname.end(), [](uint8 byte) { return byte != 0; });
}

void HostUserSetting::setWorkgroupId(uint64 workgroupId)
{
    m_owner.changeSetting([&] { m_workgroupId = workgroupId; });
}

void HostUserSetting::setNickname(const uint8* bytes, int32 count)
{
    m_owner.changeSetting([&] {
        // Clearing first removes the tail of a longer earlier name; a count above 64 is cut to 64.
        m_nickname.fill(0);
        if (bytes && count > 0)
            std::memcpy(m_nickname.data(), bytes, size_t(std::min(count, kNicknameSize)));
    });
}
