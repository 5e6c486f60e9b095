#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

class FUnknown;

// The records and numbers of the data transfer between programs, as the data objects of
// drags and of the clipboard exchange them. Every format travels as one block of memory.
namespace Ole {

// Clipboard formats. Registered formats (registerClipboardFormat) lie above these.
constexpr uint16 kFormatText = 1;
constexpr uint16 kFormatDib = 8;
constexpr uint16 kFormatUnicodeText = 13;
constexpr uint16 kFormatDropFiles = 15;

constexpr uint32 kStorageNone = 0;
constexpr uint32 kStorageGlobal = 1;
constexpr uint32 kAspectContent = 1;

constexpr tresult kFormatRefused = static_cast<tresult>(0x80040064);
constexpr tresult kStorageUnknown = static_cast<tresult>(0x800300FD);
constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000E);

// Drag and drop: the results of the drag loop, the drop effects and the key-state bits.
constexpr tresult kDragDrop = 0x40100;
constexpr tresult kDragCancel = 0x40101;
constexpr tresult kDragUseDefaultCursors = 0x40102;
constexpr uint32 kDropEffectNone = 0;
constexpr uint32 kDropEffectCopy = 1;
constexpr uint32 kDropEffectMove = 2;
constexpr uint32 kDropEffectLink = 4;
constexpr uint32 kKeyLeftButton = 0x1;
constexpr uint32 kKeyRightButton = 0x2;
constexpr uint32 kKeyShift = 0x4;
constexpr uint32 kKeyControl = 0x8;
constexpr uint32 kKeyMiddleButton = 0x10;
constexpr uint32 kKeyAlt = 0x20;

// The name of the rich text format, registered on first use.
inline constexpr char16 kRichTextFormatName[] = u"Rich Text Format";

// The number of the named format, the same for the rest of the process run.
uint16 registerClipboardFormat(const char16* name);
uint16 richTextFormat();

// A movable block of memory of an exact size, handed between the two ends of a transfer.
class GlobalMemory {
public:
    // A zeroed block of size bytes.
    explicit GlobalMemory(uint32 size);
    GlobalMemory(const void* bytes, uint32 size);
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;

    uint32 size() const { return m_size; }
    // The bytes, valid while the block lives.
    uint8* lock() { return m_bytes.get(); }

private:
    std::unique_ptr<uint8[]> m_bytes;
    uint32 m_size;
};

// Which format a transfer asks for or offers.
struct FormatEtc {
    uint16 format = 0;
    void* targetDevice = nullptr;
    uint32 aspect = kAspectContent;
    int32 index = -1;
    uint32 storage = kStorageGlobal;
};

// The data of one transfer: the block, owned by the medium until releaseStorageMedium.
struct StorageMedium {
    uint32 storage = kStorageNone;
    std::unique_ptr<GlobalMemory> global;
    FUnknown* releaseObject = nullptr;
};

// A request record for format as every data object here asks and offers it.
FormatEtc formatOf(uint16 format);
// Frees the medium's block and clears it.
void releaseStorageMedium(StorageMedium& medium);

} // namespace Ole

} // namespace Quillmark
