/*
 * Finds a resource in a module's memory by number or by name and exposes its bytes without copying
 * them. Size and stream requests share one lookup, which load repeats on each call. Only a size
 * above zero is remembered.
 */
#include "base/objects/files/PlatformResource.h"

#include "base/core/string/String.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/process/ModuleResource.h"

#include <limits>

namespace Quillmark {

namespace {

int32_t resourceType(int16 kind)
{
    switch (kind) {
    case PlatformResource::kBitmap:
        return platform::kBitmapResource;
    case PlatformResource::kCursor:
        return platform::kCursorResource;
    default:
        return platform::kRawDataResource;
    }
}

} // namespace

PlatformResource::PlatformResource(int16 kind, int32 id, void* module)
    : m_kind(kind)
    // Resource numbers are 16 bits wide.
    , m_id(id & 0xFFFF)
    , m_module(module ? module : platform::ownModule())
{
}

PlatformResource::PlatformResource(int16 kind, const char16* name, void* module)
    : m_kind(kind)
    , m_id(-1)
    , m_name(name)
    , m_module(module ? module : platform::ownModule())
{
}

bool PlatformResource::find(const unsigned char*& begin, const unsigned char*& end) const
{
    const platform::ModuleResourceRecord* record = nullptr;
    // A name takes precedence over the number, which the name constructor sets to -1.
    if (m_name) {
        String name(m_name);
        if (!name.toMultiByte(kCodePageUtf8))
            return false;
        // The narrow text belongs to the local String, so the lookup has to run inside this block.
        record = platform::findModuleResource(m_module, resourceType(m_kind), -1, name.narrowText());
    } else {
        record = platform::findModuleResource(m_module, resourceType(m_kind), m_id, nullptr);
    }
    // Sizes are kept as int32, so a resource too long for that counts as not found. The outputs
    // stay untouched on failure.
    if (!record || record->end - record->data > std::numeric_limits<int32>::max())
        return false;
    begin = record->data;
    end = record->end;
    return true;
}

int32 PlatformResource::getSize()
{
    // Zero stands for "not known yet", so a missing or empty resource is looked up again on each
    // call.
    if (m_size > 0)
        return m_size;
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    if (!find(begin, end))
        return 0;
    m_size = static_cast<int32>(end - begin);
    return m_size;
}

FMemoryStream* PlatformResource::load()
{
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    if (!find(begin, end))
        return nullptr;
    if (m_size == 0)
        m_size = static_cast<int32>(end - begin);
    // The bytes lie in the module's writable data, so the stream may take them as its own
    // caller memory; it never frees or grows them.
    return new FMemoryStream(const_cast<unsigned char*>(begin), end - begin);
}

} // namespace Quillmark
