// Writes the seed corpora of the fuzz targets with the stack's own writers:
// fuzz_seed_writer <fuzz folder>. Run it again when a writer changes.
#include "dante/stack/control/CmmConfig.h"
#include "dante/stack/control/Dgcp2Client.h"
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/protocol/ConmonLocal.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace dante;
namespace fs = std::filesystem;

namespace {

// Builds sample messages in memory and writes each one as a binary file below the given folder's
// corpus directory. main calls three writers in turn; they share no state, so their order is free.
// Within a writer one packet or buffer is reused from seed to seed, so each message has to be
// saved before the next is built over it. Missing folders are created on the way, and a file of
// the same name is replaced, so a second run refreshes the seeds in place.
void save(const fs::path& folder, const std::string& name, const std::uint8_t* data, std::size_t size)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The length comes from the packet itself, so callers must finish adding records, blocks and
// strings before they save.
void savePacket(const fs::path& folder, const std::string& name, const dr_packet& packet)
{
    save(folder, name, packet.data, dr_packet_length(&packet));
}

void writeArcp(const fs::path& folder)
{
    dr_packet packet;
    // 1, 2 and 3 are consecutive and 7 stands apart, so the query covers both a run and a gap. The
    // count passed below must match this array.
    const std::uint16_t ids[] = { 1, 2, 3, 7 };
    dr_build_range_query(&packet, 0x2729, 1, DR_OP_RX_CHANNELS, ids, 4);
    savePacket(folder, "range-query", packet);
    const dr_subscribe_entry subscribe[] = { { 1, "01", "dev-a" }, { 2, "02", "." } };
    dr_build_rx_subscribe(&packet, 0x2729, 2, subscribe, 2);
    savePacket(folder, "subscribe", packet);

    // A receive-channel response: a record, its format, names and latency block.
    dr_packet_write_header(&packet, 0x2729, 3, DR_OP_RX_CHANNELS);
    aud_write_be16(packet.data + DR_OFFSET_RESULT, DR_RESULT_SUCCESS);
    // One record of 20 bytes: the last field written to it is the two-byte latency offset at byte
    // 18, which ends exactly at 20.
    dr_packet_start_records(&packet, 1, 20);
    std::uint8_t* record = dr_packet_next_record(&packet, 20);
    std::uint16_t format = 0, latency = 0;
    // The block lies outside the record. The call returns its address for filling and sets format
    // to the offset that the record stores at byte 4.
    std::uint8_t* block = dr_packet_allocate(&packet, 16, 2, &format);
    aud_write_be32(block, 48000);
    block[4] = 1;
    block[5] = 1;
    aud_write_be16(block + 6, 24);
    aud_write_be16(record, 1);
    aud_write_be16(record + 4, format);
    aud_write_be16(record + 6, dr_packet_add_string(&packet, "01"));
    aud_write_be16(record + 8, dr_packet_add_string(&packet, "dev-a"));
    aud_write_be16(record + 10, dr_packet_add_string(&packet, "In 1"));
    block = dr_packet_allocate(&packet, 4, 1, &latency);
    block[0] = 2;
    aud_write_be16(block + 2, 1000);
    aud_write_be16(record + 18, latency);
    savePacket(folder, "rx-channels", packet);

    // A transmit-flow response: flow, address and flow information.
    dr_packet_write_header(&packet, 0x2729, 4, DR_OP_TX_FLOWS);
    // The record here is only a two-byte offset. It leads to the flow block, which in turn holds
    // the offsets of the address block (byte 16) and the information block (byte 22).
    dr_packet_start_records(&packet, 1, 2);
    record = dr_packet_next_record(&packet, 2);
    std::uint16_t flowOffset = 0, addressOffset = 0, infoOffset = 0;
    std::uint8_t* flow = dr_packet_allocate(&packet, 24, 1, &flowOffset);
    aud_write_be16(record, flowOffset);
    aud_write_be16(flow, 3);
    aud_write_be32(flow + 4, 48000);
    aud_write_be16(flow + 12, 1);
    aud_write_be16(flow + 14, 2);
    aud_write_be16(flow + 18, 5);
    std::uint8_t* address = dr_packet_allocate(&packet, 8, 1, &addressOffset);
    address[1] = 2;
    aud_write_be16(address + 2, 5000);
    aud_write_be16(flow + 16, addressOffset);
    std::uint8_t* info = dr_packet_allocate(&packet, 20, 1, &infoOffset);
    aud_write_be16(flow + 22, infoOffset);
    info[0] = 10;
    aud_write_be16(info + 16, 3);
    aud_write_be16(info + 4, dr_packet_add_string(&packet, "flow-3"));
    savePacket(folder, "tx-flows", packet);

    // Device information with every field of the newest version.
    dr_packet_write_header(&packet, 0x2729, 5, DR_OP_DEVICE_INFO);
    // This message has no records or allocated blocks, so its body size is set directly.
    dr_packet_set_body_size(&packet, 26);
    aud_write_be16(packet.data + 12, 64);
    savePacket(folder, "device-info", packet);
}

void writeConmon(const fs::path& folder)
{
    std::uint8_t buffer[CCL_BUFFER_SIZE] = {};
    // The builder runs while the arguments of save are evaluated, so the buffer is filled before
    // it is written out, and the builder's return value becomes the file length.
    save(folder, "connect", buffer, ccl_build_connect(buffer, 0x1503, 1, "patchbridge", true));
    save(folder, "subscribe", buffer, ccl_build_subscribe(buffer, 0x1503, 2, false, 1, 0, "rack-1"));
    save(folder, "register", buffer, ccl_build_register(buffer, 0x1503, 3, false, 3, true, 8708));
    std::uint8_t body[32];
    // One body serves two seeds: wrapped in a send message, and bare as vendor-body.
    std::size_t bodySize = ccl_build_vendor_request(body, sizeof(body), 0x29, true);
    std::size_t sendSize = 0;
    ccl_build_send_message(buffer, 0x1503, 4, 0, nullptr, "rack-1", 0xFFFF, CONMON_VENDOR_DANTEKIT, body, bodySize, &sendSize);
    save(folder, "send-control", buffer, sendSize);
    save(folder, "vendor-body", body, bodySize);

    // Events as the server sends them.
    std::memset(buffer, 0, sizeof(buffer));
    // 88 bytes in all. Only a few fields are set by hand, so the buffer is cleared first;
    // otherwise bytes of the send message would remain between them.
    std::size_t size = 16 + 72;
    ccl_write_header(buffer, { 0x1503, static_cast<std::uint16_t>(size), 0, CCL_OP_SUBSCRIPTIONS_CHANGED, CCL_EVENT });
    aud_write_le16(buffer + 10, 1);
    aud_write_le16(buffer + 16, 3);
    // Copies the six letters without a terminator; the zero after them comes from the cleared
    // buffer.
    std::memcpy(buffer + 20, "rack-1", 6);
    save(folder, "subscriptions-changed", buffer, size);

    std::memset(buffer, 0, sizeof(buffer));
    size = 360;
    ccl_write_header(buffer, { 0x1503, static_cast<std::uint16_t>(size), 1, CCL_OP_CONNECT, CCL_RESPONSE });
    std::memcpy(buffer + 12, "studio-pc", 9);
    aud_write_le16(buffer + 310, 1);
    // This 36 and the 324 written next add up to 360, the message size, so the three numbers have
    // to change together.
    aud_write_le16(buffer + 312, 36);
    aud_write_le16(buffer + 314, 324);
    save(folder, "connect-response", buffer, size);

    std::memset(buffer, 0, sizeof(buffer));
    size = 48;
    ccl_write_header(buffer, { 0x1503, static_cast<std::uint16_t>(size), 0, CCL_OP_CHANNEL_MESSAGE, CCL_EVENT });
    // Big-endian, unlike the little-endian fields set in the events above. Byte 18 is byte 2 of
    // what follows the first 16 bytes, and 16 + 32 gives the 48 of the whole message.
    aud_write_be16(buffer + 18, 32);
    save(folder, "channel-message", buffer, size);
}

// The datagrams of the local control clients: DGCP2 answers and events, CMM bodies and
// conmon channel messages.
void writeControl(const fs::path& root)
{
    std::uint8_t buffer[DGCP_MESSAGE_SIZE] = {};
    dgcp_write_header(buffer, 2, { 0x1001, DGCP2_HEADER_SIZE, 0, DGCP_OPCODE_CONNECT, DGCP_RESULT_RESPONSE, 0, {} });
    save(root / "dgcp2_reader", "connect-response", buffer, DGCP2_HEADER_SIZE);
    // The stated length and the saved length both include the 8 bytes after the header, so the two
    // must be changed together.
    dgcp_write_header(buffer, 2, { 0x1001, DGCP2_HEADER_SIZE + 8, 0, 0x0100, DGCP_RESULT_EVENT, 0, {} });
    save(root / "dgcp2_reader", "event", buffer, DGCP2_HEADER_SIZE + 8);

    cmm_writer writer;
    cmm_writer_init(&writer, buffer, sizeof(buffer));
    // The returned value names the node in later writes. Entries 0, 1, 2 and 4 of this node are
    // filled below; entry 3 is not written.
    std::size_t state = cmm_write_node(&writer, 5);
    cmm_write_word(&writer, state, 0, 1);
    cmm_write_text(&writer, state, 1, "pc-dante");
    cmm_interface_config config {};
    config.count = 1;
    aud_utf8_to_utf16("eth0", config.interfaces[0].name, CMM_NAME_UNITS + 1);
    cmm_write_interface_config(&writer, state, 2, &config, 0x1001);
    std::size_t processes = cmm_write_node(&writer, 1);
    // Links the process node into entry 4 of the state node by storing the value that
    // cmm_write_node returned, narrowed to 16 bits.
    cmm_write_word(&writer, state, 4, static_cast<std::uint16_t>(processes));
    cmm_process process { "patchbridge", 1234, true };
    cmm_write_process(&writer, processes, 0, &process);
    save(root / "cmm_config", "state", buffer, writer.size);

    std::memset(buffer, 0, sizeof(buffer));
    aud_write_be16(buffer, 0x0001);
    aud_write_be16(buffer + 2, 32);
    aud_write_be16(buffer + 4, 7);
    std::memcpy(buffer + 16, CONMON_VENDOR_DANTEKIT, sizeof(CONMON_VENDOR_DANTEKIT));
    // The saved length equals the 32 stored at byte 2.
    save(root / "conmon_channel", "serial-message", buffer, 32);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
        return 2;
    }
    fs::path root = argv[1];
    writeArcp(root / "corpus" / "arcp_reader");
    writeConmon(root / "corpus" / "conmon_local");
    // Takes the corpus root rather than one folder, because it fills three: dgcp2_reader,
    // cmm_config and conmon_channel.
    writeControl(root / "corpus");
    return 0;
}
