#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IObjectDescriptionList;
class IStringMatchList;
struct StringMatchResult;

// Matches texts against a search pattern, ignoring case: a text that starts with the
// pattern, one that holds it, or one near it by edit distance. Made by createStringMatcher.
class IStringMatcher : public FUnknown {
public:
    static constexpr FUID iid { 0x58EC8290, 0x8C224BF0, 0x85CDD8D3, 0x67EFA7C1 };

    // True when text matches; fills result when one is given (a prefix match leaves its
    // positions as they were). A null or empty text never matches.
    virtual bool match(const char16* text, StringMatchResult* result) = 0;
    // The descriptions whose names match, one reference for the caller; empty, not null,
    // when none does. It holds the prefix and substring matches, or, when there are none,
    // the near matches of the best score, in the reverse of the descriptions' order.
    virtual IStringMatchList* createMatchList(IObjectDescriptionList* descriptions) = 0;
};

// A matcher of the pattern, one reference for the caller; null when memory runs out.
IStringMatcher* createStringMatcher(const char16* pattern);

} // namespace Quillmark
