#include "base/modules/components/PluginClassReader.h"

#include <cstring>

namespace Quillmark {

namespace {

template<class Char, size_t N>
void terminate(Char (&field)[N])
{
    field[N - 1] = 0;
}

// Every text of a record read from a factory ends within its field.
void terminateTexts(ClassInfoWideRecord& record)
{
    terminate(record.category);
    terminate(record.name);
    terminate(record.subCategories);
    terminate(record.vendor);
    terminate(record.version);
    terminate(record.sdkVersion);
}

// Each byte of the 8-bit text becomes one unit, as many as the field holds; the rest of
// the field is zero.
template<size_t N, size_t M>
void widenText(char16 (&out)[N], const char8 (&in)[M])
{
    size_t i = 0;
    for (; i < N && i < M && in[i]; ++i)
        out[i] = static_cast<uint8>(in[i]);
    for (; i < N; ++i)
        out[i] = 0;
}

} // namespace

PluginClassReader::PluginClassReader(IPluginFactory& factory)
    : m_factory(factory)
    , m_factory2(adoptRef(queryInterfaceOf<IPluginFactory2>(&factory)))
    , m_factory3(adoptRef(queryInterfaceOf<IPluginFactory3>(&factory)))
{
}

bool PluginClassReader::read(int32 index, ClassInfoWideRecord& out) const
{
    std::memset(&out, 0, sizeof out);
    if (m_factory3) {
        if (m_factory3->queryClassInfoWide(index, &out) != kResultOk)
            return false;
        terminateTexts(out);
        return true;
    }
    ClassInfoFullRecord full {};
    tresult result = m_factory2 ? m_factory2->queryClassInfoFull(index, &full)
                                : m_factory.queryClassInfo(index, &full.info);
    if (result != kResultOk)
        return false;
    widen(full, out);
    terminateTexts(out);
    return true;
}

void PluginClassReader::widen(const ClassInfoFullRecord& in, ClassInfoWideRecord& out)
{
    std::memcpy(out.cid, in.info.cid, sizeof out.cid);
    out.cardinality = in.info.cardinality;
    std::memcpy(out.category, in.info.category, sizeof out.category);
    widenText(out.name, in.info.name);
    out.classFlags = in.classFlags;
    std::memcpy(out.subCategories, in.subCategories, sizeof out.subCategories);
    widenText(out.vendor, in.vendor);
    widenText(out.version, in.version);
    widenText(out.sdkVersion, in.sdkVersion);
}

} // namespace Quillmark
