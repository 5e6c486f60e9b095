/*
 * Tests how FUrl parses, prints, edits, compares, stores and streams a URL, and with it the scheme
 * handlers that open streams and the converter to native paths. Some cases come from a
 * tab-separated fixture file, the others from tables or single checks in the tests. Scheme
 * handlers are registered inside a test and not removed by it, so a later test in the same run may
 * meet them.
 */
#include "base/objects/tests/UrlTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/streams/IByteStream.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/TestStreamContext.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/FUrlStream.h"
#include "base/objects/urls/UrlMetaHandler.h"
#include "base/exchange/UrlPathConverter.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

using namespace Quillmark;

namespace {

// Splits each line at its tabs and keeps those whose first field is kind, so the data of a case
// starts at index 1. A file that cannot be opened gives no lines, which the size checks in the
// tests turn into a failure.
std::vector<std::vector<std::string>> fixtureLines(const std::string& kind)
{
    std::ifstream file(QM_FIXTURE_DIR "/UrlCases.txt");
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        // getline yields no field after a final tab, so an empty last column has to be added: a
        // line of "a", tab, "b", tab gives two fields in the loop and the third here.
        if (!line.empty() && line.back() == '\t')
            fields.emplace_back();
        if (!fields.empty() && fields[0] == kind)
            lines.push_back(fields);
    }
    return lines;
}

std::u16string urlText(const FUrl& url)
{
    String text;
    url.getUrlText(text);
    return textOf(text);
}

// Joins both parts with a bar, so that one comparison shows where the split between folder and
// name falls.
std::u16string folderAndName(const FUrl& url)
{
    return textOf(url.getFolder()) + u"|" + textOf(url.getName());
}

class UrlTest : public testing::Test {
protected:
    // Runs before each test body, so the default web ports do not depend on which tests ran
    // earlier.
    void SetUp() override { registerWebPorts(); }
};

} // namespace

TEST_F(UrlTest, ParsesAndPrintsLikePython)
{
    auto lines = fixtureLines("parse");
    // Without this check an unreadable fixture would let the loop pass with nothing tested.
    ASSERT_GE(lines.size(), 10u);
    for (const auto& f : lines) {
        // After the kind come the text to parse, protocol, user, password, host, port, file part
        // and printed text, nine fields in all.
        ASSERT_EQ(f.size(), 9u) << f[1];
        FUrl url(utf8(f[1]).wideText());
        EXPECT_EQ(textOf(url.getProtocol()), textOf(utf8(f[2]))) << f[1];
        EXPECT_EQ(textOf(url.getUser()), textOf(utf8(f[3]))) << f[1];
        EXPECT_EQ(textOf(url.getPassword()), textOf(utf8(f[4]))) << f[1];
        EXPECT_EQ(textOf(url.getHost()), textOf(utf8(f[5]))) << f[1];
        EXPECT_EQ(url.getPort(), static_cast<uint16>(std::stoi(f[6]))) << f[1];
        EXPECT_EQ(textOf(url.getFile()), textOf(utf8(f[7]))) << f[1];
        EXPECT_EQ(urlText(url), textOf(utf8(f[8]))) << f[1];
        // The printed text parses back to the same URL, less user and password.
        FUrl reparsed(urlText(url).c_str());
        // Equality covers user and password as well, so the expected URL is filled through
        // setParts, which is given neither.
        FUrl expected("", "", u"");
        // The String temporaries live until the call returns, which keeps their narrow texts valid
        // for it.
        expected.setParts(String(url.getProtocol()).narrowText(), String(url.getHost()).narrowText(),
            url.getPort(), url.getFile().wideText());
        EXPECT_TRUE(reparsed.isEqual(&expected)) << f[1];
    }
}

TEST_F(UrlTest, PercentCodingMatchesPython)
{
    auto lines = fixtureLines("encode");
    ASSERT_GE(lines.size(), 5u);
    for (const auto& f : lines) {
        String text = utf8(f[1]);
        FUrl::percentEncode(text);
        EXPECT_EQ(textOf(text), textOf(utf8(f[2]))) << f[1];
        // Decoding runs on the text just encoded, so the second check proves the round trip.
        FUrl::percentDecode(text);
        EXPECT_EQ(textOf(text), textOf(utf8(f[1]))) << f[1];
    }
}

TEST_F(UrlTest, DecodingReadsMalformedEscapesAsZeroDigits)
{
    // A missing or invalid digit counts as zero: "%4" and "%4g" both give 0x40, the "@". "%" at
    // the end and "%zz" give a zero character, which ends the text, so "here" is lost. The last
    // case joins the two UTF-8 bytes C3 and A4 into one character.
    struct Case {
        const char16* coded;
        const char16* decoded;
    } cases[] = {
        { u"a%2Fb%2fc", u"a/b/c" },
        { u"%4", u"@" },
        { u"x%4g", u"x@" },
        { u"50%", u"50" },
        { u"cut%zzhere", u"cut" },
        { u"%c3%A4", u"\u00e4" },
    };
    for (const Case& c : cases) {
        String text(c.coded);
        FUrl::percentDecode(text);
        EXPECT_EQ(textOf(text), std::u16string(c.decoded));
    }
    // An 8-bit text must still be 8-bit after encoding.
    String narrow("a b");
    FUrl::percentEncode(narrow);
    EXPECT_FALSE(narrow.isWideString());
    EXPECT_EQ(textOf(narrow), u"a%20b");
}

TEST_F(UrlTest, ParsingKeepsPartsTheTextLacks)
{
    FUrl bare(u"server/x");
    EXPECT_TRUE(bare.getProtocol().isEmpty());
    EXPECT_EQ(textOf(bare.getHost()), u"server");
    EXPECT_EQ(textOf(bare.getFile()), u"x");

    FUrl url(u"http://server:8080/a");
    // The new text names neither scheme nor port. The protocol is kept, but the port does not stay
    // 8080; it becomes 80, the default of the kept protocol.
    url.setUrlText(u"  other/b  ");
    EXPECT_EQ(textOf(url.getProtocol()), u"http");
    EXPECT_EQ(textOf(url.getHost()), u"other");
    EXPECT_EQ(url.getPort(), 80);
    EXPECT_EQ(textOf(url.getFile()), u"b");

    // A text without a file part leaves the "b" from the call before in place.
    url.setUrlText(u"http://server");
    EXPECT_EQ(textOf(url.getFile()), u"b");

    // The letter in the port is passed over: "x" leaves no digit and gives 0, "x21" gives 21.
    FUrl noNumber(u"ftp://host:x/y");
    EXPECT_EQ(noNumber.getPort(), 0);
    FUrl skipped(u"ftp://host:x21/y");
    EXPECT_EQ(skipped.getPort(), 21);
}

TEST_F(UrlTest, OddTextsParseWithoutHarm)
{
    // Each row holds the text, the expected host and port, and the printed form. Port 0 is not
    // printed, 65535 is still accepted, and an opening bracket without its partner keeps the
    // colons in the host. In the last row "?" ends the host, so the "@" after it belongs to the
    // file part and marks no user.
    struct Case {
        const char16* text;
        const char16* host;
        uint16 port;
        const char16* printed;
    } cases[] = {
        { u"", u"", 0, u"://" },
        { u"://", u"", 0, u"://" },
        { u"http://:", u"", 0, u"http://" },
        { u"http://@:/", u"", 0, u"http://" },
        { u"http://[::1", u"[::1", 80, u"http://[::1:80/" },
        { u"http://h:65535/", u"h", 65535, u"http://h:65535/" },
        { u"http://h?q=1@x/", u"h", 80, u"http://h:80/?q=1@x/" },
    };
    for (const Case& c : cases) {
        FUrl url(c.text);
        EXPECT_EQ(textOf(url.getHost()), std::u16string(c.host));
        EXPECT_EQ(url.getPort(), c.port);
        EXPECT_EQ(urlText(url), std::u16string(c.printed));
    }
}

// Texts crafted to make the host differ from what a browser or a server would take.
TEST_F(UrlTest, TheAuthorityEndsWhereOtherParsersEndIt)
{
    // The "#" ends the authority before an "@" is looked for; otherwise the text before the "@"
    // would be read as a user and the host would be the one after it.
    FUrl fragment(u"http://good.com#@evil.com/");
    EXPECT_EQ(textOf(fragment.getHost()), u"good.com");
    EXPECT_TRUE(fragment.getUser().isEmpty());
    EXPECT_EQ(textOf(fragment.getFile()), u"#@evil.com/");

    FUrl query(u"http://good.com?@evil.com/");
    EXPECT_EQ(textOf(query.getHost()), u"good.com");

    // The host follows the last "@", and the printed text parses back to the same host.
    FUrl twoAts(u"http://a@b@c/");
    EXPECT_EQ(textOf(twoAts.getHost()), u"c");
    // An inner "@" stays part of the user, which is not printed, so the reparsed text has only the
    // host to find.
    EXPECT_EQ(textOf(twoAts.getUser()), u"a@b");
    FUrl reparsed(urlText(twoAts).c_str());
    EXPECT_EQ(textOf(reparsed.getHost()), u"c");
}

TEST_F(UrlTest, APortBeyondSixteenBitsIsRefusedAndChangesNothing)
{
    FUrl url(u"http://server:8080/a");
    // 65616 is 65536 + 80, so cut to sixteen bits it would pass for port 80. The long row of nines
    // is too large even for a 64-bit number.
    for (const char16* text : { u"http://evil:65616/x", u"http://evil:70000/",
             u"http://evil:99999999999999999999999/", u"http://evil:-1/" }) {
        EXPECT_EQ(url.setUrlText(text), kResultFalse);
        // The same object goes through all the texts, so a host or port taken over before the
        // refusal would show here.
        EXPECT_EQ(urlText(url), u"http://server:8080/a");
    }
    // A constructor returns no result code, so a refused text shows as an object equal to a
    // default one, with the same folder.
    FUrl constructed(u"http://evil:65616/");
    FUrl empty;
    EXPECT_TRUE(constructed.isEqual(&empty));
    EXPECT_EQ(textOf(constructed.getFolder()), textOf(empty.getFolder()));
}

TEST_F(UrlTest, AHostWithWhiteSpaceOrControlCharactersIsRefusedAndChangesNothing)
{
    FUrl url(u"http://server:8080/a");
    // The host holds a space, a tab, a line feed or the delete character U+007F, in one case with
    // a user before it and a port behind it.
    for (const char16* text : { u"http:// h /x", u"http://a b/", u"http://h\t/", u"http://u@h\nx:81/", u"http://\u007f/" }) {
        EXPECT_EQ(url.setUrlText(text), kResultFalse) << std::u16string(text).size();
        EXPECT_EQ(urlText(url), u"http://server:8080/a");
    }
    // The rule is for the host alone: outer spaces are trimmed, and a space in the file part is
    // accepted and stays unencoded.
    EXPECT_EQ(url.setUrlText(u"  http://h/x y  "), kResultOk) << "spaces around the text and in the file part";
    EXPECT_EQ(urlText(url), u"http://h:80/x y");
}

TEST_F(UrlTest, PathPartsFollowEveryChange)
{
    FUrl url(u"http://server:8080/a/b/c.html");
    // The split falls at the last slash of the file part; the folder keeps protocol, host and port
    // in front.
    EXPECT_EQ(folderAndName(url), u"http://server:8080/a/b|c.html");
    EXPECT_TRUE(url.isFolder());

    FUrl file(u"file://C:/x/y.txt");
    EXPECT_EQ(folderAndName(file), u"file://C:/x|y.txt");

    FUrl top(u"http://server/page");
    // With a single component the folder shrinks to protocol and host, and the default port 80 is
    // written out.
    EXPECT_EQ(folderAndName(top), u"http://server:80|page");
    FUrl host(u"http://server");
    EXPECT_EQ(folderAndName(host), u"http://server:80|");
    EXPECT_TRUE(host.isRoot());

    char16 buffer[IPathAccess::kBufferSize];
    url.access().getFullPath(buffer);
    EXPECT_EQ(std::u16string(buffer), u"http://server:8080/a/b/c.html");

    // setName encodes the space and changes only the name; the file part still ends in "c.html".
    url.setName(String(u"new name"));
    EXPECT_EQ(textOf(url.getName()), u"new%20name");
    EXPECT_EQ(textOf(url.getFile()), u"a/b/c.html");

    // The flag decides on encoding: with true the space becomes "%20" and the slash stays a slash,
    // with false the text is stored as given.
    url.setFile(String(u"d e/f"), true);
    EXPECT_EQ(urlText(url), u"http://server:8080/d%20e/f");
    url.setFile(String(u"d e/f"), false);
    EXPECT_EQ(urlText(url), u"http://server:8080/d e/f");
}

TEST_F(UrlTest, DescendAndAscendWalkTheFilePart)
{
    // With up set, ascend drops the last component and keeps the slash before it, so "a/b/c"
    // becomes "a/b/" and "a/b/" becomes "a/". Otherwise descend encodes the component, puts a
    // slash before it only where one is needed and ends a folder with one: "a" and "b" give
    // "a/b/".
    struct Case {
        const char16* file;
        bool up;
        const char16* component;
        uint16 kind;
        const char16* result;
    } cases[] = {
        { u"a/b/c", true, nullptr, 0, u"a/b/" },
        { u"a/b/", true, nullptr, 0, u"a/" },
        { u"abc", true, nullptr, 0, u"" },
        { u"", false, u"x y", FPath::kFile, u"x%20y" },
        { u"a", false, u"b", FPath::kFolder, u"a/b/" },
        { u"a/", false, u"\u00e4", FPath::kFile, u"a/%c3%a4" },
    };
    for (const Case& c : cases) {
        FUrl url("http", "server", 0, c.file, nullptr, nullptr);
        if (c.up)
            EXPECT_TRUE(url.ascend());
        else
            url.descend(String(c.component), c.kind);
        EXPECT_EQ(textOf(url.getFile()), std::u16string(c.result));
    }
    FUrl empty("http", "server", 0, u"", nullptr, nullptr);
    // An empty file part has no component left to drop, which ascend reports with false.
    EXPECT_FALSE(empty.ascend());
}

TEST_F(UrlTest, ConstructorsTrimAndTakeDefaultPorts)
{
    FUrl full("ftp", " host ", 21, u" dir/f ", u"me", u"pw");
    EXPECT_EQ(textOf(full.getHost()), u"host");
    EXPECT_EQ(textOf(full.getFile()), u"dir/f");
    EXPECT_EQ(textOf(full.getPassword()), u"pw");
    EXPECT_EQ(urlText(full), u"ftp://host:21/dir/f");

    // This constructor takes no port and looks up the default: 443 for https, and 0 for a protocol
    // without one, in which case no port is printed.
    FUrl web("https", "host", u"x");
    EXPECT_EQ(web.getPort(), 443);
    FUrl unknown("gopher", "host", u"x");
    EXPECT_EQ(unknown.getPort(), 0);
    EXPECT_EQ(urlText(unknown), u"gopher://host/x");

    FUrl url(u"http://server/x");
    url.setParts("ftp", "other", 2121, u"y");
    EXPECT_EQ(urlText(url), u"ftp://other:2121/y");

    char16 buffer[IUrl::kBufferSize];
    EXPECT_EQ(url.getUrlText(buffer), kResultOk);
    EXPECT_EQ(std::u16string(buffer), u"ftp://other:2121/y");
    // A null buffer is answered with an error code; the cast selects the overload that takes a
    // buffer.
    EXPECT_EQ(url.getUrlText(static_cast<char16*>(nullptr)), kInvalidArgument);

    std::u16string longFile(2000, u'a');
    // The text is longer than the buffer, so it must be cut to leave room for the terminating
    // zero: kBufferSize - 1 characters.
    FUrl longUrl("ftp", "h", 0, longFile.c_str(), nullptr, nullptr);
    longUrl.getUrlText(buffer);
    EXPECT_EQ(std::u16string(buffer).size(), size_t(IUrl::kBufferSize - 1));
}

TEST_F(UrlTest, CopiesAndEqualityCoverAllSixParts)
{
    FUrl source("http", "server", 8080, u"a/b", u"me", u"pw");
    FUrl copy(source);
    EXPECT_TRUE(copy.isEqual(&source));
    EXPECT_EQ(folderAndName(copy), folderAndName(source));

    // The target starts with other contents, so a part that the assignment missed would show.
    FUrl assigned(u"ftp://x/y");
    assigned = source;
    EXPECT_TRUE(assigned.isEqual(&source));
    EXPECT_EQ(folderAndName(assigned), folderAndName(source));

    FUrl otherPassword("http", "server", 8080, u"a/b", u"me", u"other");
    EXPECT_FALSE(otherPassword.isEqual(&source));
    // Hosts are compared with case, so "Server" and "server" differ.
    FUrl otherCase("http", "Server", 8080, u"a/b", u"me", u"pw");
    EXPECT_FALSE(otherCase.isEqual(&source));
    // The path has the same text as the file part, yet it is no URL and must not be equal.
    FPath path(u"a/b", FPath::kFile);
    EXPECT_FALSE(source.isEqual(&path));
}

TEST_F(UrlTest, StreamFormLeavesThePasswordOut)
{
    FUrl source("http", "server", 8080, u"d\u00e4/x", u"me", u"secret");
    FMemoryStream stream;
    {
        CmObjectStreamContext writer(&stream, 1);
        ASSERT_TRUE(writer.writeObject(&source, false));
    }
    // Reading starts at the beginning, so the position left by the writer has to be reset.
    stream.seek(0, 0);
    CmObjectStreamContext reader(&stream, 0);
    OPtr<CmObject> object(adoptRef(reader.readObject("FUrl", false)));
    ASSERT_TRUE(object);
    auto* read = static_cast<FUrl*>(object.get());
    EXPECT_EQ(urlText(*read), u"http://server:8080/d\u00e4/x");
    EXPECT_EQ(textOf(read->getUser()), u"me");
    EXPECT_TRUE(read->getPassword().isEmpty());
    EXPECT_EQ(folderAndName(*read), folderAndName(source));

    // Streams of class version 0 have no user or password.
    FMemoryStream old;
    TestStreamContext oldWriter(&old, 1);
    FUrl bare("ftp", "h", 21, u"f", nullptr, nullptr);
    ASSERT_TRUE(bare.writeToStream(oldWriter));
    // User and password stand at the end and are empty here; without these last 8 bytes the stream
    // has the older form.
    old.setSize(old.tell() - 8);
    old.seek(0, 0);
    TestStreamContext oldReader(&old, 0);
    // Starts out with other contents, which shows that reading replaces protocol, host, port and
    // file.
    FUrl fromOld(u"gopher://x/y");
    ASSERT_TRUE(fromOld.readFromStream(oldReader));
    EXPECT_EQ(urlText(fromOld), u"ftp://h:21/f");

    // Twenty bytes do not hold the whole object, and the reader must then return null and not a
    // half-filled URL.
    FMemoryStream cut(stream.getData(), 20);
    CmObjectStreamContext cutReader(&cut, 0);
    EXPECT_EQ(cutReader.readObject("FUrl", false), nullptr);
}

TEST_F(UrlTest, AttributeFormStoresNoPassword)
{
    FUrl source("http", "server", 8080, u"x", u"me", u"secret");
    FAttributes attributes;
    ASSERT_TRUE(source.storeAttributes(attributes));
    EXPECT_FALSE(attributes.hasAttribute("Password"));
    EXPECT_EQ(attributes.getInt64Value("Port"), 8080);

    // Empty parts are left out of the attributes, while the host, which has a text, is stored.
    FUrl bare("ftp", "h", 0, u"", nullptr, nullptr);
    FAttributes sparse;
    bare.storeAttributes(sparse);
    EXPECT_FALSE(sparse.hasAttribute("File"));
    EXPECT_FALSE(sparse.hasAttribute("User"));
    EXPECT_TRUE(sparse.hasAttribute("Host"));

    // Storing leaves the password out, but restoring takes one that is present, so it is put in by
    // hand. Restoring into a filled URL shows that the old parts are replaced.
    attributes.setWideString("Password", u"given");
    FUrl restored(u"gopher://old/z");
    ASSERT_TRUE(restored.restoreAttributes(attributes));
    FUrl expected("http", "server", 8080, u"x", u"me", u"given");
    EXPECT_TRUE(restored.isEqual(&expected));
    EXPECT_EQ(urlText(restored), u"http://server:8080/x");
}

TEST_F(UrlTest, CreatedByNameAndByInterfaceId)
{
    OPtr<FUnknown> byName = adoptRef(ClassFactory::instance()->createObject("FUrl"));
    ASSERT_TRUE(byName);
    auto* object = static_cast<FObject*>(byName.get());
    // The second argument lets a base class match as well, and FUrl is an FPath.
    EXPECT_TRUE(object->isTypeOf("FPath", true));

    OPtr<FUnknown> byId = adoptRef(ClassFactory::instance()->createObject(IUrl::iid));
    ASSERT_TRUE(byId);
    auto* url = static_cast<IUrl*>(byId.get());
    url->setUrlText(u"http://server/x");
    char16 buffer[IUrl::kBufferSize];
    url->getUrlText(buffer);
    EXPECT_EQ(std::u16string(buffer), u"http://server:80/x");

    IUrl* face = nullptr;
    // Each successful query hands out a reference of its own, hence the two release calls at the
    // end; byId keeps its own.
    EXPECT_EQ(url->queryInterface(IUrl::iid, reinterpret_cast<void**>(&face)), kResultOk);
    IPathAccess* path = nullptr;
    EXPECT_EQ(url->queryInterface(IPathAccess::iid, reinterpret_cast<void**>(&path)), kResultOk);
    path->release();
    face->release();
}

TEST_F(UrlTest, StreamsOpenThroughTheFirstHandlerOfTheScheme)
{
    // Three entries for one scheme: the default port is that of the first, 7, while the stream
    // must still open although that entry carries refuse.
    UrlMetaHandler::registerScheme(String("mem"), 7, MemoryUrlHandler::refuse);
    UrlMetaHandler::registerScheme(String("mem"), 9, MemoryUrlHandler::create);
    UrlMetaHandler::registerScheme(String("mem"), 11, MemoryUrlHandler::create);

    FUrl url(u"mem://box/item");
    EXPECT_EQ(url.getPort(), 7);
    EXPECT_EQ(url.getStream(nullptr), kInvalidArgument);
    IByteStream* stream = nullptr;
    ASSERT_EQ(url.getStream(&stream), kResultOk);
    ASSERT_NE(stream, nullptr);
    char bytes[32] = {};
    int32 count = 0;
    // At most 31 bytes are read into the 32, and count, not a terminator, gives the length of the
    // text.
    stream->read(bytes, 31, &count);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(count)), "mem://box:7/item");

    FUrl copy(url);
    ASSERT_NE(copy.getHandler(), nullptr);
    // The copy has a handler of its own that points to the copy and has no open stream. A shared
    // one would still point to the first URL.
    EXPECT_NE(copy.getHandler(), url.getHandler());
    EXPECT_EQ(copy.getHandler()->getUrl(), &copy);
    EXPECT_EQ(copy.getHandler()->getStream(), nullptr);

    // The capital letter makes this another scheme name; the assignment below must bring both the
    // scheme and a handler tied to the target.
    FUrl plain(u"Mem://box/item");
    plain = url;
    ASSERT_NE(plain.getHandler(), nullptr);
    EXPECT_EQ(plain.getHandler()->getUrl(), &plain);
    // Assigning a URL that has no handler must also drop the one held so far.
    plain = FUrl(u"ftp://x/y");
    EXPECT_EQ(plain.getHandler(), nullptr);
    // The first call closes the stream opened above; the second finds nothing left to close.
    EXPECT_TRUE(url.getHandler()->close());
    EXPECT_FALSE(url.getHandler()->close());
}

TEST_F(UrlTest, UnregisteredSchemeHasNoHandler)
{
    FUrl url(u"ftp://files/pub/x");
    IByteStream* stream = nullptr;
    EXPECT_EQ(url.getStream(&stream), kResultFalse);
    EXPECT_FALSE(url.findHandler());
    EXPECT_EQ(url.getHandler(), nullptr);
    // Scheme names are matched with case, so even where "mem" has been registered by another test,
    // the capitals find no handler.
    FUrl upper(u"MEM://box/item");
    EXPECT_FALSE(upper.findHandler());
}

TEST_F(UrlTest, UrlStreamsAreCreatedByNameAndKeepTheirUrlWhenCloned)
{
    OPtr<FUnknown> created = adoptRef(ClassFactory::instance()->createObject("FUrlStream"));
    ASSERT_TRUE(created);
    // The factory returns an FUnknown, so the cast goes down in two steps, through FObject to
    // CmObject.
    auto* object = static_cast<CmObject*>(static_cast<FObject*>(created.get()));
    ASSERT_TRUE(object->isTypeOf("FUrlStream", false));
    EXPECT_TRUE(object->isTypeOf("NStream", true));
    EXPECT_EQ(static_cast<FUrlStream*>(object)->getUrl(), nullptr);

    // Declared before the stream and its clone and therefore destroyed after both, which matters
    // as the stream gives back this very address.
    FUrl url(u"http://server/x");
    OPtr<FUrlStream> stream = adoptRef(new FUrlStream(&url));
    OPtr<CmObject> clone(adoptRef(stream->clone()));
    ASSERT_TRUE(clone->isTypeOf("FUrlStream", false));
    // Addresses are compared: the clone refers to the same URL object, not to an equal copy.
    EXPECT_EQ(static_cast<FUrlStream*>(clone.get())->getUrl(), &url);
}

TEST_F(UrlTest, NativePathsAndFileUrlsConvertIntoEachOther)
{
    UrlPathConverter converter;
    FNPath native(u"/home/user/a b.txt", FPath::kFile);
    FUrl file(u"file:///tmp/My%20Files/x.txt");
    FUrl web(u"http://server/x");
    FPath plain(u"\\a\\b", FPath::kFile);

    // An object asked for as its own class is refused, since there is nothing to convert. A web
    // URL, a plain FPath, a null object and a null class name are refused too.
    struct Case {
        CmObject* object;
        const char8* target;
        tresult expected;
    } cases[] = {
        { &native, "FUrl", kResultOk },
        { &native, "FPath", kResultOk },
        { &native, "CmObject", kResultOk },
        { &native, "FNPath", kResultFalse },
        { &file, "FNPath", kResultOk },
        { &file, "FPath", kResultOk },
        { &file, "CmObject", kResultOk },
        { &file, "FUrl", kResultFalse },
        { &web, "FNPath", kResultFalse },
        { &plain, "FUrl", kResultFalse },
        { nullptr, "FUrl", kResultFalse },
        { &native, nullptr, kResultFalse },
    };
    for (const Case& c : cases)
        EXPECT_EQ(converter.canConvert(c.object, c.target), c.expected) << (c.target ? c.target : "null");

    OPtr<CmObject> url(adoptRef(converter.convert(&native, "FUrl")));
    ASSERT_TRUE(url && url->isTypeOf("FUrl", true));
    EXPECT_EQ(urlText(*static_cast<FUrl*>(url.get())), u"file:///home/user/a b.txt");

    OPtr<CmObject> path(adoptRef(converter.convert(&file, "FNPath")));
    ASSERT_TRUE(path && path->isTypeOf("FNPath", true));
    std::string nativeText;
    EXPECT_TRUE(static_cast<FNPath*>(path.get())->getNativePath(nativeText));
    // The "%20" of the URL has become a space and the separators are those of the platform.
    EXPECT_EQ(nativeText, "/tmp/My Files/x.txt");

    // Uses the URL made above, so both directions together must lead back to an equal path.
    OPtr<CmObject> back(adoptRef(converter.convert(url, "FNPath")));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(&native));
    // convert tests the object itself, so a web URL gives null even when canConvert was not asked
    // first.
    EXPECT_EQ(converter.convert(&web, "FNPath"), nullptr);

    IObjectConverter* face = nullptr;
    ASSERT_EQ(converter.queryInterface(IObjectConverter::iid, reinterpret_cast<void**>(&face)),
        kResultOk);
    EXPECT_EQ(face->canConvert(&file, "FPath"), kResultOk);
    face->release();
}
