/*
 * Exercises the lookup of converters by object and target name, the string, path and bitmap
 * shortcuts built on it, and the registry of file filters. Scripted converters answer with a
 * preset result code and object, and count how often they were asked, which makes the order of
 * asking visible. Converted objects come back with a reference that the caller must take over,
 * hence the adoptRef around the calls. Both registries outlive a single test, so the tests use
 * their own objects and names.
 */
#include "base/core/tests/TestObjects.h"
#include "base/exchange/tests/ScriptedConverter.h"

#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/files/FFileType.h"
#include "base/exchange/Converter.h"
#include "base/objects/urls/FUrl.h"
#include "base/exchange/FileFilterRegistry.h"
#include "base/exchange/UFileFilter.h"
#include "base/exchange/UrlPathConverter.h"
#include "ui/graphics/UBitmap.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

} // namespace

TEST(ConverterTest, ConvertersAreAskedInOrderAndARefusalEndsTheAsking)
{
    OPtr<CmObject> object = adoptRef(new CmObject);
    OPtr<CmString> first = adoptRef(new CmString(u"first"));
    OPtr<CmString> second = adoptRef(new CmString(u"second"));

    // Two that accept: the first one converts.
    auto declines = registerScripted(object, "Twice", kResultFalse, second);
    // kResultFalse only passes the question on, so this second converter is reached; kResultOk
    // then ends the search and decides the result.
    auto accepts = registerScripted(object, "Twice", kResultOk, first);
    auto later = registerScripted(object, "Twice", kResultOk, second);
    EXPECT_TRUE(Converter::canConvert(object, "Twice"));
    OPtr<CmObject> made(adoptRef(Converter::convert(object, "Twice")));
    EXPECT_EQ(made.get(), first.get());
    // Still zero after both canConvert and convert, so neither goes on past the first acceptance.
    EXPECT_EQ(later->asked, 0);

    // A refusal before an acceptance: false and nothing made, and nobody after it asked.
    auto refuses = registerScripted(object, "Sealed", kResultFailed, first);
    // Registered after the refusal, so it would have to be reached for the conversion to succeed.
    // kResultFailed stops the search, where kResultFalse would let it continue.
    auto wouldAccept = registerScripted(object, "Sealed", kResultOk, second);
    EXPECT_FALSE(Converter::canConvert(object, "Sealed"));
    EXPECT_EQ(Converter::convert(object, "Sealed"), nullptr);
    EXPECT_EQ(wouldAccept->asked, 0);

    // The first acceptance counts even when it makes nothing.
    auto empty = registerScripted(object, "Empty", kResultOk, nullptr);
    auto full = registerScripted(object, "Empty", kResultOk, second);
    EXPECT_TRUE(Converter::canConvert(object, "Empty"));
    // The null result of the accepting converter is final; the search does not move on to the one
    // that could deliver "second".
    EXPECT_EQ(Converter::convert(object, "Empty"), nullptr);

    EXPECT_FALSE(Converter::canConvert(object, "Unknown"));
    // A null object gives null even though converters are registered under this name.
    EXPECT_EQ(Converter::convert(nullptr, "Twice"), nullptr);
    // There is nothing to compare here: the call merely has to return with a null converter.
    Converter::addConverter(nullptr);
}

TEST(ConverterTest, ConversionsToStringPathAndBitmapFallBackOnTheObjectItself)
{
    OPtr<CmString> string = adoptRef(new CmString(u"text"));
    OPtr<FPath> path = adoptRef(new FPath(u"\\a\\b", FPath::kFile));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap);
    OPtr<CmObject> plain = adoptRef(new CmObject);

    // Pairs the question with the conversion for each target type, so that both are checked to
    // agree on the same object.
    struct Case {
        CmObject* object;
        bool (*can)(CmObject*);
        CmObject* (*convert)(CmObject*);
        bool expected;
    } cases[] = {
        { string, Converter::canConvertToString, Converter::convertToString, true },
        { path, Converter::canConvertToPath, Converter::convertToPath, true },
        { bitmap, Converter::canConvertToBitmap, Converter::convertToBitmap, true },
        { plain, Converter::canConvertToString, Converter::convertToString, false },
        { string, Converter::canConvertToPath, Converter::convertToPath, false },
        { nullptr, Converter::canConvertToBitmap, Converter::convertToBitmap, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.can(c.object), c.expected);
        // Takes over the reference that the conversion returns. When the object itself is the
        // result, the conversion must have added that reference, or this release would take away
        // the one held above.
        OPtr<CmObject> made(adoptRef(c.convert(c.object)));
        EXPECT_EQ(made.get(), c.expected ? c.object : nullptr);
        if (c.object) {
            // With the fallback the count is 2, one for the test and one for the result; a
            // declined conversion must leave it at 1.
            EXPECT_EQ(Quillmark::Test::countOf(c.object), c.expected ? 2u : 1u);
        }
    }

    // A converter is asked first; one that accepts but makes nothing, or refuses, leaves
    // the fallback.
    OPtr<CmString> made = adoptRef(new CmString(u"made"));
    // The plain object was turned down for strings in the table above; a registered converter is
    // enough to change that.
    registerScripted(plain, "CmString", kResultOk, made);
    OPtr<CmObject> text(adoptRef(Converter::convertToString(plain)));
    EXPECT_EQ(text.get(), made.get());

    registerScripted(string, "CmString", kResultOk, nullptr);
    OPtr<CmObject> itself(adoptRef(Converter::convertToString(string)));
    // The accepting converter made nothing, so the string itself comes back. Converter::convert
    // has no such fallback and would return null.
    EXPECT_EQ(itself.get(), string.get());

    registerScripted(path, "FPath", kResultFailed, nullptr);
    // A refusal ends the asking among converters but not the shortcut: an object that already is a
    // path still counts as one.
    EXPECT_TRUE(Converter::canConvertToPath(path));
    OPtr<CmObject> samePath(adoptRef(Converter::convertToPath(path)));
    EXPECT_EQ(samePath.get(), path.get());
}

TEST(ConverterTest, RegisteredUrlPathConverterServesTheRegistry)
{
    UrlPathConverter::registerOnce();
    // A repeated registration must be harmless, since other tests in the same program may call it
    // as well.
    UrlPathConverter::registerOnce();

    OPtr<FNPath> native = adoptRef(new FNPath(u"/tmp/a b.txt", FPath::kFile));
    EXPECT_TRUE(Converter::canConvert(native, "FUrl"));
    OPtr<CmObject> url(adoptRef(Converter::convert(native, "FUrl")));
    ASSERT_TRUE(url && url->isTypeOf("FUrl", true));
    String text;
    static_cast<FUrl*>(url.get())->getUrlText(text);
    // The URL text keeps the blank as it is, not as %20.
    EXPECT_EQ(std::u16string(text.wideText()), u"file:///tmp/a b.txt");

    // Asked for a path, the native path becomes a URL: converters come before the object.
    OPtr<CmObject> asPath(adoptRef(Converter::convertToPath(native)));
    ASSERT_TRUE(asPath);
    EXPECT_TRUE(asPath->isTypeOf("FUrl", true));

    OPtr<CmObject> back(adoptRef(Converter::convert(url, "FNPath")));
    ASSERT_TRUE(back);
    // The way back gives an equal path, not necessarily the same object.
    EXPECT_TRUE(back->isEqual(native));

    // A converter made directly works without the registry. It answers with a result code, where
    // Converter::canConvert gives a bool.
    OPtr<IObjectConverter> unregistered(adoptRef(UrlPathConverter::create()));
    ASSERT_TRUE(unregistered);
    EXPECT_EQ(unregistered->canConvert(native, "FUrl"), kResultOk);
}

TEST(ConverterTest, FileFiltersAreFoundByTypeAndIdentifier)
{
    FFileType xml(u"XML", u"TEXT", u"xml", nullptr, u"text/xml", nullptr);
    FFileType text(u"Text", u"TEXT", u"txt", nullptr, nullptr, nullptr);
    FFileType other(u"Other", nullptr, u"bin", nullptr, nullptr, nullptr);

    // The registry is shared by the whole program and this test needs it empty, so no other code
    // may add a file filter before it runs.
    EXPECT_EQ(countFileFilters(), 0);
    EXPECT_EQ(getFileFilter(0), nullptr);
    EXPECT_EQ(findFileFilter(xml), nullptr);
    EXPECT_EQ(findFileFilterById("xml"), nullptr);

    OPtr<UFileFilter> xmlFilter = adoptRef(new UFileFilter(xml, "xml-filter"));
    OPtr<UFileFilter> textFilter = adoptRef(new UFileFilter(text, "text-filter"));
    // Has the type and identifier of the first filter. It is still counted, but both lookups
    // return the earlier one.
    OPtr<UFileFilter> secondXml = adoptRef(new UFileFilter(xml, "xml-filter"));
    addFileFilter(xmlFilter);
    addFileFilter(textFilter);
    addFileFilter(secondXml);
    addFileFilter(nullptr);

    // Three filters were added and the null one was ignored.
    EXPECT_EQ(countFileFilters(), 3);
    // One reference belongs to the test and one to the registry, which adds its own instead of
    // taking over the caller's.
    EXPECT_EQ(Quillmark::Test::countOf(xmlFilter), 2u);
    EXPECT_EQ(getFileFilter(1), textFilter.get());
    // With three filters the valid indexes are 0 to 2; an index beyond either end gives null.
    EXPECT_EQ(getFileFilter(3), nullptr);
    EXPECT_EQ(getFileFilter(-1), nullptr);
    EXPECT_EQ(findFileFilter(text), textFilter.get());
    EXPECT_EQ(findFileFilter(xml), xmlFilter.get());
    EXPECT_EQ(findFileFilter(other), nullptr);
    EXPECT_EQ(findFileFilterById("text-filter"), textFilter.get());
    EXPECT_EQ(findFileFilterById("xml-filter"), xmlFilter.get());
    // Identifiers are compared with regard to upper and lower case.
    EXPECT_EQ(findFileFilterById("XML-filter"), nullptr);
    EXPECT_EQ(findFileFilterById(nullptr), nullptr);
}
