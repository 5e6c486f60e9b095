#include "base/objects/text/FStringMatcher.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/CharClasses.h"
#include "base/objects/text/FStringMatchList.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/IObjectDescriptionList.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace Quillmark {

FStringMatcher::FStringMatcher(const char16* pattern)
    : m_pattern(pattern ? pattern : u"")
{
    m_pattern.toWideString();
}

tresult FStringMatcher::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStringMatcher>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool FStringMatcher::match(const char16* text, StringMatchResult* result)
{
    return matchText(text, result, true);
}

bool FStringMatcher::matchText(const char16* text, StringMatchResult* result, bool near)
{
    if (!text || !*text)
        return false;
    const String subject(text);
    StringMatchResult found;
    const int32 patternLength = m_pattern.length();
    if (subject.compare(m_pattern, patternLength, ConstString::kIgnoreCase) == 0) {
        if (result) {
            result->kind = StringMatchResult::kPrefix;
            result->score = 0;
        }
        return true;
    }
    const int32 at = subject.findNext(0, m_pattern, -1, ConstString::kIgnoreCase);
    if (at >= 0) {
        found.kind = StringMatchResult::kSubstring;
        found.positions.setSize(subject.length());
        for (int32 i = at; i < at + patternLength; ++i)
            found.positions.set(i);
    } else if (!near || !nearMatch(subject, found)) {
        return false;
    }
    if (result)
        *result = found;
    return true;
}

bool FStringMatcher::nearMatch(const String& text, StringMatchResult& result) const
{
    const int32 columns = text.length();
    const int32 rows = m_pattern.length();
    std::vector<char16> pattern(static_cast<size_t>(rows));
    for (int32 k = 0; k < rows; ++k)
        pattern[size_t(k)] = charToLower16(m_pattern.getChar16(uint32(k)));
    // Two rows of the table at a time, walked column by column: previous[k] is D[k][j - 1].
    std::vector<int32> previous(static_cast<size_t>(rows) + 1);
    std::vector<int32> current(static_cast<size_t>(rows) + 1);
    for (int32 k = 0; k <= rows; ++k)
        previous[size_t(k)] = k;
    BitSet marked(uint32(std::max(columns, 1)));
    int32 markedCount = 0;
    for (int32 j = 1; j <= columns; ++j) {
        const char16 c = charToLower16(text.getChar16(uint32(j - 1)));
        current[0] = j;
        bool inPattern = false;
        for (int32 k = 1; k <= rows; ++k) {
            const int32 cost = pattern[size_t(k - 1)] == c ? 0 : 1;
            inPattern = inPattern || cost == 0;
            current[size_t(k)] = std::min({ previous[size_t(k - 1)] + cost, previous[size_t(k)] + 1, current[size_t(k - 1)] + 1 });
        }
        if (inPattern) {
            marked.set(j - 1);
            ++markedCount;
        }
        std::swap(previous, current);
    }
    const int32 distance = previous[size_t(rows)];
    if (distance >= kMostDistance || markedCount < kLeastMarked)
        return false;
    result.kind = StringMatchResult::kNearMatch;
    result.score = int32(uint32(distance) / uint32(markedCount));
    result.positions = marked;
    return true;
}

IStringMatchList* FStringMatcher::createMatchList(IObjectDescriptionList* descriptions)
{
    OPtr<FStringMatchList> list = adoptRef(new (std::nothrow) FStringMatchList);
    if (!list)
        return nullptr;
    bool exact = false;
    bool near = false;
    int32 bestNear = 0;
    const int32 count = descriptions ? descriptions->getCount() : 0;
    for (int32 index = 0; index < count; ++index) {
        IObjectDescription* description = descriptions->getDescription(index);
        StringMatchResult result;
        // Once a prefix or substring match is found, every near match is dropped: the
        // rest need not be measured.
        if (!description || !matchText(description->getName(), &result, !exact))
            continue;
        if (result.kind == StringMatchResult::kNearMatch) {
            bestNear = near ? std::min(bestNear, result.score) : result.score;
            near = true;
        } else {
            exact = true;
        }
        OPtr<FStringMatchItem> item = adoptRef(new (std::nothrow) FStringMatchItem(description, result));
        if (item)
            list->insert(std::move(item));
    }
    if (near)
        list->removeNearMatches(exact, bestNear);
    return static_cast<IStringMatchList*>(list.take());
}

IStringMatcher* createStringMatcher(const char16* pattern)
{
    auto* matcher = new (std::nothrow) FStringMatcher(pattern);
    return matcher ? static_cast<IStringMatcher*>(matcher) : nullptr;
}

} // namespace Quillmark
