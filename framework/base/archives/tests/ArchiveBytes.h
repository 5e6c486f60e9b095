#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds resource archive files byte by byte, with every field under the test's control,
// for archives the writer never makes: version 2, and damaged ones.
namespace ArchiveBytes {

struct Record {
    int32_t flags;
    int64_t offset;
    int64_t stored;
    int64_t unpacked;
    std::string name;
};

struct Trailer {
    // Empty: 32 zero bytes (versions 2 and 3).
    std::string id;
    // -1: the true values.
    int64_t directoryLength = -1;
    int64_t count = -1;
    int64_t trailerSize = -1;
};

inline const std::string kHeader = "Quillmark Resource File\r\n";

template<class T>
void put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

inline std::string magicOf(int version)
{
    return version == 1 ? "QRFF" : version == 2 ? "QRF2"
                                                : "QRF3";
}

// The header, data, the records and the trailer of version (1, 2 or 3).
inline std::string build(int version, const std::string& data, const std::vector<Record>& records,
    const Trailer& trailer = {})
{
    std::string directory;
    for (const Record& r : records) {
        put<int32_t>(directory, r.flags);
        if (version >= 3) {
            put<int64_t>(directory, r.offset);
            put<int64_t>(directory, r.stored);
            if (r.flags & 4)
                put<int64_t>(directory, r.unpacked);
        } else {
            put<int32_t>(directory, int32_t(r.offset));
            put<int32_t>(directory, int32_t(r.stored));
            if (r.flags & 4)
                put<int32_t>(directory, int32_t(r.unpacked));
        }
        directory += r.name;
        directory += '\0';
    }
    std::string out = kHeader + data + directory;
    if (version > 1)
        out += trailer.id.empty() ? std::string(32, '\0') : trailer.id;
    auto pick = [](int64_t given, int64_t real) { return uint32_t(given < 0 ? real : given); };
    put<uint32_t>(out, pick(trailer.directoryLength, int64_t(directory.size())));
    put<uint32_t>(out, pick(trailer.count, int64_t(records.size())));
    put<uint32_t>(out, pick(trailer.trailerSize, version == 1 ? 16 : 48));
    out += magicOf(version);
    return out;
}

} // namespace ArchiveBytes
