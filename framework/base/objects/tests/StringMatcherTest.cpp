/*
 * Checks the string matcher against a second statement of its rules: a table of patterns and texts
 * runs through the matcher and through a Python script, and the two outputs must be the same text.
 * A few lines of that output are also compared with fixed answers, so that the same mistake in
 * both would show. The other tests cover what a match writes into the caller's result, how a match
 * list picks and orders descriptions, and what stays alive once the description list is gone.
 */
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/text/FStringMatcher.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/IObjectDescriptionList.h"
#include "base/objects/text/IStringMatchList.h"
#include "base/objects/text/StringMatchResult.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// The matching rules, written apart in Python: each input line "pattern<TAB>text" gives
// "none" or "kind score positions" (positions joined by commas, "-" for none).
constexpr const char* kReference = R"(
import sys
def near(p, t):
    p, t = p.lower(), t.lower()
    prev = list(range(len(p) + 1))
    marked = []
    for j, c in enumerate(t, 1):
        cur = [j] + [0] * len(p)
        for k in range(1, len(p) + 1):
            cur[k] = min(prev[k - 1] + (p[k - 1] != c), prev[k] + 1, cur[k - 1] + 1)
        if c in p:
            marked.append(j - 1)
        prev = cur
    d = prev[len(p)]
    if d >= 10 or len(marked) < 3:
        return None
    return (2, d // len(marked), marked)
for line in sys.stdin.read().splitlines():
    p, t = line.split('\t')
    if not t:
        r = None
    elif t.lower().startswith(p.lower()):
        r = (0, 0, [])
    elif p.lower() in t.lower():
        x = t.lower().index(p.lower())
        r = (1, 0, list(range(x, x + len(p))))
    else:
        r = near(p, t)
    print('none' if r is None else '%d %d %s' % (r[0], r[1], ','.join(map(str, r[2])) or '-'))
)";

// Writes a result exactly as the Python script prints it, since the two outputs are compared as
// whole texts. A change of format here needs the same change in the script.
std::string described(bool matched, const StringMatchResult& result)
{
    if (!matched)
        return "none";
    std::string positions;
    // The positions are a set of bits, one for each index of the text; walking them upwards gives
    // the ascending order of the script.
    for (int32 i = 0; i < result.positions.getSize(); ++i) {
        if (result.positions.isSet(i))
            positions += (positions.empty() ? "" : ",") + std::to_string(i);
    }
    return std::to_string(result.kind) + " " + std::to_string(result.score) + " " + (positions.empty() ? "-" : positions);
}

// Widens char by char, which is right for ASCII only; the patterns and texts of the table keep to
// that.
std::u16string wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

TEST(StringMatcher, MatchesAgreeWithAReferenceOfTheRules)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "vol", "Volume" }, { "ume", "Volume" }, { "volme", "Volume" }, { "ab", "xy" }, { "abc", "ab" },
        { "", "Anything" }, { "vol", "" }, { "mute", "Mute Solo" }, { "solo", "Mute Solo" }, { "slo", "Solo" },
        { "abcdefghijklmn", "abcxyzxyzxyzxyz" }, { "reverb", "Revrb Send" }, { "panner", "Pan" },
        { "compressor", "Compressro" }, { "eq", "Equaliser" }, { "xyz", "abcdefg" }
    };
    std::string input;
    std::string ours;
    for (const auto& [pattern, text] : cases) {
        // Tab and newline separate the fields and cases, so no pattern or text may contain them.
        // An empty text still leaves the tab, and the script still gets two fields.
        input += pattern + "\t" + text + "\n";
        IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(wide(pattern).c_str()));
        ASSERT_TRUE(matcher);
        // A new result for each case, because a prefix match does not clear positions left from an
        // earlier one.
        StringMatchResult result;
        ours += described(matcher->match(wide(text).c_str(), &result), result) + "\n";
    }
    const TestSupport::TemporaryFolder scratch("qm-string-matcher");
    const std::string folder = scratch.path() + "/";
    TestSupport::writeFile(folder + "string_matcher_reference.py", kReference);
    TestSupport::writeFile(folder + "string_matcher_cases.txt", input);
    const std::string reference = TestSupport::outputOf(
        "/usr/bin/python3 " + folder + "string_matcher_reference.py < " + folder + "string_matcher_cases.txt");
    EXPECT_EQ(ours, reference) << input;
    // The cases the rules are written around.
    std::istringstream lines(ours);
    // One line for each case in table order, so a case inserted before the end shifts the indexes
    // checked below.
    std::vector<std::string> line(cases.size());
    for (std::string& each : line)
        std::getline(lines, each);
    EXPECT_EQ(line[0], "0 0 -");
    EXPECT_EQ(line[1], "1 0 3,4,5");
    // "volme" is one insertion away from "Volume", and the five text letters that occur in the
    // pattern are marked. The score is the distance divided by the marked count in whole numbers:
    // 1 / 5 = 0.
    EXPECT_EQ(line[2], "2 0 0,1,2,4,5");
    EXPECT_EQ(line[3], "none") << "two characters never near-match";
    // Only a, b and c agree here, which is enough marks, but the remaining 11 letters against 12
    // others give a distance of 12.
    EXPECT_EQ(line[10], "none") << "a distance of 10 fails however much is marked";
}

TEST(StringMatcher, APrefixMatchLeavesTheCallersPositions)
{
    IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(u"vol"));
    StringMatchResult result;
    // The result is filled with values no prefix match gives, so that the checks tell what was
    // written (kind and score) from what was left alone (bit 6).
    result.kind = StringMatchResult::kNearMatch;
    result.score = 4;
    result.positions.setSize(8);
    result.positions.set(6);
    ASSERT_TRUE(matcher->match(u"VOLUME", &result));
    EXPECT_EQ(result.kind, StringMatchResult::kPrefix);
    EXPECT_EQ(result.score, 0);
    EXPECT_TRUE(result.positions.isSet(6));
    // A null text is no match, and a null result is allowed when only the answer matters.
    EXPECT_FALSE(matcher->match(nullptr, &result));
    EXPECT_TRUE(matcher->match(u"volume", nullptr));
}

// The names the list of a pattern reports, in its order.
std::vector<std::u16string> listed(const char16* pattern, const std::vector<const char16*>& names)
{
    IPtr<IObjectDescriptionList> descriptions = adoptRef(createObjectDescriptionList());
    for (const char16* name : names)
        EXPECT_TRUE(descriptions->add(nullptr, name, nullptr));
    IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(pattern));
    IPtr<IStringMatchList> list = adoptRef(matcher->createMatchList(descriptions));
    // ASSERT_TRUE cannot be used in a function that returns a value, so the uses of the list below
    // check it for null again.
    EXPECT_TRUE(list);
    // The description list is dropped before anything is read, so the names show that the match
    // list holds its descriptions itself.
    descriptions = nullptr;
    std::vector<std::u16string> result;
    for (int32 i = 0; list && i < list->getCount(); ++i)
        result.emplace_back(list->getDescription(i)->getName());
    EXPECT_FALSE(list && list->getDescription(list->getCount())) << "past the end is null";
    return result;
}

// The scores of the last group follow from distance over marks: "xxxxbcd" is 4 away from "abcd"
// with three letters marked, 4 / 3 = 1, while "abdc" and "bacd" are 2 away with four marked, 2 / 4
// = 0. Only the lowest score of the best kind stays in the list.
TEST(StringMatcher, MatchListsKeepTheBestKindAndReverseTheDescriptions)
{
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(listed(u"ch", { u"Chorus A", u"Chorus B", u"Chorus C" }), (Names { u"Chorus C", u"Chorus B", u"Chorus A" }));
    // One substring match beats two near matches.
    EXPECT_EQ(listed(u"delay", { u"Dlay", u"Tape Delay", u"Delya" }), (Names { u"Tape Delay" }));
    // Near matches of scores 1, 0 and 0: the two of score 0, the later first.
    EXPECT_EQ(listed(u"abcd", { u"xxxxbcd", u"abdc", u"bacd" }), (Names { u"bacd", u"abdc" }));
    // No descriptions still give a list, only an empty one; the helper expects it not to be null.
    EXPECT_TRUE(listed(u"x", {}).empty());
}

TEST(StringMatcher, DescriptionsHoldTheirObjectAndTheListOutlivesThem)
{
    OPtr<FObject> object = adoptRef(new FObject);
    IPtr<IObjectDescriptionList> descriptions = adoptRef(createObjectDescriptionList());
    ASSERT_TRUE(descriptions->add(object.get(), u"Volume", u"dB"));
    EXPECT_EQ(descriptions->getCount(), 1);
    EXPECT_EQ(descriptions->getDescription(0)->getObject(), static_cast<FUnknown*>(object.get()));
    EXPECT_EQ(std::u16string(descriptions->getDescription(0)->getSecondText()), u"dB");
    EXPECT_EQ(descriptions->getDescription(1), nullptr);
    IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(u"vol"));
    IPtr<IStringMatchList> list = adoptRef(matcher->createMatchList(descriptions));
    // Emptying and then dropping the description list must not touch the match list made from it,
    // which still has its one entry with name and result.
    descriptions->removeAll();
    EXPECT_EQ(descriptions->getCount(), 0);
    descriptions = nullptr;
    ASSERT_EQ(list->getCount(), 1);
    EXPECT_EQ(std::u16string(list->getDescription(0)->getName()), u"Volume");
    EXPECT_EQ(list->getResult(0)->kind, StringMatchResult::kPrefix);
    EXPECT_EQ(list->getResult(1), nullptr);
    // A successful queryInterface hands over a reference, which is given back below.
    IObjectDescription* face = nullptr;
    EXPECT_EQ(list->getDescription(0)->queryInterface(IObjectDescription::iid, reinterpret_cast<void**>(&face)), kResultOk);
    face->release();
}

} // namespace
