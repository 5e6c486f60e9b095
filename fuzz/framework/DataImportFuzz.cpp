// The input as the blocks of another program's data object (texts, a file list, a
// bitmap) and as the data it sent under each MIME type, read as a drop or a paste reads
// them.
#include "base/core/string/String.h"
#include "base/objects/files/FPath.h"
#include "ui/views/dragdrop/ole/MimeDataObject.h"
#include "ui/views/dragdrop/ole/OleImportDataSource.h"
#include "ui/views/tests/ForeignDataObject.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<Test::ForeignDataObject> foreign = adoptRef(new Test::ForeignDataObject);
    for (uint16 format : { Ole::kFormatUnicodeText, Ole::richTextFormat(), Ole::kFormatDropFiles, Ole::kFormatDib })
        foreign->blocks[format].assign(data, data + size);
    OPtr<OleImportDataSource> source = adoptRef(new OleImportDataSource(foreign));
    String text;
    source->getText(text);
    source->getRichText(text);
    for (int32 index = 0; index < source->countPaths(); ++index) {
        String path;
        source->getPath(index)->getFullPath(path);
    }
    source->getBitmap();
    foreign->blocks.clear();
    foreign->blocks[Ole::kFormatText].assign(data, data + size);
    source->getText(text);

    OPtr<MimeDataObject> received = adoptRef(new MimeDataObject);
    for (const char8* type : { MimeDataObject::kUtf8Text, MimeDataObject::kRichText, MimeDataObject::kUriList, MimeDataObject::kBitmap })
        received->setType(type, std::vector<uint8>(data, data + size));
    OPtr<OleImportDataSource> mime = adoptRef(new OleImportDataSource(received));
    mime->getText(text);
    mime->getRichText(text);
    for (int32 index = 0; index < mime->countPaths(); ++index) {
        String path;
        mime->getPath(index)->getFullPath(path);
    }
    mime->getBitmap();
    return 0;
}
