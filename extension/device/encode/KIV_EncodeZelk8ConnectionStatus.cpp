/*
 * Builds one binary message from the blocks and the text and hands it to the core's management
 * connection. send() checks the host role, takes the workgroup id from the core, and has payload()
 * lay out a fixed part, the blocks and the text in that order. The packet helpers of the base
 * class are not used, so no VRCP header is written here.
 */
#include "extension/device/encode/KIV_EncodeZelk8ConnectionStatus.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

namespace {

constexpr int32 kZelk8BlockLength = 12;

// The text one byte per character: the low byte of a wide character.
uint8 zelk8TextByte(const String& text, int32 index)
{
    return text.isWideString() ? uint8(text.getChar16(uint32(index))) : uint8(text.getChar8(uint32(index)));
}

} // namespace

KIV_EncodeZelk8ConnectionStatus::KIV_EncodeZelk8ConnectionStatus(std::vector<Block> blocks, const String& text)
    : m_blocks(std::move(blocks))
    , m_text(text)
{
}

bool KIV_EncodeZelk8ConnectionStatus::send(IUnitCommunication* communication, int32, uint8)
{
    if (!communication || communication->hostRole() != 0)
        return false;
    return queueOnManagementConnection(communication, payload(communication->workgroupId()));
}

std::vector<uint8> KIV_EncodeZelk8ConnectionStatus::payload(uint64 workgroupId) const
{
    const int32 blockCount = int32(m_blocks.size());
    const int32 textLength = m_text.length();
    // 12 fixed bytes, the blocks, the text and a closing zero byte: 2 blocks and 5 characters take
    // 13 + 24 + 5 = 42 bytes, with the text at 36. Bytes not written below stay 0.
    std::vector<uint8> bytes(size_t(13 + kZelk8BlockLength * blockCount + textLength), 0);
    UnitFrames::set64(bytes.data(), workgroupId);
    UnitFrames::set16(bytes.data() + 8, uint16(blockCount));
    for (int32 index = 0; index < blockCount; ++index) {
        uint8* block = bytes.data() + 12 + kZelk8BlockLength * index;
        block[8] = uint8(m_blocks[size_t(index)].first);
        const int32 firstInput = m_blocks[size_t(index)].second;
        // Inputs above 255 are held at 255; the cast alone would turn 300 into 44.
        block[9] = firstInput > 255 ? 255 : uint8(firstInput);
    }
    uint8* text = bytes.data() + 12 + kZelk8BlockLength * blockCount;
    for (int32 index = 0; index < textLength; ++index)
        text[index] = zelk8TextByte(m_text, index);
    return bytes;
}

bool KIV_EncodeZelk8ConnectionStatus::queueOnManagementConnection(IUnitCommunication* communication,
    const std::vector<uint8>& payload)
{
    return communication->sendManagementMessage(kCategory, kCommand, payload);
}
