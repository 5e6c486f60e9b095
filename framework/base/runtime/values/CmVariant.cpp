/*
 * Holds one value of changing kind, converts it to numbers and text, compares it and moves it to
 * and from VariantValue and attributes. m_flags combines the kind with the kOwned bit, which alone
 * decides whether clear frees or releases the payload. Setters therefore call clear first and set
 * kOwned only once the variant has a copy or reference of its own. Text copies come from malloc
 * and are given back with free, so a text handed over through setOwned must come from malloc too.
 */
#include "base/runtime/values/CmVariant.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/string/String.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/text/CmString.h"
#include "base/objects/time/CmTime.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(CmVariant, &CmObject::metaClassRecord);

namespace {

// text must not be null; the callers test that first. The size includes the terminating zero.
char8* copyText8(const char8* text)
{
    size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char8*>(std::malloc(size));
    std::memcpy(copy, text, size);
    return copy;
}

char16* copyText16(const char16* text)
{
    // The length counts 16-bit units, so "ab" needs (2 + 1) * 2 = 6 bytes with its terminator.
    size_t length = std::char_traits<char16>::length(text);
    auto* copy = static_cast<char16*>(std::malloc((length + 1) * sizeof(char16)));
    std::memcpy(copy, text, (length + 1) * sizeof(char16));
    return copy;
}

int32 sign(int64 value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// A null text ranks after every other text and two nulls are equal. Case is ignored here, unlike
// in CmVariant::compare.
int32 compareNullableTexts(const ConstString& left, const ConstString& right, bool leftNull,
    bool rightNull)
{
    if (leftNull || rightNull)
        return leftNull == rightNull ? 0 : (leftNull ? 1 : -1);
    return sign(left.compare(right, ConstString::kIgnoreCase));
}

} // namespace

void CmVariant::clear()
{
    if (isOwned()) {
        // Both text pointers share the same storage in m_value, so freeing through string8 serves
        // 16-bit texts as well.
        if (kind() == kString8 || kind() == kString16)
            std::free(const_cast<char8*>(m_value.string8));
        else if (kind() == kObject && m_value.object)
            m_value.object->release();
        m_value.intValue = 0;
    }
    m_flags = 0;
}

void CmVariant::assign(const CmVariant& other)
{
    // Without this test, assigning a variant to itself would clear the value before it could be
    // copied.
    if (&other == this)
        return;
    clear();
    // Only the kind is taken over, without kOwned: the payload copied next still belongs to other.
    // The bit is set below once a separate copy has replaced it.
    m_flags = other.kind();
    m_value = other.m_value;
    if (kind() == kString8 && m_value.string8) {
        m_value.string8 = copyText8(m_value.string8);
        m_flags |= kOwned;
    } else if (kind() == kString16 && m_value.string16) {
        m_value.string16 = copyText16(m_value.string16);
        m_flags |= kOwned;
    } else if (kind() == kObject && m_value.object) {
        // The object is cloned, not shared, so later changes to one variant's object do not show
        // in the other.
        m_value.object = m_value.object->clone();
        m_flags |= kOwned;
    }
}

// Changes the bit only; nothing is copied or referenced. Setting it hands the present payload to
// clear for freeing or release, and removing it leaves that duty to someone else.
void CmVariant::setOwned(bool owned)
{
    m_flags = owned ? (m_flags | kOwned) : (m_flags & ~kOwned);
}

void CmVariant::setInt(int64 value)
{
    clear();
    m_flags = kInt;
    m_value.intValue = value;
}

void CmVariant::setFloat(double value)
{
    clear();
    m_flags = kFloat;
    m_value.floatValue = value;
}

// Without copy the text is borrowed and must outlive its use here. A null text is never owned.
void CmVariant::setString8(const char8* text, bool copy)
{
    clear();
    m_flags = kString8;
    m_value.string8 = text;
    if (copy && text) {
        m_value.string8 = copyText8(text);
        m_flags |= kOwned;
    }
}

void CmVariant::setString16(const char16* text, bool copy)
{
    clear();
    m_flags = kString16;
    m_value.string16 = text;
    if (copy && text) {
        m_value.string16 = copyText16(text);
        m_flags |= kOwned;
    }
}

// A CmObject is borrowed without adding a reference, so it must outlive its use here. Any other
// interface gets a holder whose first reference belongs to the variant. Null gives the kind
// kObject with no payload, not an empty variant.
void CmVariant::setObject(FUnknown* object)
{
    clear();
    m_flags = kObject;
    m_value.object = nullptr;
    if (!object)
        return;
    if (CmObject* framework = CmObject::fromInterface(object)) {
        m_value.object = framework;
        return;
    }
    m_value.object = new (std::nothrow) CmDelegatingUnknown(object);
    if (m_value.object)
        m_flags |= kOwned;
}

void CmVariant::makeOwned()
{
    // Comparing the whole of m_flags, not just kind(), admits borrowed texts only. For those,
    // clear frees nothing, so the pointer passed back in is still valid when it is copied.
    if (m_flags == kString8 && m_value.string8)
        setString8(m_value.string8, true);
    else if (m_flags == kString16 && m_value.string16)
        setString16(m_value.string16, true);
}

CmObject* CmVariant::getObjectOfClass(const char8* className) const
{
    CmObject* held = object();
    if (!held || !held->isTypeOf(className, true))
        return nullptr;
    return held;
}

int64 CmVariant::getInt() const
{
    switch (kind()) {
    case kInt:
        return m_value.intValue;
    case kFloat:
        // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64>(m_value.floatValue);
    case kString8:
        // Parsing stops at the first character that does not fit: "12abc" gives 12, and a text
        // without a leading number gives 0.
        return m_value.string8 ? std::strtoll(m_value.string8, nullptr, 10) : 0;
    case kString16: {
        // The preset 0 is the answer when the scan stores nothing.
        int64 value = 0;
        ConstString(m_value.string16).scanInt64(value, 0, true);
        return value;
    }
    default:
        return 0;
    }
}

double CmVariant::getFloat() const
{
    switch (kind()) {
    case kInt:
        return static_cast<double>(m_value.intValue);
    case kFloat:
        return m_value.floatValue;
    case kString8:
        return m_value.string8 ? std::strtod(m_value.string8, nullptr) : 0.0;
    case kString16: {
        double value = 0;
        ConstString(m_value.string16).scanFloat(value, 0, true);
        return value;
    }
    default:
        return 0;
    }
}

void CmVariant::applyToValue(UValue* value) const
{
    if (!value)
        return;
    switch (kind()) {
    case kInt:
        // Clamping keeps large values at the limit instead of wrapping: 5000000000 becomes
        // 2147483647.
        value->setValue(static_cast<int32>(std::clamp<int64>(m_value.intValue, INT32_MIN, INT32_MAX)));
        return;
    case kFloat:
        // Only a UFloatValue can take the fraction. For other values 3.7 is passed on as the
        // integer 3.
        if (value->isTypeOf("UFloatValue", true))
            static_cast<UFloatValue*>(value)->setFloat(static_cast<float>(m_value.floatValue));
        else
            value->setValue(saturatedInt32(m_value.floatValue));
        return;
    case kString16:
        value->setText(m_value.string16);
        return;
    // 8-bit texts and objects go through toString and are widened, since setText takes UTF-16.
    default: {
        String text;
        toString(text);
        text.toWideString();
        value->setText(text.wideText());
        return;
    }
    }
}

bool CmVariant::toString(String& string) const
{
    switch (kind()) {
    case kString8:
        string.assign(m_value.string8);
        return true;
    case kString16:
        string.assign(m_value.string16);
        return true;
    case kInt:
        string.printf("%lld", static_cast<long long>(m_value.intValue));
        return true;
    case kFloat:
        // Two decimals are kept, so 3.14159 becomes "3.14" and the text does not lead back to the
        // exact number.
        string.printf(u"%.2lf", m_value.floatValue);
        return true;
    case kObject:
        return objectToString(string);
    default:
        return false;
    }
}

// A CmString gives its text and a CmTime gives its date, a space and its time. For other objects,
// or none, the answer is false and string stays unchanged.
bool CmVariant::objectToString(String& string) const
{
    if (auto* text = dynamic_cast<const CmString*>(getObjectOfClass("CmString"))) {
        string.assign(*text);
        return true;
    }
    auto* time = dynamic_cast<const CmTime*>(getObjectOfClass("CmTime"));
    if (!time)
        return false;
    CmDate date;
    time->getDate(date);
    String dateText;
    String timeText;
    date.toString(dateText, CmDate::kDefaultDate);
    time->toString(timeText, false);
    string.assign(dateText);
    string.append(u" ");
    string.append(timeText);
    return true;
}

// Texts are always copied, whatever the owner bit of the source says. For an object that bit
// decides whether a reference is added. An unknown type leaves the variant empty.
void CmVariant::fromVariantValue(const VariantValue& value)
{
    clear();
    switch (value.type & ~VariantValue::kOwner) {
    case VariantValue::kInteger:
        setInt(value.intValue);
        return;
    case VariantValue::kFloat:
        setFloat(value.floatValue);
        return;
    case VariantValue::kString8:
        setString8(value.string8, true);
        return;
    case VariantValue::kString16:
        setString16(value.string16, true);
        return;
    case VariantValue::kObject:
        setObject(value.object);
        // A holder made for a foreign interface is owned already.
        if (m_value.object && !isOwned() && (value.type & VariantValue::kOwner)) {
            m_value.object->addRef();
            m_flags |= kOwned;
        }
        return;
    default:
        return;
    }
}

// Texts in the result are borrowed from this variant and become invalid once it is changed or
// destroyed. An object gets a reference of its own only if this variant owns it.
VariantValue CmVariant::toVariantValue() const
{
    VariantValue value;
    storeInto(value, false, isOwned());
    return value;
}

void CmVariant::storeToVariantValue(VariantValue& target) const
{
    // The owner bit has to be read before storeInto clears target. It then asks for copied texts
    // and a referenced object, so that target owns its new content as it did the old.
    bool ownedTarget = target.type & VariantValue::kOwner;
    storeInto(target, ownedTarget, ownedTarget);
}

void CmVariant::storeInto(VariantValue& target, bool copyTexts, bool referenceObject) const
{
    target.clear();
    switch (kind()) {
    case kInt:
        target.type = VariantValue::kInteger;
        target.intValue = m_value.intValue;
        return;
    case kFloat:
        target.type = VariantValue::kFloat;
        target.floatValue = m_value.floatValue;
        return;
    case kString8:
        target.type = VariantValue::kString8;
        target.string8 = m_value.string8;
        // A null text gets no owner bit, as there is nothing to free.
        if (copyTexts && m_value.string8) {
            target.string8 = copyText8(m_value.string8);
            target.type |= VariantValue::kOwner;
        }
        return;
    case kString16:
        target.type = VariantValue::kString16;
        target.string16 = m_value.string16;
        if (copyTexts && m_value.string16) {
            target.string16 = copyText16(m_value.string16);
            target.type |= VariantValue::kOwner;
        }
        return;
    case kObject:
        // A null object leaves target cleared instead of typed as an object.
        if (!m_value.object)
            return;
        target.type = VariantValue::kObject;
        target.object = static_cast<FObject*>(m_value.object);
        if (referenceObject) {
            m_value.object->addRef();
            target.type |= VariantValue::kOwner;
        }
        return;
    default:
        return;
    }
}

bool CmVariant::textsEqual(const CmVariant& other) const
{
    String left;
    String right;
    toString(left);
    other.toString(right);
    return left.compare(right) == 0;
}

bool CmVariant::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmVariant", true))
        return CmObject::isEqual(other);
    const auto& that = static_cast<const CmVariant&>(*other);
    // An empty variant equals only another empty one, not the integer 0.
    if (that.isEmpty() || isEmpty())
        return that.isEmpty() && isEmpty();
    // Two texts of different width are compared as texts. Other mixed kinds are compared as
    // numbers, so the integer 2 equals both the float 2.0 and the text "2".
    if (kind() != that.kind()) {
        if (isText() && that.isText())
            return textsEqual(that);
        return getFloat() == that.getFloat();
    }
    switch (kind()) {
    case kFloat:
        return m_value.floatValue == that.m_value.floatValue;
    case kString8: {
        // A null text counts as the empty text.
        const char8* left = m_value.string8 ? m_value.string8 : "";
        const char8* right = that.m_value.string8 ? that.m_value.string8 : "";
        return std::strcmp(left, right) == 0;
    }
    case kString16:
        return textsEqual(that);
    case kObject:
        return m_value.object && that.m_value.object && m_value.object->isEqual(that.m_value.object);
    default:
        return m_value.intValue == that.m_value.intValue;
    }
}

// Sets decided to false for numbers, empty variants and null payloads, which tells compare to rank
// them as numbers. Without the flag, a returned 0 could not be told from real equality.
int32 CmVariant::compareSameKind(const CmVariant& other, bool& decided) const
{
    decided = true;
    if (kind() == kString8 && m_value.string8 && other.m_value.string8)
        return sign(std::strcmp(m_value.string8, other.m_value.string8));
    if (kind() == kString16 && m_value.string16 && other.m_value.string16)
        return sign(ConstString(m_value.string16).compare(ConstString(other.m_value.string16)));
    if (kind() == kObject && m_value.object && other.m_value.object)
        return m_value.object->compare(other.m_value.object);
    decided = false;
    return 0;
}

// Texts are ranked as texts, objects by their own compare, and the rest as numbers. The 8-bit
// texts "10" and "9" give -1 because '1' precedes '9', whereas the integer 10 against the text "9"
// gives 1.
int32 CmVariant::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmVariant", true))
        return CmObject::compare(other);
    const auto& that = static_cast<const CmVariant&>(*other);
    if (kind() != that.kind() && isText() && that.isText()) {
        String left;
        String right;
        toString(left);
        that.toString(right);
        return sign(left.compare(right));
    }
    if (kind() == that.kind()) {
        bool decided = false;
        int32 result = compareSameKind(that, decided);
        if (decided)
            return result;
    }
    // Empty variants and objects read as 0 here, so an empty variant ranks equal to the integer 0
    // although isEqual tells them apart.
    double left = getFloat();
    double right = that.getFloat();
    if (left == right)
        return 0;
    return left > right ? 1 : -1;
}

bool CmVariant::storeAttributes(FAttributes& attributes)
{
    // The stored type decides which key restoreAttributes reads. Both text kinds use "str", so
    // only the type tells their width.
    attributes.setInt64("type", m_flags);
    switch (kind()) {
    case kObject:
        attributes.setObjectIfAny("obj", m_value.object, false);
        break;
    case kFloat:
        attributes.setFloat("fValue", m_value.floatValue);
        break;
    case kString8:
        attributes.setCString("str", m_value.string8);
        break;
    case kString16:
        attributes.setWideString("str", m_value.string16);
        break;
    default:
        attributes.setInt64("lValue", m_value.intValue);
        break;
    }
    return true;
}

bool CmVariant::restoreAttributes(FAttributes& attributes)
{
    clear();
    uint16 flags = 0;
    // Without a type the variant stays empty, since it was cleared before.
    if (!attributes.getUInt16("type", flags))
        return false;
    switch (flags & kKindMask) {
    case kObject:
        m_flags = flags;
        m_value.object = attributes.getObject("obj", nullptr);
        // The object counts as owned whatever the stored flags say, so clear will release it.
        m_flags |= kOwned;
        break;
    case kFloat:
        m_flags = flags;
        m_value.floatValue = attributes.getFloatValue("fValue");
        break;
    case kString8:
        // The setter makes a fresh copy and sets the flags itself, so the ownership stored with
        // the text has no effect.
        setString8(attributes.getCString("str"), true);
        break;
    case kString16:
        setString16(attributes.getWideString("str"), true);
        break;
    default:
        m_flags = flags;
        m_value.intValue = attributes.getInt64Value("lValue");
        break;
    }
    return true;
}

CmObject* CmVariant::clone() const
{
    return new CmVariant(*this);
}

// Ranks without converting: values of different types are ordered by their type codes alone,
// whatever they contain. The owner bit is masked out first, so that an owned and a borrowed value
// of one type still compare by content.
int32 compareVariantValues(const VariantValue& left, const VariantValue& right)
{
    int32 leftType = left.type & ~VariantValue::kOwner;
    int32 rightType = right.type & ~VariantValue::kOwner;
    if (leftType != rightType)
        return leftType > rightType ? 1 : -1;
    switch (leftType) {
    case VariantValue::kInteger:
        return sign(left.intValue > right.intValue ? 1 : (left.intValue < right.intValue ? -1 : 0));
    case VariantValue::kFloat:
        return left.floatValue > right.floatValue ? 1 : (left.floatValue < right.floatValue ? -1 : 0);
    case VariantValue::kString8:
        return compareNullableTexts(ConstString(left.string8), ConstString(right.string8),
            !left.string8, !right.string8);
    case VariantValue::kString16:
        return compareNullableTexts(ConstString(left.string16), ConstString(right.string16),
            !left.string16, !right.string16);
    case VariantValue::kObject: {
        CmObject* leftObject = CmObject::fromInterface(left.object);
        CmObject* rightObject = CmObject::fromInterface(right.object);
        // An interface with no CmObject behind it ranks before one that has it, the reverse of the
        // rule for null texts. Two without one rank equal.
        if (!leftObject || !rightObject)
            return leftObject == rightObject ? 0 : (leftObject ? 1 : -1);
        // sign reduces whatever magnitude the object's compare returns to -1, 0 or 1.
        return sign(leftObject->compare(rightObject));
    }
    default:
        return 0;
    }
}

} // namespace Quillmark
