#include "extension/rfb/encoders/EncoderRegistry.h"

#include "extension/rfb/encoders/HextileEncoder.h"
#include "extension/rfb/encoders/RawEncoder.h"
#include "extension/rfb/encoders/ZRLEEncoder.h"

#include <cctype>
#include <vector>

namespace Quillmark::RFB {

namespace {

struct EncoderFactory {
    int32 number;
    Encoder::Base* (*make)();
};

template<class Kind>
Encoder::Base* makeEncoder()
{
    return new Kind;
}

const std::vector<EncoderFactory>& factories()
{
    static const std::vector<EncoderFactory> list { { Encoder::Raw::kNumber, makeEncoder<Encoder::Raw> },
        { Encoder::Hextile::kNumber, makeEncoder<Encoder::Hextile> },
        { Encoder::ZRLE::kNumber, makeEncoder<Encoder::ZRLE> } };
    return list;
}

struct EncodingName {
    int32 number;
    const char8* name;
};
constexpr EncodingName kEncodingNames[] = { { 0, "raw" }, { 1, "copyRect" }, { 2, "RRE" }, { 4, "CoRRE" },
    { 5, "hextile" }, { 16, "ZRLE" } };
constexpr const char8* kUnknownEncoding = "[unknown encoding]";

bool sameNameWithoutCase(const char8* a, const char8* b)
{
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

} // namespace

bool EncoderRegistry::isSupported(int32 number)
{
    for (const EncoderFactory& factory : factories()) {
        if (factory.number == number)
            return true;
    }
    return false;
}

OPtr<Encoder::Base> EncoderRegistry::createEncoder(int32 number)
{
    for (const EncoderFactory& factory : factories()) {
        if (factory.number == number)
            return adoptRef(factory.make());
    }
    return nullptr;
}

const char8* EncoderRegistry::nameOf(int32 number)
{
    for (const EncodingName& entry : kEncodingNames) {
        if (entry.number == number)
            return entry.name;
    }
    return kUnknownEncoding;
}

int32 EncoderRegistry::numberOf(const char8* name)
{
    for (const EncodingName& entry : kEncodingNames) {
        if (name && sameNameWithoutCase(entry.name, name))
            return entry.number;
    }
    return -1;
}

} // namespace Quillmark::RFB
