/*
 * Keeps one value as a 64-bit word plus a flag word: the flags say how to read the word and
 * whether a reference must be released with it. New content first releases the old payload, while
 * the old flags still describe it, unless an owned string can be reused. Copying, streaming and
 * clearing branch on the single kind bit that kind() picks. Text is either a borrowed character
 * pointer or an owned CmString, and the text getters may turn the first into the second.
 */
#include "base/objects/attributes/FAttributeValue.h"

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/object/ICloneable.h"

#include <bit>

namespace Quillmark {

QM_REGISTER_CLASS(FAttributeValue, &CmObject::metaClassRecord);

FAttributeValue::FAttributeValue(const FAttributeValue& other)
    : CmObject(other)
{
    switch (other.kind()) {
    case kObject:
        copyObject(other);
        break;
    case kInterface:
        copyInterface(other);
        break;
    case kText:
        copyText(other);
        break;
    default:
        m_value = other.m_value;
        m_flags = other.m_flags;
        break;
    }
    m_flags |= other.m_flags & kPersistentMarks;
}

FAttributeValue::~FAttributeValue()
{
    clear();
}

void FAttributeValue::copyObject(const FAttributeValue& other)
{
    CmObject* object = other.getObject();
    m_flags = other.m_flags;
    // The clone's reference belongs to this copy, which keeps kAdopted and releases it in clear().
    // A null adopted object falls through and is copied as null. With neither ownership bit, both
    // values hold the bare pointer and neither releases it.
    if ((other.m_flags & kAdopted) && object) {
        setPayload(object->clone());
        return;
    }
    setPayload(object);
    if ((other.m_flags & kShared) && object)
        object->addRef();
}

void FAttributeValue::copyInterface(const FAttributeValue& other)
{
    FUnknown* object = other.getInterface();
    m_flags = other.m_flags;
    if ((other.m_flags & kAdopted) && object) {
        OPtr<ICloneable> cloneable = adoptRef(queryInterfaceOf<ICloneable>(object));
        if (FUnknown* copy = cloneable ? cloneable->clone() : nullptr) {
            setPayload(copy);
            return;
        }
        // An interface that gives no clone is shared instead, so flags 0x0120 become 0x0110. The
        // test below reads the changed m_flags, not other's, to add the reference that clear()
        // will later release.
        m_flags = static_cast<uint16>((m_flags & ~kAdopted) | kShared);
    }
    setPayload(object);
    if ((m_flags & kShared) && object)
        object->addRef();
}

void FAttributeValue::copyText(const FAttributeValue& other)
{
    m_flags = other.m_flags;
    CmString* text = other.ownedText();
    // No owned string means borrowed text, where both values then depend on the caller's buffer,
    // or cleared text, where the word is 0.
    if (!text) {
        m_value = other.m_value;
        return;
    }
    setPayload(static_cast<CmObject*>(text->clone()));
}

bool FAttributeValue::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->writeInt16u(m_flags))
        return false;
    switch (kind()) {
    case kObject:
        context.writeObject(getObject(), !(m_flags & kFullCopy));
        break;
    case kInterface:
        if (!writeInterface(context))
            return false;
        break;
    case kText:
        // Borrowed text has to go through makeTextOwned() before the value can be written.
        if (isBorrowedText())
            return false;
        context.writeObject(ownedText(), true);
        break;
    case kInt:
        stream->writeInt64(static_cast<int64>(m_value));
        break;
    case kFloat:
        stream->writeDouble(std::bit_cast<double>(m_value));
        break;
    default:
        return false;
    }
    return context.checkError() == 0;
}

bool FAttributeValue::writeInterface(CmStreamContext& context)
{
    OPtr<CmDelegatingUnknown> holder = adoptRef(new CmDelegatingUnknown(getInterface()));
    return holder->writeToStream(context);
}

bool FAttributeValue::readFromStream(CmStreamContext& context)
{
    // Must run before m_flags is overwritten below, since clear() uses the old flags to release
    // the old payload.
    clear();
    m_value = 0;
    FStream* stream = context.stream();
    uint16 flags;
    if (!stream || !stream->readInt16u(flags)) {
        context.setError(CmStreamContext::kValueReadError, nullptr);
        return false;
    }
    m_flags = flags;
    switch (kind()) {
    case kObject:
        setPayload(context.readObject("CmObject", true));
        // The record read is a new reference, which the value must release.
        if (!(m_flags & kOwnership))
            m_flags |= kShared;
        return context.checkError() == 0;
    case kInterface:
        return readInterface(context);
    case kText:
        // Read text is always owned, whatever the word says of borrowing.
        m_flags &= static_cast<uint16>(~kShared);
        setPayload(static_cast<CmObject*>(context.readObject("CmString", true)));
        return context.checkError() == 0;
    case kInt: {
        int64 value = 0;
        stream->readInt64(value);
        m_value = static_cast<uint64>(value);
        return true;
    }
    case kFloat: {
        double value = 0;
        stream->readDouble(value);
        m_value = std::bit_cast<uint64>(value);
        return true;
    }
    default:
        context.setError(CmStreamContext::kValueReadError, nullptr);
        return false;
    }
}

bool FAttributeValue::readInterface(CmStreamContext& context)
{
    OPtr<CmDelegatingUnknown> holder = adoptRef(new CmDelegatingUnknown);
    if (!holder->readFromStream(context))
        return false;
    // The holder goes away on return, so the value needs a reference of its own to what the holder
    // contains.
    FUnknown* object = holder->inner();
    if (object)
        object->addRef();
    setPayload(object);
    // The reference taken here is the value's to release.
    if (!(m_flags & kOwnership))
        m_flags |= kShared;
    return true;
}

CmObject* FAttributeValue::clone() const
{
    return new FAttributeValue(*this);
}

void FAttributeValue::setPersistentMarks(uint16 marks)
{
    // Flags 0x0048 with marks 0x0080 become 0x0088; kind and ownership bits stay as they were.
    m_flags = static_cast<uint16>((m_flags & ~kPersistentMarks) | (marks & kPersistentMarks));
}

// Replaces kind, ownership and width together. Call clear() first when the value may hold a
// reference, because the old ownership bits are gone afterwards.
void FAttributeValue::setKind(uint16 kindFlags)
{
    m_flags = static_cast<uint16>((m_flags & kPersistentMarks) | kindFlags);
}

void FAttributeValue::setInt(int64 value)
{
    clear();
    setKind(kInt);
    m_value = static_cast<uint64>(value);
}

void FAttributeValue::setFloat(double value)
{
    clear();
    setKind(kFloat);
    m_value = std::bit_cast<uint64>(value);
}

void FAttributeValue::setString8(const char8* text, bool borrow)
{
    if (borrow) {
        clear();
        setKind(kText | kShared);
        setPayload(text);
        return;
    }
    // ownedText() tests the old flags, so setKind() waits until after this choice. Other content,
    // borrowed text included, is cleared and replaced by a new CmString.
    if (CmString* owned = ownedText()) {
        owned->assign(text);
    } else {
        clear();
        setPayload(static_cast<CmObject*>(new CmString(text)));
    }
    setKind(kText);
}

void FAttributeValue::setString16(const char16* text, bool borrow)
{
    if (borrow) {
        clear();
        setKind(kText | kShared | kWide);
        setPayload(text);
        return;
    }
    if (CmString* owned = ownedText()) {
        owned->assign(text);
    } else {
        clear();
        setPayload(static_cast<CmObject*>(new CmString(text)));
    }
    setKind(kText | kWide);
}

void FAttributeValue::takeString(String& text)
{
    // Read before take(), which empties text and with it the answer.
    bool wide = text.isWideString();
    clear();
    auto* owned = new CmString;
    owned->take(text);
    setPayload(static_cast<CmObject*>(owned));
    setKind(wide ? (kText | kWide) : kText);
}

void FAttributeValue::setObject(CmObject* object, uint16 objectFlags)
{
    // Besides saving work, this keeps clear() from dropping what may be the last reference to the
    // very object being stored. The new objectFlags are not applied in that case.
    if (kind() == kObject && getObject() == object)
        return;
    clear();
    setKind(static_cast<uint16>(objectFlags | kObject));
    setPayload(object);
    if ((objectFlags & kShared) && object)
        object->addRef();
}

void FAttributeValue::setInterface(FUnknown* object, uint16 objectFlags)
{
    if (kind() == kInterface && getInterface() == object)
        return;
    clear();
    setKind(static_cast<uint16>(objectFlags | kInterface));
    setPayload(object);
    if ((objectFlags & kShared) && object)
        object->addRef();
}

void FAttributeValue::setPointer(void* pointer)
{
    clear();
    setKind(kPointer);
    setPayload(pointer);
}

// Either ownership bit leads to exactly one release, even if both are set. Borrowed text gives a
// null ownedText() and is left alone. The zeroed payload makes a second clear() do nothing, so the
// destructor can follow an explicit clear().
void FAttributeValue::clear()
{
    switch (kind()) {
    case kObject:
        if ((m_flags & kOwnership) && getObject())
            getObject()->release();
        break;
    case kInterface:
        if ((m_flags & kOwnership) && getInterface())
            getInterface()->release();
        break;
    case kText:
        if (CmString* owned = ownedText())
            owned->release();
        break;
    default:
        break;
    }
    m_value = 0;
}

CmObject* FAttributeValue::detachObject()
{
    if (kind() != kObject)
        return nullptr;
    CmObject* object = getObject();
    // With a null payload the later clear() finds nothing to release, though the ownership bits
    // stay. A borrowed object comes out without a reference for the caller.
    m_value = 0;
    return object;
}

void FAttributeValue::makeTextOwned()
{
    if (!isBorrowedText())
        return;
    // Borrowed text needs no release, so the payload is overwritten directly; setKind() then drops
    // kShared, which is what makes the text count as owned.
    bool wide = m_flags & kWide;
    CmString* owned = wide ? new CmString(payload<const char16>())
                           : new CmString(payload<const char8>());
    setPayload(static_cast<CmObject*>(owned));
    setKind(wide ? (kText | kWide) : kText);
}

int64 FAttributeValue::getInt()
{
    if (kind() == kInt)
        return static_cast<int64>(m_value);
    // A double has no text and is not converted here. For 8-bit text, getString16() may change the
    // owned string in place, so a pointer from an earlier getString8() should not be used
    // afterwards.
    int64 value = 0;
    if (!scanInt64Text16(getString16(), value, true))
        return 0;
    return value;
}

double FAttributeValue::getFloat()
{
    if (kind() == kFloat)
        return std::bit_cast<double>(m_value);
    const char16* text = getString16();
    double value = 0;
    if (!text || !ConstString(text).scanFloat(value, 0, true))
        return 0;
    return value;
}

const char8* FAttributeValue::getString8()
{
    if (isBorrowedText()) {
        if (!(m_flags & kWide))
            return payload<const char8>();
        makeTextOwned();
    }
    CmString* text = textObject();
    return text ? text->getText8() : nullptr;
}

const char16* FAttributeValue::getString16()
{
    if (isBorrowedText()) {
        if (m_flags & kWide)
            return payload<const char16>();
        makeTextOwned();
    }
    CmString* text = textObject();
    return text ? text->getText16() : nullptr;
}

bool FAttributeValue::isWideString() const
{
    if (isBorrowedText())
        return m_flags & kWide;
    CmString* text = textObject();
    return text && text->isWideString();
}

void* FAttributeValue::getPointer() const
{
    return kind() == kPointer ? payload<void>() : nullptr;
}

CmObject* FAttributeValue::getObject() const
{
    return kind() == kObject ? payload<CmObject>() : nullptr;
}

FUnknown* FAttributeValue::getInterface() const
{
    return kind() == kInterface ? payload<FUnknown>() : nullptr;
}

uint16 FAttributeValue::kind() const
{
    // Gives a single bit even if the word has several kinds set: 0x0009 (int and text) counts as
    // text. The switches in this class rely on that.
    constexpr uint16 kOrder[] = { kObject, kInterface, kText, kInt, kFloat, kPointer };
    for (uint16 kindFlag : kOrder) {
        if (m_flags & kindFlag)
            return kindFlag;
    }
    return 0;
}

CmString* FAttributeValue::ownedText() const
{
    if (kind() != kText || (m_flags & kShared))
        return nullptr;
    // Owned text is stored as a CmObject pointer, so it must be read back as one before the
    // downcast; reading the word directly as CmString* would skip any base offset adjustment.
    return static_cast<CmString*>(payload<CmObject>());
}

CmString* FAttributeValue::textObject() const
{
    if (CmString* owned = ownedText())
        return owned;
    CmObject* object = getObject();
    if (object && object->isTypeOf("CmString", true))
        return static_cast<CmString*>(object);
    return nullptr;
}

} // namespace Quillmark
