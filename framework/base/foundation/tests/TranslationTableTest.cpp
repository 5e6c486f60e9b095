#include "base/foundation/TranslatableText.h"
#include "base/foundation/TranslationTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

std::u16string textOf(const char16* text) { return text ? std::u16string(text) : u"<null>"; }

// The module's table, reset to a known language for each test's entries.
TranslationTable& table()
{
    TranslationTable* registered = TranslationTable::instance();
    EXPECT_NE(registered, nullptr);
    return *registered;
}

} // namespace

TEST(TranslationTable, OffOrBuiltInOnlyGivesTheSourcePointer)
{
    TranslationTable local;
    EXPECT_NE(TranslationTable::instance(), &local);
    const char16* source = u"Open";
    table().setEnabled(false);
    EXPECT_EQ(TranslationTable::translate(source), source);
    EXPECT_EQ(TranslationTable::translate(nullptr), nullptr);
    table().setEnabled(true);
    table().setBuiltInOnly(true);
    EXPECT_EQ(TranslationTable::translate(source), source);
    EXPECT_EQ(table().findSourceText(source), nullptr);
    table().setBuiltInOnly(false);
}

TEST(TranslationTable, LooksUpCurrentLanguageAndAmericanCorrections)
{
    TranslationTable& t = table();
    t.setEnabled(true);
    t.setLanguageCode("de");

    // Before any German entry, American corrections are found both ways.
    EXPECT_EQ(t.addTranslation(u"Colour", "us", u"Color"), 0);
    EXPECT_EQ(t.addTranslation(u"Same", "us", u"Same"), 1);
    EXPECT_EQ(t.addTranslation(u"Mark", "us", u"="), 1);
    EXPECT_EQ(textOf(TranslationTable::translate(u"Colour")), u"Color");
    EXPECT_EQ(textOf(t.findSourceText(u"Color")), u"Colour");

    EXPECT_EQ(t.addTranslation(u"Open", "de", u"Öffnen"), 0);
    EXPECT_EQ(t.addTranslation(u"Open", "de", u"Aufmachen"), 1);
    EXPECT_EQ(t.addTranslation(u"Open", "fr", u"Ouvrir"), 1);
    EXPECT_EQ(t.addTranslation(u"OK", "de", u"="), 0);

    const char16* open = u"Open";
    EXPECT_EQ(textOf(TranslationTable::translate(open)), u"Öffnen");
    const char16* ok = TranslationTable::translate(u"OK");
    EXPECT_EQ(textOf(ok), u"OK");
    EXPECT_EQ(textOf(TranslationTable::translate(u"Unknown")), u"Unknown");
    EXPECT_EQ(textOf(TranslationTable::translate(u"Colour")), u"Color");

    EXPECT_EQ(textOf(t.findSourceText(u"Öffnen")), u"Open");
    EXPECT_EQ(t.findSourceText(u"Color"), nullptr);
}

TEST(TranslationTable, SharedPrefixesShareABucketButStayApart)
{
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

    auto candidates = local.findCandidates(u"Save file");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(textOf(candidates[0].first), u"Save %s");
    // The longest-prefix pairs follow in bucket order.
    EXPECT_NE(textOf(candidates[1].first), textOf(candidates[2].first));
    EXPECT_EQ(textOf(candidates[1].first).substr(0, 5), u"Save ");
    EXPECT_EQ(textOf(candidates[2].first).substr(0, 5), u"Save ");
    EXPECT_TRUE(local.findCandidates(u"xyz").empty());
}

TEST(TranslationTable, Languages)
{
    TranslationTable local;
    EXPECT_EQ(local.addLanguage("de", u"Deutsch"), 0);
    EXPECT_EQ(local.addLanguage("fr", u"Français"), 0);
    EXPECT_EQ(local.addLanguage("de", u"Again"), 0);
    EXPECT_EQ(local.languageCount(), 2);
    EXPECT_EQ(textOf(local.languageName(1)), u"Français");
    EXPECT_STREQ(local.languageCodeAt(0), "de");
    EXPECT_EQ(local.languageName(2), nullptr);
    EXPECT_EQ(local.languageCodeAt(-1), nullptr);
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
    t.addTranslation(u"Empty", "us", u"");

    static TranslatableText empty { u"Empty" };
    const char16* first = empty.get();
    EXPECT_EQ(textOf(first), u"");
    EXPECT_EQ(empty.get(), first);

    static TranslatableText plain { u"Plain" };
    EXPECT_EQ(textOf(plain.get()), u"Plain");
    t.setEnabled(false);
    EXPECT_EQ(textOf(empty.get()), u"");
}
