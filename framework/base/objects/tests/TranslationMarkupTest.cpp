/*
 * Feeds translation files held in memory to the markup reader and checks what comes out.
 * readMarkup runs one parser over a text and returns the answer, message and line together, while
 * a RecordingSink, where one is given, keeps the languages and translations in the order they were
 * passed on. The tests cover the older form with its escapes and encodings, the message and line
 * of each kind of error, the excerpt in the message, and the comparison of placeholders between
 * key and translation. Lines are counted from 0.
 */
#include "base/core/string/String.h"
#include "base/objects/text/ITranslationSink.h"
#include "base/objects/text/TranslationFileParser.h"
#include "base/objects/text/TranslationMarkupScanner.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// What a reading passed on: "code=name" for languages, "code|source|text" for translations.
class RecordingSink : public ITranslationSink {
public:
    // Both methods answer 0, which the table under test also gives for an accepted entry. The code
    // is widened char by char, which is enough for its plain letters.
    int32 addLanguage(const char8* code, const char16* name) override
    {
        entries.push_back(std::u16string(code, code + std::strlen(code)) + u"=" + name);
        return 0;
    }
    int32 addTranslation(const char16* source, const char8* code, const char16* text) override
    {
        entries.push_back(std::u16string(code, code + std::strlen(code)) + u"|" + source + u"|" + text);
        return 0;
    }

    std::vector<std::u16string> entries;
};

struct Reading {
    bool read;
    std::string message;
    int32 line;
};

// Without a sink the text is still read and checked in full, which is all the error cases need.
Reading readMarkup(const std::string& text, RecordingSink* sink = nullptr)
{
    TranslationFileParser parser(sink, text.data(), int32(text.size()), true);
    const bool read = parser.parse(false);
    // The message is copied into a String of its own because the conversion to narrow text changes
    // the string it is called on.
    String message(parser.message());
    message.toMultiByte();
    return { read, message.narrowText(), parser.line() };
}

TEST(TranslationMarkup, TheOlderFormPassesLanguagesAndTranslationsWithItsEscapes)
{
    // The bytes are not UTF-8: E4 is the a umlaut in the Western European code page, and 82 A0 is
    // one Japanese character in Shift-JIS, so the bytes of a text are decoded by the language of
    // its element. The line ends are mixed on purpose of the check: both forms occur in one file.
    const std::string file = "<LanguageTable>\r\n  <language key=\"de\">Deutsch</language>\r\n</LanguageTable>\n"
                             "<!-- the texts -->\n<?note skipped?>\n"
                             "<StringTable>\n"
                             "  <String Key=\"Volume\"><de>Lautst\xE4rke \\\"laut\\\"</de><fr> Volume </fr></String>\n"
                             "  <String Key=\"Line\\nBreak\"><de>a\\nb\\q</de><jp>\x82\xA0\\nb</jp></String>\n"
                             "  <String Key=\"Empty\"/>\n"
                             "</StringTable>\n";
    RecordingSink sink;
    const Reading reading = readMarkup(file, &sink);
    ASSERT_TRUE(reading.read) << reading.message;
    // The escape for a line break works in the key and in the German text, but the Japanese text
    // keeps backslash and n. The unknown escape \q keeps its backslash, the blanks around Volume
    // stay, and the key Empty passes nothing on.
    const std::vector<std::u16string> expected { u"de=Deutsch", u"de|Volume|Lautst\u00E4rke \"laut\"",
        u"fr|Volume| Volume ", u"de|Line\nBreak|a\nb\\q", u"jp|Line\nBreak|\u3042\\nb" };
    EXPECT_EQ(sink.entries, expected);

    TranslationMarkupScanner counting(nullptr, file.data(), int32(file.size()), true);
    ASSERT_TRUE(counting.run(false));
    // The key without translations counts as a string too: Volume, the one with the line break,
    // and Empty. Their translations are two, two and none.
    EXPECT_EQ(counting.stringCount(), 3);
    EXPECT_EQ(counting.translationCount(), 4) << "without a sink every translation is counted";
}

TEST(TranslationMarkup, ErrorsTellTheirMessageAndLine)
{
    // An empty message means that the reading fails without giving one. Other messages are
    // compared by their beginning only, since an excerpt of the file can follow.
    struct Case {
        std::string text;
        std::string message;
        int32 line;
    };
    // Eight attributes are within the limit, so closing the tag here fails only because the tag
    // takes none. The ninth one added below meets the limit first.
    const std::string eight = "<LanguageTable a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\"";
    const Case cases[] = {
        { "<StringTable><String Key=\"a\"><de>x</de>", "", 0 },
        { "<StringTable>\n</LanguageTable>", "Non expected end tag", 1 },
        { "<StringTable>\r\n\r\n</StringTable x>", "syntax error at end tag", 2 },
        { eight + "/>", "This tag doesn't support attributes (or unknown tag)!", 0 },
        { eight + " i=\"9\"/>", "Too many attribute/value pairs", 0 },
        { "<!DOCTYPE x>", "Non supported '<!' tag", 0 },
        { "<!-- open", "Non closed comment", 0 },
        { "<!--" + std::string(40000, 'x') + "-->", "Too int32 comment", 0 },
        { "<?open", "Non closed processing instruction ( '<? ... ?>')", 0 },
        { "<Translation/>", "", 0 },
        { "hello", "The context is not valid for raw text yet!", 0 },
        { "<StringTable>text</StringTable>", "The key is not set!", 0 },
        { "<StringTable><String Key=\"a\">x</String></StringTable>", "The language is not set!", 0 },
        { "<StringTable><de>x</de></StringTable>", "You must set the string key first!", 0 },
        { "<StringTable><String Key=\"a\"><String Key=\"b\"/></String></StringTable>",
            "The string key is already set!", 0 },
        { "<StringTable><String Key=\"a\"><de><fr/></de></String></StringTable>",
            "You haven't finished the previous translation!", 0 },
        { "<LanguageTable><language>x</language></LanguageTable>", "The language tag requires a single key/value pair!",
            0 },
        { "<LanguageTable><other/></LanguageTable>", "This tag is not supported in that context!", 0 },
        { "<LanguageTable><language key=\"de\" =\"x\"/></LanguageTable>", "Name is not legal", 0 },
        { "<LanguageTable><language key>x</language></LanguageTable>", "Attribute field not valid", 0 },
        { "<LanguageTable><language key=de/></LanguageTable>", "Attribute value invalid (or too int32)", 0 },
        { "<Other/>", "This tag is not supported in that context!", 0 },
    };
    for (const Case& c : cases) {
        const Reading reading = readMarkup(c.text);
        // The text is cut for the failure output because one case holds a comment of 40000
        // characters.
        EXPECT_FALSE(reading.read) << c.text.substr(0, 80);
        if (c.message.empty()) {
            EXPECT_TRUE(reading.message.empty()) << c.text.substr(0, 80);
        } else {
            EXPECT_EQ(reading.message.substr(0, c.message.size()), c.message) << c.text.substr(0, 80);
        }
        EXPECT_EQ(reading.line, c.line) << c.text.substr(0, 80);
    }
    // Empty sections and elements are accepted.
    EXPECT_TRUE(readMarkup("<LanguageTable/><StringTable/><Translation><LanguageTable><language key=\"de\"/>"
                           "</LanguageTable><StringTable><String Key=\"k\"/></StringTable></Translation>")
                    .read);
}

TEST(TranslationMarkup, TheErrorTextMarksThePlaceInAnExcerpt)
{
    // The reading stops at the stray text, so the end tag that does not match is not reached and
    // appears only as part of the excerpt.
    const std::string file = "<StringTable>\nline one\n<String Key=\"a\"><de>x</de></String>\n</LanguageTable> tail";
    const Reading reading = readMarkup(file);
    ASSERT_FALSE(reading.read);
    // The text ran to the next "<", where the reading stands.
    EXPECT_EQ(reading.message, "The key is not set!\n\n<StringTable>\nline one\n  <====== HERE ======  <String Key=\"a\">"
                               "<de>x</de></String>\n</LanguageTable> tail");

    // Nesting that no file needs ends the reading before it costs memory.
    std::string deep;
    // The elements are never closed either, so the message also shows that the depth is checked
    // before the end of the text is met.
    for (int i = 0; i < 40; ++i)
        deep += "<Translation>";
    EXPECT_EQ(readMarkup(deep).message.substr(0, 26), "Elements nested too deeply");
}

TEST(TranslationMarkup, TheFormatCheckComparesPlaceholders)
{
    struct Case {
        const char* file;
        bool passes;
        const char* error;
    };
    const Case cases[] = {
        { "<StringTable>\n<String Key=\"Hello %s\"><de>Hallo %s</de><fr>=</fr></String></StringTable>", true, "" },
        { "<StringTable>\n\n<String Key=\"%s of %d\"><de>%1 von %2</de></String></StringTable>", false,
            "printf mismatch at line 2" },
        { "<StringTable>\n<String Key=\"%1 of %2\"><de>%2 von %1</de></String></StringTable>", true, "" },
        { "<StringTable>\n<String Key=\"100%% %s\"><de>100%% %s</de></String></StringTable>", true, "" },
        { "<StringTable>\n<String Key=\"%s\"><de>ohne</de></String></StringTable>", false, "printf mismatch at line 1" },
        // The XML reader counts the line of a stopped reading from 0.
        { "\xEF\xBB\xBF<T><StringTable><String Key=\"%d\"><de>%s</de></String></StringTable></T>", false,
            "printf mismatch at line 0" },
        { "<Other/>", false, "This tag is not supported in that context!" },
    };
    for (const Case& c : cases) {
        String error;
        int32 line = -1;
        EXPECT_EQ(checkTranslationFormats(c.file, int32(std::strlen(c.file)), error, line), c.passes) << c.file;
        error.toMultiByte();
        // Only the beginning is compared, as an excerpt can follow the message.
        EXPECT_EQ(std::string(error.narrowText()).substr(0, std::strlen(c.error)), c.error) << c.file;
    }
}

} // namespace
