#pragma once

#include "base/core/Types.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quillmark {

// The process-wide table that turns the built-in English interface texts into the texts of
// the chosen language. Every text it is given is copied into its pool; stored pointers stay
// valid for the table's lifetime. Filled on the main thread at start-up, read afterwards.
class TranslationTable {
public:
    using Pair = std::pair<const char16*, const char16*>;

    TranslationTable();
    ~TranslationTable();
    TranslationTable(const TranslationTable&) = delete;
    TranslationTable& operator=(const TranslationTable&) = delete;

    // The registered table, or null.
    static TranslationTable* instance();

    // The translation of source; source itself when there is none, when no table is
    // registered, or when translation is off. Null for null.
    static const char16* translate(const char16* source);
    // The source of a translated (or American English) text, or null.
    const char16* findSourceText(const char16* text) const;

    // Entries whose source resembles text: those continuing with "%s" where they part from
    // it (latest found first), then those sharing the longest prefix with it. Empty when no
    // source shares its first unit.
    std::vector<Pair> findCandidates(const char16* text) const;

    // The current code, or the system language's code while none is set.
    const char8* getLanguageCode() const;
    void setLanguageCode(const char8* code);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void setBuiltInOnly(bool builtInOnly) { m_builtInOnly = builtInOnly; }

    int32 languageCount() const { return static_cast<int32>(m_languages.size()); }
    const char16* languageName(int32 index) const;
    const char8* languageCodeAt(int32 index) const;
    int32 currentLanguageIndex() const;

    // Entries of a translation file. addTranslation answers 0 when stored, 1 when ignored.
    int32 addLanguage(const char8* code, const char16* name);
    int32 addTranslation(const char16* source, const char8* code, const char16* text);

    static constexpr uint32 kBucketCount = 2048;
    static constexpr uint32 kBlockSize = 40960;
    static uint32 hashKey(const char16* key);

private:
    const char16* lookUp(const char16* source) const;
    const char16* translateText(const char16* source) const;
    bool textsEmpty() const { return m_textCount == 0; }
    void* store(const void* data, uint32 size);
    const char16* store16(const char16* text);
    const char8* store8(const char8* text);

    struct Block {
        std::unique_ptr<uint8[]> data;
        uint32 size = 0;
        uint32 fill = 0;
    };

    std::vector<std::vector<Pair>> m_texts;
    uint32 m_textCount = 0;
    std::vector<std::pair<const char8*, const char16*>> m_languages;
    std::vector<Pair> m_usOverrides;
    const char8* m_languageCode = nullptr;
    char8 m_codeBuffer[3] = {};
    std::vector<Block> m_pool;
    bool m_enabled = false;
    bool m_builtInOnly = false;
};

} // namespace Quillmark
