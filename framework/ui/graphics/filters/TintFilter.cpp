#include "ui/graphics/filters/TintFilter.h"

#include <cmath>

namespace Quillmark::Graphics {

namespace {

// Luminance weights, their complements and reciprocals.
constexpr float kWeightR = 0.349f;
constexpr float kWeightG = 0.537f;
constexpr float kWeightB = 0.114f;
constexpr float kRestR = 0.651f;
constexpr float kRestG = 0.463f;
constexpr float kRestB = 0.886f;
constexpr float kPerR = 2.8653295f;
constexpr float kPerG = 1.8621974f;
constexpr float kPerB = 8.77193f;

// The tint colour's terms, computed once per run.
struct Tint {
    float r;
    float g;
    float b;
    float luminance;
    float kR;
    float kG;
    float kB;
    double factor;

    Tint(uint32 color, double factor)
        : r(float((color >> 16 & 0xFF) / 255.0))
        , g(float((color >> 8 & 0xFF) / 255.0))
        , b(float((color & 0xFF) / 255.0))
        , luminance(r * kWeightR + g * kWeightG + b * kWeightB)
        , factor(factor)
    {
        // A black tint has no hue of its own: it tints grey, as every grey tint colour does.
        if (luminance == 0) {
            kR = kWeightR;
            kG = kWeightG;
            kB = kWeightB;
            return;
        }
        kR = r * kWeightR / luminance;
        kG = g * kWeightG / luminance;
        kB = b * kWeightB / luminance;
    }
};

// Limits a channel to 0..1 and answers the excess beyond the limit (0 when inside).
bool clip(float& channel, float& excess)
{
    if (channel < 0) {
        excess = channel;
        channel = 0;
        return true;
    }
    if (channel > 1) {
        excess = channel - 1;
        channel = 1;
        return true;
    }
    return false;
}

uint32 outputByte(float tinted, uint32 original, double factor)
{
    return filterByte(std::floor(float(tinted * factor * 255 + original * (1 - factor))));
}

// One pixel's channels on their way to the tint: each is set from the luminance
// difference, and light that a clipped channel cannot take is passed on (the p terms).
class TintedPixel {
public:
    TintedPixel(const Tint& tint, uint32 red, uint32 green, uint32 blue)
        : m_tint(tint)
    {
        float luminance = green / 255.0f * kWeightG + red / 255.0f * kWeightR + blue / 255.0f * kWeightB;
        m_delta = luminance - tint.luminance;
        m_dG = m_delta * tint.kG;
        m_dB = m_delta * tint.kB;
    }

    void run()
    {
        setRed();
        setGreen();
        setBlue();
        passGreenToRed();
        passRed();
        passGreenToBlue();
        passBlue();
    }

    float red() const { return m_r1; }
    float green() const { return m_g1; }
    float blue() const { return m_b1; }

private:
    void setRed()
    {
        m_r1 = m_tint.r + m_delta * m_tint.kR * kPerR;
        float excess = 0;
        m_redClipped = clip(m_r1, excess);
        if (!m_redClipped)
            return;
        float e = excess * kWeightR / kRestR;
        m_dG += e * kWeightG;
        m_dB += e * kWeightB;
    }

    void setGreen()
    {
        m_g1 = m_tint.g + m_dG * kPerG;
        float excess = 0;
        m_greenClipped = clip(m_g1, excess);
        if (!m_greenClipped)
            return;
        float e = excess * kWeightG / kRestG;
        if (m_redClipped) {
            m_dB += e * kRestG;
            return;
        }
        m_dB += e * kWeightB;
        m_pR = e * kWeightR;
    }

    void setBlue()
    {
        m_b1 = m_tint.b + m_dB * kPerB;
        float excess = 0;
        m_blueClipped = clip(m_b1, excess);
        if (!m_blueClipped)
            return;
        float e = excess * kWeightB / kRestB;
        if (m_redClipped) {
            if (!m_greenClipped)
                m_pG = e * kRestB;
        } else if (!m_greenClipped) {
            m_pR += e * kWeightR;
            m_pG = e * kWeightG;
        } else {
            m_pR += e * kRestB;
        }
    }

    // Green takes what blue passed on; its own excess goes to red.
    void passGreenToRed()
    {
        if (m_pG == 0)
            return;
        m_g1 += m_pG * kPerG;
        m_pG = 0;
        float excess = 0;
        if (!clip(m_g1, excess))
            return;
        if (!m_redClipped)
            m_pR += excess * kWeightG;
        m_greenClipped = true;
    }

    void passRed()
    {
        if (m_pR == 0)
            return;
        m_r1 += m_pR * kPerR;
        float excess = 0;
        if (!clip(m_r1, excess))
            return;
        float e = excess * kWeightR / kRestR;
        if (!m_greenClipped && !m_blueClipped) {
            m_pG += e * kWeightG;
            m_pB = e * kWeightB;
        } else if (!m_greenClipped) {
            m_pG += e * kRestR;
        } else if (!m_blueClipped) {
            m_pB = e * kRestR;
        }
    }

    // Green takes what red passed on; its own excess goes to blue.
    void passGreenToBlue()
    {
        if (m_pG == 0)
            return;
        m_g1 += m_pG * kPerG;
        float excess = 0;
        if (clip(m_g1, excess) && !m_blueClipped)
            m_pB += excess * kWeightG;
    }

    void passBlue()
    {
        if (m_pB == 0)
            return;
        m_b1 += m_pB * kPerB;
        float excess = 0;
        clip(m_b1, excess);
    }

    const Tint& m_tint;
    float m_delta = 0;
    float m_dG = 0;
    float m_dB = 0;
    float m_r1 = 0;
    float m_g1 = 0;
    float m_b1 = 0;
    float m_pR = 0;
    float m_pG = 0;
    float m_pB = 0;
    bool m_redClipped = false;
    bool m_greenClipped = false;
    bool m_blueClipped = false;
};

uint32 tintPixel(const Tint& tint, uint32 argb)
{
    uint32 red = argb >> 16 & 0xFF;
    uint32 green = argb >> 8 & 0xFF;
    uint32 blue = argb & 0xFF;
    TintedPixel pixel(tint, red, green, blue);
    pixel.run();
    uint32 r = outputByte(pixel.red(), red, tint.factor);
    uint32 g = outputByte(pixel.green(), green, tint.factor);
    uint32 b = outputByte(pixel.blue(), blue, tint.factor);
    if (b == 0)
        b = 1;
    return (argb & 0xFF000000) | r << 16 | g << 8 | b;
}

} // namespace

void TintFilter::declareParameters()
{
    addParameter("color", int64(0xFFFF0000));
    addParameter("factor", 1.0);
}

IPtr<IBitmap> TintFilter::process()
{
    Tint tint(integerParameter("color"), doubleParameter("factor"));
    return mapPixels(0, kLockWrite, [&tint](uint32 argb) { return tintPixel(tint, argb); });
}

} // namespace Quillmark::Graphics
