#include "base/network/lan/NLanCodec.h"

#include "base/objects/attributes/FAttributeValue.h"
#include "base/objects/attributes/FStringIDAttribute.h"
#include "base/objects/containers/CmOrderedArray.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/network/Socket.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr char8 kSpaceMark = '_';

std::string withMarks(const char8* text)
{
    std::string marked(text ? text : "");
    for (char& c : marked)
        c = c == ' ' ? kSpaceMark : c;
    return marked;
}

// The fields of text between single spaces; an empty field stands between two spaces.
std::vector<std::string> fieldsOf(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', start)) {
        fields.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

String restoredSpaces(const std::string& field)
{
    std::string text(field);
    for (char& c : text)
        c = c == kSpaceMark ? ' ' : c;
    return String(text.c_str());
}

// A port of 1 to 65535 written in decimal digits alone.
bool parsePort(const std::string& field, uint16& port)
{
    if (field.empty() || field.size() > 5)
        return false;
    uint32 value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint32(c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = uint16(value);
    return true;
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text of a datagram up to its zero, without white space at both ends.
std::string trimmedText(const uint8* bytes, int32 length)
{
    const auto* begin = reinterpret_cast<const char*>(bytes);
    const void* zero = std::memchr(begin, 0, size_t(length));
    std::string text(begin, zero ? static_cast<const char*>(zero) : begin + length);
    size_t first = 0;
    while (first < text.size() && isWhiteSpace(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && isWhiteSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A streamed attribute may cross the network when it is a number or a text.
bool crossesNetwork(FStringIDAttribute& attribute)
{
    switch (attribute.getFlags() & FAttributeValue::kKinds) {
    case FAttributeValue::kInt:
    case FAttributeValue::kFloat:
    case FAttributeValue::kText:
        return true;
    case FAttributeValue::kObject:
        return attribute.getObject() && attribute.getObject()->isTypeOf("CmString", false);
    default:
        return false;
    }
}

} // namespace

std::string NLanCodec::formatAnnouncement(bool hello, const char8* program, const char8* version, uint16 port,
    const char8* host, const std::vector<std::string>& addresses)
{
    std::string text(hello ? kHelloPrefix : kByePrefix);
    text += withMarks(program) + " " + withMarks(version) + " " + std::to_string(port) + " " + (host ? host : "");
    for (const std::string& address : addresses)
        text += " " + address;
    text.push_back('\0');
    return text;
}

bool NLanCodec::parseAnnouncement(const uint8* bytes, int32 length, Announcement& out)
{
    if (!bytes || length <= 0)
        return false;
    std::string text = trimmedText(bytes, length);
    if (text.starts_with(kHelloPrefix)) {
        out.hello = true;
        text.erase(0, sizeof(kHelloPrefix) - 1);
    } else if (text.starts_with(kByePrefix)) {
        out.hello = false;
        text.erase(0, sizeof(kByePrefix) - 1);
    } else {
        return false;
    }
    std::vector<std::string> fields = fieldsOf(text);
    if (fields.size() < 4 || fields[3].empty() || !parsePort(fields[2], out.port))
        return false;
    out.program = restoredSpaces(fields[0]);
    out.version = restoredSpaces(fields[1]);
    out.host = String(fields[3].c_str());
    out.addresses.clear();
    for (size_t i = 4; i < fields.size(); ++i) {
        if (platform::parseIPv4Address(fields[i].c_str()))
            out.addresses.emplace_back(fields[i].c_str());
    }
    return true;
}

std::string NLanCodec::encodeMessage(const char8* receiver, FMessage& message)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->setByteOrder(FStreamer::kBigEndian);
    {
        CmObjectArchive archive(stream.get(), true);
        if (!CmString::writeStringToStream(ConstString(receiver), archive) || !stream->writeInt32(kMessageKind)
            || !message.writeToStream(archive))
            return {};
    }
    return std::string(reinterpret_cast<const char*>(stream->getData()), size_t(stream->getSize()));
}

int32 NLanCodec::decodeReceiverName(const uint8* bytes, int32 length, String& name)
{
    if (length < 4)
        return 0;
    int32 count = int32(uint32(bytes[0]) << 24 | uint32(bytes[1]) << 16 | uint32(bytes[2]) << 8 | uint32(bytes[3]));
    if (count < 0 || count > kMaxNameBytes - 4)
        return -1;
    if (length < 4 + count)
        return 0;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<uint8*>(bytes), 4 + count));
    stream->setByteOrder(FStreamer::kBigEndian);
    return name.readFromStream(*stream) ? 4 + count : -1;
}

OPtr<FMessage> NLanCodec::decodeMessage(const uint8* bytes, int32 length, int32 nameBytes)
{
    if (!bytes || nameBytes <= 0 || length - nameBytes < 4 || length - nameBytes > kMaxMessageBytes)
        return {};
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<uint8*>(bytes), length));
    stream->setByteOrder(FStreamer::kBigEndian);
    // The archive's offsets count from the start of the connection, the name's field.
    CmObjectArchive archive(stream.get(), false);
    archive.allowClass("CmString");
    stream->seek(nameBytes, FStreamer::kSeekSet);
    int32 kind = -1;
    if (!stream->readInt32(kind) || kind != kMessageKind)
        return {};
    // The attribute count follows the name: checked before anything is made.
    String name;
    int32 count = 0;
    int64 start = stream->tell();
    if (!name.readFromStream(*stream) || !stream->readInt32(count) || count < 0 || count > kMaxAttributes)
        return {};
    stream->seek(start, FStreamer::kSeekSet);
    OPtr<FMessage> message = adoptRef(new FMessage);
    if (!message->readFromStream(archive) || archive.checkError() != 0)
        return {};
    CmOrderedArray* attributes = message->attributes();
    for (int32 i = 0; attributes && i < attributes->count(); ++i) {
        if (!crossesNetwork(*static_cast<FStringIDAttribute*>(attributes->at(i))))
            return {};
    }
    if ((attributes ? attributes->count() : 0) != count)
        return {};
    return message;
}

} // namespace Quillmark
