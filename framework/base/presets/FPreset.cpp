/*
 * Ties a name to one stored object and two flag bits, and saves them in an attribute form and a
 * binary form. The attribute form writes the flags inverted and only when clear, while the binary
 * form writes the flags word as it is. Copies share the stored object, so a change made to it
 * shows in each of them.
 */
#include "base/presets/FPreset.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(FPreset, &CmObject::metaClassRecord);

namespace {

// Objects of the class are written under the alias.
MetaClass presetAliasRecord(FPreset::metaClassRecord, "PPreset");

} // namespace

FPreset::FPreset(CmObject* object, const char16* name)
    : FPresetItem(name)
    , m_object(adoptRef<CmObject>(object))
    , m_flags(kCanModify)
{
}

FPreset::FPreset(const FPreset& other)
    : FPresetItem(other)
    , m_object(other.m_object)
    , m_flags(other.m_flags)
{
}

FPreset::~FPreset() = default;

void FPreset::setName(const char16* text)
{
    if (!canModify())
        return;
    FPresetItem::setName(text);
    // Raised on every accepted call, even when the text equals the old name.
    setFlag(kNameChanged, true);
}

int32 FPreset::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FPresetItem", true))
        return CmObject::compare(other);
    return m_name.compare(static_cast<const FPresetItem*>(other)->getName(), ConstString::kCaseSensitive);
}

bool FPreset::storeAttributes(FAttributes& attributes)
{
    attributes.setString("Name", m_name, true);
    attributes.setObjectIfAny("Object", m_object.get(), false);
    // Only cleared flags are written, as a missing key reads back as 0. Flags 1, modifiable and
    // never renamed, store just "Unrenamed" = 1 and come back as 1.
    if (!canModify())
        attributes.setInt64("No Modify", 1);
    if (!isNameChanged())
        attributes.setInt64("Unrenamed", 1);
    return true;
}

bool FPreset::restoreAttributes(FAttributes& attributes)
{
    String name;
    // Without a stored name the present one stays.
    if (attributes.getString("Name", name))
        m_name.assign(name);
    m_object = adoptRef<CmObject>(attributes.getObject("Object", "CmObject"));
    setFlag(kCanModify, attributes.getInt64Value("No Modify") == 0);
    setFlag(kNameChanged, attributes.getInt64Value("Unrenamed") == 0);
    return true;
}

bool FPreset::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    // The chain stops at the first failure and fixes the order name, object, flags, which
    // readFromStream must follow.
    bool written = stream && CmString::writeStringToStream(m_name, context)
        && context.writeObject(m_object.get(), true) && stream->writeInt32u(m_flags);
    return written && context.checkError() == 0;
}

bool FPreset::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !readStringFromStreamer(m_name, context))
        return false;
    // A null object is no failure by itself; the flags and the recorded error decide the result.
    m_object = adoptRef<CmObject>(context.readObject("CmObject", true));
    return stream->readInt32u(m_flags) && context.checkError() == 0;
}

CmObject* FPreset::clone() const
{
    return new FPreset(*this);
}

} // namespace Quillmark
