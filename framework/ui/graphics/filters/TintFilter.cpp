/*
 * Recolours pixels by shifting the tint colour until its luminance equals the pixel's, then
 * blending the result with the input. The tint's terms are worked out once per run and shared by
 * all pixels. Each pixel computes red, green and blue in that order; light lost to clipping goes
 * forward to channels not yet computed, or waits for the correction passes that follow.
 */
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

    // Luminance is computed from r, g and b, so these must stay declared ahead of it. The top byte
    // of color is not read.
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
        // The three shares add up to 1. Moving by delta therefore scales the colour: r + delta *
        // kR * kPerR equals r * (luminance + delta) / luminance, which keeps the hue until a
        // channel clips.
        kR = r * kWeightR / luminance;
        kG = g * kWeightG / luminance;
        kB = b * kWeightB / luminance;
    }
};

// Limits a channel to 0..1 and answers the excess beyond the limit (0 when inside).
bool clip(float& channel, float& excess)
{
    // Excess is written only when the answer is true, so callers read it behind that test. It is
    // negative below 0 and positive above 1.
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
    // The tinted channel is 0..1 but the original is 0..255, hence the single 255. Tinted 0.5 over
    // original 200 at factor 0.25 gives 31.875 + 150, floored to 181.
    return filterByte(std::floor(float(tinted * factor * 255 + original * (1 - factor))));
}

// With a pure red tint, grey 128 has luminance 0.502 and delta 0.153. Red reaches 1.438 and clips;
// its excess 0.438 becomes e = 0.235, which lifts green and blue to 0.235 each. The luminance is
// again 0.349 + 0.651 * 0.235 = 0.502.
uint32 tintPixel(const Tint& tint, uint32 argb)
{
    uint32 red = argb >> 16 & 0xFF;
    uint32 green = argb >> 8 & 0xFF;
    uint32 blue = argb & 0xFF;
    float luminance = green / 255.0f * kWeightG + red / 255.0f * kWeightR + blue / 255.0f * kWeightB;
    float delta = luminance - tint.luminance;
    float dG = delta * tint.kG;
    float dB = delta * tint.kB;
    // These hold luminance owed to channels that are already computed; the passes below pay it
    // out.
    float pR = 0;
    float pG = 0;
    float pB = 0;
    float excess = 0;

    float r1 = tint.r + delta * tint.kR * kPerR;
    bool redClipped = clip(r1, excess);
    if (redClipped) {
        float e = excess * kWeightR / kRestR;
        dG += e * kWeightG;
        dB += e * kWeightB;
    }

    float g1 = tint.g + dG * kPerG;
    bool greenClipped = clip(g1, excess);
    if (greenClipped) {
        float e = excess * kWeightG / kRestG;
        if (redClipped) {
            // Only blue can still take light here, and e * kRestG is the whole of green's excess
            // in luminance.
            dB += e * kRestG;
        } else {
            dB += e * kWeightB;
            pR = e * kWeightR;
        }
    }

    float b1 = tint.b + dB * kPerB;
    bool blueClipped = clip(b1, excess);
    if (blueClipped) {
        float e = excess * kWeightB / kRestB;
        if (redClipped) {
            if (!greenClipped)
                pG = e * kRestB;
        } else if (!greenClipped) {
            pR += e * kWeightR;
            pG = e * kWeightG;
        } else {
            pR += e * kRestB;
        }
    }

    if (pG != 0) {
        g1 += pG * kPerG;
        if (g1 < 0 || g1 > 1) {
            float over = g1 < 0 ? g1 : g1 - 1;
            if (!redClipped)
                pR += over * kWeightG;
            // Marking green as clipped keeps the red pass from sending light back to it.
            g1 = g1 < 0 ? 0 : 1;
            greenClipped = true;
        }
        // Cleared because the red pass may put a new share here for the second green pass.
        pG = 0;
    }

    if (pR != 0) {
        r1 += pR * kPerR;
        if (clip(r1, excess)) {
            float e = excess * kWeightR / kRestR;
            if (!greenClipped) {
                if (!blueClipped) {
                    pG += e * kWeightG;
                    pB = e * kWeightB;
                } else {
                    pG += e * kRestR;
                }
            } else if (!blueClipped) {
                pB = e * kRestR;
            }
        }
    }

    if (pG != 0) {
        g1 += pG * kPerG;
        if (g1 < 0 || g1 > 1) {
            float over = g1 < 0 ? g1 : g1 - 1;
            if (!blueClipped)
                pB += over * kWeightG;
            g1 = g1 < 0 ? 0 : 1;
        }
    }

    if (pB != 0) {
        b1 += pB * kPerB;
        // Blue is settled last, so what it cannot take is dropped.
        b1 = b1 < 0 ? 0 : b1 > 1 ? 1 : b1;
    }

    uint32 r = outputByte(r1, red, tint.factor);
    uint32 g = outputByte(g1, green, tint.factor);
    uint32 b = outputByte(b1, blue, tint.factor);
    if (b == 0)
        b = 1;
    return (argb & 0xFF000000) | r << 16 | g << 8 | b;
}

} // namespace

void TintFilter::declareParameters()
{
    // The literal is unsigned, so it widens to a positive int64 and the colour bits stay intact.
    addParameter("color", int64(0xFFFF0000));
    addParameter("factor", 1.0);
}

IPtr<IBitmap> TintFilter::process()
{
    Tint tint(integerParameter("color"), doubleParameter("factor"));
    return mapPixels(0, kLockWrite, [&tint](uint32 argb) { return tintPixel(tint, argb); });
}

} // namespace Quillmark::Graphics
