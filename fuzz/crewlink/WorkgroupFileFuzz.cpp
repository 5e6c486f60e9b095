// Reads arbitrary bytes as a workgroup file into a document's loaded list.
#include "document/CrewlinkDoc.h"
#include "document/FileManager.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CrewlinkDoc document(nullptr);
    static FileManager files(nullptr, &document);
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), int(size));
    buffer.open(QIODevice::ReadOnly);
    files.readWorkgroupFile(&buffer);
    std::lock_guard locker(document.lock());
    return document.loadedMembers().count() <= FileManager::MaxFileMembers ? 0 : 1;
}
