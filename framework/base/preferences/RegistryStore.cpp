#include "base/preferences/RegistryStore.h"

#include "base/core/string/CharClasses.h"
#include "platform/files/ConfigFile.h"

#include <algorithm>

#include <sstream>

namespace Quillmark {

namespace {

constexpr const char* kHeader = "quillmark-registry 1";
constexpr const char* kEnd = "end";
constexpr const char* kRootFileNames[] = { "local-machine", "current-user", "classes-root" };

std::string toHex(const uint8* bytes, size_t size)
{
    if (size == 0)
        return "-";
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string toHex(const std::u16string& text)
{
    std::vector<uint8> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8>(unit & 0xFF));
        bytes.push_back(static_cast<uint8>(unit >> 8));
    }
    return toHex(bytes.data(), bytes.size());
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::vector<uint8>> bytesFromHex(const std::string& hex)
{
    std::vector<uint8> bytes;
    if (hex == "-")
        return bytes;
    if (hex.empty() || hex.size() % 2)
        return std::nullopt;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]);
        int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8>(high << 4 | low));
    }
    return bytes;
}

std::optional<std::u16string> textFromHex(const std::string& hex)
{
    auto bytes = bytesFromHex(hex);
    if (!bytes || bytes->size() % 2)
        return std::nullopt;
    std::u16string text;
    for (size_t i = 0; i < bytes->size(); i += 2)
        text += static_cast<char16_t>((*bytes)[i] | (*bytes)[i + 1] << 8);
    return text;
}

bool isBelow(const std::u16string& candidate, const std::u16string& key)
{
    if (key.empty())
        return !candidate.empty();
    if (candidate.size() <= key.size() + 1 || candidate[key.size()] != u'\\')
        return false;
    return std::equal(key.begin(), key.end(), candidate.begin(),
        [](char16_t a, char16_t b) { return charToLower16(a) == charToLower16(b); });
}

} // namespace

bool RegistryStore::IgnoringCase::operator()(const std::u16string& a, const std::u16string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return charToLower16(x) < charToLower16(y); });
}

std::string RegistryStore::filePath(int32 root)
{
    if (root < 0 || root > 2)
        return {};
    std::string folder = platform::configFolder();
    if (folder.empty())
        return {};
    return folder + "/registry/" + kRootFileNames[root] + ".reg";
}

std::optional<RegistryStore> RegistryStore::load(int32 root)
{
    std::string path = filePath(root);
    if (path.empty())
        return std::nullopt;
    auto bytes = platform::readWholeFile(path);
    if (!bytes)
        return RegistryStore();
    return parse(*bytes);
}

bool RegistryStore::save(int32 root) const
{
    std::string path = filePath(root);
    if (path.empty() || !platform::makeFolders(path.substr(0, path.rfind('/'))))
        return false;
    return platform::writeFileAtomically(path, serialize());
}

std::optional<RegistryStore> RegistryStore::parse(const std::vector<uint8>& bytes)
{
    std::istringstream input(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(input, line) || line != kHeader)
        return std::nullopt;
    RegistryStore store;
    while (std::getline(input, line)) {
        if (line == kEnd)
            return store;
        std::istringstream fields(line);
        std::string tag, keyHex;
        fields >> tag >> keyHex;
        auto key = textFromHex(keyHex);
        if (!key)
            return std::nullopt;
        if (tag == "K") {
            store.createKey(*key);
            continue;
        }
        std::string nameHex, dataHex;
        uint32 type = 0;
        if (tag != "V" || !(fields >> nameHex >> type >> dataHex))
            return std::nullopt;
        auto name = textFromHex(nameHex);
        auto data = bytesFromHex(dataHex);
        if (!name || !data)
            return std::nullopt;
        store.setValue(*key, *name, Value { type, std::move(*data) });
    }
    return std::nullopt;
}

std::vector<uint8> RegistryStore::serialize() const
{
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, values] : m_keys) {
        out += "K " + toHex(key) + "\n";
        for (const auto& [name, value] : values) {
            out += "V " + toHex(key) + " " + toHex(name) + " " + std::to_string(value.type) + " "
                + toHex(value.data.data(), value.data.size()) + "\n";
        }
    }
    out += std::string(kEnd) + "\n";
    return std::vector<uint8>(out.begin(), out.end());
}

void RegistryStore::createKey(const std::u16string& key)
{
    std::u16string path = normalizeKey(key);
    for (size_t pos = path.find(u'\\'); pos != std::u16string::npos; pos = path.find(u'\\', pos + 1))
        m_keys[path.substr(0, pos)];
    m_keys[path];
}

const RegistryStore::Value* RegistryStore::findValue(const std::u16string& key, const std::u16string& name) const
{
    auto found = m_keys.find(normalizeKey(key));
    if (found == m_keys.end())
        return nullptr;
    auto value = found->second.find(name);
    return value == found->second.end() ? nullptr : &value->second;
}

void RegistryStore::setValue(const std::u16string& key, const std::u16string& name, Value value)
{
    createKey(key);
    m_keys[normalizeKey(key)][name] = std::move(value);
}

bool RegistryStore::removeValue(const std::u16string& key, const std::u16string& name)
{
    auto found = m_keys.find(normalizeKey(key));
    return found != m_keys.end() && found->second.erase(name) > 0;
}

bool RegistryStore::removeKey(const std::u16string& key)
{
    std::u16string path = normalizeKey(key);
    if (path.empty() || !m_keys.erase(path))
        return false;
    std::erase_if(m_keys, [&](const auto& entry) { return isBelow(entry.first, path); });
    return true;
}

std::vector<std::u16string> RegistryStore::subkeyNames(const std::u16string& key) const
{
    std::u16string path = normalizeKey(key);
    size_t skip = path.empty() ? 0 : path.size() + 1;
    std::vector<std::u16string> names;
    for (const auto& entry : m_keys) {
        if (isBelow(entry.first, path) && entry.first.find(u'\\', skip) == std::u16string::npos)
            names.push_back(entry.first.substr(skip));
    }
    return names;
}

std::vector<std::u16string> RegistryStore::valueNames(const std::u16string& key) const
{
    std::vector<std::u16string> names;
    auto found = m_keys.find(normalizeKey(key));
    if (found == m_keys.end())
        return names;
    for (const auto& entry : found->second)
        names.push_back(entry.first);
    return names;
}

std::u16string RegistryStore::normalizeKey(const std::u16string& key)
{
    size_t first = key.find_first_not_of(u'\\');
    if (first == std::u16string::npos)
        return {};
    size_t last = key.find_last_not_of(u'\\');
    return key.substr(first, last - first + 1);
}

} // namespace Quillmark
