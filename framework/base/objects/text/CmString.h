#pragma once

#include "base/core/string/FString.h"
#include "base/core/string/IString.h"
#include "base/core/string/IStringResult.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmContainer;
class FStreamer;

// A string as a framework object: it lives in object containers, is written to object
// streams in the string stream form, stored in attribute trees under "s", found by
// equality and hashing, and takes and gives its text through IStringResult and IString.
class CmString : public CmObject, public FString, public IStringResult, public IString {
    QM_CMOBJECT_CLASS(CmString, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Empty UTF-16 text.
    CmString() = default;
    CmString(const char8* text, int32 count = -1, bool isTerminated = true)
        : FString(text, count, isTerminated)
    {
    }
    CmString(const char16* text, int32 count = -1, bool isTerminated = true)
        : FString(text, count, isTerminated)
    {
    }
    CmString(const ConstString& other, int32 count = -1)
        : FString(other, count)
    {
    }
    CmString(const VariantValue& value)
        : FString(value)
    {
    }
    // A new object with a copy of other's text in its form.
    CmString(const CmString& other) = default;
    CmString& operator=(const CmString&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Against another CmString: the exact comparison of the texts, whatever their widths.
    // Against other objects: the CmObject rules.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    using ConstString::compare;
    // The text hash; 0 without text.
    uint32 hash(uint32 tableSize) const override;

    // The string stream form on the context's stream.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    using String::readFromStream;
    // The text attribute "s".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    [[nodiscard]] CmObject* clone() const override;

    // Writes string in the string stream form; false when a write fell short or UTF-16
    // text did not convert.
    static bool writeStringToStream(const ConstString& string, CmStreamContext& context);
    static bool writeStringToStreamer(const ConstString& string, FStreamer& stream);

    // Splits text at each separator into CmString items that container (made owning) takes
    // over; with trim each part loses its surrounding white space. Empty parts are dropped,
    // except the part after the last separator unless dropEmptyLast is set. Answers the
    // container's count afterwards.
    static int32 split16(const char16* text, CmContainer& container, char16 separator, bool trim,
        bool dropEmptyLast);
    static int32 split8(const char8* text, CmContainer& container, char8 separator, bool trim,
        bool dropEmptyLast);

    void setText(const char8* text) override;
    void setText8(const char8* text) override;
    void setText16(const char16* text) override;
    // Converts the text in place to the asked width.
    const char8* getText8() override;
    const char16* getText16() override;
    // Adopts the terminated C-heap buffer.
    void take(void* buffer, bool wide) override;
    using String::take;
    bool isWideString() const override;
};

} // namespace Quillmark
