#include "base/foundation/CmDelegatingUnknown.h"

#include "base/core/CharClasses.h"
#include "base/core/ClassFactory.h"
#include "base/core/IObjectPersistence.h"
#include "base/core/OPtr.h"
#include "base/core/String.h"
#include "base/foundation/CmStreamContext.h"
#include "base/foundation/FAttributes.h"
#include "base/foundation/FStream.h"
#include "base/foundation/StringStreamForm.h"
#include "base/xml/IAttributeTree.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmDelegatingUnknown, &CmObject::metaClassRecord);

namespace {

constexpr int32 kIdDigits = 32;

// The 16 bytes of id in their stored order, as upper-case hexadecimal digits.
void printHex(const FUID& id, char8 text[kIdDigits + 1])
{
    constexpr char8 kDigits[] = "0123456789ABCDEF";
    TUID bytes;
    id.toTUID(bytes);
    for (int32 i = 0; i < 16; ++i) {
        uint8 byte = static_cast<uint8>(bytes[i]);
        text[2 * i] = kDigits[byte >> 4];
        text[2 * i + 1] = kDigits[byte & 0x0F];
    }
    text[kIdDigits] = 0;
}

// A character that is no digit counts as 0.
uint8 hexDigit(char8 c)
{
    int32 value = hexDigitValue(c);
    return value < 0 ? 0 : static_cast<uint8>(value);
}

// The reverse of printHex. Characters that are no digits count as 0, and bytes beyond a
// short text stay 0.
FUID parseHex(const String& text)
{
    TUID bytes {};
    int32 length = text.length() < kIdDigits ? text.length() : kIdDigits;
    for (int32 i = 0; i < length; i += 2) {
        uint8 high = hexDigit(text.getChar8(static_cast<uint32>(i)));
        uint8 low = i + 1 < length ? hexDigit(text.getChar8(static_cast<uint32>(i + 1))) : 0;
        bytes[i / 2] = static_cast<char8>(high << 4 | low);
    }
    return FUID(bytes);
}

// A new empty attribute tree, made through the class registry; null when no tree class is
// registered.
OPtr<FAttributes> newAttributeTree()
{
    ClassFactory* factory = ClassFactory::instance();
    if (!factory)
        return nullptr;
    OPtr<FUnknown> made = factory->createObject("FAttributes");
    FObject* object = queryInterfaceOf<FObject>(made);
    if (object && !object->isTypeOf("FAttributes", true)) {
        object->release();
        return nullptr;
    }
    return static_cast<FAttributes*>(object);
}

bool saveState(IObjectPersistence& persistence, FAttributes& tree)
{
    OPtr<IAttributeTree> set = queryInterfaceOf<IAttributeTree>(static_cast<CmObject*>(&tree));
    return set && persistence.saveTo(set) == kResultOk;
}

bool loadState(IObjectPersistence& persistence, FAttributes& tree)
{
    OPtr<IAttributeTree> set = queryInterfaceOf<IAttributeTree>(static_cast<CmObject*>(&tree));
    return set && persistence.loadFrom(set) == kResultOk;
}

} // namespace

CmDelegatingUnknown::CmDelegatingUnknown(FUnknown* inner)
    : m_inner(inner)
{
}

CmDelegatingUnknown::CmDelegatingUnknown(const CmDelegatingUnknown& other)
    : CmObject(other)
    , m_inner(other.m_inner)
{
}

tresult CmDelegatingUnknown::queryInterface(const FUID& iid, void** obj)
{
    if (!m_inner) {
        if (obj)
            *obj = nullptr;
        return kNoInterface;
    }
    return m_inner->queryInterface(iid, obj);
}

bool CmDelegatingUnknown::writeToStream(CmStreamContext& context)
{
    OPtr<IObjectPersistence> persistence = queryInterfaceOf<IObjectPersistence>(m_inner);
    OPtr<FAttributes> tree = newAttributeTree();
    if (!persistence || !tree || !context.stream() || !saveState(*persistence, *tree))
        return false;
    TUID classId;
    if (persistence->queryClassId(classId) != kResultOk)
        return false;
    char8 text[kIdDigits + 1];
    printHex(FUID(classId), text);
    return writeText8ToStreamer(*context.stream(), text, kIdDigits) && tree->writeToStream(context);
}

bool CmDelegatingUnknown::readFromStream(CmStreamContext& context)
{
    String text;
    ClassFactory* factory = ClassFactory::instance();
    if (!factory || !readStringFromStreamer(text, context))
        return false;
    m_inner = OPtr<FUnknown>(factory->createObject(parseHex(text)));
    OPtr<IObjectPersistence> persistence = queryInterfaceOf<IObjectPersistence>(m_inner);
    OPtr<FAttributes> tree = newAttributeTree();
    if (!persistence || !tree || !tree->readFromStream(context))
        return false;
    return loadState(*persistence, *tree);
}

CmObject* CmDelegatingUnknown::clone() const
{
    return new CmDelegatingUnknown(*this);
}

} // namespace Quillmark
