/*
 * Evaluates small expression trees and checks both the value and the kind of the resulting
 * variant, then covers cloning and visiting. Most cases go through one helper that turns an
 * operator text into a code with CmExpression::parseOperator and evaluates a CmTextExpression over
 * two constant operands, so parsing and evaluation are checked together. CmBinaryExpression is
 * built directly where the two classes must differ: codes 11 and 12 are operators for the text
 * class but unknown to the binary one. Parent nodes take over their operands, so a tree lives and
 * dies with its root.
 */
#include "base/runtime/values/CmBinaryExpression.h"
#include "base/runtime/values/CmExpressionVisitor.h"
#include "base/runtime/values/CmTextExpression.h"
#include "base/runtime/values/CmValueExpression.h"

#include "base/core/string/String.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quillmark;

namespace {

CmVariant i64(int64 value)
{
    CmVariant v;
    v.setInt(value);
    return v;
}

CmVariant f64(double value)
{
    CmVariant v;
    v.setFloat(value);
    return v;
}

// Passing true makes the variant keep its own copy, so the result does not depend on how long the
// argument lives.
CmVariant s8(const char8* text)
{
    CmVariant v;
    v.setString8(text, true);
    return v;
}

CmVariant s16(const char16* text)
{
    CmVariant v;
    v.setString16(text, true);
    return v;
}

// An operator text that does not parse becomes code 0 here, so a misspelt operator shows up as a
// wrong result and not as a parse error.
CmVariant evaluate(const CmVariant& left, const char8* op, const CmVariant& right)
{
    CmTextExpression expression(left, CmExpression::parseOperator(op), right);
    return expression.evaluate(nullptr);
}

// The marker text stands in for a null string16(), because building a std::u16string from null is
// undefined. A result of another kind then fails the comparison with a readable message.
std::u16string textOf(const CmVariant& v)
{
    return v.string16() ? std::u16string(v.string16()) : std::u16string(u"<not UTF-16>");
}

} // namespace

TEST(CmExpressionTest, ParsesOperatorTexts)
{
    // Matching is exact: a space before or after the operator, or a third equals sign, gives 0,
    // the same code as empty and null text.
    const std::pair<const char8*, int32> cases[] = { { "+", 1 }, { "/", 4 }, { "==", 7 },
        { "||", 10 }, { "=~", 11 }, { ".", 12 }, { " +", 0 }, { "+ ", 0 }, { "", 0 },
        { "===", 0 }, { nullptr, 0 } };
    for (auto [text, code] : cases)
        EXPECT_EQ(CmExpression::parseOperator(text), code) << (text ? text : "null");

    String text;
    CmBinaryExpression(7).getText(text);
    EXPECT_STREQ(text.narrowText(), "==");
    // The text is filled with "x" first to show that getText() empties it for these codes and does
    // not leave it alone. Codes 11 and 12 parse from "=~" and "." but do not print back.
    for (int32 code : { 0, 11, 12 }) {
        text.assign("x");
        CmTextExpression(code).getText(text);
        EXPECT_STREQ(text.narrowText(), "") << code;
    }
}

TEST(CmExpressionTest, ArithmeticGivesDoubles)
{
    struct Case {
        CmVariant left;
        const char8* op;
        CmVariant right;
        double result;
    };
    // Operands are read as numbers, and text without a number counts as 0, so "abc" + 1 gives 1.
    // Dividing by zero gives 0, not infinity, which also covers 5 / "x". Two integers still divide
    // as floats: 7 / 2 is 3.5.
    const Case cases[] = {
        { i64(2), "+", i64(3), 5 },
        { i64(7), "/", i64(2), 3.5 },
        { i64(1), "+", s8("2.5"), 3.5 },
        { s8("abc"), "+", i64(1), 1 },
        { i64(5), "/", i64(0), 0 },
        { i64(5), "/", s8("x"), 0 },
        { f64(1.5), "*", i64(4), 6 },
        { i64(1), "-", s16(u"3"), -2 },
    };
    for (const Case& c : cases) {
        CmVariant result = evaluate(c.left, c.op, c.right);
        EXPECT_EQ(result.kind(), CmVariant::kFloat) << c.op;
        EXPECT_DOUBLE_EQ(result.getFloat(), c.result) << c.op;
    }
}

TEST(CmExpressionTest, ComparisonsAndLogicGiveIntegers)
{
    struct Case {
        CmVariant left;
        const char8* op;
        CmVariant right;
        int64 result;
    };
    // An integer and a text compare as numbers, so 3 equals "3.0", while two texts compare with
    // case, so "a" differs from "A". The logic operators see whole numbers: 0.5 counts as 0, which
    // makes 0.5 && 1 false.
    const Case cases[] = {
        { s16(u"c"), ">", s16(u"a"), 1 },
        { s16(u"c"), "<", s16(u"a"), 0 },
        { i64(2), ">", f64(1.5), 1 },
        { i64(3), "==", s8("3.0"), 1 },
        { s8("a"), "!=", s8("A"), 1 },
        { f64(0.5), "&&", i64(1), 0 },
        { s8("2"), "||", i64(0), 1 },
        { i64(0), "||", i64(0), 0 },
    };
    for (const Case& c : cases) {
        CmVariant result = evaluate(c.left, c.op, c.right);
        EXPECT_EQ(result.kind(), CmVariant::kInt) << c.op;
        EXPECT_EQ(result.getInt(), c.result) << c.op;
    }
}

TEST(CmExpressionTest, WildcardMatchTakesOnlyUtf16Texts)
{
    // Case is ignored, and a question mark matches one character or none, so "a?c" takes both
    // "abc" and "ac".
    EXPECT_EQ(evaluate(s16(u"Hello World"), "=~", s16(u"hello*")).getInt(), 1);
    EXPECT_EQ(evaluate(s16(u"ac"), "=~", s16(u"a?c")).getInt(), 1);
    EXPECT_EQ(evaluate(s16(u"abc"), "=~", s16(u"a?c")).getInt(), 1);
    // An 8-bit left operand behaves like empty text: "*" matches it but "H*" does not. An 8-bit
    // pattern fails even against the same letters.
    EXPECT_EQ(evaluate(s8("Hello"), "=~", s16(u"*")).getInt(), 1);
    EXPECT_EQ(evaluate(s8("Hello"), "=~", s16(u"H*")).getInt(), 0);
    EXPECT_EQ(evaluate(s16(u"x"), "=~", s8("x")).getInt(), 0);
}

TEST(CmExpressionTest, ConcatenationGivesOwnedUtf16Text)
{
    CmVariant result = evaluate(i64(7), ".", s16(u"x"));
    EXPECT_EQ(textOf(result), u"7x");
    EXPECT_TRUE(result.isOwned());
    // Floats enter the text with two decimals, and an empty variant adds nothing. Two empty
    // operands still give a real, empty UTF-16 text, since textOf() would return its marker for
    // null.
    EXPECT_EQ(textOf(evaluate(f64(1.5), ".", s8("b"))), u"1.50b");
    EXPECT_EQ(textOf(evaluate(CmVariant(), ".", s8("a"))), u"a");
    EXPECT_EQ(textOf(evaluate(CmVariant(), ".", CmVariant())), u"");
}

TEST(CmExpressionTest, MissingOperandsAndUnknownCodes)
{
    // A node without operands, or with just one of them, evaluates to an empty variant here,
    // whereas a bare CmBinaryExpression gives the integer 0.
    std::unique_ptr<CmExpression> made(CmExpression::createOperation(CmExpression::kAdd));
    EXPECT_TRUE(made->evaluate(nullptr).isEmpty());

    CmTextExpression noRight(CmExpression::kConcatenate);
    noRight.setOperands(std::make_unique<CmValueExpression>(s8("a")), nullptr);
    EXPECT_TRUE(noRight.evaluate(nullptr).isEmpty());

    CmBinaryExpression binaryNoOperands(CmExpression::kAdd);
    CmVariant zero = binaryNoOperands.evaluate(nullptr);
    EXPECT_EQ(zero.kind(), CmVariant::kInt);
    EXPECT_EQ(zero.getInt(), 0);

    // Unknown codes give the integer 0 even though both operands are present. The list for
    // CmTextExpression below is shorter because that class handles 11 and 12.
    for (int32 code : { 11, 12, 13, -1 }) {
        CmVariant result = CmBinaryExpression(i64(1), code, i64(2)).evaluate(nullptr);
        EXPECT_EQ(result.kind(), CmVariant::kInt) << code;
        EXPECT_EQ(result.getInt(), 0) << code;
    }
    for (int32 code : { 13, -1 }) {
        CmVariant result = CmTextExpression(i64(1), code, i64(2)).evaluate(nullptr);
        EXPECT_EQ(result.kind(), CmVariant::kInt) << code;
        EXPECT_EQ(result.getInt(), 0) << code;
    }
}

TEST(CmExpressionTest, DeepTreesCloneDeeply)
{
    // ("n" . (2 * 3)) evaluated through a clone after the source is gone.
    auto product = std::make_unique<CmBinaryExpression>(i64(2), CmExpression::kMultiply, i64(3));
    auto source = std::make_unique<CmTextExpression>(CmExpression::kConcatenate);
    source->setOperands(std::make_unique<CmValueExpression>(s16(u"n")), std::move(product));
    std::unique_ptr<CmExpression> copy(source->clone());
    // Destroying the source before evaluating proves that the clone shares no node with it. The
    // product 2 * 3 is the float 6, hence "6.00" in the text.
    source.reset();
    EXPECT_EQ(textOf(copy->evaluate(nullptr)), u"n6.00");
    ASSERT_NE(copy->getRight(), nullptr);
    EXPECT_NE(copy->getRight()->getLeft(), nullptr);
}

TEST(CmExpressionTest, VisitorSeesEachNodeKind)
{
    // The visitor does the descent itself: accept() only hands over the node, as two values and
    // one operation show. A CmTextExpression arrives as a CmBinaryExpression, and a false from the
    // left operand would skip the right one.
    struct Counter : CmExpressionVisitor {
        int values = 0;
        int operations = 0;
        bool visitValue(CmValueExpression&) override { return ++values, true; }
        bool visitOperation(CmBinaryExpression& node) override
        {
            ++operations;
            return node.getLeft()->accept(*this) && node.getRight()->accept(*this);
        }
    };
    CmTextExpression tree(i64(1), CmExpression::kConcatenate, i64(2));
    Counter counter;
    EXPECT_TRUE(tree.accept(counter));
    EXPECT_EQ(counter.values, 2);
    EXPECT_EQ(counter.operations, 1);
}
