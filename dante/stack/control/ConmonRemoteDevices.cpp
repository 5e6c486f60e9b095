#include "dante/stack/control/ConmonRemoteDevices.h"

#include "dante/stack/support/Bytes.h"
#include "dante/stack/support/Text.h"
#include "platform/system/Assert.h"

#include <cstring>
#include <new>
#include <strings.h>

namespace dante {
namespace {

constexpr std::size_t kOldRecord = 48;
constexpr std::size_t kNewRecord = 72;

bool inUse(const conmon_remote_device& entry)
{
    return (entry.flags & CONMON_REMOTE_IN_USE) == CONMON_REMOTE_IN_USE;
}

int changed(bool differs)
{
    return differs ? 1 : 0;
}

} // namespace

conmon_remote_devices* conmon_remote_devices_new(std::size_t count)
{
    auto* table = new (std::nothrow) conmon_remote_devices {};
    if (!table)
        return nullptr;
    table->entries = count ? new (std::nothrow) conmon_remote_device[count] {} : nullptr;
    if (count && !table->entries) {
        delete table;
        return nullptr;
    }
    table->count = count;
    return table;
}

void conmon_remote_devices_delete(conmon_remote_devices* table)
{
    if (!table)
        return;
    delete[] table->entries;
    delete table;
}

void conmon_remote_devices_clear(conmon_remote_devices* table)
{
    for (std::size_t i = 0; i < table->count; ++i)
        table->entries[i] = {};
}

aud_error_t conmon_remote_devices_add(conmon_remote_devices* table, std::uint32_t deviceId, const char* name,
    std::uint16_t channelType, std::uint16_t value, conmon_remote_device** out)
{
    for (std::size_t i = 0; i < table->count; ++i) {
        conmon_remote_device& entry = table->entries[i];
        if (inUse(entry))
            continue;
        entry = {};
        entry.flags = CONMON_REMOTE_IN_USE;
        entry.deviceId = deviceId;
        aud_strlcpy(entry.name, name ? name : "", sizeof entry.name);
        entry.channelType = channelType;
        entry.value = value;
        if (out)
            *out = &entry;
        return AUD_SUCCESS;
    }
    return AUD_ERR_NOBUFS;
}

conmon_remote_device* conmon_remote_devices_find(conmon_remote_devices* table, std::uint32_t deviceId,
    const char* name, std::uint16_t channelType)
{
    for (std::size_t i = 0; i < table->count; ++i) {
        conmon_remote_device& entry = table->entries[i];
        if (inUse(entry) && entry.deviceId == deviceId && entry.channelType == channelType
            && strcasecmp(entry.name, name ? name : "") == 0)
            return &entry;
    }
    return nullptr;
}

conmon_remote_device* conmon_remote_devices_find_device(conmon_remote_devices* table, std::uint32_t deviceId,
    const char* name)
{
    for (std::size_t i = 0; i < table->count; ++i) {
        conmon_remote_device& entry = table->entries[i];
        if (inUse(entry) && entry.deviceId == deviceId && strcasecmp(entry.name, name ? name : "") == 0)
            return &entry;
    }
    return nullptr;
}

conmon_remote_device* conmon_remote_devices_entry(conmon_remote_devices* table, std::size_t index)
{
    return index < table->count ? &table->entries[index] : nullptr;
}

std::size_t conmon_remote_devices_count(const conmon_remote_devices* table)
{
    return table->count;
}

int conmon_remote_device_set_address(conmon_remote_device* entry, const std::uint8_t address[8], std::uint16_t port)
{
    bool differs = !(entry->flags & CONMON_REMOTE_ADDRESS) || std::memcmp(entry->address, address, 8) != 0
        || entry->port != port;
    std::memcpy(entry->address, address, 8);
    entry->port = port;
    entry->flags |= CONMON_REMOTE_ADDRESS;
    return changed(differs);
}

int conmon_remote_device_clear_address(conmon_remote_device* entry)
{
    bool differs = entry->flags & CONMON_REMOTE_ADDRESS;
    std::memset(entry->address, 0, sizeof entry->address);
    entry->port = 0;
    entry->flags &= ~CONMON_REMOTE_ADDRESS;
    return changed(differs);
}

int conmon_remote_device_set_multicast(conmon_remote_device* entry, const conmon_remote_multicast* multicast)
{
    conmon_remote_multicast rebuilt = {};
    std::memcpy(rebuilt.addresses, multicast->addresses, sizeof rebuilt.addresses);
    rebuilt.value = multicast->value;
    rebuilt.interfaceCount = multicast->interfaceCount;
    rebuilt.presentMask = multicast->presentMask & ((1u << CONMON_REMOTE_NETWORKS) - 1);
    std::size_t next = 0;
    for (std::size_t n = 0; n < CONMON_REMOTE_NETWORKS; ++n) {
        if (!(rebuilt.presentMask & (1u << n)))
            continue;
        rebuilt.interfaceAddress[n] = multicast->interfaceAddress[next];
        rebuilt.interfacePort[n] = multicast->interfacePort[next];
        ++next;
    }
    bool differs = !(entry->flags & CONMON_REMOTE_MULTICAST)
        || std::memcmp(&entry->multicast, &rebuilt, sizeof rebuilt) != 0;
    entry->multicast = rebuilt;
    entry->flags |= CONMON_REMOTE_MULTICAST;
    return changed(differs);
}

int conmon_remote_device_clear_multicast(conmon_remote_device* entry)
{
    bool differs = entry->flags & CONMON_REMOTE_MULTICAST;
    entry->multicast = {};
    entry->flags &= ~CONMON_REMOTE_MULTICAST;
    return changed(differs);
}

int conmon_remote_device_set_status1(conmon_remote_device* entry, std::uint16_t status)
{
    std::uint16_t second = entry->status[1] & status;
    bool differs = entry->status[0] != status || entry->status[1] != second;
    entry->status[0] = status;
    entry->status[1] = second;
    return changed(differs);
}

int conmon_remote_device_set_status2(conmon_remote_device* entry, std::uint16_t status)
{
    bool differs = entry->status[1] != status;
    entry->status[1] = status;
    return changed(differs);
}

aud_error_t conmon_remote_devices_record_count(const std::uint8_t* message, std::size_t size,
    std::uint16_t* records, std::uint16_t* entries)
{
    QM_ASSERT(records && entries, "out parameters");
    aud_error_t result = ccl_subscription_count(message, size, records, nullptr);
    if (result != AUD_SUCCESS)
        return result;
    bool old = aud_read_le16(message) < 0x1100;
    *entries = old ? 1 : *records;
    return AUD_SUCCESS;
}

aud_error_t conmon_remote_devices_read_record(const std::uint8_t* message, std::size_t size, std::size_t index,
    conmon_remote_device* entry)
{
    std::uint16_t records = 0;
    std::uint16_t entries = 0;
    aud_error_t result = conmon_remote_devices_record_count(message, size, &records, &entries);
    if (result != AUD_SUCCESS)
        return result;
    if (index >= records)
        return AUD_ERR_INVALIDPARAMETER;
    std::uint16_t version = aud_read_le16(message);
    bool old = version < 0x1100;
    const std::uint8_t* r = message + (old ? 12 + kOldRecord * index : 16 + kNewRecord * index);
    std::uint16_t recordFlags = aud_read_le16(r);
    *entry = {};
    entry->flags = CONMON_REMOTE_IN_USE;
    entry->channelType = aud_read_le16(r + 2);
    std::size_t length = strnlen(reinterpret_cast<const char*>(r + 4), CCL_NAME_SIZE);
    std::memcpy(entry->name, r + 4, length);
    entry->deviceId = aud_read_le32(r + 36);
    entry->value = aud_read_le16(r + 46);
    if (recordFlags & 1)
        conmon_remote_device_set_address(entry, r + 36, aud_read_le16(r + 44));
    if (old)
        return AUD_SUCCESS;
    if (recordFlags & 2) {
        conmon_remote_multicast multicast {};
        std::memcpy(multicast.addresses, r + 52, sizeof multicast.addresses);
        multicast.value = aud_read_le32(r + 68);
        multicast.interfaceCount = 1;
        multicast.presentMask = 1;
        conmon_remote_device_set_multicast(entry, &multicast);
    }
    if (version >= 0x1300) {
        entry->status[0] = r[50];
        entry->status[1] = r[51];
    }
    return AUD_SUCCESS;
}

} // namespace dante
