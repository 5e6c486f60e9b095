/*
 * Turns one SAP packet, or bare SDP text, into an sdp_session record. get_sdp_parsed_structure
 * clears the record, reads the SAP header and hands the text to sdp_parse_text, which takes it
 * line by line from nextLine. For each line placeLine picks an entry of the kGrammar table, and
 * that entry's parser, if it has one, writes into the record. Bits in the record's present field
 * mark the parts already filled, so a repeated connection or media line does not replace the
 * first. The parser's result decides whether a line is merely skipped or ends the parse.
 */
#include "dante/stack/protocol/SdpSession.h"

#include "dante/stack/io/Address.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/support/Number.h"
#include "dante/stack/support/Text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace dante {

namespace {

// Flags, authentication length, 16-bit hash and 4-byte source: 1 + 1 + 2 + 4 bytes.
constexpr std::size_t kSapHeaderSize = 8;
constexpr char kPayloadType[] = "application/sdp";
constexpr std::size_t kLineSize = 512;
constexpr std::size_t kOriginMaxLength = 127;
constexpr std::size_t kMaxTokens = 9;

// One "x=value" line: the value terminated in text (cut to the buffer), length whole.
struct Line {
    char letter;
    char text[kLineSize];
    // Kept uncut so that a parser can tell a shortened text from a complete one.
    std::size_t length;
};

// Reads the line at *offset, skipping runs of CR and LF first. NODATA at the end,
// INVALIDDATA for a line that is not a letter, "=" and at least one character.
aud_error_t nextLine(const char* sdp, std::size_t size, std::size_t* offset, Line* out)
{
    std::size_t at = *offset;
    while (at < size && (sdp[at] == '\r' || sdp[at] == '\n'))
        ++at;
    // A NUL byte ends the text just as the end of the buffer does, so padding after the
    // description is not read as a line.
    if (at >= size || sdp[at] == '\0')
        return AUD_ERR_NODATA;
    std::size_t end = at;
    while (end < size && sdp[end] != '\r' && sdp[end] != '\n' && sdp[end] != '\0')
        ++end;
    *offset = end;
    // Three characters are the least, as in "s=-".
    if (end - at < 3 || !std::isalpha(static_cast<unsigned char>(sdp[at])) || sdp[at + 1] != '=')
        return AUD_ERR_INVALIDDATA;
    out->letter = sdp[at];
    out->length = end - at - 2;
    // A value of 512 characters or more keeps its first 511, which leaves room for the terminator.
    std::size_t copied = out->length < kLineSize ? out->length : kLineSize - 1;
    std::memcpy(out->text, sdp + at + 2, copied);
    out->text[copied] = '\0';
    return AUD_SUCCESS;
}

// Splits text in place at white space; answers the token count, which is more than max
// when tokens were left over.
std::size_t tokenize(char* text, char** tokens, std::size_t max)
{
    std::size_t count = 0;
    for (char* p = text; *p;) {
        // Overwriting the white space ends the token before it, so the last token is terminated
        // even when max + 1 is answered. Trailing white space is used up here and does not count
        // as a token left over.
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            *p++ = '\0';
        if (!*p)
            break;
        if (count == max)
            return max + 1;
        tokens[count++] = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
    }
    return count;
}

// Accepts decimal digits up to the terminator and a value of at most limit. On failure *out is
// left alone.
bool wholeDecimal(const char* text, std::uint64_t limit, std::uint64_t* out)
{
    // Keeps out an empty text, a sign and leading white space.
    if (!std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    const char* end = nullptr;
    std::uint64_t value = 0;
    if (aud_parse_u64(text, 10, &value, &end) != AUD_SUCCESS || *end || value > limit)
        return false;
    *out = value;
    return true;
}

// "value" or "value/suffix": the suffix, when present, is cut off and answered.
char* splitSlash(char* text)
{
    char* slash = std::strchr(text, '/');
    if (!slash)
        return nullptr;
    *slash = '\0';
    return slash + 1;
}

bool ipv4(const char* text, std::uint32_t* out)
{
    return aud_inet_aton(text, out) == AUD_SUCCESS;
}

// Refuses a value that does not fit instead of cutting it, and leaves the field as it was. The
// test uses the uncut length, and the fields passed here are smaller than kLineSize, so a value
// that passes is complete in line.text.
aud_error_t copyBounded(char* field, std::size_t size, const Line& line)
{
    if (line.length >= size)
        return AUD_ERR_TRUNCATED;
    aud_strlcpy(field, line.text, size);
    return AUD_SUCCESS;
}

// Reads "user id version IN IP4 address". Ten or more tokens give TRUNCATED, which skips the line;
// any other count but six gives INVALIDDATA, which ends the parse.
aud_error_t parseOrigin(Line& line, sdp_session* out)
{
    if (line.length > kOriginMaxLength)
        return AUD_ERR_TRUNCATED;
    char* tokens[kMaxTokens];
    std::size_t count = tokenize(line.text, tokens, kMaxTokens);
    if (count > kMaxTokens)
        return AUD_ERR_TRUNCATED;
    if (count != 6)
        return AUD_ERR_INVALIDDATA;
    // The numbers go to a scratch record and are copied after the last check, so a refused line
    // changes nothing in *out.
    sdp_session origin {};
    if (!wholeDecimal(tokens[1], UINT64_MAX, &origin.sessionId)
        || !wholeDecimal(tokens[2], UINT64_MAX, &origin.sessionVersion))
        return AUD_ERR_INVALIDDATA;
    if (std::strcmp(tokens[3], "IN") || std::strcmp(tokens[4], "IP4"))
        return AUD_ERR_NOTSUPPORTED;
    if (!ipv4(tokens[5], &origin.originAddress))
        return AUD_ERR_INVALIDDATA;
    aud_strlcpy(out->user, tokens[0], sizeof out->user);
    out->sessionId = origin.sessionId;
    out->sessionVersion = origin.sessionVersion;
    out->originAddress = origin.originAddress;
    out->present |= SDP_HAS_ORIGIN;
    return AUD_SUCCESS;
}

// Keeps the first usable connection line, whichever of the three "c" entries it came through.
aud_error_t parseConnection(Line& line, sdp_session* out)
{
    if (out->present & SDP_HAS_CONNECTION)
        return AUD_ERR_ALREADY;
    char* tokens[3];
    if (tokenize(line.text, tokens, 3) != 3)
        return AUD_ERR_INVALIDDATA;
    if (std::strcmp(tokens[0], "IN") || std::strcmp(tokens[1], "IP4"))
        return AUD_ERR_NOTSUPPORTED;
    char* ttl = splitSlash(tokens[2]);
    char* count = ttl ? splitSlash(ttl) : nullptr;
    std::uint64_t ttlValue = 0, countValue = 1;
    std::uint32_t address = 0;
    if (!ipv4(tokens[2], &address) || (ttl && !wholeDecimal(ttl, 255, &ttlValue))
        || (count && !wholeDecimal(count, 255, &countValue)))
        return AUD_ERR_INVALIDDATA;
    out->connectionAddress = address;
    out->ttl = static_cast<std::uint8_t>(ttlValue);
    out->addressCount = static_cast<std::uint8_t>(countValue);
    out->present |= SDP_HAS_CONNECTION;
    return AUD_SUCCESS;
}

aud_error_t parseName(Line& line, sdp_session* out)
{
    return copyBounded(out->name, sizeof out->name, line);
}

aud_error_t parseInformation(Line& line, sdp_session* out)
{
    return copyBounded(out->information, sizeof out->information, line);
}

aud_error_t parseTitle(Line& line, sdp_session* out)
{
    // The title has no presence bit, so its first character serves as one. That works because
    // nextLine accepts no empty value.
    if (out->mediaTitle[0])
        return AUD_ERR_ALREADY;
    return copyBounded(out->mediaTitle, sizeof out->mediaTitle, line);
}

// Checks that the first timing line starts with two numbers and sets the bit; the times are not
// stored. Once the bit is set, further timing lines pass without a check.
aud_error_t parseTime(Line& line, sdp_session* out)
{
    if (out->present & SDP_HAS_TIMING)
        return AUD_SUCCESS;
    unsigned start = 0, stop = 0;
    if (std::sscanf(line.text, "%u %u", &start, &stop) != 2)
        return AUD_ERR_INVALIDDATA;
    out->present |= SDP_HAS_TIMING;
    return AUD_SUCCESS;
}

aud_error_t parseMedia(Line& line, sdp_session* out)
{
    // An unsupported line, such as video, does not set the bit, so an audio line after it can
    // still be taken.
    if (out->present & SDP_HAS_MEDIA)
        return AUD_ERR_ALREADY;
    char* tokens[4];
    std::size_t count = tokenize(line.text, tokens, 4);
    // tokenize answers 5 when more than one payload type is listed; that is accepted and the first
    // one is used.
    if (count < 4)
        return AUD_ERR_INVALIDDATA;
    if (std::strcmp(tokens[0], "audio") || std::strcmp(tokens[2], "RTP/AVP"))
        return AUD_ERR_NOTSUPPORTED;
    char* portCount = splitSlash(tokens[1]);
    std::uint64_t port = 0, ports = 1, payload = 0;
    // "audio 5004/2 RTP/AVP 98" gives port 5004, portCount 2 and payloadType 98; without "/2"
    // portCount is 1.
    if (!wholeDecimal(tokens[1], 65535, &port) || (portCount && !wholeDecimal(portCount, 65535, &ports))
        || !wholeDecimal(tokens[3], 255, &payload))
        return AUD_ERR_INVALIDDATA;
    out->port = static_cast<std::uint16_t>(port);
    out->portCount = static_cast<std::uint16_t>(ports);
    out->payloadType = static_cast<std::uint8_t>(payload);
    out->present |= SDP_HAS_MEDIA;
    return AUD_SUCCESS;
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Looks for "Dante" as a whole word, in this case, among the first nine keywords. A flag set by an
// earlier line is kept.
aud_error_t parseKeywords(char* list, sdp_session* out)
{
    char* tokens[kMaxTokens];
    std::size_t count = tokenize(list, tokens, kMaxTokens);
    // count can be kMaxTokens + 1, hence the second bound.
    for (std::size_t i = 0; i < count && i < kMaxTokens; ++i)
        out->dante = out->dante || std::strcmp(tokens[i], "Dante") == 0;
    return AUD_SUCCESS;
}

aud_error_t parseRtpmap(const char* value, sdp_session* out)
{
    if (out->present & SDP_HAS_RTPMAP)
        return AUD_ERR_ALREADY;
    unsigned payload = 0, width = 0, rate = 0, channels = 0;
    // "98 L24/48000/2" gives payload 98, width 24, rate 48000 and 2 channels. Another encoding, or
    // a mapping without a channel count, yields fewer than four numbers and is passed over.
    if (std::sscanf(value, "%u L%u/%u/%u", &payload, &width, &rate, &channels) != 4)
        return AUD_SUCCESS;
    // The mapping must belong to the stored media line, so one that comes before any "m" line is
    // skipped.
    if (!(out->present & SDP_HAS_MEDIA) || payload != out->payloadType)
        return AUD_ERR_NOTSUPPORTED;
    if ((width != 16 && width != 24 && width != 32) || channels > 0xFFFF)
        return AUD_ERR_NOTSUPPORTED;
    out->sampleWidth = static_cast<std::uint16_t>(width);
    out->sampleRate = rate;
    out->channels = static_cast<std::uint16_t>(channels);
    out->present |= SDP_HAS_RTPMAP;
    return AUD_SUCCESS;
}

// Milliseconds with an optional fraction, in microseconds: "0.125" is 125, "1" is 1000,
// "0.5" is 500 (the fraction's digits beyond the third are dropped).
aud_error_t parsePtime(const char* value, sdp_session* out)
{
    if (out->present & SDP_HAS_PTIME)
        return AUD_ERR_ALREADY;
    if (!std::isdigit(static_cast<unsigned char>(value[0])))
        return AUD_ERR_INVALIDDATA;
    const char* end = nullptr;
    std::uint64_t whole = 0;
    // The bound keeps the result within 32 bits: 4,000,000 * 1000 + 999 is still below
    // 4,294,967,295.
    if (aud_parse_u64(value, 10, &whole, &end) != AUD_SUCCESS || whole > 4'000'000)
        return AUD_ERR_INVALIDDATA;
    std::uint64_t fraction = 0;
    if (*end == '.') {
        // scale runs 100, 10, 1 and then 0 by integer division, so "1.3339" adds 300 + 30 + 3 + 0
        // to 1000.
        std::uint64_t scale = 100;
        for (++end; std::isdigit(static_cast<unsigned char>(*end)); ++end, scale /= 10)
            fraction += static_cast<std::uint64_t>(*end - '0') * scale;
    }
    out->packetTimeMicroseconds = static_cast<std::uint32_t>(whole * 1000 + fraction);
    out->present |= SDP_HAS_PTIME;
    return AUD_SUCCESS;
}

// "IEEE1588-2008:XX-XX-XX-FF-FE-XX-XX-XX[:domain]"
aud_error_t parseReferenceClock(char* value, sdp_session* out)
{
    if (out->present & SDP_HAS_REFCLK)
        return AUD_ERR_ALREADY;
    // The first colon ends the clock version, the second one the identity, which itself uses
    // dashes.
    char* identity = std::strchr(value, ':');
    if (identity)
        *identity++ = '\0';
    if (std::strcmp(value, "IEEE1588-2008"))
        return AUD_ERR_NOTSUPPORTED;
    if (!identity)
        return AUD_ERR_INVALIDDATA;
    char* domain = std::strchr(identity, ':');
    if (domain)
        *domain++ = '\0';
    std::uint8_t bytes[8];
    const char* p = identity;
    for (std::size_t i = 0; i < 8; ++i, p += 3) {
        int byte = aud_hex_pair(p);
        // A dash must follow each pair but the last. p[2] is read after the pair has decoded, so
        // at worst it is the terminator.
        if (byte < 0 || (i < 7 && p[2] != '-'))
            return AUD_ERR_INVALIDDATA;
        bytes[i] = static_cast<std::uint8_t>(byte);
    }
    // An identity without FF FE in the middle would not fit the six stored bytes.
    // 02-11-22-FF-FE-33-44-55 is kept as 02 11 22 33 44 55.
    if (bytes[3] != 0xFF || bytes[4] != 0xFE)
        return AUD_ERR_NOTSUPPORTED;
    const std::uint8_t outer[SDP_GRANDMASTER_SIZE] = { bytes[0], bytes[1], bytes[2], bytes[5], bytes[6], bytes[7] };
    std::memcpy(out->grandmaster, outer, sizeof outer);
    if (domain) {
        // Both prefixes are 12 characters long, so one length serves for either. A bare value such
        // as "0" is copied as it stands.
        if (startsWith(domain, "domain-nmbr=") || startsWith(domain, "domain-name="))
            domain += std::strlen("domain-nmbr=");
        aud_strlcpy(out->ptpDomain, domain, sizeof out->ptpDomain);
    }
    out->present |= SDP_HAS_REFCLK;
    return AUD_SUCCESS;
}

aud_error_t parseMediaClock(const char* value, sdp_session* out)
{
    unsigned offset = 0;
    // Other clock sources are passed over before the ALREADY test, so they do not count as a
    // repeat.
    if (std::sscanf(value, "direct=%u", &offset) != 1)
        return AUD_SUCCESS;
    if (out->present & SDP_HAS_MEDIACLK)
        return AUD_ERR_ALREADY;
    out->mediaClockOffset = offset;
    out->present |= SDP_HAS_MEDIACLK;
    return AUD_SUCCESS;
}

// Picks the parser by the attribute's prefix and gives it the text behind it. Unknown attributes
// succeed without effect.
aud_error_t parseAttribute(Line& line, sdp_session* out)
{
    char* text = line.text;
    if (startsWith(text, "keywds:"))
        return parseKeywords(text + std::strlen("keywds:"), out);
    if (startsWith(text, "rtpmap:"))
        return parseRtpmap(text + std::strlen("rtpmap:"), out);
    if (startsWith(text, "ptime:"))
        return parsePtime(text + std::strlen("ptime:"), out);
    if (startsWith(text, "ts-refclk:ptp="))
        return parseReferenceClock(text + std::strlen("ts-refclk:ptp="), out);
    if (startsWith(text, "mediaclk:"))
        return parseMediaClock(text + std::strlen("mediaclk:"), out);
    const struct {
        const char* name;
        std::uint8_t direction;
    } directions[] = { { "sendonly", SDP_DIRECTION_SENDONLY }, { "recvonly", SDP_DIRECTION_RECVONLY },
        { "sendrecv", SDP_DIRECTION_SENDRECV } };
    // The direction must be the whole value. It has no presence bit, so the last of several lines
    // holds.
    for (const auto& d : directions) {
        if (std::strcmp(text, d.name) == 0)
            out->direction = d.direction;
    }
    return AUD_SUCCESS;
}

using LineParser = aud_error_t (*)(Line& line, sdp_session* out);

enum : unsigned {
    // placeLine does not step over such an entry until it has been seen.
    kMandatory = 0x1,
    // The position stays on the entry, so the same letter fits again.
    kRepeats = 0x2,
    // placeLine may come back to the entry from a later one.
    kSection = 0x4,
};

struct GrammarEntry {
    char letter;
    unsigned flags;
    LineParser parser; // null: the line is skipped
};

// The order of an SDP description after its "v=" line. A section ("t", "m") may come
// again after its following lines.
constexpr GrammarEntry kGrammar[] = {
    { 'o', kMandatory, parseOrigin },
    { 'c', 0, parseConnection },
    { 's', kMandatory, parseName },
    { 'i', 0, parseInformation },
    { 'u', 0, nullptr },
    { 'e', 0, nullptr },
    { 'p', 0, nullptr },
    { 'c', kRepeats, parseConnection },
    { 'b', kRepeats, nullptr },
    { 't', kSection | kMandatory, parseTime },
    { 'r', kRepeats, nullptr },
    { 'z', 0, nullptr },
    { 'k', 0, nullptr },
    { 'a', kRepeats, parseAttribute },
    { 'm', kSection, parseMedia },
    { 'i', 0, parseTitle },
    { 'c', kRepeats, parseConnection },
    { 'b', kRepeats, nullptr },
    { 'k', 0, nullptr },
    { 'a', kRepeats, parseAttribute },
};
constexpr std::size_t kGrammarSize = sizeof kGrammar / sizeof kGrammar[0];

// The grammar entry of the line from position on, or the current section's start; -1
// when the line fits nowhere or passes a mandatory entry not yet seen.
int placeLine(char letter, std::size_t position, int section, const bool* seen)
{
    // Searching forward tells equal letters apart by position: "c" right after "o" finds entry 1,
    // after "s" entry 7, after "m" entry 16.
    for (std::size_t i = position; i < kGrammarSize; ++i) {
        if (kGrammar[i].letter == letter)
            return static_cast<int>(i);
        if ((kGrammar[i].flags & kMandatory) && !seen[i])
            return -1;
    }
    // Nothing ahead matches, so the line may reopen the current section. For a second "m" the
    // search fails and 14 is answered again; a "t" after an "m" is refused, because the section is
    // then 14.
    return section >= 0 && kGrammar[section].letter == letter ? section : -1;
}

// These results mean that the record can do without the line. INVALIDDATA is not among them and
// ends the parse.
bool lineIgnored(aud_error_t result)
{
    return result == AUD_ERR_TRUNCATED || result == AUD_ERR_NOTSUPPORTED || result == AUD_ERR_ALREADY;
}

aud_error_t sanityError()
{
    std::printf("%s : sanity check error\n", "get_sdp_parsed_structure");
    return AUD_ERR_INVALIDDATA;
}

} // namespace

// *out is not cleared here. Bits left in present would make new lines count as repeats, so a
// direct caller must pass a zeroed record. On failure the fields already read stay set.
aud_error_t sdp_parse_text(const char* text, std::size_t length, sdp_session* out)
{
    if (!text || !out)
        return AUD_ERR_INVALIDPARAMETER;
    std::size_t offset = 0;
    Line line;
    aud_error_t result = nextLine(text, length, &offset, &line);
    if (result != AUD_SUCCESS || line.letter != 'v')
        return AUD_ERR_INVALIDDATA;
    if (std::strcmp(line.text, "0"))
        return AUD_ERR_NOTSUPPORTED;
    bool seen[kGrammarSize] {};
    std::size_t position = 0;
    int section = -1;
    while ((result = nextLine(text, length, &offset, &line)) == AUD_SUCCESS) {
        int place = placeLine(line.letter, position, section, seen);
        if (place < 0)
            return AUD_ERR_INVALIDDATA;
        const GrammarEntry& entry = kGrammar[place];
        // Set before parsing, so a mandatory line that is then skipped, such as an IP6 origin,
        // still satisfies the grammar while its bit in present stays clear.
        seen[place] = true;
        // After "t" (entry 9) the position is 10; after an "a" at entry 13 it stays 13.
        position = static_cast<std::size_t>(place) + ((entry.flags & kRepeats) ? 0 : 1);
        if (entry.flags & kSection)
            section = place;
        aud_error_t parsed = entry.parser ? entry.parser(line, out) : AUD_SUCCESS;
        if (parsed != AUD_SUCCESS && !lineIgnored(parsed))
            return parsed;
    }
    if (result != AUD_ERR_NODATA)
        return result;
    // placeLine notices a missing mandatory line when a later line comes; text that simply stops
    // early is caught here.
    for (std::size_t i = 0; i < kGrammarSize; ++i) {
        if ((kGrammar[i].flags & kMandatory) && !seen[i])
            return AUD_ERR_INVALIDDATA;
    }
    return AUD_SUCCESS;
}

aud_error_t get_sdp_parsed_structure(const std::uint8_t* packet, std::size_t length, sdp_session* out)
{
    if (!packet || !out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = {};
    if (length <= kSapHeaderSize)
        return AUD_ERR_NODATA;
    std::uint8_t flags = packet[0];
    if ((flags >> 5) != 1 || (flags & 0x03))
        return AUD_ERR_NOTSUPPORTED;
    // Stored before the text is read, so the header fields stay set when the description turns out
    // to be malformed.
    out->deletion = (flags & 0x04) != 0;
    out->messageHash = aud_read_be16(packet + 2);
    // Copied as bytes to keep network order, unlike messageHash, which is converted.
    std::memcpy(&out->source, packet + 4, 4);
    if (!out->messageHash || !out->source)
        return AUD_ERR_INVALIDDATA;
    // packet[1] counts authentication data in 32-bit words. When it is 0 the payload type starts
    // at 8 and the SDP at 24, since kPayloadType takes 16 bytes with its terminator; when it is 2
    // they start at 16 and 32.
    std::size_t payloadType = kSapHeaderSize + 4 * std::size_t(packet[1]);
    std::size_t sdp = payloadType + sizeof kPayloadType;
    // The length test comes first, so the comparison stays inside the packet and at least one byte
    // of SDP remains.
    if (sdp >= length || std::memcmp(packet + payloadType, kPayloadType, sizeof kPayloadType) != 0)
        return sanityError();
    return sdp_parse_text(reinterpret_cast<const char*>(packet + sdp), length - sdp, out);
}

} // namespace dante
