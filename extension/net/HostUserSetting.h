#pragma once

#include "base/core/object/Types.h"

#include <array>

class NetworkSetup;

// The identity of this host in the workgroup under one host product: the workgroup id,
// the device id and the nickname (UTF-16 little-endian text, zero-padded). All zero when
// made. The values are read and changed under the owner's settings lock (they are changed
// on network threads), and each change is stored in the settings file at once.
class HostUserSetting {
public:
    static constexpr Quillmark::int32 kNicknameSize = 64;
    using Nickname = std::array<Quillmark::uint8, kNicknameSize>;

    explicit HostUserSetting(NetworkSetup& owner);
    HostUserSetting(const HostUserSetting&) = delete;
    HostUserSetting& operator=(const HostUserSetting&) = delete;

    Quillmark::uint64 workgroupId() const;
    Quillmark::uint64 deviceId() const;
    Nickname nickname() const;

    void setWorkgroupId(Quillmark::uint64 workgroupId);
    // The bytes beyond count, up to kNicknameSize, become zero.
    void setNickname(const Quillmark::uint8* bytes, Quillmark::int32 count);

private:
    friend class NetworkSetup;

    bool hasNicknameLocked() const;

    Quillmark::uint64 m_workgroupId { 0 };
    Quillmark::uint64 m_deviceId { 0 };
    Nickname m_nickname {};
    NetworkSetup& m_owner;
};
