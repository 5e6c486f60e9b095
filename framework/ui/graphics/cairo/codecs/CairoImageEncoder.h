#pragma once

#include "ui/graphics/interfaces/IImageEncoder.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

namespace Quillmark::Graphics {

// Collects bitmaps of this back end and writes them in one format. The formats here hold
// one image each, so a save writes exactly one frame.
class CairoImageEncoder : public FObject, public IImageEncoder {
    QM_CLASS(CairoImageEncoder, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit CairoImageEncoder(const ImageFormat& format)
        : m_format(format)
    {
    }
    CairoImageEncoder(const CairoImageEncoder&) = delete;
    CairoImageEncoder& operator=(const CairoImageEncoder&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult setOption(const char8*, const void*) override { return kNotImplemented; }
    // kInvalidArgument for a bitmap of another back end.
    tresult addFrame(IBitmap* bitmap, FUnknown* options) override;
    // 0 when one frame was written; 1 for none, for several (no format here holds more
    // than one) and for a failed write. The frames are forgotten in every case.
    tresult save(IByteStream* stream) override;

    int32 countFrames() const { return m_frames.count(); }

private:
    ~CairoImageEncoder() override = default;

    const ImageFormat& m_format;
    TArray<IPtr<CairoBitmap>> m_frames;
    TArray<IPtr<FUnknown>> m_options;
};

} // namespace Quillmark::Graphics
