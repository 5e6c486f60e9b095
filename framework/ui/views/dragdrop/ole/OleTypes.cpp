/*
 * Gives registered clipboard formats their numbers for the process run and manages the memory
 * blocks that carry transferred data. A StorageMedium owns its block until releaseStorageMedium
 * empties it.
 */
#include "ui/views/dragdrop/ole/OleTypes.h"

#include "base/core/object/FUnknown.h"
#include "platform/system/Assert.h"

#include <cstring>
#include <map>
#include <string>

namespace Quillmark::Ole {

namespace {

// The first number given to a registered format.
constexpr uint16 kFirstRegisteredFormat = 0xC000;

} // namespace

uint16 registerClipboardFormat(const char16* name)
{
    QM_ASSERT(name && *name, "a registered format needs a name");
    static std::map<std::u16string, uint16> formats;
    // emplace leaves an existing name untouched and yields its old entry, so numbers never shift:
    // the first name gets 0xC000, the next new one 0xC001.
    auto [entry, isNew] = formats.emplace(name, uint16(kFirstRegisteredFormat + formats.size()));
    return entry->second;
}

uint16 richTextFormat()
{
    static const uint16 format = registerClipboardFormat(kRichTextFormatName);
    return format;
}

// A size of 0 still allocates one byte, while size() reports 0.
GlobalMemory::GlobalMemory(uint32 size)
    : m_bytes(new uint8[size == 0 ? 1 : size]())
    , m_size(size)
{
}

GlobalMemory::GlobalMemory(const void* bytes, uint32 size)
    : GlobalMemory(size)
{
    if (size > 0)
        std::memcpy(m_bytes.get(), bytes, size);
}

FormatEtc formatOf(uint16 format)
{
    FormatEtc record;
    record.format = format;
    return record;
}

// Clearing both pointers makes a second call on the same medium harmless.
void releaseStorageMedium(StorageMedium& medium)
{
    medium.global.reset();
    medium.storage = kStorageNone;
    if (medium.releaseObject)
        medium.releaseObject->release();
    medium.releaseObject = nullptr;
}

} // namespace Quillmark::Ole
