/*
 * Exercises the translation table from single lookups up to choosing the interface language from a
 * settings file. Many tests make a table of their own; those of translateText, the cached texts
 * and the service by class id use the registered one through table() and so share its entries and
 * settings. The file tests run in the LanguageChoice fixture, which redirects the settings folder
 * and collects alerts and skin defines. A table takes texts for its current language and American
 * corrections only, so the language has to be set before texts are added or loaded.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/ITranslationService.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/text/TranslationFileParser.h"
#include "base/objects/text/TranslationTable.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Turns null into a visible word, since a std::u16string must not be built from a null pointer and
// a missing answer should be readable in the failure output.
std::u16string textOf(const char16* text) { return text ? std::u16string(text) : u"<null>"; }

// The module's table, reset to a known language for each test's entries.
TranslationTable& table()
{
    // Entries and settings left by an earlier test are still there, so a caller sets the language
    // and the switches it depends on.
    TranslationTable* registered = TranslationTable::instance();
    EXPECT_NE(registered, nullptr);
    return *registered;
}

} // namespace

TEST(TranslationTable, OffOrBuiltInOnlyGivesTheSourcePointer)
{
    TranslationTable local;
    // Making a local table does not replace the registered one, which translateText goes through.
    EXPECT_NE(TranslationTable::instance(), &local);
    const char16* source = u"Open";
    table().setEnabled(false);
    // Compares pointers, not texts: when nothing is looked up, the caller gets back the pointer it
    // passed, and null stays null.
    EXPECT_EQ(TranslationTable::translateText(source), source);
    EXPECT_EQ(TranslationTable::translateText(nullptr), nullptr);
    table().setEnabled(true);
    table().setBuiltInOnly(true);
    EXPECT_EQ(TranslationTable::translateText(source), source);
    EXPECT_EQ(table().findSourceText(source), nullptr);
    // The table is shared by the whole program, and with this switch left on the later tests would
    // find no translations.
    table().setBuiltInOnly(false);
}

TEST(TranslationTable, LooksUpCurrentLanguageAndAmericanCorrections)
{
    // A table of its own: the module's keeps the entries of other tests.
    TranslationTable t;
    t.setEnabled(true);
    t.setLanguageCode("de");

    // Before any German entry, American corrections are found both ways.
    EXPECT_EQ(t.addTranslation(u"Colour", "us", u"Color"), 0);
    // The answer 1 means that nothing was stored. A correction equal to its source, written out or
    // as "=", would change nothing.
    EXPECT_EQ(t.addTranslation(u"Same", "us", u"Same"), 1);
    EXPECT_EQ(t.addTranslation(u"Mark", "us", u"="), 1);
    EXPECT_EQ(textOf(t.translate(u"Colour")), u"Color");
    EXPECT_EQ(textOf(t.findSourceText(u"Color")), u"Colour");

    EXPECT_EQ(t.addTranslation(u"Open", "de", u"Öffnen"), 0);
    // The first translation of a key stays: this one is refused, and the lookup below still gives
    // the earlier text.
    EXPECT_EQ(t.addTranslation(u"Open", "de", u"Aufmachen"), 1);
    // French is refused because the current language is German.
    EXPECT_EQ(t.addTranslation(u"Open", "fr", u"Ouvrir"), 1);
    // For the current language "=" is stored, unlike for the American corrections above, and
    // stands for the source text itself.
    EXPECT_EQ(t.addTranslation(u"OK", "de", u"="), 0);

    const char16* open = u"Open";
    EXPECT_EQ(textOf(t.translate(open)), u"Öffnen");
    const char16* ok = t.translate(u"OK");
    EXPECT_EQ(textOf(ok), u"OK");
    EXPECT_EQ(textOf(t.translate(u"Unknown")), u"Unknown");
    // The correction also answers in German as long as the key has no German text.
    EXPECT_EQ(textOf(t.translate(u"Colour")), u"Color");

    EXPECT_EQ(textOf(t.findSourceText(u"Öffnen")), u"Open");
    // The way back from a correction was open only before the first German entry; now the search
    // covers the German texts alone.
    EXPECT_EQ(t.findSourceText(u"Color"), nullptr);
}

TEST(TranslationTable, SharedPrefixesShareABucketButStayApart)
{
    // The two keys agree in their first 30 units and differ in the last one. Their hashes are
    // equal, so the lookup must compare the whole text to tell them apart.
    std::u16string prefix(30, u'x');
    std::u16string first = prefix + u"1";
    std::u16string second = prefix + u"2";
    EXPECT_EQ(TranslationTable::hashKey(first.c_str()), TranslationTable::hashKey(second.c_str()));
    EXPECT_EQ(TranslationTable::hashKey(nullptr), 0u);

    TranslationTable local;
    local.setEnabled(true);
    local.setLanguageCode("fr");
    EXPECT_EQ(local.addTranslation(first.c_str(), "fr", u"un"), 0);
    EXPECT_EQ(local.addTranslation(second.c_str(), "fr", u"deux"), 0);
    EXPECT_EQ(textOf(local.findSourceText(u"deux")), second);
    EXPECT_EQ(textOf(local.findSourceText(u"un")), first);

    // A text larger than a pool block is stored whole.
    std::u16string large(TranslationTable::kBlockSize, u'y');
    EXPECT_EQ(local.addTranslation(u"Large", "fr", large.c_str()), 0);
    EXPECT_EQ(textOf(local.findSourceText(large.c_str())), u"Large");
}

TEST(TranslationTable, FindCandidates)
{
    TranslationTable local;
    local.setLanguageCode("fr");
    local.addTranslation(u"Save %s", "fr", u"Enregistrer %s");
    local.addTranslation(u"Save all", "fr", u"Tout enregistrer");
    local.addTranslation(u"Quit", "fr", u"Quitter");

    // "Save %s" fits "Save file" as a pattern and comes first. It then appears again beside "Save
    // all", since both share the five units "Save " with the text; that makes three candidates.
    // "Quit" shares nothing and is left out.
    auto candidates = local.findCandidates(u"Save file");
    ASSERT_TRUE(candidates);
    ASSERT_EQ(candidates->count(), 3);
    EXPECT_EQ(textOf(candidates->at(0).key.text), u"Save %s");
    // The longest-prefix pairs follow in bucket order.
    EXPECT_NE(textOf(candidates->at(1).key.text), textOf(candidates->at(2).key.text));
    EXPECT_EQ(textOf(candidates->at(1).key.text).substr(0, 5), u"Save ");
    EXPECT_EQ(textOf(candidates->at(2).key.text).substr(0, 5), u"Save ");
    // Without any common beginning the answer is null, not an empty list.
    EXPECT_FALSE(local.findCandidates(u"xyz"));
}

TEST(TranslationTable, Languages)
{
    TranslationTable local;
    EXPECT_EQ(local.addLanguage("de", u"Deutsch"), 0);
    EXPECT_EQ(local.addLanguage("fr", u"Français"), 0);
    // A code that is already known answers 0 as well but adds no second entry, so the count stays
    // at 2.
    EXPECT_EQ(local.addLanguage("de", u"Again"), 0);
    EXPECT_EQ(local.languageCount(), 2);
    EXPECT_EQ(textOf(local.languageName(1)), u"Français");
    EXPECT_STREQ(local.languageCodeAt(0), "de");
    EXPECT_EQ(local.languageName(2), nullptr);
    EXPECT_EQ(local.languageCodeAt(-1), nullptr);
    // With no language chosen the index is 0, and it is 0 again below for "it", which was not
    // added. An index of 0 therefore does not prove that the first language is the current one.
    EXPECT_EQ(local.currentLanguageIndex(), 0);
    local.setLanguageCode("fr");
    EXPECT_EQ(local.currentLanguageIndex(), 1);
    EXPECT_STREQ(local.getLanguageCode(), "fr");
    local.setLanguageCode("it");
    EXPECT_EQ(local.currentLanguageIndex(), 0);
}

TEST(TranslatableText, CachesTheFirstAnswer)
{
    TranslationTable& t = table();
    t.setEnabled(true);
    t.setLanguageCode("nl");
    // The current language has no text for this key, so the American correction answers, and its
    // empty text counts as a translation.
    t.addTranslation(u"Empty", "us", u"");

    static TranslatableText empty { u"Empty" };
    const char16* first = empty.get();
    EXPECT_EQ(textOf(first), u"");
    // The same pointer comes back, so the second call did not produce a new text.
    EXPECT_EQ(empty.get(), first);

    static TranslatableText plain { u"Plain" };
    EXPECT_EQ(textOf(plain.get()), u"Plain");
    // The text was fetched while the table was on, and the cached answer stays after it is
    // switched off. A changed language would not reach such a text either.
    t.setEnabled(false);
    EXPECT_EQ(textOf(empty.get()), u"");
}

TEST(TranslationService, ReachedByClassIdAndAnswersTexts)
{
    TranslationTable& t = table();
    t.setEnabled(true);
    t.setLanguageCode("sv");
    t.addTranslation(u"Window", "sv", u"Fönster");
    EXPECT_EQ(textOf(TranslationTable::translateText(u"Window")), u"Fönster");
    // Both ids must lead to the registered table itself and not to a new object.
    for (const FUID& id : { ITranslationService::iid, ITranslationService::iid2 }) {
        FUnknown* made = ClassFactory::instance()->createObject(id);
        ASSERT_EQ(made, static_cast<ITranslationService*>(&t));
        ITranslationService* service = nullptr;
        EXPECT_EQ(made->queryInterface(ITranslationService::iid2, reinterpret_cast<void**>(&service)), kResultOk);
        EXPECT_EQ(service, made);
        // Starts out non-null, so that the check below shows that a refused query clears the
        // pointer.
        void* other = &t;
        EXPECT_EQ(made->queryInterface(FUID { 1, 2, 3, 4 }, &other), kNoInterface);
        EXPECT_EQ(other, nullptr);
    }
    ITranslationService& service = t;
    EXPECT_EQ(service.reserved(), kNotImplemented);

    // Two letters and the end mark fill the three places exactly; the x values show that the end
    // mark was really written.
    char8 code[3] = { 'x', 'x', 'x' };
    EXPECT_EQ(service.getLanguageCode(code), 0);
    EXPECT_STREQ(code, "sv");

    char16 buffer[4] = { u'x', u'x', u'x', u'x' };
    EXPECT_EQ(service.getText(u"Window", buffer, 4), 0);
    EXPECT_EQ(std::u16string(buffer), u"Fön") << "cut to size - 1 units";
    // A size of 1 has room for the end mark only, which gives an empty text and still succeeds. A
    // size of 0 has no room even for that and is refused below.
    EXPECT_EQ(service.getText(u"Window", buffer, 1), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(service.getText(nullptr, buffer, 4), kInvalidArgument);
    EXPECT_EQ(service.getText(u"Window", nullptr, 4), kInvalidArgument);
    EXPECT_EQ(service.getText(u"Window", buffer, 0), kInvalidArgument);
    EXPECT_EQ(service.translate(nullptr), nullptr);
}

TEST(TranslationService, LoadsXmlFromMemory)
{
    TranslationTable local;
    local.setEnabled(true);
    local.setLanguageCode("de");
    // The keys hold an escape for a line break and a numeric character reference, 252 for the u
    // umlaut, and both must be resolved before the lookup. The string without a key is passed over
    // and does not stop the reading.
    const char8 file[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<Translation>\n"
                         " <LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>\n"
                         " <StringTable>\n"
                         "  <String Key=\"Line\\none\"><de>Zeile\\teins</de><fr>ligne</fr></String>\n"
                         "  <String Key=\"Gr&#252;n\"><de>=</de><us>Green</us></String>\n"
                         "  <String><de>without key</de></String>\n"
                         " </StringTable>\n"
                         "</Translation>\n";
    // Starts at a value the reader does not give, so that the 0 below shows it was written.
    int32 line = -5;
    EXPECT_EQ(local.loadFromMemory(file, static_cast<int32>(std::strlen(file)), &line), 0);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(local.languageCount(), 0) << "the service does not register languages";
    EXPECT_EQ(textOf(local.translate(u"Line\none")), u"Zeile\teins");
    // The German "=" is an entry of its own and goes before the American correction "Green" of the
    // same key.
    EXPECT_EQ(textOf(local.translate(u"Grün")), u"Grün");
    // The French text was not kept, since German was the current language while the file was read.
    EXPECT_EQ(textOf(local.findSourceText(u"ligne")), u"<null>");

    // The last argument makes this call register the languages. The texts are already present from
    // the first load, and that does not make the second one fail.
    EXPECT_TRUE(local.loadMemory(file, static_cast<int32>(std::strlen(file)), true));
    EXPECT_EQ(textOf(local.languageName(0)), u"Deutsch");

    local.setBuiltInOnly(true);
    // With only built-in texts allowed, a file that loaded before is refused; the line may be
    // null.
    EXPECT_EQ(local.loadFromMemory(file, static_cast<int32>(std::strlen(file)), nullptr), 1);
}

TEST(TranslationFileParser, FormAndErrors)
{
    // The newer form is recognised by a UTF-8 byte order mark with something after it, or by a
    // declared encoding of UTF-8 in any letter case. A declaration without an encoding and a mark
    // alone do not count.
    struct Case {
        const char8* text;
        bool xml;
    } cases[] = {
        { "\xEF\xBB\xBF<a/>", true },
        { "<?xml version=\"1.0\" ENCODING=\"Utf-8\"?><a/>", true },
        { "<?xml version=\"1.0\"?><a/>", false },
        { "\xEF\xBB\xBF", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationFileParser::isXmlForm(c.text, static_cast<int32>(std::strlen(c.text))), c.xml) << c.text;

    // An unknown element in the string table ends it, so the next "String" stops the parser.
    const char8 broken[] = "\xEF\xBB\xBF<T>\n<StringTable>\n<Other/>\n<String Key=\"a\"><de>b</de></String>\n"
                           "</StringTable></T>";
    TranslationTable sink;
    sink.setLanguageCode("de");
    TranslationFileParser parser(&sink, broken, static_cast<int32>(std::strlen(broken)), true);
    EXPECT_FALSE(parser.parse(false));
    EXPECT_EQ(parser.line(), 3);
    EXPECT_NE(std::string(parser.message().narrowText()).find("Xml Error: "), std::string::npos);

    // The language stands directly in the root element; it is refused and must not reach the
    // table.
    const char8 misplaced[] = "\xEF\xBB\xBF<T><language key=\"de\">Deutsch</language></T>";
    TranslationFileParser second(&sink, misplaced, static_cast<int32>(std::strlen(misplaced)), true);
    EXPECT_FALSE(second.parse(false)) << "a language outside the language table";
    EXPECT_EQ(sink.languageCount(), 0);
}

TEST(TranslationService, LoadsResourceOnceByKey)
{
    TranslationTable local;
    local.setEnabled(true);
    local.setLanguageCode("fr");
    ITranslationService& service = local;

    // Both failed calls use the key "tr", so the successful load below also shows that a failure
    // does not mark the key as loaded.
    EXPECT_EQ(service.loadResource(nullptr, u"missing.xml", "tr"), 1);
    EXPECT_EQ(service.loadResource(nullptr, nullptr, "tr"), 1);
    EXPECT_EQ(service.loadResource(nullptr, u"translation.xml", "tr"), 0);
    EXPECT_EQ(textOf(local.translate(u"Window")), u"Fenêtre");
    EXPECT_EQ(local.languageCount(), 0) << "the service does not register languages";

    // A read now fails, so only a key already loaded still answers 0.
    local.setBuiltInOnly(true);
    // The key is known, so this is answered without a read. The calls with another key or none
    // have to read and fail.
    EXPECT_EQ(service.loadResource(nullptr, u"translation.xml", "tr"), 0);
    EXPECT_EQ(service.loadResource(nullptr, u"translation.xml", "other"), 1);
    EXPECT_EQ(service.loadResource(nullptr, u"translation.xml", nullptr), 1);
    // A failed read keeps no key.
    local.setBuiltInOnly(false);
    EXPECT_EQ(service.loadResource(nullptr, u"translation.xml", "other"), 0);
}

namespace {

// The handlers set in SetUp are lambdas without captures, so they have no object to write to and
// record into these globals.
std::vector<std::u16string> s_shownAlerts;
std::vector<std::string> s_skinDefines;

// A settings folder of the test's own ("$XDG_CONFIG_HOME/quillmark") and a record of the
// alerts and skin defines; the language settings, alert handler and skin hook are put back
// afterwards.
class LanguageChoice : public FileSystemFixture {
protected:
    void SetUp() override
    {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // Copied at once, because the setenv call below can make the pointer from getenv invalid.
        // The flag beside it keeps an unset variable apart from one set to an empty text.
        m_savedConfig = config ? config : "";
        m_hadConfig = config != nullptr;
        setenv("XDG_CONFIG_HOME", m_root.c_str(), 1);
        makeFolder("quillmark");
        m_savedLanguage = FLanguage::uiLanguageIndex();
        m_savedHandler = setAlertHandler([](const char16* text) { s_shownAlerts.emplace_back(text); });
        TranslationTable::setSkinDefineHook([](const char8* name) { s_skinDefines.emplace_back(name); });
        // The records outlive the fixture object, so entries of the test before would be counted
        // here.
        s_shownAlerts.clear();
        s_skinDefines.clear();
    }
    void TearDown() override
    {
        TranslationTable::setSkinDefineHook(nullptr);
        setAlertHandler(m_savedHandler);
        FLanguage::setUILanguageIndex(m_savedLanguage);
        // A variable that was not set is removed again and not left empty.
        if (m_hadConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    void writeConfig(const std::string& bytes) const { write("quillmark/lang.cfg", bytes); }
    bool hasConfig() const { return std::filesystem::exists(native("quillmark/lang.cfg")); }
    // A translation file declaring languages (code and name pairs) with German, French and
    // American English texts.
    FNPath translationFile(const std::string& languages) const
    {
        // The bytes of the capital O umlaut end their literal because the f that follows is a
        // hexadecimal digit and would be read as part of the escape. The jp text is plain ASCII,
        // so only the choice of language matters for it.
        write("translation.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Translation>\n <LanguageTable>" + languages
                + "</LanguageTable>\n <StringTable>\n"
                  "  <String Key=\"Open\"><de>\xC3\x96"
                  "ffnen</de><fr>Ouvrir</fr><jp>Hiraku</jp></String>\n"
                  "  <String Key=\"Colour\"><us>Color</us><de>Farbe</de></String>\n"
                  " </StringTable>\n</Translation>\n");
        return path("translation.xml");
    }

    std::string m_savedConfig;
    bool m_hadConfig = false;
    int32 m_savedLanguage = 0;
    AlertHandler m_savedHandler = nullptr;
};

// The literal is split for the same reason: the a after the escape is a hexadecimal digit.
const std::string kGermanAndFrench = "<language key=\"de\">Deutsch</language><language key=\"fr\">Fran\xC3\xA7"
                                     "ais</language>";

} // namespace

TEST_F(LanguageChoice, BuiltInOnlyReadsAndWritesNothing)
{
    writeConfig("de");
    // A UI language other than the system's, so that the code tells which one it follows.
    const int32 system = FLanguage::systemLanguageIndex();
    // Takes 6 when the system's language is 5 itself, so the two indexes differ on every machine.
    const int32 ui = system == 5 ? 6 : 5;
    FLanguage::setUILanguageIndex(ui);
    TranslationTable t;
    t.load(true);
    EXPECT_STREQ(t.getLanguageCode(), FLanguage::languageCode(system))
        << "lang.cfg is not read; with no code set the system's language answers";
    char8 code[3] = {};
    t.getLanguageCode(code);
    EXPECT_STREQ(code, FLanguage::languageCode(system));
    EXPECT_EQ(FLanguage::uiLanguageIndex(), ui);
    const char16* source = u"Window";
    EXPECT_EQ(t.translate(source), source);
    // The file is well formed and declares its languages, so only the built-in restriction can
    // make the two loads below fail.
    FNPath file = translationFile(kGermanAndFrench);
    EXPECT_FALSE(t.loadFile(file, true));
    EXPECT_FALSE(t.loadFileForLanguage("de", &file));
    EXPECT_EQ(t.languageCount(), 0);

    // Not even a language the table knows is saved.
    t.addLanguage("fr", u"Français");
    t.selectLanguage(0);
    // Still the code written at the start: picking French did not overwrite it.
    EXPECT_EQ(read("quillmark/lang.cfg"), "de");
    EXPECT_TRUE(s_shownAlerts.empty());
}

TEST_F(LanguageChoice, TheSavedLanguageHoldsOnlyWhenTheFileDeclaresIt)
{
    struct Case {
        const char8* saved;
        std::string declared;
        const char8* code;
        std::u16string open;
        bool asian;
    } cases[] = {
        { "de", kGermanAndFrench, "de", u"Öffnen", false },
        { "de", "<language key=\"fr\">Français</language>", "us", u"Open", false },
        { "de", "", "us", u"Open", false },
        { "jp", "<language key=\"jp\">Nihongo</language>", "jp", u"Hiraku", true },
    };
    // The second case shows the rule: "de" is saved and the file has a German text for "Open", but
    // it declares only French, so the language becomes "us" and "Open" comes back as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved + (" with " + c.declared));
        s_skinDefines.clear();
        writeConfig(c.saved);
        FNPath file = translationFile(c.declared);
        TranslationTable t;
        t.setEnabled(true);
        // The order matters: the saved code must be set before the file is read, because only
        // texts of the current language are kept, and the choice can be checked only once the
        // declared languages are known.
        t.readLanguageConfig();
        ASSERT_TRUE(t.loadFile(file, true));
        t.chooseLanguage();
        EXPECT_STREQ(t.getLanguageCode(), c.code);
        EXPECT_EQ(FLanguage::uiLanguageIndex(), FLanguage::indexOfCode(c.code));
        EXPECT_EQ(textOf(t.translate(u"Open")), c.open);
        // The American English correction holds in every language but German, which has
        // its own text.
        EXPECT_EQ(textOf(t.translate(u"Colour")), std::string(c.code) == "de" ? u"Farbe" : u"Color");
        EXPECT_EQ(s_skinDefines, c.asian ? std::vector<std::string> { "Language:Asia" } : std::vector<std::string> {});
    }
}

TEST_F(LanguageChoice, ShortOrMissingConfigGivesTheInterfaceLanguage)
{
    FLanguage::setUILanguageIndex(5);
    // Given with its length because the second byte is zero and would end a plain literal. One
    // byte, a zero second byte and an empty file all count as no saved language.
    for (std::string bytes : { std::string("d"), std::string("d\0", 2), std::string() }) {
        writeConfig(bytes);
        TranslationTable t;
        t.readLanguageConfig();
        EXPECT_STREQ(t.getLanguageCode(), FLanguage::languageCode(5)) << bytes.size();
    }
    writeConfig("frx");
    TranslationTable three;
    three.readLanguageConfig();
    EXPECT_STREQ(three.getLanguageCode(), "fr") << "only two bytes are read";

    // A missing file must end the same way as a short one.
    std::filesystem::remove(native("quillmark/lang.cfg"));
    TranslationTable missing;
    missing.readLanguageConfig();
    EXPECT_STREQ(missing.getLanguageCode(), FLanguage::languageCode(5));
}

TEST_F(LanguageChoice, LoadsTheModuleResourceAndFallsBackWhenItDoesNotDeclareTheLanguage)
{
    // The test program holds a "translation.xml" resource that declares French only.
    writeConfig("fr");
    // The saved code is declared by the resource, so it is kept, becomes the interface language,
    // and its texts answer.
    TranslationTable french;
    french.load(false);
    EXPECT_STREQ(french.getLanguageCode(), "fr");
    EXPECT_EQ(FLanguage::uiLanguageIndex(), FLanguage::indexOfCode("fr"));
    EXPECT_EQ(textOf(french.translate(u"Window")), u"Fenêtre");
    EXPECT_EQ(french.languageCount(), 1);

    writeConfig("de");
    TranslationTable german;
    german.load(false);
    // German is not declared by the resource, so the table falls back to "us", index 0, and the
    // French text of the resource is not used.
    EXPECT_STREQ(german.getLanguageCode(), "us");
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 0);
    EXPECT_EQ(textOf(german.translate(u"Window")), u"Window");

    // For one language alone there is no check: the language settings stay as they are.
    FLanguage::setUILanguageIndex(5);
    TranslationTable single;
    single.loadForLanguage("fr");
    EXPECT_EQ(textOf(single.translate(u"Window")), u"Fenêtre");
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 5);
    EXPECT_TRUE(s_shownAlerts.empty());
}

// A translation file larger than the bound is not read, and a line names it; grown by white
// space, it would still read.
TEST_F(LanguageChoice, AFileLargerThanTheBoundIsNotRead)
{
    TranslationTable t;
    t.setLanguageCode("de");
    t.setEnabled(true);
    // The spaces alone reach the bound, so the markup before them takes the file over it. The
    // bound of 16777216 bytes is 16 * 1024 * 1024.
    write("large.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<T><StringTable>"
                       "<String Key=\"Open\"><de>Auf</de></String></StringTable></T>\n"
            + std::string(size_t(TranslationTable::kMaxFileBytes), ' '));
    FNPath large = path("large.xml");
    TestSupport::WatchedDebugOutput watch;
    EXPECT_FALSE(t.loadFile(large, true));
    EXPECT_NE(watch.take().find(native("large.xml") + " is larger than 16777216 bytes: it is not read"), std::string::npos);
    // With German set and the table on, this would be "Auf" if the file had been read.
    EXPECT_EQ(textOf(t.translate(u"Open")), u"Open");
    EXPECT_TRUE(s_shownAlerts.empty());
}

TEST_F(LanguageChoice, FileErrorsAreShownAndKeepWhatWasRead)
{
    TranslationTable t;
    t.setLanguageCode("de");
    // The first string is complete; the second is still open when the root element ends, which
    // stops the reading there.
    write("broken.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<T><StringTable>\n"
                        "<String Key=\"Open\"><de>Auf</de></String>\n<String Key=\"x\"></T>\n");
    FNPath broken = path("broken.xml");
    EXPECT_FALSE(t.loadFile(broken, true));
    ASSERT_EQ(s_shownAlerts.size(), 1U);
    // Searching backwards from position 0 can find the text only at the very start, so this checks
    // the beginning of the alert.
    EXPECT_EQ(s_shownAlerts[0].rfind(u"Xml Error: ", 0), 0U);
    t.setEnabled(true);
    EXPECT_EQ(textOf(t.translate(u"Open")), u"Auf");

    write("empty.xml", "");
    FNPath empty = path("empty.xml");
    FNPath missing = path("missing.xml");
    EXPECT_FALSE(t.loadFile(empty, true));
    EXPECT_FALSE(t.loadFile(missing, true));
    // Still the one alert from the broken file: an empty or missing file fails without telling the
    // user.
    EXPECT_EQ(s_shownAlerts.size(), 1U);

    TranslationTable other;
    // Without a path nothing is loaded and the answer is false, but the language is set all the
    // same.
    EXPECT_FALSE(other.loadFileForLanguage("fr", nullptr));
    EXPECT_STREQ(other.getLanguageCode(), "fr");
    FNPath file = translationFile(kGermanAndFrench);
    EXPECT_TRUE(other.loadFileForLanguage("fr", &file));
    EXPECT_EQ(textOf(other.translate(u"Open")), u"Ouvrir");
    EXPECT_EQ(other.languageCount(), 2);
}

TEST_F(LanguageChoice, PickingAnotherLanguageSavesItAndAsksForARestartOnce)
{
    FNPath file = translationFile(kGermanAndFrench);
    TranslationTable t;
    ASSERT_TRUE(t.loadFileForLanguage("de", &file));

    int32 value = -1;
    // While the preferences are being filled, the call writes the current index into value. German
    // is the first declared language, so -1 becomes 0.
    t.languagePreferenceChanged(TranslationTable::kLanguagePreferenceId, TranslationTable::kPreferenceFilling, value);
    EXPECT_EQ(value, 0);
    value = 1;
    t.languagePreferenceChanged(TranslationTable::kLanguagePreferenceId + 1, 1, value);
    // Index 0 is the current language, and with two languages 2 and -1 lie outside the list. None
    // of these may save or ask.
    t.selectLanguage(0);
    t.selectLanguage(2);
    t.selectLanguage(-1);
    EXPECT_FALSE(hasConfig()) << "the current language, another preference or no language";
    EXPECT_TRUE(s_shownAlerts.empty());

    // The value is still 1, the index of French. Now the right preference changes to another known
    // language, so its code is saved and the restart message appears once.
    t.languagePreferenceChanged(TranslationTable::kLanguagePreferenceId, 1, value);
    EXPECT_EQ(read("quillmark/lang.cfg"), "fr");
    EXPECT_EQ(s_shownAlerts,
        std::vector<std::u16string> { u"You must restart the application for the language switch to take effect." });
    EXPECT_STREQ(t.getLanguageCode(), "de") << "the switch waits for the next start";

    // A settings folder that cannot be made: the choice is not saved, and the user is told.
    s_shownAlerts.clear();
    // An ordinary file takes the place of the settings folder, so no folder can be made below it.
    // TearDown puts the variable back.
    write("blocked", "");
    setenv("XDG_CONFIG_HOME", native("blocked").c_str(), 1);
    t.selectLanguage(1);
    EXPECT_EQ(s_shownAlerts, std::vector<std::u16string> { u"The language could not be saved." });
}
