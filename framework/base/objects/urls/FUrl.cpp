/*
 * Keeps a URL as separate parts and derives from them the folder and name that the FPath base
 * works with. The base does not see the parts, so a change to them has to be followed by
 * rebuild(), or by copying folder and name along with them. Parsing splits the text into local
 * strings and touches the members only once the whole text is accepted. User and password count in
 * comparisons but do not appear in the text produced. The handler that opens a stream is made from
 * the URL on first demand, and a copy makes its own.
 */
#include "base/objects/urls/FUrl.h"

#include "base/core/string/CharClasses.h"
#include "base/core/string/CodePage.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/urls/UrlMetaHandler.h"

namespace Quillmark {

namespace {

// Object streams of version 1 on carry user and password.
constexpr uint16 kClassVersion = 1;

FUnknown* createUrlInterface()
{
    // FUrl reaches FUnknown through IUrl as well as through FPath, so the cast chooses which of
    // the two is handed out; createUrl takes the other way.
    return static_cast<IUrl*>(new FUrl);
}

// Known by the id of its interface as well, without a name.
MetaClass interfaceRecord(nullptr, createUrlInterface, &IUrl::iid);

FUnknown* createUrl()
{
    return static_cast<FObject*>(new FUrl);
}

bool isKeptByEncoding(uint8 c, const char8* keptPunctuation)
{
    // Plain ASCII ranges, independent of the locale: the bytes of a UTF-8 multi-byte character do
    // not count as letters here.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    for (const char8* kept = keptPunctuation; *kept; ++kept) {
        if (static_cast<uint8>(*kept) == c)
            return true;
    }
    return false;
}

// A character that is no hexadecimal digit counts as 0.
uint8 hexValue(char8 c)
{
    int32 value = hexDigitValue(c);
    return value < 0 ? 0 : static_cast<uint8>(value);
}

// Brings text into its 8-bit form for byte-wise coding; UTF-16 text becomes UTF-8.
// wide tells whether it is to go back afterwards.
bool toBytes(String& text, bool& wide)
{
    wide = text.isWideString();
    return !wide || text.toMultiByte(kCodePageUtf8);
}

void fromBytes(String& text, String& bytes, bool wide)
{
    if (wide)
        bytes.toWideString(kCodePageUtf8);
    text.take(bytes);
}

bool isFileProtocol(const ConstString& protocol)
{
    // Case counts: "FILE" is not taken for the file protocol and is parsed with host and port.
    return protocol.compare(ConstString("file"), ConstString::kCaseSensitive) == 0;
}

// No host name or address holds white space or control characters.
bool isHostText(const String& host)
{
    constexpr char16 kDelete = 0x7F;
    for (uint32 index = 0; index < uint32(host.length()); ++index) {
        const char16 c = host.getChar16(index);
        // The first test covers the codes 0 to 0x20. An empty host passes, as the loop finds
        // nothing to refuse.
        if (c <= u' ' || c == kDelete)
            return false;
    }
    return true;
}

// A bracketed IPv6 literal keeps its colons: the port separator is searched after "]",
// and an unclosed bracket has no port.
int32 findPortSeparator(const String& hostPort)
{
    if (!hostPort.testChar16(0, u'['))
        return hostPort.findNext(0, u':');
    // For "[::1]:8080" the bracket closes at 4 and the search from there finds the colon at 5, not
    // the one at 1.
    int32 close = hostPort.findNext(0, u']');
    return close < 0 ? -1 : hostPort.findNext(close, u':');
}

} // namespace

MetaClass FUrl::metaClassRecord { "FUrl", createUrl, nullptr, &FPath::metaClassRecord, 0,
    kClassVersion };

FUrl::FUrl()
{
    rebuild();
}

FUrl::FUrl(const char8* protocol, const char8* host, uint16 port, const char16* file,
    const char16* user, const char16* password)
    : m_protocol(protocol ? protocol : "")
    , m_host(host)
    , m_port(port)
    , m_file(file)
    , m_user(user)
    , m_password(password)
{
    m_host.trim(0);
    m_file.trim(0);
    rebuild();
}

FUrl::FUrl(const char8* protocol, const char8* host, const char16* file)
    : m_protocol(protocol ? protocol : "")
    , m_host(host)
    , m_file(file)
{
    m_host.trim(0);
    m_file.trim(0);
    // Needs m_protocol, and must come before rebuild(), which writes the port into the folder.
    UrlMetaHandler::findDefaultPort(m_protocol, m_port);
    rebuild();
}

FUrl::FUrl(const char16* text)
{
    // A refused text leaves the parts empty, as the default constructor makes them.
    if (setUrlText(text) != kResultOk)
        rebuild();
}

FUrl::FUrl(const FUrl& other)
    : FPath(other)
    , IUrl()
{
    // The handler is not shared, since it was created for the other URL; this one gets its own if
    // the other had one.
    copyParts(other);
    if (other.m_handler)
        findHandler();
}

FUrl& FUrl::operator=(const FUrl& other)
{
    if (this == &other)
        return *this;
    setPathParts(other.getFolder(), other.getName(), other.getKind());
    copyParts(other);
    // findHandler() keeps a handler that is already there, so the one made for the old parts has
    // to go first.
    m_handler = nullptr;
    if (other.m_handler)
        findHandler();
    return *this;
}

FUrl::~FUrl() = default;

void FUrl::copyParts(const FUrl& other)
{
    m_protocol.assign(other.m_protocol);
    m_host.assign(other.m_host);
    m_port = other.m_port;
    m_file.assign(other.m_file);
    m_user.assign(other.m_user);
    m_password.assign(other.m_password);
}

tresult FUrl::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IUrl>(iid, this, obj))
        return kResultOk;
    return FPath::queryInterface(iid, obj);
}

tresult FUrl::setUrlText(const char16* text)
{
    String rest(text);
    rest.trim(0);

    String protocol(m_protocol);
    int32 schemeEnd = rest.findNext(0, ConstString(u"://"));
    if (schemeEnd >= 0) {
        rest.extract(protocol, 0, schemeEnd);
        rest.remove(0, schemeEnd + 3);
    }
    if (isFileProtocol(protocol)) {
        m_protocol.take(protocol);
        m_file.assign(rest);
        rebuild();
        return kResultOk;
    }

    String file;
    // The order matters: the file part goes first because it may hold "@" and ":", then the user
    // information, whose colon would otherwise be found as the port separator.
    bool hasFile = splitFilePart(rest, file);
    String userInfo;
    bool hasUserInfo = splitUserInfo(rest, userInfo);
    // Stays -1 when the text names no port, which later selects the default port of the protocol.
    int32 port = -1;
    if (!splitPort(rest, port) || !isHostText(rest))
        return kResultFalse;

    m_protocol.take(protocol);
    if (hasFile)
        m_file.take(file);
    if (hasUserInfo)
        setUserInfo(userInfo);
    m_host.take(rest);
    if (port >= 0)
        m_port = static_cast<uint16>(port);
    else
        UrlMetaHandler::findDefaultPort(m_protocol, m_port);
    rebuild();
    return kResultOk;
}

bool FUrl::splitFilePart(String& rest, String& file)
{
    // The authority ends at the first "/", "?" or "#": a "@" or ":" after it belongs to
    // the file part, which keeps a query or fragment with its mark.
    int32 end = -1;
    for (char16 mark : { u'/', u'?', u'#' }) {
        int32 at = rest.findNext(0, mark);
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    if (end < 0)
        return false;
    // A slash is only a separator and is dropped, while "?" and "#" stay: "h.org/a" gives "a",
    // "h.org?q=1" gives "?q=1".
    uint32 from = static_cast<uint32>(rest.testChar16(end, u'/') ? end + 1 : end);
    rest.extract(file, from);
    rest.remove(static_cast<uint32>(end));
    return true;
}

bool FUrl::splitUserInfo(String& rest, String& userInfo)
{
    // The user information may itself hold "@": the host follows the last one.
    int32 at = rest.findPrev(-1, u'@');
    if (at < 0)
        return false;
    rest.extract(userInfo, 0, at);
    rest.remove(0, at + 1);
    return true;
}

// Splits at the first colon, so a password may hold more of them: "u:a:b" gives user "u" and
// password "a:b". Without a colon the old password is cleared, so that it does not stay with a new
// user.
void FUrl::setUserInfo(String& userInfo)
{
    int32 colon = userInfo.findNext(0, u':');
    if (colon < 0) {
        m_user.take(userInfo);
        m_password.assign("");
        return;
    }
    userInfo.extract(m_user, 0, colon);
    userInfo.extract(m_password, static_cast<uint32>(colon + 1));
}

bool FUrl::splitPort(String& rest, int32& port)
{
    int32 colon = findPortSeparator(rest);
    if (colon < 0)
        return true;
    int64 number = 0;
    rest.scanInt64(number, static_cast<uint32>(colon + 1), true);
    // Checked in 64 bits before narrowing: 70000 is refused here, where a cast to uint16 would
    // make it 4464.
    if (number < 0 || number > 65535)
        return false;
    port = static_cast<int32>(number);
    rest.remove(static_cast<uint32>(colon));
    return true;
}

tresult FUrl::getUrlText(char16* buffer)
{
    if (!buffer)
        return kInvalidArgument;
    String text;
    getUrlText(text);
    // The buffer must have room for what kBufferSize allows; no size is passed in.
    text.copyTo16(buffer, kBufferSize);
    return kResultOk;
}

// Assigning a fresh URL also clears user and password and drops the handler made for the old
// parts.
tresult FUrl::setParts(const char8* protocol, const char8* host, uint16 port, const char16* file)
{
    *this = FUrl(protocol, host, port, file, nullptr, nullptr);
    return kResultOk;
}

// On failure *stream is left untouched. Success can still come with a null *stream, when the
// opened handler has none, so callers have to check both.
tresult FUrl::getStream(IByteStream** stream)
{
    if (!stream)
        return kInvalidArgument;
    if (!findHandler() || !m_handler->open())
        return kResultFalse;
    FStream* opened = m_handler->getStream();
    *stream = opened ? static_cast<IByteStream*>(opened) : nullptr;
    return kResultOk;
}

void FUrl::getUrlText(String& out) const
{
    out.assign(m_protocol);
    out.append("://");
    if (isFileUrl()) {
        out.append(m_file);
        return;
    }
    out.append(m_host);
    if (m_port != 0) {
        out.append(':');
        out.append(String().printf("%u", static_cast<uint32>(m_port)));
    }
    if (!m_file.isEmpty()) {
        out.append('/');
        out.append(m_file);
    } else if (!m_host.isEmpty()) {
        out.append('/');
    }
}

bool FUrl::isEqual(const CmObject* other) const
{
    // The type test has to come before the cast below.
    if (!other || !other->isTypeOf("FUrl", true))
        return false;
    auto* url = static_cast<const FUrl*>(other);
    return m_port == url->m_port && m_protocol.compare(url->m_protocol, ConstString::kCaseSensitive) == 0
        && m_host.compare(url->m_host, ConstString::kCaseSensitive) == 0 && m_file.compare(url->m_file, ConstString::kCaseSensitive) == 0
        && m_user.compare(url->m_user, ConstString::kCaseSensitive) == 0 && m_password.compare(url->m_password, ConstString::kCaseSensitive) == 0;
}

// The order of the fields is the stream format and must match readFromStream. The password is not
// written, but an empty string takes its place, because a reader of version 1 expects one there.
bool FUrl::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && CmString::writeStringToStream(m_protocol, context)
        && CmString::writeStringToStream(m_host, context) && stream->writeInt16u(m_port)
        && CmString::writeStringToStream(m_file, context)
        && CmString::writeStringToStream(m_user, context)
        && CmString::writeStringToStream(String(""), context);
}

bool FUrl::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !readStringFromStreamer(m_protocol, context)
        || !readStringFromStreamer(m_host, context) || !stream->readInt16u(m_port)
        || !readStringFromStreamer(m_file, context))
        return false;
    // Data of version 0 ends after the file; user and password then keep the values they had.
    if (context.version() >= kClassVersion
        && (!readStringFromStreamer(m_user, context)
            || !readStringFromStreamer(m_password, context)))
        return false;
    rebuild();
    return true;
}

// An empty file or user is left out, which restoreAttributes reads as empty again. The password is
// not stored.
bool FUrl::storeAttributes(FAttributes& attributes)
{
    attributes.setWideString("Protocol", m_protocol.wideText());
    attributes.setWideString("Host", m_host.wideText());
    attributes.setInt64("Port", m_port);
    if (!m_file.isEmpty())
        attributes.setWideString("File", m_file.wideText());
    if (!m_user.isEmpty())
        attributes.setWideString("User", m_user.wideText());
    return true;
}

bool FUrl::restoreAttributes(FAttributes& attributes)
{
    String* parts[] = { &m_protocol, &m_host, &m_file, &m_user, &m_password };
    const char8* names[] = { "Protocol", "Host", "File", "User", "Password" };
    // The two arrays run in parallel, so an entry added to one needs its partner at the same
    // index. A missing attribute clears its part, so nothing of the old URL mixes with the
    // restored one.
    for (int i = 0; i < 5; ++i) {
        if (!attributes.getString(names[i], *parts[i]))
            parts[i]->assign("");
    }
    uint16 port = 0;
    m_port = attributes.getUInt16("Port", port) ? port : 0;
    rebuild();
    return true;
}

CmObject* FUrl::clone() const
{
    return new FUrl(*this);
}

void FUrl::setName(const ConstString& text)
{
    String name(text);
    percentEncode(name);
    FPath::setName(name);
}

// A trailing slash marks a folder: from "a/b", component "c" gives "a/b/c/" as a folder and
// "a/b/c" otherwise. The slash before the component is added only when missing, and not to an
// empty file, so the file does not begin with one.
void FUrl::descend(const ConstString& component, uint16 kind)
{
    if (!m_file.isEmpty() && !m_file.endsWith(ConstString("/")))
        m_file.append('/');
    String encoded(component);
    percentEncode(encoded);
    m_file.append(encoded);
    if (kind == kFolder)
        m_file.append('/');
    rebuild();
}

bool FUrl::ascend()
{
    if (m_file.isEmpty())
        return false;
    // The trailing slash has to go first, or the search below would find it and remove nothing:
    // "a/b/c/" becomes "a/b/c" and then "a/b/". From "a" the search gives -1, all is removed and
    // the URL is at its root.
    if (m_file.endsWith(ConstString("/")))
        m_file.remove(static_cast<uint32>(m_file.length() - 1));
    int32 slash = m_file.findPrev(-1, u'/');
    m_file.remove(static_cast<uint32>(slash + 1));
    rebuild();
    return true;
}

bool FUrl::isRoot() const
{
    return m_file.isEmpty();
}

bool FUrl::getFullPath(String& out) const
{
    getUrlText(out);
    return true;
}

void FUrl::setFile(const ConstString& text, bool encode)
{
    m_file.assign(text);
    if (encode)
        percentEncode(m_file);
    rebuild();
}

bool FUrl::findHandler()
{
    if (!m_handler)
        m_handler = adoptRef(UrlMetaHandler::createHandler(*this));
    return m_handler;
}

bool FUrl::isFileUrl() const
{
    return isFileProtocol(m_protocol);
}

void FUrl::rebuild()
{
    String folder(m_protocol);
    folder.append("://");
    String name(m_file);
    if (!isFileUrl()) {
        folder.append(m_host);
        if (m_port != 0) {
            folder.append(':');
            folder.append(String().printf("%u", static_cast<uint32>(m_port)));
        }
        if (!m_file.isEmpty() && m_file.findNext(0, u'/') >= 0)
            folder.append('/');
    }
    int32 slash = name.findPrev(-1, u'/');
    if (slash >= 0) {
        folder.append(name, slash);
        name.remove(0, slash + 1);
    }
    setPathParts(folder, name, kFolder);
}

// Each byte not kept becomes "%" and two lowercase digits; "é" is C3 A9 in UTF-8 and gives
// "%c3%a9". A "%" that is not in keptPunctuation is escaped too, as "%25", so encoding twice
// changes the text again. If the conversion to bytes fails, the text stays as it was.
void FUrl::percentEncode(String& text, const char8* keptPunctuation)
{
    bool wide = false;
    if (!toBytes(text, wide))
        return;
    static const char8 digits[] = "0123456789abcdef";
    String bytes("");
    const char8* in = text.narrowText();
    for (int32 i = 0; i < text.length(); ++i) {
        // Unsigned, because a negative char8 would give a negative index into digits.
        auto c = static_cast<uint8>(in[i]);
        if (isKeptByEncoding(c, keptPunctuation)) {
            bytes.append(static_cast<char8>(c));
            continue;
        }
        bytes.append('%');
        bytes.append(digits[c >> 4]);
        bytes.append(digits[c & 15]);
    }
    fromBytes(text, bytes, wide);
}

void FUrl::percentDecode(String& text)
{
    bool wide = false;
    if (!toBytes(text, wide))
        return;
    String bytes("");
    const char8* in = text.narrowText();
    int32 length = text.length();
    for (int32 i = 0; i < length; ++i) {
        char8 c = in[i];
        if (c == '%') {
            // "%41" gives 4 << 4 | 1, which is 0x41 or "A". A digit past the end counts as 0, so
            // nothing is read beyond the text: a final "%4" gives 0x40.
            uint8 high = i + 1 < length ? hexValue(in[i + 1]) : 0;
            uint8 low = i + 2 < length ? hexValue(in[i + 2]) : 0;
            c = static_cast<char8>(high << 4 | low);
            i += 2;
        }
        // A zero byte, escaped or not, ends the result: "a%00b" gives "a".
        if (c == 0)
            break;
        bytes.append(c);
    }
    // Converted only as a whole, since one character may be spread over several escapes, as in
    // "%c3%a9".
    fromBytes(text, bytes, wide);
}

} // namespace Quillmark
