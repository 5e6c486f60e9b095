/*
 * Holds frames and their options in two parallel lists until save hands a single frame to the
 * format's encode and empties both, so the encoder can be filled again afterwards.
 */
#include "ui/graphics/cairo/codecs/CairoImageEncoder.h"

namespace Quillmark::Graphics {

tresult CairoImageEncoder::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IImageEncoder>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult CairoImageEncoder::addFrame(IBitmap* bitmap, FUnknown* options)
{
    CairoBitmap* frame = CairoBitmap::fromInterface(bitmap);
    if (!frame)
        return kInvalidArgument;
    m_frames.add(IPtr<CairoBitmap>(frame));
    m_options.add(IPtr<FUnknown>(options));
    return kResultOk;
}

tresult CairoImageEncoder::save(IByteStream* stream)
{
    // The count is tested first, so at(0) is reached only with a frame present.
    bool written = m_frames.count() == 1 && m_format.encode(*m_frames.at(0), stream);
    m_frames.removeAll();
    m_options.removeAll();
    return written ? kResultOk : kResultFalse;
}

} // namespace Quillmark::Graphics
