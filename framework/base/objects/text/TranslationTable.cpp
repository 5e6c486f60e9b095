/*
 * Keeps translated texts and answers the translation of a source text, or the source itself when
 * there is none. load first settles m_languageCode, then has a file or resource parsed with the
 * table itself as the sink. addTranslation sorts what arrives: texts in the current language go to
 * m_texts, differing texts of FLanguage's language 0 to m_usOverrides, the rest is passed over.
 * Kept strings are copied into m_textPool, which the pairs point into. translateText and the
 * service records reach the table through s_table. A language picked by the user is only written
 * to a config file, for a later load to read.
 */
#include "base/objects/text/TranslationTable.h"

#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/TranslationFileParser.h"
#include "base/objects/containers/CmBuffer.h"
#include "base/objects/files/PlatformResource.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace Quillmark {

namespace {

TranslationTable* s_table = nullptr;
// Its constructor enters it in s_table unless another table came first. s_table is null from
// static initialization, before constructors run, so the order in which files set up their statics
// does not matter.
TranslationTable s_moduleTable;
TranslationTable::SkinDefineHook s_skinDefineHook = nullptr;
TranslationTable::PreferenceHook s_preferenceHook = nullptr;

constexpr char16 kLanguageConfigName[] = u"lang.cfg";
constexpr char16 kTranslationFileName[] = u"translation.xml";

TranslatableText restartAlertText { u"You must restart the application for the language switch to take effect." };
TranslatableText languageNotSavedText { u"The language could not be saved." };

// Asks s_table at each call, so the answer is null once that table has been destroyed.
FUnknown* createService()
{
    return s_table ? static_cast<ITranslationService*>(s_table) : nullptr;
}

MetaClass serviceRecord(nullptr, createService, &ITranslationService::iid);
MetaClass serviceRecord2(nullptr, createService, &ITranslationService::iid2);

// The terminator is compared too, so "Open" and "Open file" differ at the fifth unit. Neither text
// may be null.
bool sameText(const char16* left, const char16* right)
{
    return std::char_traits<char16>::compare(left, right,
               std::char_traits<char16>::length(left) + 1)
        == 0;
}

bool isSourceMark(const char16* text) { return text[0] == u'=' && text[1] == 0; }

int32 bucketOf(const TranslationTable::TextPair& pair, int32 bucketCount)
{
    return static_cast<int32>(TranslationTable::hashKey(pair.key.text) % static_cast<uint32>(bucketCount));
}

} // namespace

TranslatableText TranslationTable::preferenceCategoryText { u"General" };
TranslatableText TranslationTable::preferenceTitleText { u"Language" };

// Two null texts are equal and a null one differs from any other, which keeps null away from
// sameText.
bool TranslationTable::SourceText::operator==(const SourceText& other) const
{
    if (!text || !other.text)
        return text == other.text;
    return sameText(text, other.text);
}

TranslationTable::TranslationTable()
    : m_texts(kBucketCount, bucketOf)
{
    // The pool owns the text blocks, and m_loadedResources the key strings that loadResource
    // creates with new.
    m_textPool.setOwnership(CmContainer::kOwned);
    m_loadedResources.setOwnership(CmContainer::kOwned);
    if (!s_table)
        s_table = this;
}

TranslationTable::~TranslationTable()
{
    // A further table leaves s_table alone when it ends. Once the entered table is gone,
    // translateText answers its source unchanged.
    if (s_table == this)
        s_table = nullptr;
}

TranslationTable* TranslationTable::instance() { return s_table; }

tresult TranslationTable::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (iid == FUnknown::iid || iid == ITranslationService::iid || iid == ITranslationService::iid2) {
        *obj = static_cast<ITranslationService*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// Works on the content, not the address, so equal texts get equal hashes. "Ab" gives 65 * 63 + 98
// = 4193, reduced modulo kBucketCount. Just the first 30 units count: longer texts that begin
// alike share a hash and are told apart by SourceText's comparison.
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
// A text larger than a block gets a block of its own size.
const void* TranslationTable::store(const void* data, uint32 size)
{
    // The code "de" fills 3 bytes with its terminator, so the next text starts at offset 4.
    if (m_lastBlock)
        m_lastBlock->setFillSize((m_lastBlock->getFillSize() + 1) & ~1u);
    // Only the last block is tried; room left in earlier blocks stays unused.
    if (!m_lastBlock || m_lastBlock->getSize() - m_lastBlock->getFillSize() < size) {
        auto* block = new CmBuffer(size > kBlockSize ? size : kBlockSize);
        m_textPool.append(block);
        m_lastBlock = block;
    }
    // Taken before put, because the address is reckoned from the fill size that put moves on.
    uint8* target = m_lastBlock->getData() + m_lastBlock->getFillSize();
    m_lastBlock->put(data, size);
    return target;
}

const char16* TranslationTable::store16(const char16* text)
{
    // In bytes, with the terminator: "Open" takes (4 + 1) * 2 = 10.
    uint32 size = static_cast<uint32>((std::char_traits<char16>::length(text) + 1) * sizeof(char16));
    return static_cast<const char16*>(store(text, size));
}

const char8* TranslationTable::store8(const char8* text)
{
    return static_cast<const char8*>(store(text, static_cast<uint32>(std::strlen(text) + 1)));
}

const char16* TranslationTable::lookUp(const char16* source)
{
    return m_texts.find(TextPair(SourceText { source })).value;
}

const char16* TranslationTable::translateText(const char16* source)
{
    if (!source || !s_table)
        return source;
    return s_table->translate(source);
}

const char16* TranslationTable::translate(const char16* source)
{
    // Without loading, or with built-in texts only, the caller gets its own pointer back.
    if (!source || !m_enabled || m_builtInOnly)
        return source;
    if (m_texts.count() > 0) {
        if (const char16* found = lookUp(source))
            return found;
    }
    // Searched for every current language: a source without a translation there still gets its
    // language 0 wording, if that differs from the source.
    for (int32 i = 0; i < m_usOverrides.count(); ++i) {
        const TextPair& pair = m_usOverrides.at(i);
        if (sameText(pair.key.text, source))
            return pair.value;
    }
    return source;
}

const char16* TranslationTable::findAmericanSource(const char16* text)
{
    for (int32 i = 0; i < m_usOverrides.count(); ++i) {
        const TextPair& pair = m_usOverrides.at(i);
        if (sameText(pair.value, text))
            return pair.key.text;
    }
    return nullptr;
}

// The table is hashed by source, so finding a translation means walking all of it. When several
// sources share the translation, the first one met is answered. The overrides are searched only
// while m_texts is empty.
const char16* TranslationTable::findSourceText(const char16* text)
{
    if (m_builtInOnly || !text)
        return nullptr;
    if (m_texts.count() == 0)
        return findAmericanSource(text);
    for (auto it = m_texts.newIterator(); !it->done();) {
        const TextPair& pair = it->next();
        if (pair.value && sameText(pair.value, text))
            return pair.key.text;
    }
    return nullptr;
}

// Collects the sources that share the longest beginning with text, preceded by those that agree
// with it up to a "%s". For "Open Song", the sources "Open %s" and "Open File" share 5 units and
// "Only" shares 1: "Open %s" leads the result, "Open File" follows among the longest, and "Only"
// is dropped.
std::unique_ptr<TArray<TranslationTable::TextPair>> TranslationTable::findCandidates(const char16* text)
{
    if (!text)
        return nullptr;
    TArray<TextPair> formatMatches(0, 10);
    auto best = std::make_unique<TArray<TextPair>>(0, 10);
    uint32 bestLength = 0;
    for (auto it = m_texts.newIterator(); !it->done();) {
        const TextPair& pair = it->next();
        const char16* source = pair.key.text;
        uint32 common = 0;
        while (source[common] && source[common] == text[common])
            ++common;
        // From here on at least one unit is shared, so a source that starts with "%s" does not
        // become a format match.
        if (common == 0)
            continue;
        if (source[common] == u'%' && source[common + 1] == u's')
            formatMatches.add(pair);
        // A longer match discards the shorter ones gathered so far; an equal one joins them below.
        if (common > bestLength) {
            bestLength = common;
            best->removeAll();
        }
        if (common == bestLength)
            best->add(pair);
    }
    // Testing best is enough: a format match shares at least one unit too, so best has an entry
    // whenever formatMatches has.
    if (best->isEmpty())
        return nullptr;
    // Each format match goes to the front in turn, so they end up in reverse order.
    auto result = std::make_unique<TArray<TextPair>>(0, 10);
    for (int32 i = formatMatches.count() - 1; i >= 0; --i)
        result->add(formatMatches.at(i));
    for (int32 i = 0; i < best->count(); ++i)
        result->add(best->at(i));
    return result;
}

const char8* TranslationTable::getLanguageCode() const
{
    if (m_languageCode)
        return m_languageCode;
    return FLanguage::languageCode(FLanguage::systemLanguageIndex());
}

void TranslationTable::setLanguageCode(const char8* code)
{
    if (!code) {
        m_languageCode = nullptr;
        return;
    }
    // Cuts the code to two characters, "deu" to "de". strncpy adds no terminator when it copies
    // two characters, hence the next line.
    std::strncpy(m_codeBuffer, code, 2);
    m_codeBuffer[2] = 0;
    m_languageCode = m_codeBuffer;
}

const char16* TranslationTable::languageName(int32 index)
{
    if (index < 0 || index >= languageCount())
        return nullptr;
    return m_languages.at(index).value;
}

const char8* TranslationTable::languageCodeAt(int32 index)
{
    if (index < 0 || index >= languageCount())
        return nullptr;
    return m_languages.at(index).key;
}

// 0 stands for the first language and also for no match, so callers cannot tell the two apart.
int32 TranslationTable::currentLanguageIndex()
{
    if (!m_languageCode)
        return 0;
    for (int32 i = 0; i < languageCount(); ++i) {
        if (std::strcmp(m_languages.at(i).key, m_languageCode) == 0)
            return i;
    }
    return 0;
}

// Answers 0 in all cases, whether the language is kept or not. Two codes that agree in their first
// two characters count as one language: "de-AT" after "de" is passed over and the first name
// stays.
int32 TranslationTable::addLanguage(const char8* code, const char16* name)
{
    if (!code || !name)
        return 0;
    for (int32 i = 0; i < languageCount(); ++i) {
        if (std::strncmp(m_languages.at(i).key, code, 2) == 0)
            return 0;
    }
    const char16* storedName = store16(name);
    m_languages.add(Language(store8(code), storedName));
    return 0;
}

// Answers 0 for a text that was kept and 1 for one passed over, which is the usual case for
// languages other than the current one.
int32 TranslationTable::addTranslation(const char16* source, const char8* code,
    const char16* text)
{
    if (!source || !code || !text)
        return 1;
    if (m_languageCode && std::strcmp(code, m_languageCode) == 0) {
        // The first translation of a source wins, so what is loaded earlier takes precedence over
        // later files and resources.
        if (m_texts.contains(TextPair(SourceText { source })))
            return 1;
        const char16* storedSource = store16(source);
        // For the mark "=" key and value share one stored string.
        const char16* storedText = isSourceMark(text) ? storedSource : store16(text);
        m_texts.add(TextPair(SourceText { storedSource }, storedText));
        return 0;
    }
    // Language 0 gets this far only while another language is current; otherwise its texts have
    // gone into m_texts above.
    if (std::strcmp(code, FLanguage::languageCode(0)) != 0)
        return 1;
    // Such a text needs no override, since translate falls back to the source anyway.
    if (isSourceMark(text) || sameText(source, text))
        return 1;
    const char16* storedSource = store16(source);
    m_usOverrides.add(TextPair(SourceText { storedSource }, store16(text)));
    return 0;
}

// The parser reports errors in an alert. Entries it added before an error stay in the table, as
// nothing here takes them back.
bool TranslationTable::loadMemory(const char8* data, int32 size, bool registerLanguages)
{
    if (m_builtInOnly)
        return false;
    TranslationFileParser parser(this, data, size, registerLanguages);
    return parser.parse(true);
}

int32 TranslationTable::loadFromMemory(const char8* data, int32 size, int32* line)
{
    if (line)
        *line = 0;
    return loadMemory(data, size, false) ? 0 : 1;
}

// The buffer needs room for three characters: the code and its terminator.
int32 TranslationTable::getLanguageCode(char8* buffer)
{
    if (!buffer)
        return 0;
    std::strncpy(buffer, getLanguageCode(), 2);
    buffer[2] = 0;
    return 0;
}

int32 TranslationTable::getText(const char16* source, char16* buffer, int32 size)
{
    if (!source || !buffer || size <= 0)
        return kInvalidArgument;
    const char16* result = translate(source);
    if (!result) {
        buffer[0] = 0;
        return 0;
    }
    // size counts units including the terminator, so "Language" in a buffer of 5 becomes "Lang".
    size_t length = std::min(std::char_traits<char16>::length(result), static_cast<size_t>(size - 1));
    std::char_traits<char16>::copy(buffer, result, length);
    buffer[length] = 0;
    return 0;
}

bool TranslationTable::loadResource(PlatformResource& resource, bool registerLanguages)
{
    if (m_builtInOnly || resource.getSize() == 0)
        return false;
    // The parser borrows the stream's bytes, so the stream must live until loadMemory has
    // returned.
    OPtr<FMemoryStream> stream = adoptRef(resource.load());
    if (!stream)
        return false;
    return loadMemory(reinterpret_cast<const char8*>(stream->getData()),
        static_cast<int32>(stream->getSize()), registerLanguages);
}

// A key makes the load happen once: a later call with the same key answers 0 without reading.
// Without a key the resource is read at each call.
int32 TranslationTable::loadResource(void* module, const char16* name, const char8* key)
{
    if (!name)
        return 1;
    if (key) {
        CmString probe(key);
        if (m_loadedResources.contains(&probe))
            return 0;
    }
    PlatformResource resource(PlatformResource::kRawData, name, module);
    if (!loadResource(resource, false))
        return 1;
    // Entered only after success, so a load that failed can be tried again under the same key.
    if (key)
        m_loadedResources.append(new CmString(key));
    return 0;
}

void TranslationTable::setSkinDefineHook(SkinDefineHook hook) { s_skinDefineHook = hook; }

void TranslationTable::setPreferenceHook(PreferenceHook hook) { s_preferenceHook = hook; }

// The order matters. addTranslation needs the language code while the file is read, chooseLanguage
// needs the languages which that reading declares, and the hook comes last so that it sees the
// final choice.
void TranslationTable::load(bool builtInOnly)
{
    m_enabled = true;
    m_builtInOnly = builtInOnly;
    if (builtInOnly)
        return;
    readLanguageConfig();
    loadModuleTranslations(true);
    chooseLanguage();
    if (s_preferenceHook)
        s_preferenceHook(*this);
}

// Neither the config file nor chooseLanguage has a say here, so the given language stays current
// even if the translations do not declare it.
void TranslationTable::loadForLanguage(const char8* code)
{
    m_enabled = true;
    setLanguageCode(code);
    loadModuleTranslations(true);
}

bool TranslationTable::loadFileForLanguage(const char8* code, FPath* path)
{
    m_enabled = true;
    setLanguageCode(code);
    return path && loadFile(*path, true);
}

bool TranslationTable::loadModuleTranslations(bool registerLanguages)
{
    FNPath file(kTranslationFileName, FNPath::kModule, FPath::kFile, nullptr, false);
    // The file comes before the built-in resource. If the file breaks off with an error, the
    // resource is read as well and fills in sources still lacking a translation.
    if (loadFile(file, registerLanguages))
        return true;
    PlatformResource resource(PlatformResource::kRawData, kTranslationFileName);
    return loadResource(resource, registerLanguages);
}

bool TranslationTable::loadFile(FPath& path, bool registerLanguages)
{
    return loadFile(FNFileSystem::instance(), path, registerLanguages);
}

bool TranslationTable::loadFile(FFileSystem& source, FPath& path, bool registerLanguages)
{
    if (m_builtInOnly)
        return false;
    OPtr<FStream> stream = FStoredFiles::openBounded(source, path, kMaxFileBytes, "it is not read", FFileSystem::kRead);
    if (!stream)
        return false;
    const int64 size = source.getStreamSize(stream);
    // An empty file and a failed allocation both leave data null. That makes read false without an
    // early return, so the stream is still closed.
    std::unique_ptr<char8[]> data(size > 0 ? new (std::nothrow) char8[static_cast<size_t>(size)] : nullptr);
    const bool read = data && stream->readFully(data.get(), size);
    // Closed before the parsing, whether the reading succeeded or not. take ends the OPtr's hold,
    // leaving the stream to closeStream.
    source.closeStream(stream.take());
    return read && loadMemory(data.get(), static_cast<int32>(size), registerLanguages);
}

void TranslationTable::readLanguageConfig()
{
    m_languageCode = m_codeBuffer;
    FNPath config(kLanguageConfigName, FNPath::kApplicationData, FPath::kFile, nullptr, false);
    FNFileSystem& files = FNFileSystem::instance();
    OPtr<FStream> stream = adoptRef(files.openStream(&config, FFileSystem::kRead, nullptr));
    if (stream) {
        // With fewer than two characters the code is emptied, so the length test below fails and
        // the UI language is used instead.
        if (!stream->readChar8(m_codeBuffer[0]) || !stream->readChar8(m_codeBuffer[1]))
            m_codeBuffer[0] = 0;
        files.closeStream(stream.take());
    }
    m_codeBuffer[2] = 0;
    if (std::strlen(m_codeBuffer) != 2)
        m_languageCode = FLanguage::languageCode(FLanguage::uiLanguageIndex());
}

void TranslationTable::chooseLanguage()
{
    bool declared = false;
    // Two characters decide, as in addLanguage. A null code or an empty language list leaves
    // declared false.
    for (int32 i = 0; m_languageCode && i < languageCount() && !declared; ++i)
        declared = std::strncmp(m_languages.at(i).key, m_languageCode, 2) == 0;
    if (!declared) {
        // These texts belong to the language being given up. The overrides for language 0 were
        // gathered in the same load and stay, so the file need not be read again.
        m_texts.removeAll();
        m_languageCode = FLanguage::languageCode(0);
    }
    // Has to come before the double-byte test, which reads this index back.
    FLanguage::setUILanguageIndex(FLanguage::indexOfCode(m_languageCode));
    if (s_skinDefineHook && FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex()))
        s_skinDefineHook(kAsianSkinDefine);
}

bool TranslationTable::writeLanguageConfig(const char8* code)
{
    FNPath config(kLanguageConfigName, FNPath::kApplicationData, FPath::kFile, nullptr, true);
    FNFileSystem& files = FNFileSystem::instance();
    OPtr<FStream> stream
        = adoptRef(files.createStream(&config, FFileSystem::kRead | FFileSystem::kWrite, nullptr));
    if (!stream)
        return false;
    // Keeps the read inside an empty code. Two bytes without a terminator are written, "d" and "e"
    // for "de", which is the form readLanguageConfig expects.
    char8 second = code[0] ? code[1] : char8(0);
    bool written = stream->writeChar8(code[0]) && stream->writeChar8(second);
    // closeStream stands first so that it also runs after a failed write; a failed close counts as
    // not written.
    return files.closeStream(stream.take()) && written;
}

// A choice that cannot be saved would be lost at the next start, so the user is told so
// in place of the restart notice.
void TranslationTable::selectLanguage(int32 index)
{
    const char8* code = languageCodeAt(index);
    // An index outside the list gives a null code and is ignored. Picking the language already in
    // use writes nothing and shows no notice.
    if (m_builtInOnly || !code || (m_languageCode && std::strcmp(code, m_languageCode) == 0))
        return;
    if (writeLanguageConfig(code))
        showAlert(restartAlertText.get());
    else
        showAlert(languageNotSavedText.get());
}

void TranslationTable::languagePreferenceChanged(int32 preferenceId, int32 reason, int32& value)
{
    if (preferenceId != kLanguagePreferenceId)
        return;
    // value goes both ways: on filling it receives the current index, for any other reason it
    // holds the index that was picked.
    if (reason == kPreferenceFilling)
        value = currentLanguageIndex();
    else
        selectLanguage(value);
}

} // namespace Quillmark
