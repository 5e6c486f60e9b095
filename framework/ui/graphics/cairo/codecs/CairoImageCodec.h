#pragma once

#include "ui/graphics/interfaces/IImageCodec.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/StringObject.h"
#include "base/core/templates/TArray.h"

namespace Quillmark::Graphics {

// One image format of the back end as a codec: its description, its extensions and what
// it decodes and encodes.
class CairoImageCodec : public FObject, public IImageCodec {
    QM_CLASS(CairoImageCodec, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit CairoImageCodec(const ImageFormat& format);
    CairoImageCodec(const CairoImageCodec&) = delete;
    CairoImageCodec& operator=(const CairoImageCodec&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    const char16* getName() override { return m_name.wideText(); }
    int32 countExtensions() override { return m_extensions.count(); }
    const char16* getExtension(int32 index) override;
    int32 reserved() override { return 0; }
    bool canDecode() override { return m_format.decodes; }
    bool canEncode() override { return m_format.encodes; }
    [[nodiscard]] IImageEncoder* createEncoder() override;

    // Splits an extension list such as "*.JPG;*.JPEG" at its semicolons into pieces
    // without '*' and '.', in lower case; text after a leading semicolon is one piece.
    static void splitExtensions(const char16* text, TArray<IPtr<StringObject>>& out);

private:
    ~CairoImageCodec() override = default;

    const ImageFormat& m_format;
    String m_name;
    TArray<IPtr<StringObject>> m_extensions;
};

} // namespace Quillmark::Graphics
