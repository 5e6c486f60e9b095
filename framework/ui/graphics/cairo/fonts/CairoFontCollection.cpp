/*
 * Keeps a list of font families read from Pango's font map and answers lookups by index or name. A
 * name is first sought in the list, then passed to fontconfig, whose answer is sought in the list
 * again, and the default family is the last resort. Adding a folder registers its TrueType files
 * with fontconfig, refreshes the font map and lists the families again, so new ones are appended
 * behind those already present. The configuration and the font map are shared process state,
 * obtained from CairoProcessState at each use.
 */
#include "ui/graphics/cairo/fonts/CairoFontCollection.h"

#include "ui/graphics/cairo/CairoProcessState.h"
#include "ui/graphics/cairo/NativePath.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/ConstString.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/files/FileTypeRecord.h"
#include "base/objects/files/IFileIterator.h"
#include "base/objects/files/IPathAccess.h"
#include "ui/graphics/text/Utf8Text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>

#include <cstring>
#include <strings.h>

namespace Quillmark::Graphics {

namespace {

constexpr const char8* kDefaultFamilyRequest = "sans-serif";

// The family name fontconfig gives for the request, as UTF-8; empty when none.
std::string matchFamily(const char8* request)
{
    FcConfig* config = CairoProcessState::getFontConfig();
    if (!config)
        return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request));
    // FcFontMatch expects a pattern that has been through both substitutions: the first applies
    // the configuration's rules, such as aliases, the second fills in properties still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string family;
    FcChar8* name = nullptr;
    // The name points into the match, so it is copied into the string before the match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char8*>(name);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

String wideOf(const char8* utf8)
{
    String text;
    text.assignUtf8(utf8);
    text.toWideString();
    return text;
}

bool isTrueTypeFile(IPathAccess& entry)
{
    FileTypeRecord record {};
    if (entry.getFileType(record) != kResultOk)
        return false;
    // Ends the fixed-size field in any case, so that the comparison cannot run past it.
    record.dosType[sizeof(record.dosType) - 1] = 0;
    return strcasecmp(record.dosType, "ttf") == 0;
}

} // namespace

CairoFontCollection::CairoFontCollection()
{
    // Made before the listing and independent of it, so lookups have a fallback even when there is
    // no font map and the list stays empty.
    m_defaultFamily = adoptRef(new CairoFontFamily(wideOf(matchFamily(kDefaultFamilyRequest).c_str()).wideText()));
    enumerateFamilies();
}

tresult CairoFontCollection::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IFontCollection>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IFontFamily* CairoFontCollection::getFamily(int32 index)
{
    if (index < 0 || index >= m_families.count())
        return nullptr;
    // The pointer is borrowed from the collection, which keeps its own reference.
    return m_families.at(index).get();
}

IFontFamily* CairoFontCollection::findFamily(const char16* name)
{
    if (CairoFontFamily* family = findByName(name))
        return family;
    return resolve(name);
}

// A linear search that ignores case. It serves lookups and also keeps duplicates out in
// enumerateFamilies, so names differing only in case count as one family.
CairoFontFamily* CairoFontCollection::findByName(const char16* name)
{
    if (!name)
        return nullptr;
    ConstString wanted(name);
    for (int32 i = 0; i < m_families.count(); ++i) {
        CairoFontFamily* family = m_families.at(i).get();
        if (wanted.compare(ConstString(family->getName()), ConstString::kIgnoreCase) == 0)
            return family;
    }
    return nullptr;
}

CairoFontFamily* CairoFontCollection::resolve(const char16* name)
{
    // A null name is not an error: it goes to fontconfig as an empty request. Fontconfig's answer
    // counts only if the list holds that family.
    std::string match = matchFamily(name ? utf8Of(name).c_str() : "");
    if (!match.empty())
        if (CairoFontFamily* family = findByName(wideOf(match.c_str()).wideText()))
            return family;
    return m_defaultFamily.get();
}

void CairoFontCollection::enumerateFamilies()
{
    PangoFontMap* map = CairoProcessState::getFontMap();
    if (!map)
        return;
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    for (int i = 0; i < count; ++i) {
        String name = wideOf(pango_font_family_get_name(families[i]));
        // Skipping known names lets this run again after fonts are added: existing entries keep
        // their index and their object.
        if (findByName(name.wideText()))
            continue;
        m_families.add(adoptRef(new CairoFontFamily(name.wideText())));
    }
    // Only the array belongs to the caller; the family objects in it stay with Pango.
    g_free(families);
}

tresult CairoFontCollection::addFontFolder(IFileIterator* folder)
{
    if (!folder)
        return kResultFalse;
    int32 added = 0;
    while (IPathAccess* entry = folder->next()) {
        std::string path;
        // The checks run from left to right and an entry that fails one is passed over, so a
        // folder of mixed files still succeeds if at least one font is added.
        if (isTrueTypeFile(*entry) && readNativePath(entry, path) && addFontFile(path))
            ++added;
    }
    if (added == 0)
        return kResultFalse;
    // The families are read from the font map, not from the configuration, so the map is refreshed
    // before it is listed.
    CairoProcessState::refreshFontMap();
    enumerateFamilies();
    return kResultOk;
}

bool CairoFontCollection::addFontFile(const std::string& path)
{
    // Fontconfig reads the file itself: what it would wait on or take whole is refused first.
    FNPath file;
    file.setNativePath(path.c_str(), FPath::kFile);
    FNFileSystem& files = FNFileSystem::instance();
    OPtr<FStream> checked = FStoredFiles::openBounded(files, file, kMaxFontFileBytes, "the font is not added");
    if (!checked)
        return false;
    // The stream serves only for the check and is closed at once; fontconfig is given the path.
    files.closeStream(checked.take());
    FcConfig* config = CairoProcessState::getFontConfig();
    return config && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
}

} // namespace Quillmark::Graphics
