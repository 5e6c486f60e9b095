/*
 * Keeps settings in two separate places: integers and 8-bit texts become attributes of a section
 * object in the host's tree, while UTF-16 texts go into a map of this class. Writers reach the
 * tree through section(), which makes a missing section, and readers look the section up and
 * report kResultFalse when nothing is found. The interface methods check their pointers first and
 * then share these paths.
 */
#include "host/values/HostValueStore.h"

#include <algorithm>
#include <string>

using namespace Quillmark;

namespace hostsim {

HostValueStore::HostValueStore(HostObject& sections)
    : m_sections(&sections)
{
}

tresult HostValueStore::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostValueStore>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostValueStore::setInt(const std::string& section, const std::string& key, int32 value)
{
    // An integer is stored as its decimal text, 42 as "42", through the same attribute call that
    // setString uses, so both kinds share one attribute per section and key.
    this->section(section).setAttributeText(key, std::to_string(value));
}

HostObject& HostValueStore::section(const std::string& name)
{
    return m_sections->childObject(name);
}

tresult HostValueStore::getInt(const char8* section, const char8* key, int32* value)
{
    if (!section || !key || !value)
        return kInvalidArgument;
    // Reads through child() instead of section(), which would make the missing section. A null
    // object is answered with kResultFalse.
    HostObject* object = HostObject::cast(m_sections->child(section));
    return object && object->getIntAttribute(key, *value) ? kResultOk : kResultFalse;
}

tresult HostValueStore::setInt(const char8* section, const char8* key, int32 value)
{
    if (!section || !key)
        return kInvalidArgument;
    // The explicit std::string arguments select the other overload. Passing the raw pointers on
    // would call this method again without end.
    setInt(std::string(section), std::string(key), value);
    return kResultOk;
}

namespace {

template<class Char>
void copyHostText(const std::basic_string<Char>& text, Char* buffer, int32 size)
{
    // size counts the terminator and must be at least 1, which both callers check. With size 4,
    // "hello" is stored as "hel" and a zero, and the caller still gets kResultOk.
    const size_t length = std::min(text.size(), size_t(size - 1));
    std::copy_n(text.data(), length, buffer);
    buffer[length] = 0;
}

} // namespace

tresult HostValueStore::getString(const char8* section, const char8* key, char8* text, int32 size)
{
    if (!section || !key || !text || size < 1)
        return kInvalidArgument;
    HostObject* object = HostObject::cast(m_sections->child(section));
    std::string stored;
    if (!object || !object->getAttributeText(key, stored))
        return kResultFalse;
    copyHostText(stored, text, size);
    return kResultOk;
}

tresult HostValueStore::setString(const char8* section, const char8* key, const char8* text)
{
    if (!section || !key || !text)
        return kInvalidArgument;
    this->section(section).setAttributeText(key, text);
    return kResultOk;
}

tresult HostValueStore::getString16(const char8* section, const char8* key, char16* text, int32 size)
{
    if (!section || !key || !text || size < 1)
        return kInvalidArgument;
    // Section and key are joined with a slash, so "view" and "zoom" are looked up as "view/zoom".
    // Texts written by setString are not found here, because they live in the tree.
    const auto found = m_wideTexts.find(std::string(section) + "/" + key);
    if (found == m_wideTexts.end())
        return kResultFalse;
    copyHostText(found->second, text, size);
    return kResultOk;
}

tresult HostValueStore::setString16(const char8* section, const char8* key, const char16* text)
{
    if (!section || !key || !text)
        return kInvalidArgument;
    m_wideTexts[std::string(section) + "/" + key] = text;
    return kResultOk;
}

} // namespace hostsim
