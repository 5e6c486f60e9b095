#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

#include <string>
#include <vector>

namespace Quillmark {

class FMessage;

// What the LAN messenger puts on the wire and takes from it, on bytes alone.
//
// Announcements are one UDP datagram of 8-bit text with its terminating zero: a prefix
// (hello or bye) and the host information "<application> <version> <port> <host name>
// <address>...", separated by single spaces, spaces inside the application's name and
// version written as "_". A message is one TCP connection: the receiver's name in the
// string stream form, an int32 kind 0 and the message's stream form (big-endian).
//
// Decoding takes its input for untrusted: announcements whose port is not 1 to 65535 or
// which lack a field are refused, address fields that are no dotted IPv4 addresses are
// dropped; messages are read from a buffer of at most kMaxMessageBytes, with at most
// kMaxAttributes attributes, of the kinds integer, float and text (a text object counts as
// text) only: the object archive is allowed to make nothing but strings.
class NLanCodec {
public:
    static constexpr char8 kHelloPrefix[] = "pock...pock...QUILLMARK ";
    static constexpr char8 kByePrefix[] = "bye bye";
    static constexpr char8 kAvailableMessage[] = "kNetAvailableMessage";
    static constexpr char8 kByeByeMessage[] = "kNetByeByeMessage";
    // The receive buffer of the announcements; longer datagrams are dropped.
    static constexpr int32 kDatagramSize = 1024;
    // The longest receiver name a message may name, its count field included.
    static constexpr int32 kMaxNameBytes = 260;
    static constexpr int32 kMaxMessageBytes = 64 * 1024;
    static constexpr int32 kMaxAttributes = 64;
    // The only kind of message.
    static constexpr int32 kMessageKind = 0;

    struct Announcement {
        // hello, else bye.
        bool hello = true;
        String program;
        String version;
        uint16 port = 0;
        String host;
        // The dotted IPv4 addresses listed, in order.
        std::vector<String> addresses;
    };

    // The text of a hello or bye datagram, its zero included.
    static std::string formatAnnouncement(bool hello, const char8* program, const char8* version, uint16 port,
        const char8* host, const std::vector<std::string>& addresses);
    // False for anything but a well-formed hello or bye of length bytes (a zero ends it).
    static bool parseAnnouncement(const uint8* bytes, int32 length, Announcement& out);

    // The bytes of a message for the receiver of that name.
    static std::string encodeMessage(const char8* receiver, FMessage& message);
    // The receiver's name at the start of bytes; the count of bytes it took, 0 while
    // bytes hold less than the name, -1 for a name field no message may carry.
    static int32 decodeReceiverName(const uint8* bytes, int32 length, String& name);
    // The message of a connection's bytes, whose first nameBytes hold the receiver's name:
    // kind and message. Null when they are not one well-formed message of kind 0 within
    // the limits.
    static OPtr<FMessage> decodeMessage(const uint8* bytes, int32 length, int32 nameBytes);
};

} // namespace Quillmark
