#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

struct Step {
    std::u16string token;
    char16 delimiter;
};

std::vector<Step> split(CmTokens& tokens, const char16* separators, int requests)
{
    std::vector<Step> steps;
    for (int i = 0; i < requests; ++i) {
        const char16* token = tokens.nextToken(separators);
        steps.push_back({ token, tokens.lastDelimiter() });
    }
    return steps;
}

bool operator==(const Step& a, const Step& b)
{
    return a.token == b.token && a.delimiter == b.delimiter;
}

} // namespace

TEST(CmTokensTest, SplitsAndRemembersTheEndingSeparator)
{
    struct Case {
        const char16* text;
        const char16* separators;
        std::vector<Step> expected;
    };
    const Case cases[] = {
        { u"a,,b,", u",", { { u"a", u',' }, { u"b", u',' }, { u"", u',' }, { u"", 0 } } },
        { u"10+20*3", u"+-*/", { { u"10", u'+' }, { u"20", u'*' }, { u"3", 0 }, { u"", 0 } } },
        { u",,x", u",", { { u"x", 0 }, { u"", 0 } } },
        { u"a b", u"", { { u"a b", 0 }, { u"", 0 } } },
        { u",,,", u",", { { u"", u'\n' }, { u"", 0 } } },
        { u"", u",", { { u"", 0 } } },
    };
    for (const Case& c : cases) {
        CmTokens tokens(c.text);
        EXPECT_EQ(tokens.lastDelimiter(), u'\n');
        EXPECT_EQ(split(tokens, c.separators, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST(CmTokensTest, PathLoopEndsOnZeroDelimiter)
{
    CmTokens tokens(u"\\one\\two\\three");
    std::vector<std::u16string> names;
    while (tokens.lastDelimiter() != 0)
        names.push_back(tokens.nextToken(u"\\"));
    EXPECT_EQ(names, (std::vector<std::u16string> { u"one", u"two", u"three" }));
}

TEST(CmTokensTest, CopiesAndRewindStartAgainAtTheFirstToken)
{
    const char16* original = u"x;y;z";
    std::u16string text = original;
    CmTokens tokens(text.c_str());
    text.assign(u"changed");
    EXPECT_EQ(std::u16string(tokens.nextToken(u";")), u"x");

    CmTokens copy(tokens);
    EXPECT_EQ(copy.lastDelimiter(), u';');
    EXPECT_EQ(std::u16string(copy.nextToken(u";")), u"x");
    EXPECT_EQ(std::u16string(tokens.nextToken(u";")), u"y");

    CmTokens assigned;
    assigned = tokens;
    EXPECT_EQ(std::u16string(assigned.nextToken(u";")), u"x");

    tokens.rewind();
    EXPECT_EQ(std::u16string(tokens.nextToken(u";")), u"x");
}

TEST(CmTokensTest, EqualityOrderAndHashFollowTheText)
{
    CmTokens a(u"p,q");
    CmTokens b(u"p,q");
    a.nextToken(u",");
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_EQ(a.compare(&b), 0);
    EXPECT_EQ(a.hash(97), b.hash(97));

    CmTokens c(u"p,r");
    EXPECT_FALSE(a.isEqual(&c));
    EXPECT_LT(a.compare(&c), 0);

    CmObject plain;
    EXPECT_FALSE(a.isEqual(&plain));
}

TEST(CmTokensTest, CreatedByNameAndCloned)
{
    OPtr<FUnknown> created(adoptRef(ClassFactory::instance()->createObject("CmTokens")));
    ASSERT_TRUE(created);
    auto* object = static_cast<CmObject*>(static_cast<FObject*>(created.get()));
    ASSERT_TRUE(object->isTypeOf("CmTokens", false));
    auto* tokens = static_cast<CmTokens*>(object);
    EXPECT_EQ(std::u16string(tokens->nextToken(u",")), u"");
    EXPECT_TRUE(tokens->isTypeOf("CmObject", true));

    CmTokens source(u"m n");
    OPtr<CmObject> clone(adoptRef(source.clone()));
    EXPECT_TRUE(clone->isEqual(&source));
}
