#pragma once

#include "base/core/object/VariantValue.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class String;
class UValue;

// The framework's boxed value: an int64, a double, an 8-bit or UTF-16 text, or an object.
// Texts and objects are borrowed unless the owned bit is set, in which case the variant
// frees the text buffer or releases the object.
class CmVariant : public CmObject {
    QM_CMOBJECT_CLASS(CmVariant, CmObject)
public:
    enum Flags : uint16 {
        kInt = 0x01,
        kObject = 0x02,
        kFloat = 0x04,
        kString8 = 0x08,
        kString16 = 0x10,
        kOwned = 0x20,
        kKindMask = 0x1f,
    };

    CmVariant() = default;
    CmVariant(const CmVariant& other)
        : CmObject(other)
    {
        assign(other);
    }
    CmVariant& operator=(const CmVariant&) = delete;
    ~CmVariant() override { clear(); }

    uint16 flags() const { return m_flags; }
    uint16 kind() const { return m_flags & kKindMask; }
    bool isEmpty() const { return m_flags == 0; }
    bool isOwned() const { return m_flags & kOwned; }

    void clear();
    // Takes other's kind; texts are copied and objects cloned, both then owned.
    void assign(const CmVariant& other);
    void setOwned(bool owned);
    void setInt(int64 value);
    void setFloat(double value);
    void setString8(const char8* text, bool copy);
    void setString16(const char16* text, bool copy);
    // A framework object is borrowed; any other interface is wrapped in a holder that the
    // variant owns and that keeps a reference to it. A null object gives an object kind
    // without an object.
    void setObject(FUnknown* object);
    void setObject(CmObject* object) { setObject(static_cast<FObject*>(object)); }
    // Replaces a borrowed non-null text by an owned copy.
    void makeOwned();

    const char8* string8() const { return kind() == kString8 ? m_value.string8 : nullptr; }
    const char16* string16() const { return kind() == kString16 ? m_value.string16 : nullptr; }
    CmObject* object() const { return kind() == kObject ? m_value.object : nullptr; }
    // The object when it passes the type test for className, asking base classes.
    CmObject* getObjectOfClass(const char8* className) const;

    // Conversions; unreadable text and unsupported kinds read as 0.
    int64 getInt() const;
    double getFloat() const;
    // The value as text; a time gives its local date and time of day without seconds.
    // False (string unchanged) for an empty variant and for objects other than CmString
    // and CmTime.
    bool toString(String& string) const;

    // Sets value from this variant: a number through its setter (a double through the float
    // setter of a float value), a text through its text parser, anything else as the text
    // toString gives. A null value is left alone.
    void applyToValue(UValue* value) const;

    void fromVariantValue(const VariantValue& value);
    VariantValue toVariantValue() const;
    // Writes into target; target's own owned bit asks for copied texts and a referenced
    // object.
    void storeToVariantValue(VariantValue& target) const;

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

private:
    bool isText() const { return kind() == kString8 || kind() == kString16; }
    bool objectToString(String& string) const;
    void storeInto(VariantValue& target, bool copyTexts, bool referenceObject) const;
    bool textsEqual(const CmVariant& other) const;
    int32 compareSameKind(const CmVariant& other, bool& decided) const;

    uint16 m_flags = 0;
    union {
        int64 intValue = 0;
        double floatValue;
        const char8* string8;
        const char16* string16;
        CmObject* object;
    } m_value;
};

// Orders two tagged values: by type first, then by value; 1, 0 or -1.
int32 compareVariantValues(const VariantValue& left, const VariantValue& right);

} // namespace Quillmark
