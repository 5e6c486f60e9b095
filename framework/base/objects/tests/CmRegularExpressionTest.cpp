#include "base/objects/text/CmRegularExpression.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "TestStreamContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

struct MatchCase {
    const char16* pattern;
    const char16* text;
    bool caseSensitive;
    bool matches;
};

const MatchCase kMatchCases[] = {
    { u"*", u"", true, true },
    { u"*", u"anything at all", true, true },
    { u"?", u"", true, true },
    { u"?", u"a", true, true },
    { u"?", u"ab", true, false },
    { u"a?", u"a", true, true },
    { u"a?", u"ab", true, true },
    { u"a?", u"abc", true, false },
    { u"a*", u"a", true, true },
    { u"a*b", u"a", true, false },
    { u"a*b", u"axxb", true, true },
    { u"a*?", u"a", true, false },
    { u"a*?", u"ab", true, true },
    { u"\\*", u"*", true, true },
    { u"\\*", u"x", true, false },
    { u"\\?", u"?", true, true },
    { u"\\?", u"", true, false },
    { u"\\\\", u"\\", true, true },
    { u"\\\\", u"\\\\", true, false },
    { u"**", u"**", true, true },
    { u"**", u"x", true, false },
    { u"a**b", u"a**b", true, true },
    { u"a**b", u"axb", true, false },
    { u"\\**", u"*", true, true },
    { u"\\**", u"*x", true, true },
    { u"*MIX*", u"remix", false, true },
    { u"*MIX*", u"remix", true, false },
    { u"Remix", u"REMIX", false, true },
    { u"", u"", true, true },
    { u"", u"a", true, false },
    { u"abc", u"ab", true, false },
    { u"a\\", u"a\\", true, true },
    { u"a\\", u"a", true, false },
};

} // namespace

TEST(CmRegularExpressionTest, MatchesWholeTexts)
{
    for (const MatchCase& c : kMatchCases) {
        CmRegularExpression expression(c.pattern, c.caseSensitive);
        EXPECT_EQ(expression.match(c.text), c.matches)
            << "pattern of " << std::u16string(c.pattern).size() << " units, text of "
            << std::u16string(c.text).size() << " units, case " << c.caseSensitive;
    }
    CmRegularExpression any(u"*", false);
    EXPECT_TRUE(any.match(nullptr));
    CmRegularExpression empty(nullptr, false);
    EXPECT_TRUE(empty.match(u""));
}

TEST(CmRegularExpressionTest, ManyStarsAgainstALongTextStayCheap)
{
    std::u16string text(64, u'a');
    CmRegularExpression expression(u"*a*a*a*a*a*a*a*a*a*a*b", true);
    EXPECT_FALSE(expression.match(text.c_str()));
    text.back() = u'b';
    EXPECT_TRUE(expression.match(text.c_str()));
}

TEST(CmRegularExpressionTest, WildcardPatternTest)
{
    EXPECT_TRUE(CmRegularExpression::isWildcardPattern(u"a*b?"));
    EXPECT_TRUE(CmRegularExpression::isWildcardPattern(u"\\**"));
    EXPECT_FALSE(CmRegularExpression::isWildcardPattern(u"**"));
    EXPECT_FALSE(CmRegularExpression::isWildcardPattern(u"x\\a**"));
}

TEST(CmRegularExpressionTest, StreamFormRoundTrip)
{
    FMemoryStream stream;
    TestStreamContext writer(&stream, 1);
    CmRegularExpression original(u"*Gr\u00FC\u00DF*", false);
    ASSERT_TRUE(original.writeToStream(writer));

    stream.rewind();
    TestStreamContext reader(&stream, 0);
    CmRegularExpression read;
    ASSERT_TRUE(read.readFromStream(reader));
    EXPECT_FALSE(read.isCaseSensitive());
    EXPECT_TRUE(read.match(u"gr\u00FC\u00DFe"));

    FMemoryStream truncated;
    truncated.writeRaw(stream.getData(), stream.getSize() - 1);
    truncated.rewind();
    TestStreamContext shortReader(&truncated, 0);
    CmRegularExpression failed;
    EXPECT_FALSE(failed.readFromStream(shortReader));
}

TEST(CmRegularExpressionTest, AttributeFormKeepsTheFlagWhenMissing)
{
    FAttributes tree;
    CmRegularExpression original(u"a?c", false);
    ASSERT_TRUE(original.storeAttributes(tree));
    EXPECT_EQ(tree.getInt64Value("CaseSensitive"), 0);

    CmRegularExpression restored(u"", true);
    ASSERT_TRUE(restored.restoreAttributes(tree));
    EXPECT_FALSE(restored.isCaseSensitive());
    EXPECT_TRUE(restored.match(u"AC"));

    FAttributes noFlag;
    noFlag.setWString("Expression", u"x*");
    CmRegularExpression keeps(u"", true);
    ASSERT_TRUE(keeps.restoreAttributes(noFlag));
    EXPECT_TRUE(keeps.isCaseSensitive());
    EXPECT_FALSE(keeps.match(u"Xy"));
    EXPECT_TRUE(keeps.match(u"xy"));
}

TEST(CmRegularExpressionTest, CreatedByNameAndCloned)
{
    FUnknown* made = ClassFactory::instance()->createObject("CmRegularExpression");
    ASSERT_NE(made, nullptr);
    auto* expression = static_cast<CmRegularExpression*>(made);
    EXPECT_TRUE(expression->isCaseSensitive());
    EXPECT_TRUE(expression->match(u""));
    made->release();

    CmRegularExpression original(u"a*", false);
    CmObject* copy = original.clone();
    auto* cloned = static_cast<CmRegularExpression*>(copy);
    EXPECT_TRUE(cloned->match(u"ABC"));
    EXPECT_FALSE(cloned->isCaseSensitive());
    copy->release();
}

TEST(CmRegularExpressionTest, ClassifiesExpressionCharacters)
{
    const std::pair<char8, int32> cases[] = { { ' ', 4 }, { '\t', 4 }, { '(', 2 }, { '{', 2 },
        { ']', 3 }, { '~', 1 }, { '=', 1 }, { 'a', 0 }, { '0', 0 }, { '\0', 0 } };
    for (auto [c, kind] : cases)
        EXPECT_EQ(classifyExpressionChar(c), kind) << int(c);
}
