#include "extension/rfb/encoders/EncoderChoice.h"

#include "extension/rfb/encoders/EncoderBase.h"
#include "extension/rfb/encoders/EncoderRegistry.h"
#include "extension/rfb/encoders/RawEncoder.h"
#include "extension/rfb/encoders/ZRLEEncoder.h"

#include "platform/system/Assert.h"

#include <algorithm>

namespace Quillmark::RFB {

EncoderChoice::EncoderChoice()
    : m_encoder(EncoderRegistry::createEncoder(Encoder::Raw::kNumber))
    , m_number(Encoder::Raw::kNumber)
{
}

EncoderChoice::~EncoderChoice() = default;

bool EncoderChoice::choose(const std::vector<int32>& encodings)
{
    const auto first = std::find_if(encodings.begin(), encodings.end(), EncoderRegistry::isSupported);
    const int32 chosen = first == encodings.end() ? Encoder::Raw::kNumber : *first;
    if (chosen == m_number)
        return false;
    if (chosen == Encoder::ZRLE::kNumber) {
        if (!m_zrle)
            m_zrle = EncoderRegistry::createEncoder(chosen);
        m_encoder = m_zrle;
    } else {
        m_encoder = EncoderRegistry::createEncoder(chosen);
    }
    QM_ASSERT(m_encoder, "the registry makes every encoding it supports");
    m_number = chosen;
    return true;
}

} // namespace Quillmark::RFB
