// The CMM configuration codec against the golden vectors the simulator shares.
#include "dante/stack/control/CmmConfig.h"
#include "dante/stack/control/ConmonRemoteDevices.h"
#include "dante/stack/support/Bytes.h"
#include "dante/tests/GoldenHex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

std::string utf8(const aud_utf16_t* text)
{
    char buffer[256];
    aud_utf16_to_utf8(text, buffer, sizeof buffer);
    return buffer;
}

TEST(CmmConfig, TheGoldenOptionsReadAsTwoInterfaces)
{
    std::vector<std::uint8_t> body = readGoldenHex(cmmGolden("cmm-options.hex"));
    ASSERT_EQ(body.size(), 66u);
    cmm_interface_list list;
    ASSERT_EQ(cmm_read_interface_list(body.data(), body.size(), 0, &list), AUD_SUCCESS);
    ASSERT_EQ(list.count, 2u);
    EXPECT_EQ(utf8(list.interfaces[0].name), "eth0");
    EXPECT_EQ(utf8(list.interfaces[1].name), "eth1");
    EXPECT_EQ(list.interfaces[1].mac[5], 0x02);
    EXPECT_EQ(list.interfaces[1].keyValue, 0x00010003u);
    EXPECT_EQ(list.interfaces[1].keyNumber, 8);
}

TEST(CmmConfig, TheGoldenStateReadsWithItsProcess)
{
    std::vector<std::uint8_t> body = readGoldenHex(cmmGolden("cmm-state.hex"));
    cmm_system_config state;
    ASSERT_EQ(cmm_read_system_config(body.data(), body.size(), &state), AUD_SUCCESS);
    EXPECT_EQ(state.value, 1);
    EXPECT_STREQ(state.deviceName, "pc-dante");
    ASSERT_EQ(state.current.count, 1u);
    EXPECT_EQ(utf8(state.current.interfaces[0].name), "eth0");
    EXPECT_FALSE(state.hasPending);
    ASSERT_EQ(state.processes.count, 1u);
    EXPECT_STREQ(state.processes.processes[0].name, "patchbridge");
    EXPECT_EQ(state.processes.processes[0].number, 1234u);
    EXPECT_TRUE(state.processes.processes[0].flag);
}

TEST(CmmConfig, TheWriterLaysTheGoldenStateOutByteForByte)
{
    std::uint8_t buffer[CMM_BODY_MAX];
    cmm_writer writer;
    cmm_writer_init(&writer, buffer, sizeof buffer);
    std::size_t state = cmm_write_node(&writer, 5);
    cmm_write_word(&writer, state, 0, 1);
    cmm_write_text(&writer, state, 1, "pc-dante");
    cmm_interface_config config {};
    config.count = 1;
    cmm_interface& face = config.interfaces[0];
    aud_utf8_to_utf16("eth0", face.name, CMM_NAME_UNITS + 1);
    face.mac[0] = 0x02;
    face.mac[5] = 0x01;
    face.keyValue = 0x00010002;
    face.keyNumber = 7;
    cmm_write_interface_config(&writer, state, 2, &config, 0x1001);
    std::size_t processes = cmm_write_node(&writer, 1);
    cmm_write_word(&writer, state, 4, static_cast<std::uint16_t>(processes));
    cmm_process process { "patchbridge", 1234, true };
    cmm_write_process(&writer, processes, 0, &process);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + writer.size), readGoldenHex(cmmGolden("cmm-state.hex")));
}

TEST(CmmConfig, EveryReadStaysInsideTheBody)
{
    std::vector<std::uint8_t> body = readGoldenHex(cmmGolden("cmm-state.hex"));
    cmm_system_config state;
    for (std::size_t size = 0; size < body.size(); ++size)
        EXPECT_EQ(cmm_read_system_config(body.data(), size, &state), AUD_ERR_NODATA) << size;
    std::vector<std::uint8_t> fourWords = body;
    aud_write_be16(fourWords.data(), 4);
    EXPECT_EQ(cmm_read_system_config(fourWords.data(), fourWords.size(), &state), AUD_ERR_NODATA);
    std::vector<std::uint8_t> odd = body;
    aud_write_be16(odd.data() + 2 + 2, 13);
    EXPECT_EQ(cmm_read_system_config(odd.data(), odd.size(), &state), AUD_ERR_NODATA) << "an odd offset";
    std::uint16_t values[4];
    EXPECT_EQ(cmm_read_four_values(body.data(), body.size(), 22, values), AUD_ERR_NODATA) << "a 2-word node";
    EXPECT_EQ(cmm_read_four_values(body.data(), body.size(), 0, values), AUD_SUCCESS);
    EXPECT_EQ(values[3], 0);
}

TEST(CmmConfig, MoreThanSixteenOptionsAreCountedButNotKept)
{
    std::uint8_t buffer[CMM_BODY_MAX];
    cmm_writer writer;
    cmm_writer_init(&writer, buffer, sizeof buffer);
    std::size_t root = cmm_write_node(&writer, 1);
    cmm_interface faces[CMM_OPTIONS_MAX + 2] {};
    for (std::size_t i = 0; i < CMM_OPTIONS_MAX + 2; ++i)
        aud_utf8_to_utf16(("if" + std::to_string(i)).c_str(), faces[i].name, CMM_NAME_UNITS + 1);
    cmm_write_interface_list(&writer, root, 0, faces, CMM_OPTIONS_MAX + 2);
    ASSERT_FALSE(writer.overflow);
    cmm_interface_list list;
    ASSERT_EQ(cmm_read_interface_list(buffer, writer.size, aud_read_be16(buffer + 2), &list), AUD_SUCCESS);
    EXPECT_EQ(list.count, CMM_OPTIONS_MAX + 2);
    EXPECT_EQ(utf8(list.interfaces[CMM_OPTIONS_MAX - 1].name), "if15");
}

TEST(CmmConfig, AConfigurationRequestReadsBackAndOldServersGetAFlag)
{
    cmm_config_request request {};
    request.flags = CMM_REQUEST_CONFIG | CMM_REQUEST_LOCK;
    request.lock = true;
    request.config.count = 1;
    request.config.value = 5;
    aud_utf8_to_utf16("eth1", request.config.interfaces[0].name, CMM_NAME_UNITS + 1);
    std::uint8_t buffer[CMM_BODY_MAX];
    for (std::uint16_t version : { std::uint16_t(0x1001), std::uint16_t(0x1000) }) {
        cmm_writer writer;
        cmm_writer_init(&writer, buffer, sizeof buffer);
        std::size_t size = cmm_write_config_request(&writer, &request, version);
        ASSERT_GT(size, 0u);
        EXPECT_EQ(aud_read_be16(buffer + 6), 1) << "the lock";
        cmm_interface_config config;
        ASSERT_EQ(cmm_read_interface_config(buffer, size, aud_read_be16(buffer + 4), &config), AUD_SUCCESS);
        EXPECT_EQ(utf8(config.interfaces[0].name), "eth1");
        EXPECT_EQ(config.value, version == 0x1000 ? 1 : 5);
    }
    cmm_writer small;
    cmm_writer_init(&small, buffer, 20);
    EXPECT_EQ(cmm_write_config_request(&small, &request, 0x1001), 0u) << "does not fit";
}

TEST(ConmonRemoteDevices, AFullTableRefusesAndUpdatesReportChangesOnce)
{
    conmon_remote_devices* table = conmon_remote_devices_new(2);
    conmon_remote_device* a = nullptr;
    ASSERT_EQ(conmon_remote_devices_add(table, 1, "Rack-A", 5, 0, &a), AUD_SUCCESS);
    ASSERT_EQ(conmon_remote_devices_add(table, 2, nullptr, 5, 0, nullptr), AUD_SUCCESS);
    conmon_remote_device before = table->entries[1];
    EXPECT_EQ(conmon_remote_devices_add(table, 3, "c", 5, 0, nullptr), AUD_ERR_NOBUFS);
    EXPECT_EQ(std::memcmp(&before, &table->entries[1], sizeof before), 0);
    EXPECT_EQ(conmon_remote_devices_find(table, 1, "rack-a", 5), a);
    EXPECT_EQ(conmon_remote_devices_find(table, 1, "rack-a", 1), nullptr);
    EXPECT_EQ(conmon_remote_devices_find_device(table, 2, ""), &table->entries[1]);

    const std::uint8_t address[8] = { 10, 0, 0, 2 };
    EXPECT_EQ(conmon_remote_device_set_address(a, address, 8700), 1);
    EXPECT_EQ(conmon_remote_device_set_address(a, address, 8700), 0);
    EXPECT_EQ(conmon_remote_device_clear_address(a), 1);
    EXPECT_EQ(conmon_remote_device_clear_address(a), 0);
    EXPECT_EQ(conmon_remote_device_set_status2(a, 0x0F), 1);
    EXPECT_EQ(conmon_remote_device_set_status1(a, 0x03), 1);
    EXPECT_EQ(a->status[1], 0x03) << "the first masks the second";
    EXPECT_EQ(conmon_remote_device_set_status1(a, 0x03), 0);
    conmon_remote_multicast multicast {};
    multicast.presentMask = 2;
    multicast.interfaceAddress[0] = 0x0A000003;
    EXPECT_EQ(conmon_remote_device_set_multicast(a, &multicast), 1);
    EXPECT_EQ(a->multicast.interfaceAddress[1], 0x0A000003u) << "rebuilt from the mask";
    EXPECT_EQ(conmon_remote_device_set_multicast(a, &multicast), 0);
    conmon_remote_devices_delete(table);

    conmon_remote_devices* none = conmon_remote_devices_new(0);
    EXPECT_EQ(conmon_remote_devices_add(none, 1, "a", 1, 0, nullptr), AUD_ERR_NOBUFS);
    conmon_remote_devices_delete(none);
}

TEST(ConmonRemoteDevices, SubscriptionRecordsReadIntoEntries)
{
    std::vector<std::uint8_t> message(16 + 72, 0);
    aud_write_le16(message.data(), 0x1503);
    aud_write_le16(message.data() + 2, static_cast<std::uint16_t>(message.size()));
    aud_write_le16(message.data() + 10, 1);
    std::uint8_t* record = message.data() + 16;
    aud_write_le16(record, 1);
    aud_write_le16(record + 2, 5);
    std::memcpy(record + 4, "Rack-A", 6);
    record[50] = 0x0F;
    record[51] = 0x01;
    std::uint16_t records = 0;
    std::uint16_t entries = 0;
    ASSERT_EQ(conmon_remote_devices_record_count(message.data(), message.size(), &records, &entries), AUD_SUCCESS);
    EXPECT_EQ(records, 1);
    conmon_remote_device entry;
    ASSERT_EQ(conmon_remote_devices_read_record(message.data(), message.size(), 0, &entry), AUD_SUCCESS);
    EXPECT_STREQ(entry.name, "Rack-A");
    EXPECT_EQ(entry.channelType, 5);
    EXPECT_TRUE(entry.flags & CONMON_REMOTE_ADDRESS);
    EXPECT_EQ(entry.status[0], 0x0F);
    EXPECT_EQ(conmon_remote_devices_read_record(message.data(), message.size(), 1, &entry), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(conmon_remote_devices_read_record(message.data(), message.size() - 1, 0, &entry), AUD_ERR_INVALIDDATA);
}

} // namespace
