/*
 * Presents one ImageFormat as a codec, splitting its extension list once at construction and
 * handing the same format, held by reference and so required to outlive both, to each encoder it
 * makes.
 */
#include "ui/graphics/cairo/codecs/CairoImageCodec.h"

#include "ui/graphics/cairo/codecs/CairoImageEncoder.h"
#include "base/core/object/OPtr.h"

namespace Quillmark::Graphics {

CairoImageCodec::CairoImageCodec(const ImageFormat& format)
    : m_format(format)
    , m_name(format.name)
{
    splitExtensions(format.extensions, m_extensions);
}

tresult CairoImageCodec::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IImageCodec>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

const char16* CairoImageCodec::getExtension(int32 index)
{
    if (index < 0 || index >= m_extensions.count())
        return nullptr;
    return m_extensions.at(index)->getText16();
}

IImageEncoder* CairoImageCodec::createEncoder()
{
    if (!canEncode())
        return nullptr;
    return new CairoImageEncoder(m_format);
}

void CairoImageCodec::splitExtensions(const char16* text, TArray<IPtr<StringObject>>& out)
{
    if (!text)
        return;
    String rest(text);
    // For "*.JPG;*.JPEG" the first pass finds split = 5, adds "jpg" and removes six characters;
    // the second finds no semicolon, adds "jpeg" and returns. An empty text still adds one empty
    // extension.
    while (true) {
        String piece(rest);
        int32 split = -1;
        for (int32 i = 0; i < rest.length(); ++i)
            if (rest.getChar16(uint32(i)) == u';') {
                split = i;
                break;
            }
        if (split > 0)
            piece.assign(rest, split);
        piece.removeChars(u"*.");
        piece.toLower();
        OPtr<StringObject> extension = adoptRef(new StringObject);
        // An empty string stands in where wideText gives null.
        extension->setText16(piece.wideText() ? piece.wideText() : u"");
        out.add(extension);
        if (split <= 0)
            return;
        rest.remove(0, split + 1);
    }
}

} // namespace Quillmark::Graphics
