#include "dante/stack/control/CmmConfig.h"

#include "dante/stack/support/Bytes.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dante {
namespace {

// A node of the tree: where its words start and how many there are.
struct CmmNode {
    const std::uint8_t* words;
    std::size_t count;
};

struct CmmTree {
    const std::uint8_t* body;
    std::size_t size;

    bool node(std::size_t offset, std::size_t needed, CmmNode* out) const
    {
        if (offset % 2 || offset + 2 > size)
            return false;
        std::size_t count = aud_read_be16(body + offset);
        if (count < needed || (size - offset - 2) / 2 < count)
            return false;
        *out = { body + offset + 2, count };
        return true;
    }
    // A child of node at word index; 0 is no child.
    bool child(const CmmNode& parent, std::size_t index, std::size_t needed, CmmNode* out) const
    {
        std::size_t offset = word(parent, index);
        return offset != 0 && node(offset, needed, out);
    }
    // The bytes of a block node: its count is its length in bytes.
    bool block(const CmmNode& parent, std::size_t index, const std::uint8_t** bytes, std::size_t* length) const
    {
        std::size_t offset = word(parent, index);
        if (offset == 0 || offset % 2 || offset + 2 > size)
            return false;
        *length = aud_read_be16(body + offset);
        if (size - offset - 2 < *length)
            return false;
        *bytes = body + offset + 2;
        return true;
    }
    static std::uint16_t word(const CmmNode& node, std::size_t index)
    {
        return index < node.count ? aud_read_be16(node.words + 2 * index) : 0;
    }
};

bool readText(const CmmTree& tree, const CmmNode& node, std::size_t index, char* out, std::size_t outSize)
{
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
    if (!tree.block(node, index, &bytes, &length))
        return false;
    length = std::min(length, outSize - 1);
    std::memcpy(out, bytes, length);
    out[length] = '\0';
    return true;
}

bool readU32(const CmmTree& tree, const CmmNode& node, std::size_t index, std::uint32_t* out)
{
    CmmNode value;
    if (!tree.child(node, index, 2, &value))
        return false;
    *out = std::uint32_t(CmmTree::word(value, 0)) << 16 | CmmTree::word(value, 1);
    return true;
}

bool readInterface(const CmmTree& tree, std::size_t offset, cmm_interface* out)
{
    CmmNode node;
    if (!tree.node(offset, 2, &node))
        return false;
    char name[CMM_NAME_UNITS + 1];
    const std::uint8_t* mac = nullptr;
    std::size_t macLength = 0;
    if (!readText(tree, node, 0, name, sizeof name) || !tree.block(node, 1, &mac, &macLength) || macLength != 6)
        return false;
    aud_utf8_to_utf16(name, out->name, CMM_NAME_UNITS + 1);
    std::memcpy(out->mac, mac, 6);
    if (node.count >= 4) {
        if (!readU32(tree, node, 2, &out->keyValue))
            return false;
        out->keyNumber = CmmTree::word(node, 3);
    }
    return true;
}

aud_error_t readList(const CmmTree& tree, std::size_t offset, cmm_interface* out, std::size_t room,
    std::size_t* count)
{
    CmmNode list;
    if (!tree.node(offset, 0, &list))
        return AUD_ERR_NODATA;
    *count = list.count;
    for (std::size_t i = 0; i < list.count && i < room; ++i) {
        if (!readInterface(tree, CmmTree::word(list, i), &out[i]))
            return AUD_ERR_NODATA;
    }
    return AUD_SUCCESS;
}

aud_error_t readConfig(const CmmTree& tree, std::size_t offset, cmm_interface_config* out)
{
    *out = {};
    CmmNode node;
    if (!tree.node(offset, 1, &node))
        return AUD_ERR_NODATA;
    std::size_t count = 0;
    aud_error_t result = readList(tree, CmmTree::word(node, 0), out->interfaces, CMM_CONFIG_INTERFACES, &count);
    out->count = std::min(count, CMM_CONFIG_INTERFACES);
    out->value = CmmTree::word(node, 1);
    return result;
}

aud_error_t readProcesses(const CmmTree& tree, std::size_t offset, cmm_process_list* out)
{
    *out = {};
    CmmNode list;
    if (!tree.node(offset, 0, &list))
        return AUD_ERR_NODATA;
    for (std::size_t i = 0; i < list.count && i < CMM_PROCESSES_MAX; ++i) {
        CmmNode process;
        cmm_process& entry = out->processes[i];
        if (!tree.child(list, i, 3, &process) || !readText(tree, process, 0, entry.name, sizeof entry.name)
            || !readU32(tree, process, 1, &entry.number))
            return AUD_ERR_NODATA;
        entry.flag = CmmTree::word(process, 2) != 0;
        out->count = i + 1;
    }
    return AUD_SUCCESS;
}

} // namespace

aud_error_t cmm_read_system_config(const std::uint8_t* body, std::size_t size, cmm_system_config* out)
{
    *out = {};
    CmmTree tree { body, size };
    CmmNode root;
    if (!tree.node(0, 5, &root))
        return AUD_ERR_NODATA;
    out->value = CmmTree::word(root, 0);
    if (!readText(tree, root, 1, out->deviceName, sizeof out->deviceName))
        return AUD_ERR_NODATA;
    aud_error_t result = readConfig(tree, CmmTree::word(root, 2), &out->current);
    if (result == AUD_SUCCESS && CmmTree::word(root, 3) != 0) {
        out->hasPending = true;
        result = readConfig(tree, CmmTree::word(root, 3), &out->pending);
    }
    if (result == AUD_SUCCESS)
        result = readProcesses(tree, CmmTree::word(root, 4), &out->processes);
    return result;
}

aud_error_t cmm_read_interface_config(const std::uint8_t* body, std::size_t size, std::size_t offset,
    cmm_interface_config* out)
{
    return readConfig({ body, size }, offset, out);
}

aud_error_t cmm_read_interface_list(const std::uint8_t* body, std::size_t size, std::size_t offset,
    cmm_interface_list* out)
{
    *out = {};
    return readList({ body, size }, offset, out->interfaces, CMM_OPTIONS_MAX, &out->count);
}

aud_error_t cmm_read_process_list(const std::uint8_t* body, std::size_t size, std::size_t offset,
    cmm_process_list* out)
{
    return readProcesses({ body, size }, offset, out);
}

aud_error_t cmm_read_four_values(const std::uint8_t* body, std::size_t size, std::size_t offset,
    std::uint16_t out[4])
{
    std::memset(out, 0, 4 * sizeof out[0]);
    CmmNode node;
    if (!CmmTree { body, size }.node(offset, 4, &node))
        return AUD_ERR_NODATA;
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = CmmTree::word(node, i);
    return AUD_SUCCESS;
}

void cmm_writer_init(cmm_writer* writer, std::uint8_t* buffer, std::size_t capacity)
{
    *writer = { buffer, capacity, 0, false };
}

namespace {

// Room for a node of units bytes after its count; the offset, or 0 when it does not fit.
std::size_t appendNode(cmm_writer* writer, std::size_t count, std::size_t bytes)
{
    std::size_t padded = bytes + (bytes & 1);
    if (writer->overflow || writer->capacity - writer->size < padded + 2 || count > 0xFFFF) {
        writer->overflow = true;
        return 0;
    }
    std::size_t offset = writer->size;
    aud_write_be16(writer->buffer + offset, static_cast<std::uint16_t>(count));
    std::memset(writer->buffer + offset + 2, 0, padded);
    writer->size += padded + 2;
    return offset;
}

} // namespace

std::size_t cmm_write_node(cmm_writer* writer, std::size_t count)
{
    return appendNode(writer, count, 2 * count);
}

void cmm_write_word(cmm_writer* writer, std::size_t node, std::size_t index, std::uint16_t value)
{
    if (writer->overflow)
        return;
    QM_ASSERT(index < aud_read_be16(writer->buffer + node), "a word of the node");
    aud_write_be16(writer->buffer + node + 2 + 2 * index, value);
}

void cmm_write_bytes(cmm_writer* writer, std::size_t node, std::size_t index, const std::uint8_t* bytes,
    std::size_t count)
{
    std::size_t child = appendNode(writer, count, count);
    if (!child)
        return;
    if (count)
        std::memcpy(writer->buffer + child + 2, bytes, count);
    cmm_write_word(writer, node, index, static_cast<std::uint16_t>(child));
}

void cmm_write_text(cmm_writer* writer, std::size_t node, std::size_t index, const char* text)
{
    cmm_write_bytes(writer, node, index, reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

void cmm_write_u32(cmm_writer* writer, std::size_t node, std::size_t index, std::uint32_t value)
{
    std::size_t child = cmm_write_node(writer, 2);
    if (!child)
        return;
    cmm_write_word(writer, child, 0, static_cast<std::uint16_t>(value >> 16));
    cmm_write_word(writer, child, 1, static_cast<std::uint16_t>(value));
    cmm_write_word(writer, node, index, static_cast<std::uint16_t>(child));
}

void cmm_write_interface_list(cmm_writer* writer, std::size_t node, std::size_t index, const cmm_interface* interfaces,
    std::size_t count)
{
    std::size_t list = cmm_write_node(writer, count);
    if (!list)
        return;
    cmm_write_word(writer, node, index, static_cast<std::uint16_t>(list));
    for (std::size_t i = 0; i < count; ++i) {
        const cmm_interface& face = interfaces[i];
        std::size_t entry = cmm_write_node(writer, 4);
        if (!entry)
            return;
        cmm_write_word(writer, list, i, static_cast<std::uint16_t>(entry));
        char name[3 * CMM_NAME_UNITS + 1];
        aud_utf16_to_utf8(face.name, name, sizeof name);
        cmm_write_text(writer, entry, 0, name);
        cmm_write_bytes(writer, entry, 1, face.mac, sizeof face.mac);
        cmm_write_u32(writer, entry, 2, face.keyValue);
        cmm_write_word(writer, entry, 3, face.keyNumber);
    }
}

void cmm_write_interface_config(cmm_writer* writer, std::size_t node, std::size_t index,
    const cmm_interface_config* config, std::uint16_t protocolVersion)
{
    std::size_t child = cmm_write_node(writer, 2);
    if (!child)
        return;
    cmm_write_word(writer, node, index, static_cast<std::uint16_t>(child));
    cmm_write_interface_list(writer, child, 0, config->interfaces, std::min(config->count, CMM_CONFIG_INTERFACES));
    // Servers of 0x1000 and before take the value as a flag.
    std::uint16_t value = protocolVersion <= 0x1000 && config->value ? 1 : config->value;
    cmm_write_word(writer, child, 1, value);
}

void cmm_write_process(cmm_writer* writer, std::size_t node, std::size_t index, const cmm_process* process)
{
    std::size_t child = cmm_write_node(writer, 3);
    if (!child)
        return;
    cmm_write_word(writer, node, index, static_cast<std::uint16_t>(child));
    cmm_write_text(writer, child, 0, process->name);
    cmm_write_u32(writer, child, 1, process->number);
    cmm_write_word(writer, child, 2, process->flag ? 1 : 0);
}

std::size_t cmm_write_config_request(cmm_writer* writer, const cmm_config_request* request,
    std::uint16_t protocolVersion)
{
    std::size_t root = cmm_write_node(writer, 3);
    if (writer->overflow)
        return 0;
    cmm_write_word(writer, root, 0, request->value);
    if (request->flags & CMM_REQUEST_CONFIG)
        cmm_write_interface_config(writer, root, 1, &request->config, protocolVersion);
    if (request->flags & CMM_REQUEST_LOCK) {
        std::fprintf(stderr, "writing lock value %d\n", request->lock ? 1 : 0);
        cmm_write_word(writer, root, 2, request->lock ? 1 : 0);
    }
    return writer->overflow ? 0 : writer->size;
}

} // namespace dante
