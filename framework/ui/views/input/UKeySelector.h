#pragma once

#include "base/objects/object/CmObject.h"

#include <string>

namespace Quillmark {

class IKeySelectorSource;
class String;
struct UKeyCode;

// Type-ahead selection for lists and trees: typing the first letters of an item's text
// selects the next item whose text starts with them. Letters typed within one second of
// each other narrow the match; after a longer pause a letter starts a new search. The
// selector is on the controller's idle list while it collects letters.
class UKeySelector : public CmObject {
    QM_CLASS(UKeySelector, CmObject)
public:
    // How long typed letters stay part of one search.
    static constexpr uint32 kPrefixTimeout = 1000;

    // source may be null: no key is taken.
    explicit UKeySelector(IKeySelectorSource* source);
    // The same source, prefix and time; the copy is not on the idle list.
    UKeySelector(const UKeySelector& other);
    UKeySelector& operator=(const UKeySelector&) = delete;
    ~UKeySelector() override;

    [[nodiscard]] CmObject* clone() const override { return new UKeySelector(*this); }

    // True when the key was used for the selection (even when no item matched).
    bool handleKey(const UKeyCode& key);
    // "Idle": ends the search once the pause is long enough.
    int32 handleMessage(FMessage& message) override;

    const std::string& getPrefix() const { return m_prefix; }

private:
    void reset();
    bool matches(const String& text, char8 c) const;
    void leaveIdleList();

    IKeySelectorSource* m_source;
    // The lower-case 8-bit characters typed so far.
    std::string m_prefix;
    // The tick of the last accepted key; -1 while no prefix is collected.
    int64 m_lastKeyTime = -1;
    bool m_inIdleList = false;
};

} // namespace Quillmark
