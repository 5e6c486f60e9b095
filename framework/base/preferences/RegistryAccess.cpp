#include "base/preferences/RegistryAccess.h"

#include "base/objects/files/FPath.h"
#include "base/preferences/RegistryStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Quillmark {

namespace {

// Serialises the read-change-write cycles of this process on the root files.
std::mutex storeMutex;

std::u16string units(const ConstString& text)
{
    return std::u16string(text.wideText(), static_cast<size_t>(text.length()));
}

std::u16string fullKey(const FPath* path)
{
    if (!path)
        return {};
    String full;
    path->getFullPath(full);
    return RegistryStore::normalizeKey(units(full));
}

// Runs look on the root's store; fallback when the root or its file cannot be read.
template<typename Result, typename Look>
Result readStore(int32 root, Result fallback, Look look)
{
    std::lock_guard lock(storeMutex);
    auto store = RegistryStore::load(root);
    return store ? look(*store) : fallback;
}

// Runs change on the root's store and writes the store back when change answers true.
template<typename Change>
bool changeStore(int32 root, Change change)
{
    std::lock_guard lock(storeMutex);
    auto store = RegistryStore::load(root);
    return store && change(*store) && store->save(root);
}

struct Location {
    std::u16string key;
    std::u16string name;
};

std::optional<Location> locate(int32 root, const FPath* path)
{
    String key;
    String name;
    if (root < 0 || root > 2 || !RegistryAccess::splitKeyAndValue(path, key, name))
        return std::nullopt;
    std::u16string keyText = RegistryStore::normalizeKey(units(key));
    if (keyText.empty())
        return std::nullopt;
    return Location { keyText, units(name) };
}

std::optional<RegistryStore::Value> readWhole(int32 root, const FPath* path)
{
    auto where = locate(root, path);
    if (!where)
        return std::nullopt;
    return readStore(root, std::optional<RegistryStore::Value>(), [&](const RegistryStore& store) {
        const RegistryStore::Value* value = store.findValue(where->key, where->name);
        return value ? std::optional(*value) : std::nullopt;
    });
}

// The text of a value's bytes, up to its terminator and never beyond its bytes.
String textOf(const std::vector<uint8>& data)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (!unit)
            break;
        text += unit;
    }
    return String(text.c_str(), static_cast<int32>(text.size()));
}

} // namespace

int32 RegistryAccess::readValue(int32 root, const FPath* path, void* buffer, int32 size, int32 expectedType)
{
    auto value = readWhole(root, path);
    if (!value || !buffer || size < 0 || value->data.size() > static_cast<size_t>(size))
        return 0;
    if (!value->data.empty())
        std::memcpy(buffer, value->data.data(), value->data.size());
    if (expectedType != kAnyType && value->type != static_cast<uint32>(expectedType))
        return 0;
    return static_cast<int32>(value->data.size());
}

int32 RegistryAccess::writeValue(int32 root, const FPath* path, const void* data, int32 size, uint32 type)
{
    auto where = locate(root, path);
    if (!where || size < 0 || (size > 0 && !data))
        return 0;
    const auto* bytes = static_cast<const uint8*>(data);
    RegistryStore::Value value { type, std::vector<uint8>(bytes, bytes + size) };
    bool written = changeStore(root, [&](RegistryStore& store) {
        store.setValue(where->key, where->name, std::move(value));
        return true;
    });
    return written ? size : 0;
}

int32 RegistryAccess::maxValueSize(int32 root, const FPath* path)
{
    auto where = locate(root, path);
    if (!where)
        return 0;
    return readStore(root, 0, [&](const RegistryStore& store) {
        size_t largest = 0;
        for (const std::u16string& name : store.valueNames(where->key))
            largest = std::max(largest, store.findValue(where->key, name)->data.size());
        return static_cast<int32>(largest);
    });
}

int32 RegistryAccess::countEntries(int32 root, const FPath* path, bool values)
{
    std::u16string key = fullKey(path);
    if (root < 0 || root > 2 || key.empty())
        return 0;
    return readStore(root, 0, [&](const RegistryStore& store) {
        auto names = values ? store.valueNames(key) : store.subkeyNames(key);
        return static_cast<int32>(names.size());
    });
}

bool RegistryAccess::enumEntry(int32 root, const FPath* base, FPath& out, int32 index, bool values)
{
    std::u16string key = fullKey(base);
    if (root < 0 || root > 2 || key.empty() || index < 0)
        return false;
    auto name = readStore(root, std::optional<std::u16string>(), [&](const RegistryStore& store) {
        auto names = values ? store.valueNames(key) : store.subkeyNames(key);
        return static_cast<size_t>(index) < names.size() ? std::optional(names[static_cast<size_t>(index)]) : std::nullopt;
    });
    if (!name)
        return false;
    out.assign(*base);
    out.descend(ConstString(name->c_str()), FPath::kFile);
    return true;
}

bool RegistryAccess::isKeyEmpty(int32 root, const FPath* path)
{
    std::u16string key = fullKey(path);
    if (root < 0 || root > 2 || key.empty())
        return true;
    return readStore(root, true, [&](const RegistryStore& store) {
        return !store.hasKey(key) || (store.subkeyNames(key).empty() && store.valueNames(key).size() <= 1);
    });
}

bool RegistryAccess::deleteValue(int32 root, const FPath* path)
{
    auto where = locate(root, path);
    return where && changeStore(root, [&](RegistryStore& store) { return store.removeValue(where->key, where->name); });
}

bool RegistryAccess::deleteKey(int32 root, const FPath* path)
{
    if (path && path->isFile())
        return deleteValue(root, path);
    std::u16string key = fullKey(path);
    if (root < 0 || root > 2 || key.empty())
        return false;
    return changeStore(root, [&](RegistryStore& store) { return store.removeKey(key); });
}

bool RegistryAccess::getString(int32 root, const FPath* path, String& out)
{
    auto value = readWhole(root, path);
    if (!value || value->type != kTypeString || value->data.empty())
        return false;
    out.assign(textOf(value->data));
    return true;
}

bool RegistryAccess::setString(int32 root, const FPath* path, const char16* text)
{
    std::u16string units = text ? std::u16string(text) : std::u16string();
    auto size = static_cast<int32>((units.size() + 1) * 2);
    std::vector<uint8> bytes;
    for (char16_t unit : units) {
        bytes.push_back(static_cast<uint8>(unit & 0xFF));
        bytes.push_back(static_cast<uint8>(unit >> 8));
    }
    bytes.insert(bytes.end(), 2, 0);
    return writeValue(root, path, bytes.data(), size, kTypeString) == size;
}

bool RegistryAccess::getInt32(int32 root, const FPath* path, int32& out)
{
    uint8 bytes[4];
    if (readValue(root, path, bytes, 4, kTypeInt32) != 4)
        return false;
    out = static_cast<int32>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32>(bytes[3]) << 24);
    return true;
}

bool RegistryAccess::setInt32(int32 root, const FPath* path, int32 value)
{
    auto bits = static_cast<uint32>(value);
    uint8 bytes[4] = { static_cast<uint8>(bits), static_cast<uint8>(bits >> 8), static_cast<uint8>(bits >> 16),
        static_cast<uint8>(bits >> 24) };
    return writeValue(root, path, bytes, 4, kTypeInt32) == 4;
}

bool RegistryAccess::getIntText(int32 root, const FPath* path, int32& out)
{
    String text;
    return getString(root, path, text) && text.scanInt32(out, 0, true);
}

bool RegistryAccess::setIntText(int32 root, const FPath* path, int32 value)
{
    String text;
    text.printf(u"%d", value);
    return setString(root, path, text.wideText());
}

bool RegistryAccess::getFloatText(int32 root, const FPath* path, double& out)
{
    String text;
    if (!getString(root, path, text))
        return false;
    std::string narrow;
    for (char16_t unit : units(text))
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    out = std::strtod(narrow.c_str(), nullptr);
    return true;
}

bool RegistryAccess::setFloatText(int32 root, const FPath* path, double value)
{
    String text;
    text.printf(u"%f", value);
    return setString(root, path, text.wideText());
}

int32 RegistryAccess::readBinary(int32 root, const FPath* path, void* buffer, int32 size)
{
    return readValue(root, path, buffer, size, kTypeBinary);
}

int32 RegistryAccess::writeBinary(int32 root, const FPath* path, const void* data, int32 size)
{
    return writeValue(root, path, data, size, kTypeBinary);
}

bool RegistryAccess::splitKeyAndValue(const FPath* path, String& key, String& valueName)
{
    if (!path)
        return false;
    valueName.assign("");
    if (path->isFolder()) {
        path->getFullPath(key);
        return !key.isEmpty();
    }
    key.assign(path->getFolder());
    int32 length = key.length();
    if (length > 0 && key.getChar16(static_cast<uint32>(length - 1)) == FPath::kSeparator)
        key.remove(static_cast<uint32>(length - 1));
    valueName.assign(path->getName());
    return !key.isEmpty();
}

} // namespace Quillmark
