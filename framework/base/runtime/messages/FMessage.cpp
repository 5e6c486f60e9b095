/*
 * Implements a message as a name plus an attribute list, reachable both as a CmObject and through
 * IMessage. Nearly every accessor is a thin step onto the list, with the IMessage variants turning
 * its bool answers into 0 for done and 1 for not done. Streaming writes the name, the number of
 * streamed attributes and then those attributes, and reading depends on exactly that order.
 */
#include "base/runtime/messages/FMessage.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(FMessage, &CmObject::metaClassRecord);

namespace {

FUnknown* createMessageInterface()
{
    return static_cast<IMessage*>(new FMessage);
}

// Both interface ids lead to the same maker, so a message can be created by either of them.
MetaClass interfaceRecord(nullptr, createMessageInterface, &IMessage::iid);
MetaClass interfaceRecord2(nullptr, createMessageInterface, &IMessage::iid2);

int32 resultOf(bool done)
{
    return done ? 0 : 1;
}

// Pointer attributes stay out because an address means nothing to whoever reads the stream later.
bool isStreamed(const FStringIDAttribute& entry)
{
    return !(entry.getFlags() & (FAttributeValue::kNotStreamed | FAttributeValue::kPointer));
}

} // namespace

FMessage::FMessage(const char8* name)
    : m_name(name)
{
}

// The bases are built anew instead of copied, so the copy starts with a reference count of its
// own.
FMessage::FMessage(const FMessage& other)
    : CmObject()
    , IMessage()
    , m_name(other.m_name)
{
    m_attributes.copyEntriesFrom(other.m_attributes);
}

tresult FMessage::queryInterface(const FUID& iid, void** obj)
{
    if (obj && (iid == IMessage::iid || iid == IMessage::iid2)) {
        addRef();
        *obj = static_cast<IMessage*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

CmObject* FMessage::clone() const
{
    // Null when memory runs out; FMessenger's posting methods accept that and skip the post.
    return new (std::nothrow) FMessage(*this);
}

bool FMessage::writeToStream(CmStreamContext& context)
{
    FStreamer* stream = context.stream();
    if (!stream || !CmString::writeStringToStream(m_name, context))
        return false;
    // The reader loops by this number, so it has to be counted with the same test that selects the
    // entries below. With three attributes, one of them a pointer, 2 is written and two entries
    // follow.
    int32 count = 0;
    for (int32 i = 0; i < m_attributes.count(); ++i)
        count += isStreamed(*m_attributes.at(i)) ? 1 : 0;
    if (!stream->writeInt32(count))
        return false;
    for (int32 i = 0; i < m_attributes.count(); ++i) {
        FStringIDAttribute* entry = m_attributes.at(i);
        if (isStreamed(*entry) && !entry->writeToStream(context))
            return false;
    }
    return true;
}

bool FMessage::readFromStream(CmStreamContext& context)
{
    FStreamer* stream = context.stream();
    int32 count = 0;
    if (!stream || !readStringFromStreamer(m_name, context) || !stream->readInt32(count))
        return false;
    // A message streamed without attributes is complete here, and no container is made for it.
    if (count <= 0)
        return true;
    CmOrderedArray* container = m_attributes.makeContainer();
    if (!container)
        return false;
    container->removeAll();
    for (int32 i = 0; i < count; ++i) {
        auto* entry = new (std::nothrow) FStringIDAttribute;
        if (!entry)
            return false;
        if (entry->readFromStream(context)) {
            // The container takes over the entry's reference only when add succeeds; otherwise it
            // is released here.
            if (!container->add(entry))
                entry->release();
            continue;
        }
        entry->release();
        // An entry whose object could not be made is skipped. One that failed without a code
        // left the stream at its end or out of step with the entries after it.
        int32 code = context.checkError();
        if (code == 0 || code == CmStreamContext::kStreamError || code == CmStreamContext::kValueReadError)
            return false;
        // The code is cleared so that the check after a later entry does not see this one's error.
        context.setError(0, nullptr);
    }
    return true;
}

// A missing attribute and a stored 0 look alike here; the overload with the int64 pointer tells
// them apart by its result.
int64 FMessage::getInt(const char8* name)
{
    FStringIDAttribute* entry = m_attributes.find(name);
    return entry ? entry->getInt() : 0;
}

double FMessage::getFloat(const char8* name)
{
    FStringIDAttribute* entry = m_attributes.find(name);
    return entry ? entry->getFloat() : 0;
}

bool FMessage::setObject(const char8* name, CmObject* object, bool adopt)
{
    return m_attributes.setObject(name, object, adopt ? kAttributeAdopt : kAttributePlain);
}

CmObject* FMessage::getObject(const char8* name) const
{
    return m_attributes.getObject(name, "CmObject");
}

bool FMessage::setPointer(const char8* name, void* pointer)
{
    return m_attributes.setPointer(name, pointer);
}

void* FMessage::getPointer(const char8* name) const
{
    FStringIDAttribute* entry = m_attributes.find(name);
    return entry ? entry->getPointer() : nullptr;
}

bool FMessage::hasAttribute(const char8* name) const
{
    return m_attributes.find(name) != nullptr;
}

bool FMessage::removeAttribute(const char8* name)
{
    return m_attributes.remove(name);
}

bool FMessage::isMessage(const char8* name)
{
    return name && m_name == name;
}

const char8* FMessage::getName()
{
    return m_name.narrowText();
}

int32 FMessage::setName(const char8* name)
{
    m_name.assign(name);
    return 0;
}

int32 FMessage::setInt(const char8* name, int64 value)
{
    return resultOf(m_attributes.setInt(name, value));
}

// The result tells whether the attribute was there; value may be null when only that is of
// interest.
int32 FMessage::getInt(const char8* name, int64* value)
{
    int64 found = 0;
    bool present = m_attributes.getInt(name, found);
    if (value)
        *value = found;
    return resultOf(present);
}

int32 FMessage::setFloat(const char8* name, double value)
{
    return resultOf(m_attributes.setFloat(name, value));
}

// Succeeds for any attribute of this name, whatever its kind, with the value being what the
// entry's getFloat makes of it.
int32 FMessage::getFloat(const char8* name, double* value)
{
    FStringIDAttribute* entry = m_attributes.find(name);
    if (value)
        *value = entry ? entry->getFloat() : 0;
    return resultOf(entry != nullptr);
}

int32 FMessage::setString8(const char8* name, const char8* text)
{
    return resultOf(m_attributes.setString(name, text, false));
}

const char8* FMessage::getString8(const char8* name)
{
    FStringIDAttribute* entry = m_attributes.find(name);
    return entry ? entry->getString8() : nullptr;
}

int32 FMessage::setInterface(const char8* name, FUnknown* object)
{
    // Shared, in contrast to setObject, which either adopts the object or borrows it.
    return resultOf(m_attributes.setInterface(name, object, kAttributeShare));
}

FUnknown* FMessage::getInterface(const char8* name)
{
    FStringIDAttribute* entry = m_attributes.find(name);
    if (!entry)
        return nullptr;
    // An attribute that holds an interface answers it directly. One that holds an object is
    // converted through its FObject base, the same path FMessenger uses for receivers.
    if (entry->getFlags() & FAttributeValue::kInterface)
        return entry->getInterface();
    CmObject* object = entry->getObject();
    return object ? static_cast<FObject*>(object) : nullptr;
}

int32 FMessage::setString16(const char8* name, const char16* text)
{
    return resultOf(m_attributes.setWideString(name, text, false));
}

const char16* FMessage::getString16(const char8* name)
{
    FStringIDAttribute* entry = m_attributes.find(name);
    return entry ? entry->getString16() : nullptr;
}

int32 FMessage::setWideString(const char8* name, const char16* text)
{
    return setString16(name, text);
}

} // namespace Quillmark
