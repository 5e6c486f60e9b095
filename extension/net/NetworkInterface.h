#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <array>

// One usable network interface of this PC: a link-local IPv6 address of an Ethernet-like
// adapter. An adapter with two such addresses gives two records with the same id.
struct NetworkInterface {
    // The adapter's 6-byte physical address read as a big-endian number.
    Quillmark::uint64 interfaceId { 0 };
    // The adapter's IPv6 interface index (the address's scope id).
    Quillmark::uint32 interfaceIndex { 0 };
    std::array<Quillmark::uint8, 16> address {};
    Quillmark::String description;
    Quillmark::String friendlyName;
    // The numeric address text without the "%" scope suffix.
    Quillmark::String addressText;
};
