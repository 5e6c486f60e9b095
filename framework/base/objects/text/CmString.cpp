#include "base/objects/text/CmString.h"

#include "base/core/string/TextHash.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmString, &CmObject::metaClassRecord);

namespace {

const CmString* asCmString(const CmObject* object)
{
    if (!object || !object->isTypeOf("CmString", true))
        return nullptr;
    return static_cast<const CmString*>(object);
}

// Adds the count characters of text from start as a new item, trimmed when asked; an empty
// part is added only when keepEmpty is set.
void addPart(CmContainer& container, const String& text, int32 start, int32 count, bool trim,
    bool keepEmpty)
{
    auto* part = new CmString(ConstString(text, static_cast<uint32>(start)), count);
    if (trim)
        part->trim(0);
    if ((part->isEmpty() && !keepEmpty) || !container.add(part))
        part->release();
}

template<typename Unit>
int32 splitText(const Unit* text, CmContainer& container, Unit separator, bool trim,
    bool dropEmptyLast)
{
    container.setOwnership(CmContainer::kOwned);
    String copy(text);
    int32 start = 0;
    for (int32 at; (at = copy.findNext(start, separator)) >= 0; start = at + 1)
        addPart(container, copy, start, at - start, trim, false);
    addPart(container, copy, start, -1, trim, !dropEmptyLast);
    return container.count();
}

} // namespace

tresult CmString::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStringResult>(iid, this, obj) || answerInterface<IString>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

bool CmString::isEqual(const CmObject* other) const
{
    if (const CmString* string = asCmString(other))
        return ConstString::compare(*string, ConstString::kCaseSensitive) == 0;
    return CmObject::isEqual(other);
}

int32 CmString::compare(const CmObject* other) const
{
    if (const CmString* string = asCmString(other))
        return ConstString::compare(*string, ConstString::kCaseSensitive);
    return CmObject::compare(other);
}

uint32 CmString::hash(uint32 tableSize) const
{
    if (!m_buffer)
        return 0;
    if (ConstString::isWideString())
        return hashString16(buffer16(), tableSize);
    return hashString8(buffer8(), tableSize);
}

bool CmString::readFromStream(CmStreamContext& context)
{
    return readStringFromStreamer(*this, context);
}

bool CmString::writeToStream(CmStreamContext& context)
{
    return writeStringToStream(*this, context);
}

bool CmString::storeAttributes(FAttributes& attributes)
{
    return attributes.setString("s", *this, true);
}

bool CmString::restoreAttributes(FAttributes& attributes)
{
    return attributes.getString("s", *this);
}

CmObject* CmString::clone() const
{
    return new CmString(*this);
}

bool CmString::writeStringToStream(const ConstString& string, CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && writeStringToStreamer(string, *stream);
}

bool CmString::writeStringToStreamer(const ConstString& string, FStreamer& stream)
{
    if (string.isWideString())
        return writeText16ToStreamer(stream, string.wideText(), string.length());
    return writeText8ToStreamer(stream, string.narrowText(), string.length());
}

int32 CmString::split16(const char16* text, CmContainer& container, char16 separator, bool trim,
    bool dropEmptyLast)
{
    return splitText(text, container, separator, trim, dropEmptyLast);
}

int32 CmString::split8(const char8* text, CmContainer& container, char8 separator, bool trim,
    bool dropEmptyLast)
{
    return splitText(text, container, separator, trim, dropEmptyLast);
}

void CmString::setText(const char8* text)
{
    assign(text);
}

void CmString::setText8(const char8* text)
{
    assign(text);
}

void CmString::setText16(const char16* text)
{
    assign(text);
}

const char8* CmString::getText8()
{
    return narrowText();
}

const char16* CmString::getText16()
{
    return wideText();
}

void CmString::take(void* buffer, bool wide)
{
    String::take(buffer, wide);
}

bool CmString::isWideString() const
{
    return ConstString::isWideString();
}

} // namespace Quillmark
