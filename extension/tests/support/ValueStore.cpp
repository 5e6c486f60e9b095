/*
 * Keeps integers and texts in one map whose key joins section and name. The interface methods
 * check pointers and turn results into codes; the plain C++ methods beneath them do the storing
 * and reading, and a test can call these directly. Reads pass through stored, which yields a value
 * only if the entry holds the kind asked for, and texts are then copied into the caller's buffer
 * by copyStoredText.
 */
#include "extension/tests/support/ValueStore.h"

#include <algorithm>

namespace ExtensionTest {

namespace {

// Section "view" and key "zoom" become "view/zoom"; clearSection relies on this form.
std::string storeKey(const std::string& section, const std::string& key)
{
    return section + "/" + key;
}

// Copies text into the caller's buffer of size units, cut and terminated.
template<class Char>
tresult copyStoredText(const std::optional<std::basic_string<Char>>& text, Char* buffer, int32 size)
{
    // Absence is tested before the buffer, so a missing key gives kResultFalse even with a null
    // buffer.
    if (!text)
        return kResultFalse;
    if (!buffer || size < 1)
        return kInvalidArgument;
    // One unit is kept for the terminator: "hello" into a size of 4 copies 3 units and leaves
    // "hel". A cut text still answers kResultOk, so the caller is not told of the cut.
    const size_t length = std::min(text->size(), size_t(size - 1));
    std::copy_n(text->data(), length, buffer);
    buffer[length] = 0;
    return kResultOk;
}

} // namespace

tresult ValueStore::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostValueStore>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

// The template can be defined here because its callers, the three typed readers below, are in this
// file too.
template<class Kind>
std::optional<Kind> ValueStore::stored(const std::string& section, const std::string& key) const
{
    auto found = m_values.find(storeKey(section, key));
    // The kind is tested before std::get, which would throw on another one. No conversion is
    // tried: the text "5" is not found as an integer.
    if (found == m_values.end() || !std::holds_alternative<Kind>(found->second))
        return std::nullopt;
    return std::get<Kind>(found->second);
}

tresult ValueStore::getInt(const char8* section, const char8* key, int32* value)
{
    const std::optional<int32> found = intValue(section, key);
    // On a miss the caller's value is left untouched, so a default put there beforehand survives.
    if (!found)
        return kResultFalse;
    *value = *found;
    return kResultOk;
}

tresult ValueStore::getString(const char8* section, const char8* key, char8* text, int32 size)
{
    // The parameter hides the method of the same name, hence this->.
    return copyStoredText(this->text(section, key), text, size);
}

tresult ValueStore::setString(const char8* section, const char8* key, const char8* text)
{
    // A std::string cannot be built from null, so null is refused before setText and the stored
    // entry stays as it was.
    if (!text)
        return kInvalidArgument;
    setText(section, key, text);
    return kResultOk;
}

tresult ValueStore::getString16(const char8* section, const char8* key, char16* text, int32 size)
{
    return copyStoredText(text16(section, key), text, size);
}

tresult ValueStore::setString16(const char8* section, const char8* key, const char16* text)
{
    if (!text)
        return kInvalidArgument;
    setText16(section, key, text);
    return kResultOk;
}

tresult ValueStore::setInt(const char8* section, const char8* key, int32 value)
{
    if (!section || !key)
        return kInvalidArgument;
    set(section, key, value);
    return kResultOk;
}

void ValueStore::set(const std::string& section, const std::string& key, int32 value)
{
    // Overwrites whatever the key held, its kind included: after an integer replaces a text,
    // getString answers kResultFalse for that key.
    m_values[storeKey(section, key)] = value;
}

void ValueStore::setText(const std::string& section, const std::string& key, const std::string& text)
{
    m_values[storeKey(section, key)] = text;
}

void ValueStore::setText16(const std::string& section, const std::string& key, const std::u16string& text)
{
    m_values[storeKey(section, key)] = text;
}

std::optional<int32> ValueStore::intValue(const std::string& section, const std::string& key) const
{
    return stored<int32>(section, key);
}

std::optional<std::string> ValueStore::text(const std::string& section, const std::string& key) const
{
    return stored<std::string>(section, key);
}

std::optional<std::u16string> ValueStore::text16(const std::string& section, const std::string& key) const
{
    return stored<std::u16string>(section, key);
}

void ValueStore::clearSection(const std::string& section)
{
    // The slash belongs to the prefix, so clearing "view" drops "view/zoom" but keeps
    // "viewer/zoom".
    const std::string prefix = section + "/";
    std::erase_if(m_values, [&prefix](const auto& entry) { return entry.first.starts_with(prefix); });
}

} // namespace ExtensionTest
