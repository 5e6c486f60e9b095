// One text editor buffer read from an object archive (the attribute form of class version
// 1 or the older plain buffer layout of version 0), then detected, previewed, written with
// CR LF lines in both forms and stored as attributes.
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectArchive archive(stream, false);
    archive.allowClass("UTextEditorBuffer");
    OPtr<CmObject> read = adoptRef(archive.readObject("UTextEditorBuffer"));
    if (!read)
        return 0;
    auto& buffer = static_cast<UTextEditorBuffer&>(*read);
    buffer.detectUtf8();
    String preview;
    buffer.getPreviewText(preview, 40);
    buffer.containsText();
    for (bool wide : { false, true }) {
        OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
        buffer.writeText(*out, wide);
    }
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    buffer.storeAttributes(*tree);
    return 0;
}
