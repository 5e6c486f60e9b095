/*
 * Turns a selector's file types into filter entries and tests file names against them. The
 * constructor does all the work once: it describes each type, gathers the distinct extensions on
 * the way, adds the combined entries for open dialogs and settles the preselected index. Later
 * changes to the selector are therefore not seen here. An entry without extensions stands for any
 * file, and both pattern() and accepts() rely on that.
 */
#include "ui/controls/dialogs/FileDialogFilters.h"

#include "base/objects/files/FFileType.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/controls/dialogs/UFileSelector.h"

#include <algorithm>

namespace Quillmark {

namespace {

TranslatableText allTypesText { u"All Types: (" };
TranslatableText anyTypeText { u"Any Type (*.*)" };

bool sameText(const ConstString& a, const ConstString& b)
{
    return a.compare(b, ConstString::kIgnoreCase) == 0;
}

// The first extension and a second one that is not empty and differs from it.
std::vector<String> extensionsOf(FFileType& type)
{
    std::vector<String> extensions;
    if (!type.getDosType().isEmpty())
        extensions.emplace_back(type.getDosType());
    const FString& second = type.getUnixType();
    // A second extension counts only beside a first one: "aif" with "aiff" gives both, "aif" with
    // "AIF" gives one.
    if (!second.isEmpty() && !extensions.empty() && !sameText(second, extensions.front()))
        extensions.emplace_back(second);
    return extensions;
}

String describe(FFileType& type, const std::vector<String>& extensions)
{
    String text(type.getName());
    text.toWideString();
    if (extensions.empty())
        return text;
    text.append(u" (.");
    text.append(extensions[0]);
    if (extensions.size() > 1) {
        text.append(u",.");
        text.append(extensions[1]);
    }
    text.append(u")");
    return text;
}

} // namespace

String FileDialogFilters::Entry::pattern() const
{
    if (extensions.empty())
        return String(u"*.*");
    String text;
    for (const String& extension : extensions) {
        if (!text.isEmpty())
            text.append(u";");
        text.append(u"*.");
        text.append(extension);
    }
    return text;
}

bool FileDialogFilters::Entry::accepts(const ConstString& name) const
{
    if (extensions.empty())
        return true;
    String text(name);
    text.toWideString();
    std::u16string whole(text.wideText() ? text.wideText() : u"");
    // Only the part after the last dot counts, so "mix.old.wav" is tested as "wav", and a name
    // without a dot matches no listed extension.
    size_t dot = whole.rfind(u'.');
    if (dot == std::u16string::npos)
        return false;
    String extension(whole.substr(dot + 1).c_str());
    return std::any_of(extensions.begin(), extensions.end(), [&](const String& e) { return sameText(e, extension); });
}

FileDialogFilters::FileDialogFilters(UFileSelector& selector)
{
    std::vector<String> distinct;
    for (int32 i = 0; i < selector.fileTypeCount(); ++i) {
        FFileType* type = selector.fileTypeAt(i);
        if (!type)
            continue;
        std::vector<String> extensions = extensionsOf(*type);
        for (const String& extension : extensions) {
            bool known = std::any_of(distinct.begin(), distinct.end(), [&](const String& e) { return sameText(e, extension); });
            // The limit trims the combined entry alone; the type's own entry below still lists its
            // extensions.
            if (!known && distinct.size() < kMaxDistinctExtensions)
                distinct.push_back(extension);
        }
        m_entries.push_back({ describe(*type, extensions), extensions });
    }
    bool opens = selector.getKind() == UFileSelector::kOpenFile || selector.getKind() == UFileSelector::kOpenFiles;
    if (opens) {
        if (distinct.size() > 1) {
            Entry all { String(allTypesText.get()), distinct };
            all.description.append(all.pattern());
            all.description.append(u")");
            m_entries.push_back(all);
        }
        m_entries.push_back({ String(anyTypeText.get()), {} });
    }
    int32 selected = selector.getSelectedFileType();
    // With three file types, -1 becomes index 3: the combined entry if there is one, else the
    // any-type entry.
    if (opens && selected == -1)
        selected = selector.fileTypeCount();
    // The cast to a signed number matters for a save dialog without types: 0 - 1 gives -1, which
    // max lifts to 0, so the clamp range stays valid.
    m_initialIndex = std::clamp(selected, 0, std::max(0, static_cast<int32>(m_entries.size()) - 1));
}

} // namespace Quillmark
