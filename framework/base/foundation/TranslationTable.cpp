#include "base/foundation/TranslationTable.h"

#include "base/foundation/FLanguage.h"

#include <cstring>
#include <string>

namespace Quillmark {

namespace {

TranslationTable* s_table = nullptr;
TranslationTable s_moduleTable;

bool sameText(const char16* left, const char16* right)
{
    return std::char_traits<char16>::compare(left, right,
               std::char_traits<char16>::length(left) + 1)
        == 0;
}

bool isSourceMark(const char16* text) { return text[0] == u'=' && text[1] == 0; }

} // namespace

TranslationTable::TranslationTable()
    : m_texts(kBucketCount)
{
    if (!s_table)
        s_table = this;
}

TranslationTable::~TranslationTable()
{
    if (s_table == this)
        s_table = nullptr;
}

TranslationTable* TranslationTable::instance() { return s_table; }

uint32 TranslationTable::hashKey(const char16* key)
{
    uint32 hash = 0;
    if (!key)
        return 0;
    for (int32 i = 0; i < 30 && key[i]; ++i)
        hash = (hash * 63 + key[i]) % kBucketCount;
    return hash;
}

// Each text starts on an even offset, so UTF-16 texts stored after 8-bit codes stay aligned.
void* TranslationTable::store(const void* data, uint32 size)
{
    if (!m_pool.empty())
        m_pool.back().fill = (m_pool.back().fill + 1) & ~1u;
    if (m_pool.empty() || m_pool.back().size < m_pool.back().fill + size) {
        uint32 blockSize = size > kBlockSize ? size : kBlockSize;
        m_pool.push_back({ std::make_unique<uint8[]>(blockSize), blockSize, 0 });
    }
    Block& block = m_pool.back();
    uint8* target = block.data.get() + block.fill;
    std::memcpy(target, data, size);
    block.fill += size;
    return target;
}

const char16* TranslationTable::store16(const char16* text)
{
    uint32 size = (std::char_traits<char16>::length(text) + 1) * sizeof(char16);
    return static_cast<const char16*>(store(text, size));
}

const char8* TranslationTable::store8(const char8* text)
{
    return static_cast<const char8*>(store(text, std::strlen(text) + 1));
}

const char16* TranslationTable::lookUp(const char16* source) const
{
    for (const Pair& pair : m_texts[hashKey(source)]) {
        if (sameText(pair.first, source))
            return pair.second;
    }
    return nullptr;
}

const char16* TranslationTable::translate(const char16* source)
{
    if (!source)
        return nullptr;
    if (!s_table)
        return source;
    return s_table->translateText(source);
}

const char16* TranslationTable::translateText(const char16* source) const
{
    if (!m_enabled || m_builtInOnly)
        return source;
    if (!textsEmpty()) {
        if (const char16* found = lookUp(source))
            return found;
    }
    for (const Pair& pair : m_usOverrides) {
        if (sameText(pair.first, source))
            return pair.second;
    }
    return source;
}

const char16* TranslationTable::findSourceText(const char16* text) const
{
    if (m_builtInOnly || !text)
        return nullptr;
    if (textsEmpty()) {
        for (const Pair& pair : m_usOverrides) {
            if (sameText(pair.second, text))
                return pair.first;
        }
        return nullptr;
    }
    for (const auto& bucket : m_texts) {
        for (const Pair& pair : bucket) {
            if (pair.second && sameText(pair.second, text))
                return pair.first;
        }
    }
    return nullptr;
}

std::vector<TranslationTable::Pair> TranslationTable::findCandidates(const char16* text) const
{
    std::vector<Pair> formatMatches;
    std::vector<Pair> best;
    uint32 bestLength = 0;
    for (const auto& bucket : m_texts) {
        for (const Pair& pair : bucket) {
            uint32 common = 0;
            while (pair.first[common] && pair.first[common] == text[common])
                ++common;
            if (common == 0)
                continue;
            if (pair.first[common] == u'%' && pair.first[common + 1] == u's')
                formatMatches.push_back(pair);
            if (common > bestLength) {
                bestLength = common;
                best.clear();
            }
            if (common == bestLength)
                best.push_back(pair);
        }
    }
    best.insert(best.begin(), formatMatches.rbegin(), formatMatches.rend());
    return best;
}

const char8* TranslationTable::getLanguageCode() const
{
    if (m_languageCode)
        return m_languageCode;
    return FLanguage::languageCode(FLanguage::uiLanguageIndex());
}

void TranslationTable::setLanguageCode(const char8* code)
{
    if (!code) {
        m_languageCode = nullptr;
        return;
    }
    std::strncpy(m_codeBuffer, code, 2);
    m_codeBuffer[2] = 0;
    m_languageCode = m_codeBuffer;
}

const char16* TranslationTable::languageName(int32 index) const
{
    if (index < 0 || index >= languageCount())
        return nullptr;
    return m_languages[index].second;
}

const char8* TranslationTable::languageCodeAt(int32 index) const
{
    if (index < 0 || index >= languageCount())
        return nullptr;
    return m_languages[index].first;
}

int32 TranslationTable::currentLanguageIndex() const
{
    if (!m_languageCode)
        return 0;
    for (int32 i = 0; i < languageCount(); ++i) {
        if (std::strcmp(m_languages[i].first, m_languageCode) == 0)
            return i;
    }
    return 0;
}

int32 TranslationTable::addLanguage(const char8* code, const char16* name)
{
    for (const auto& language : m_languages) {
        if (std::strncmp(language.first, code, 2) == 0)
            return 0;
    }
    const char16* storedName = store16(name);
    m_languages.emplace_back(store8(code), storedName);
    return 0;
}

int32 TranslationTable::addTranslation(const char16* source, const char8* code,
    const char16* text)
{
    if (m_languageCode && std::strcmp(code, m_languageCode) == 0) {
        if (lookUp(source))
            return 1;
        const char16* storedSource = store16(source);
        const char16* storedText = isSourceMark(text) ? storedSource : store16(text);
        m_texts[hashKey(source)].emplace_back(storedSource, storedText);
        ++m_textCount;
        return 0;
    }
    if (std::strcmp(code, FLanguage::languageCode(0)) != 0)
        return 1;
    if (isSourceMark(text) || sameText(source, text))
        return 1;
    const char16* storedSource = store16(source);
    m_usOverrides.emplace_back(storedSource, store16(text));
    return 0;
}

} // namespace Quillmark
