#pragma once

#include "base/core/string/String.h"
#include "extension/device/encode/KIV_Encoder.h"

#include <utility>

// The head amps' connection state for the workgroup program: the blocks of inputs that head
// amps serve and a text, sent as a workgroup message on the management connection rather
// than to a unit.
class KIV_EncodeZelk8ConnectionStatus : public KIV_Encoder {
public:
    static constexpr Quillmark::uint16 kCategory = 17;
    static constexpr Quillmark::uint16 kCommand = 2;

    // One block: the head amp's unit id and the first audio input it serves.
    using Block = std::pair<Quillmark::int32, Quillmark::int32>;

    KIV_EncodeZelk8ConnectionStatus(std::vector<Block> blocks, const Quillmark::String& text);

    // Queues the message while this host holds the management role (host role 0) and the
    // workgroup program has a management connection; the device id and the session flag
    // are not used.
    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    // The message's payload, after its header, for the workgroup id of this host's entry.
    std::vector<Quillmark::uint8> payload(Quillmark::uint64 workgroupId) const;

private:
    bool queueOnManagementConnection(IUnitCommunication* communication, const std::vector<Quillmark::uint8>& payload);

    std::vector<Block> m_blocks;
    Quillmark::String m_text;
};
