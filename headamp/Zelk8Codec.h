#pragma once

#include "headamp/Zelk8Packet.h"

#include <cstddef>

// The frames of the serial head amps: length L (the bytes that follow), command, unit id,
// 0 to 9 data bytes and a checksum, the bitwise NOT of the 8-bit sum of the bytes between
// the length and the checksum. Requests are built from a packet record; the received byte
// stream goes through the module's one receive accumulator, which cuts it into frames, and
// the decoder fills a record from each. A frame whose checksum fails, or a length byte above
// kZelk8LengthMax (a frame has at most 9 data bytes), gives up only its first byte, so that
// the stream finds the next frame; the accumulator keeps at most kZelk8AccumulatorLimit
// bytes, dropping the oldest. Main thread only; no lock.
namespace PRAM {

inline constexpr std::size_t kZelk8FrameBufferSize = 256;
inline constexpr std::size_t kZelk8AccumulatorLimit = 1024;
inline constexpr Quillmark::uint8 kZelk8LengthMax = 12;

// Builds the request of kind messageNumber + 1 into buffer and answers its length; 0 for no
// buffer, too little room, a kind outside 1 to 21 or an array's start + count above 8.
// reserved is 0 and has no effect.
Quillmark::int32 encodeZelk8Packet(const Zelk8Packet& packet, Quillmark::uint8* buffer, std::size_t capacity,
    Quillmark::int32 reserved, Quillmark::int32 messageNumber);

// Hands the bytes to the accumulator and decodes at most one frame into packet (cleared by
// the caller): kind is the reply's, or stays 0 for a frame that is no reply, is too short or
// lists too many channels. Answers the length of the frame taken, 0 when no complete frame
// is held: a caller takes every frame by calling again, without bytes, until it answers 0.
Quillmark::int32 decodeZelk8Packet(const Quillmark::uint8* bytes, Quillmark::int32 count, Zelk8Packet* packet);

// Appends the bytes to the accumulator and moves the first complete frame whose checksum
// holds into frame (kZelk8FrameBufferSize bytes); answers its length, or 0. A zero length
// byte is a one-byte frame of its own.
Quillmark::int32 deframeZelk8Bytes(const Quillmark::uint8* bytes, Quillmark::int32 count, Quillmark::uint8* frame);
// Empties the accumulator (the port was opened again).
void resetZelk8Deframer();

// The values behind the wire bytes: gain 72 - byte, trim byte + 15 (two's complement -15 to
// +15), filter frequency step byte - 4; the others travel as they are.
Quillmark::uint8 zelk8GainToWire(Quillmark::int32 gain);
Quillmark::int32 zelk8GainFromWire(Quillmark::uint8 byte);
Quillmark::uint8 zelk8TrimToWire(Quillmark::int32 trim);
Quillmark::int32 zelk8TrimFromWire(Quillmark::uint8 byte);
Quillmark::uint8 zelk8HighPassFrequencyToWire(Quillmark::int32 step);
Quillmark::int32 zelk8HighPassFrequencyFromWire(Quillmark::uint8 byte);

} // namespace PRAM
