#include "base/modules/components/PluginCacheSection.h"

#include "base/core/object/FUID.h"
#include "base/core/string/String.h"
#include "base/preferences/FDefaults.h"

#include <cstdio>
#include <cstring>

namespace Quillmark {

namespace {

// The key of one field of the class at index.
class ClassKey {
public:
    ClassKey(int32 index, const char8* field)
    {
        std::snprintf(m_text, sizeof m_text, "Class %02i - %s", static_cast<int>(index), field);
    }

    operator const char8*() const { return m_text; }

private:
    char8 m_text[48];
};

// Cuts text to the field and terminates it; a null text leaves the field empty.
template<size_t N>
void copyText(char8 (&field)[N], const char8* text)
{
    field[0] = 0;
    if (text)
        std::strncat(field, text, N - 1);
}

template<size_t N>
void copyText(char16 (&field)[N], const char16* text)
{
    size_t i = 0;
    for (; text && i + 1 < N && text[i]; ++i)
        field[i] = text[i];
    field[i] = 0;
}

} // namespace

void PluginCacheSection::storeFactoryInfo(const FactoryInfoRecord& info, int32 classCount)
{
    m_section.setText8("Vendor", fieldText(info.vendor).narrowText());
    m_section.setText8("Url", fieldText(info.url).narrowText());
    m_section.setText8("Email", fieldText(info.email).narrowText());
    m_section.setInt("Flags", info.flags);
    m_section.setInt("NumClasses", classCount);
}

void PluginCacheSection::restoreFactoryInfo(FactoryInfoRecord& out) const
{
    std::memset(&out, 0, sizeof out);
    copyText(out.vendor, m_section.getText8("Vendor"));
    copyText(out.url, m_section.getText8("Url"));
    copyText(out.email, m_section.getText8("Email"));
    out.flags = m_section.getInt("Flags");
}

int32 PluginCacheSection::countClasses() const
{
    return m_section.getInt("NumClasses");
}

void PluginCacheSection::storeClass(int32 index, const ClassInfoWideRecord& info)
{
    char8 cid[33];
    FUID(info.cid).toString(cid);
    String cidText(cid);
    cidText.toWideString();
    m_section.setString(ClassKey(index, "CID"), cidText.wideText());
    m_section.setInt(ClassKey(index, "Cardinality"), info.cardinality);
    m_section.setText8(ClassKey(index, "Category"), fieldText(info.category).narrowText());
    m_section.setString(ClassKey(index, "Name"), fieldText(info.name).wideText());
    m_section.setInt(ClassKey(index, "ClassFlags"), static_cast<int32>(info.classFlags));
    m_section.setText8(ClassKey(index, "SubCategories"), fieldText(info.subCategories).narrowText());
    m_section.setString(ClassKey(index, "Vendor"), fieldText(info.vendor).wideText());
    m_section.setString(ClassKey(index, "Version"), fieldText(info.version).wideText());
    m_section.setString(ClassKey(index, "SdkVersion"), fieldText(info.sdkVersion).wideText());
}

bool PluginCacheSection::restoreClass(int32 index, ClassInfoWideRecord& out) const
{
    std::memset(&out, 0, sizeof out);
    const char16* cidText = m_section.getString(ClassKey(index, "CID"));
    const char8* category = m_section.getText8(ClassKey(index, "Category"));
    const char16* name = m_section.getString(ClassKey(index, "Name"));
    if (!cidText || !category || !name)
        return false;
    if (!m_section.queryInt(ClassKey(index, "Cardinality"), out.cardinality))
        return false;
    String cidNarrow(cidText);
    FUID cid;
    if (!cidNarrow.toMultiByte() || !cid.fromString(cidNarrow.narrowText()))
        return false;
    cid.toTUID(out.cid);
    copyText(out.category, category);
    copyText(out.name, name);
    out.classFlags = static_cast<uint32>(m_section.getInt(ClassKey(index, "ClassFlags")));
    copyText(out.subCategories, m_section.getText8(ClassKey(index, "SubCategories")));
    copyText(out.vendor, m_section.getString(ClassKey(index, "Vendor")));
    copyText(out.version, m_section.getString(ClassKey(index, "Version")));
    copyText(out.sdkVersion, m_section.getString(ClassKey(index, "SdkVersion")));
    return true;
}

} // namespace Quillmark
