#pragma once

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// A value that holds one text; its integer side is that of the on/off value.
class UStringValue : public UValue {
    QM_CMOBJECT_CLASS(UStringValue, UValue)
public:
    // A null text gives the empty text.
    explicit UStringValue(const char16* text = nullptr);
    UStringValue(const UStringValue& other) = default;
    UStringValue& operator=(const UStringValue&) = delete;

    // value as a UStringValue, or null when it is none.
    static UStringValue* cast(CmObject* value);

    virtual const String& getString() { return m_text; }
    // Stores a different text and reports kChanged.
    void setString(const char16* text);
    // setString, then notifyTarget.
    void setStringNotify(const char16* text);

    void toText(String& text) override;
    // Takes the text of another string value and tells the target; other kinds are
    // ignored.
    void assign(UValue* other) override;
    // The text in the string stream form; reading tells the target and reports kChanged.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The text attribute "String"; restoring reports kChanged and answers whether it was
    // there.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override { return new UStringValue(*this); }

    // IValue: the text as it is; the target is told also when it did not change.
    void setText(const char16* text) override;
    int32 getType() override { return kText; }

private:
    String m_text;
};

} // namespace Quillmark
