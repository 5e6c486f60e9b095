#pragma once

#include "base/core/templates/TArray.h"
#include "base/core/templates/TAssociation.h"
#include "base/core/templates/THashTable.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/ITranslationService.h"
#include "base/objects/text/ITranslationSink.h"
#include "base/objects/text/TranslatableText.h"

#include <memory>

namespace Quillmark {

class CmBuffer;
class FFileSystem;
class FPath;
class PlatformResource;

// The process-wide table that turns the built-in English interface texts into the texts of
// the chosen language. Every text it is given is copied into its pool; stored pointers stay
// valid for the table's lifetime. Filled on the main thread at start-up, read afterwards.
//
// Other modules reach the table through ITranslationService, created by either of its
// class ids; the table is static, so the service counts no references.
//
// The language is kept between runs as its two letters in "lang.cfg" in the settings
// folder; the translations come from "translation.xml" beside the module, else from the
// module's resource of that name.
class TranslationTable : public ITranslationSink, public ITranslationService {
public:
    // A source text as a key: equal to another when the texts are equal in full.
    struct SourceText {
        const char16* text = nullptr;
        bool operator==(const SourceText& other) const;
    };
    using TextPair = TAssociation<SourceText, const char16*>;
    using Language = TAssociation<const char8*, const char16*>;
    // Adds a define to the skin holder; the skin layer installs it.
    using SkinDefineHook = void (*)(const char8* name);
    // Adds the "Language" preference of the table to the preferences; the layer of the
    // preference manager installs it.
    using PreferenceHook = void (*)(TranslationTable& table);

    // The skin define added when the user interface speaks a double-byte language.
    static constexpr const char8* kAsianSkinDefine = "Language:Asia";
    // The id of the "Language" preference and the reason of its callback while it is
    // filled from the current state.
    static constexpr int32 kLanguagePreferenceId = 1000;
    // A translation file larger than this is not read.
    static constexpr int64 kMaxFileBytes = 16 << 20;
    static constexpr int32 kPreferenceFilling = 0;
    // The "Language" preference's category and title.
    static TranslatableText preferenceCategoryText;
    static TranslatableText preferenceTitleText;

    TranslationTable();
    ~TranslationTable();
    TranslationTable(const TranslationTable&) = delete;
    TranslationTable& operator=(const TranslationTable&) = delete;

    // The registered table, or null.
    static TranslationTable* instance();

    // The translation of source through the registered table; source itself when no table
    // is registered. Null for null.
    static const char16* translateText(const char16* source);
    // The source of a translated (or American English) text, or null.
    const char16* findSourceText(const char16* text);

    // Entries whose source resembles text: those continuing with "%s" where they part from
    // it (latest found first), then those sharing the longest prefix with it. Null when no
    // source shares its first unit.
    std::unique_ptr<TArray<TextPair>> findCandidates(const char16* text);

    // The current code, or the system language's code while none is set.
    const char8* getLanguageCode() const;
    void setLanguageCode(const char8* code);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void setBuiltInOnly(bool builtInOnly) { m_builtInOnly = builtInOnly; }

    int32 languageCount() const { return m_languages.count(); }
    const char16* languageName(int32 index);
    const char8* languageCodeAt(int32 index);
    int32 currentLanguageIndex();

    // The start. builtInOnly: every text stays its built-in source and nothing is read or
    // written. Otherwise the language of "lang.cfg" (the user's interface language when
    // there is none), the module's translations, the language check of chooseLanguage and
    // the "Language" preference through the installed preference hook.
    void load(bool builtInOnly);
    // The module's translations for code alone (kept as the current code), without the
    // language check.
    void loadForLanguage(const char8* code);
    // Sets code as the current one and reads the file at path when one is given,
    // registering its languages; true when it was read.
    bool loadFileForLanguage(const char8* code, FPath* path);
    // Reads a whole translation file, showing its errors in an alert; false when
    // translation is built-in only or the file is empty, larger than kMaxFileBytes (a line
    // on the debugging output names it), missing or does not read. Entries read before an
    // error stay. Without a source the file is a native one.
    bool loadFile(FPath& path, bool registerLanguages);
    bool loadFile(FFileSystem& source, FPath& path, bool registerLanguages);
    // Reads a translation file in memory, showing its errors in an alert; false when
    // translation is built-in only or the file does not read.
    bool loadMemory(const char8* data, int32 size, bool registerLanguages);
    // Reads the translation file that resource holds, in place; false when translation is
    // built-in only or the resource is missing or empty.
    bool loadResource(PlatformResource& resource, bool registerLanguages);

    // The current code becomes the two letters of "lang.cfg", or the user's interface
    // language when the file does not hold two.
    void readLanguageConfig();
    // Keeps the current code when the file declared its language; else drops the current
    // language's texts and falls back to American English. Then tells the language
    // settings and, for a double-byte language, the skin holder.
    void chooseLanguage();
    // Saves the declared language index to "lang.cfg" for the next start and tells the user
    // to restart. Nothing for the current language, an index out of range or built-in texts.
    void selectLanguage(int32 index);
    // The change callback of the "Language" preference (other ids are ignored): while it is
    // filled, value becomes the current language's index; any other reason is the user's
    // pick of value, which selectLanguage saves.
    void languagePreferenceChanged(int32 preferenceId, int32 reason, int32& value);
    // Installs the skin layer's hook; null removes it.
    static void setSkinDefineHook(SkinDefineHook hook);
    // Installs the preference manager's hook; null removes it.
    static void setPreferenceHook(PreferenceHook hook);

    // ITranslationSink
    int32 addLanguage(const char8* code, const char16* name) override;
    int32 addTranslation(const char16* source, const char8* code, const char16* text) override;

    // ITranslationService
    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    int32 loadFromMemory(const char8* data, int32 size, int32* line) override;
    int32 reserved() override { return kNotImplemented; }
    int32 getLanguageCode(char8* buffer) override;
    int32 getText(const char16* source, char16* buffer, int32 size) override;
    // The translation of source; source itself when there is none or when translation is
    // off. Null for null.
    const char16* translate(const char16* source) override;
    // Reads the raw-data resource name of module (this module when null) unless a resource
    // was read under key already; 0 when read or already read, 1 otherwise.
    int32 loadResource(void* module, const char16* name, const char8* key) override;

    static constexpr int32 kBucketCount = 2048;
    static constexpr uint32 kBlockSize = 40960;
    static uint32 hashKey(const char16* key);

private:
    // "translation.xml" beside the module, else the module's resource of that name.
    bool loadModuleTranslations(bool registerLanguages);
    // Whether "lang.cfg" now holds the two letters of code.
    static bool writeLanguageConfig(const char8* code);
    const char16* lookUp(const char16* source);
    const char16* findAmericanSource(const char16* text);
    const void* store(const void* data, uint32 size);
    const char16* store16(const char16* text);
    const char8* store8(const char8* text);

    THashTable<TextPair> m_texts;
    TArray<Language> m_languages { 0, 10 };
    TArray<TextPair> m_usOverrides { 0, 10 };
    const char8* m_languageCode = nullptr;
    char8 m_codeBuffer[3] = {};
    // CmBuffer blocks, owned; texts are appended to the last one.
    CmLinkedList m_textPool;
    CmBuffer* m_lastBlock = nullptr;
    // CmString keys of the resources read through the service, owned.
    CmLinkedList m_loadedResources;
    bool m_enabled = false;
    bool m_builtInOnly = false;
};

} // namespace Quillmark
