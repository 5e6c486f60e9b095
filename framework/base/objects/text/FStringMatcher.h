#pragma once

#include "base/core/object/FObject.h"
#include "base/core/string/String.h"
#include "base/objects/text/IStringMatcher.h"

namespace Quillmark {

// The string matcher of one search pattern (UTF-16). Prefix and substring matches compare
// ignoring case; a near match needs an edit distance under kMostDistance over the whole
// text and at least kLeastMarked characters of the text that occur in the pattern.
class FStringMatcher : public FObject, public IStringMatcher {
    QM_CLASS(FStringMatcher, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr int32 kMostDistance = 10;
    static constexpr int32 kLeastMarked = 3;

    explicit FStringMatcher(const char16* pattern);

    tresult queryInterface(const FUID& iid, void** obj) override;

    bool match(const char16* text, StringMatchResult* result) override;
    IStringMatchList* createMatchList(IObjectDescriptionList* descriptions) override;

    // The Levenshtein distance of the pattern and text (characters lower-cased), with the
    // text's characters that equal some pattern character marked in positions; false when
    // the distance is kMostDistance or more or fewer than kLeastMarked are marked.
    bool nearMatch(const String& text, StringMatchResult& result) const;

private:
    // match, with the near match tried only when near is set.
    bool matchText(const char16* text, StringMatchResult* result, bool near);

    String m_pattern;
};

} // namespace Quillmark
