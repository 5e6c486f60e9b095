/*
 * Tests the bitmap filters: their creation by name, their typed parameters, the output they keep,
 * and the pixels each one makes. A typical test gets a filter from the fixture, sets parameters by
 * name, runs it on a small bitmap of literal pixels and compares the result. In the parameter
 * calls, index 0 addresses the inputs and index 1 the output. Tests that ask for
 * kLockPremultiplied read and write the stored form directly, which spares them the rounding
 * between straight and premultiplied colours.
 */
#include "ui/graphics/tests/FilterTestSupport.h"

#include "ui/graphics/filters/BitmapFilterFactory.h"
#include "ui/graphics/filters/FilterCreation.h"
#include "ui/graphics/filters/PNMScaleFilter.h"
#include "ui/graphics/filters/StandardFilters.h"
#include "ui/graphics/filters/TransformMatrixFilter.h"
#include "ui/graphics/filters/TransformMatrixObject.h"
#include "ui/graphics/filters/Vector.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "ui/graphics/interfaces/IVector.h"
#include "base/core/runtime/UpdateHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Graphics;
using namespace Quillmark::Graphics::FilterTestSupport;

namespace {

class BitmapFilterTest : public testing::Test, public FilterFixture {
protected:
    // Borrowed from the graphics factory. FilterFixture is a base class, so its factory is ready
    // before this member is initialised.
    IBitmapFilterFactory* filters = factory->getBitmapFilterFactory();

    // Also demands the float type, so reading an integer or object parameter through this fails
    // the test.
    double doubleOf(IBitmapFilter* filter, const char8* name)
    {
        VariantValue value;
        EXPECT_EQ(filter->getParameter(name, value, 0), kResultOk) << name;
        EXPECT_EQ(value.type, VariantValue::kFloat) << name;
        return value.floatValue;
    }

    // Runs the filter with the parameters on a one-pixel bitmap of the straight colour.
    uint32 onePixel(const char8* name, uint32 argb, std::initializer_list<std::pair<const char8*, double>> parameters)
    {
        OPtr<IBitmapFilter> made = filter(name);
        for (auto [key, number] : parameters)
            EXPECT_EQ(set(made, key, number), kResultOk) << key;
        OPtr<IBitmap> input = make(1, 1, { argb });
        IPtr<IBitmap> output = run(made, input);
        // A filter without output gives a marker value, which avoids reading pixels through a null
        // bitmap.
        return output ? pixels(output)[0] : 0xDEADBEEF;
    }
};

// A filter that only counts its creations.
int32 creations = 0;
// Passes the name on to the standard creator, so a name unknown there gives null even when it has
// been registered with this function.
IBitmapFilter* countingCreator(const char8* name, FUnknown* context)
{
    ++creations;
    return createStandardFilter(name, context);
}

} // namespace

TEST_F(BitmapFilterTest, TheFactoryIsOneObjectWithTheSevenNamesCaseSensitive)
{
    EXPECT_EQ(factory->getBitmapFilterFactory(), filters);
    const char8* names[] = { "AdjustHSL", "Desaturate", "ReplaceColor", "Tint", "Mirror", "Rotate", "PNMScale" };
    ASSERT_EQ(filters->countFilters(), 7);
    for (int32 i = 0; i < 7; ++i)
        EXPECT_STREQ(filters->getFilterName(i), names[i]);
    // Positions outside the list answer with empty text, not null.
    EXPECT_STREQ(filters->getFilterName(7), "");
    EXPECT_STREQ(filters->getFilterName(-1), "");

    // Names must match exactly; a different case or a trailing blank finds nothing.
    EXPECT_EQ(filter("adjusthsl"), nullptr);
    EXPECT_EQ(filter("AdjustHSL "), nullptr);
    EXPECT_EQ(filters->createFilter(nullptr), nullptr);
    OPtr<IBitmapFilter> first = filter("AdjustHSL");
    OPtr<IBitmapFilter> second = filter("AdjustHSL");
    ASSERT_TRUE(first && second);
    // Filters carry their own parameters and output, so two requests for one name must not share
    // an object.
    EXPECT_NE(first.get(), second.get());
}

// A taken name is answered with kResultFalse and keeps its standard creator, which is why no
// creation is counted for "Tint".
TEST_F(BitmapFilterTest, RegistrationKeepsTheFirstCreatorAndUnregisters)
{
    // The counter is shared by the whole file and has to start from 0 here.
    creations = 0;
    EXPECT_EQ(filters->registerFilter(countingCreator, "Tint"), kResultFalse);
    OPtr<IBitmapFilter> tint = filter("Tint");
    EXPECT_EQ(creations, 0);

    EXPECT_EQ(filters->registerFilter(countingCreator, "Extra"), kResultOk);
    EXPECT_EQ(filters->countFilters(), 8);
    // The standard creator knows no "Extra".
    EXPECT_EQ(filter("Extra"), nullptr);
    // The creator was asked once; its null result is what the caller received.
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(filters->unregisterFilter("Extra"), kResultOk);
    EXPECT_EQ(filters->unregisterFilter("Extra"), kResultFalse);
    EXPECT_EQ(filters->countFilters(), 7);
}

TEST_F(BitmapFilterTest, ParametersAreDeclaredWithTheirTypesAndDefaults)
{
    struct Case {
        const char8* filter;
        std::vector<std::pair<std::string, int32>> parameters;
    };
    // In the table, type 0 is a floating-point number, 1 an integer (the colours), 2 a bitmap and
    // 3 another object, such as the vector for a centre or a size.
    const Case cases[] = {
        { "AdjustHSL", { { "Bitmap", 2 }, { "hueOffset", 0 }, { "saturationShift", 0 }, { "luminanceShift", 0 } } },
        { "Desaturate", { { "Bitmap", 2 }, { "grayFactor", 0 }, { "alphaFactor", 0 } } },
        { "ReplaceColor", { { "Bitmap", 2 }, { "colorToReplace", 1 }, { "replaceColor", 1 } } },
        { "Tint", { { "Bitmap", 2 }, { "color", 1 }, { "factor", 0 } } },
        { "Mirror", { { "Bitmap", 2 }, { "horizontal", 0 }, { "vertical", 0 } } },
        { "Rotate", { { "Bitmap", 2 }, { "angle", 0 }, { "center", 3 }, { "interpolation", 0 }, { "extend", 0 } } },
        { "PNMScale", { { "Bitmap", 2 }, { "destinationSize", 3 } } },
    };
    for (const Case& c : cases) {
        OPtr<IBitmapFilter> made = filter(c.filter);
        ASSERT_EQ(made->getParameterCount(0), int32(c.parameters.size())) << c.filter;
        for (int32 i = 0; i < int32(c.parameters.size()); ++i) {
            EXPECT_EQ(made->getParameterName(i, 0), c.parameters[size_t(i)].first) << c.filter;
            EXPECT_EQ(made->getParameterType(i, 0), c.parameters[size_t(i)].second) << c.filter << " " << i;
        }
        // Past the end, the input side answers with empty text while the output side, checked
        // below, answers with null. Both give the type 0xFFFF.
        EXPECT_STREQ(made->getParameterName(int32(c.parameters.size()), 0), "");
        EXPECT_EQ(made->getParameterType(int32(c.parameters.size()), 0), 0xFFFF);
        EXPECT_EQ(made->getParameterCount(1), 1);
        EXPECT_STREQ(made->getParameterName(0, 1), "Bitmap");
        EXPECT_EQ(made->getParameterName(1, 1), nullptr);
        EXPECT_EQ(made->getParameterType(0, 1), 2);
        EXPECT_EQ(made->getParameterType(1, 1), 0xFFFF);
    }

    OPtr<IBitmapFilter> tint = filter("Tint");
    VariantValue color;
    ASSERT_EQ(tint->getParameter("color", color, 0), kResultOk);
    EXPECT_EQ(color.intValue, 0xFFFF0000);
    EXPECT_EQ(doubleOf(tint, "factor"), 1.0);
    OPtr<IBitmapFilter> rotate = filter("Rotate");
    VariantValue center;
    ASSERT_EQ(rotate->getParameter("center", center, 0), kResultOk);
    // The variant hands the centre out as a plain object, so its vector interface has to be
    // queried; adoptRef takes over the reference which that query adds.
    OPtr<IVector> vector = adoptRef(queryInterfaceOf<IVector>(center.object));
    ASSERT_TRUE(vector);
    EXPECT_EQ(vector->getCount(), 2);
    EXPECT_EQ(vector->getX(), 0.5);
    EXPECT_EQ(vector->getY(), 0.5);
    VariantValue missing;
    // Parameter names are case-sensitive: the declared one is "angle".
    EXPECT_EQ(rotate->getParameter("Angle", missing, 0), kInvalidArgument);
}

TEST_F(BitmapFilterTest, WrongParameterTypesAndObjectsAreRefused)
{
    OPtr<IBitmapFilter> hsl = filter("AdjustHSL");
    // An integer is not converted to a floating-point number; the type has to match the declared
    // one.
    EXPECT_EQ(setInteger(hsl, "hueOffset", 1), kInvalidArgument);
    EXPECT_EQ(set(hsl, "hueoffset", 1), kInvalidArgument);
    EXPECT_EQ(set(hsl, nullptr, 1), kInvalidArgument);
    // This is still the default, so the refused calls above changed nothing.
    EXPECT_EQ(doubleOf(hsl, "hueOffset"), 0.5);

    OPtr<Vector> notABitmap = adoptRef(new Vector(1, 1));
    EXPECT_EQ(setObject(hsl, "Bitmap", static_cast<IVector*>(notABitmap.get())), kInvalidArgument);
    EXPECT_EQ(setObject(hsl, "Bitmap", nullptr), kInvalidArgument);

    OPtr<IBitmapFilter> rotate = filter("Rotate");
    OPtr<IBitmap> bitmap = make(1, 1, { 0 });
    EXPECT_EQ(setObject(rotate, "center", bitmap), kInvalidArgument);
    EXPECT_EQ(set(rotate, "angle", 0.25), kResultOk);
    EXPECT_EQ(setInteger(rotate, "angle", 1), kInvalidArgument);
    EXPECT_EQ(doubleOf(rotate, "angle"), 0.25);

    // An owned value is of the same type as a borrowed one.
    VariantValue owned;
    // The owner bit stands beside kObject, so the type check has to leave it out of the
    // comparison.
    owned.type = VariantValue::kObject | VariantValue::kOwner;
    owned.object = static_cast<IVector*>(new Vector(0.25, 0.75));
    EXPECT_EQ(rotate->setParameter("center", owned), kResultOk);
}

TEST_F(BitmapFilterTest, TheOutputIsKeptUntilAParameterChanges)
{
    OPtr<IBitmapFilter> desaturate = filter("Desaturate");
    VariantValue out;
    // Without an input bitmap the output cannot be made, which is a failure; a misspelt output
    // name is an invalid argument instead.
    EXPECT_EQ(desaturate->getParameter("Bitmap", out, 1), kResultFailed);
    EXPECT_EQ(desaturate->getParameter("bitmap", out, 1), kInvalidArgument);

    OPtr<IBitmap> input = make(2, 1, { 0xFF102030, 0x80405060 });
    IPtr<IBitmap> first = run(desaturate, input);
    ASSERT_TRUE(first);
    VariantValue again;
    ASSERT_EQ(desaturate->getParameter("Bitmap", again, 1), kResultOk);
    // The type is kObject without the owner bit: the variant only borrows the output.
    EXPECT_EQ(again.type, VariantValue::kObject);
    EXPECT_EQ(again.object, static_cast<FUnknown*>(first.get()));

    // A refused set keeps the output; a successful one drops it.
    EXPECT_EQ(setInteger(desaturate, "grayFactor", 2), kInvalidArgument);
    ASSERT_EQ(desaturate->getParameter("Bitmap", again, 1), kResultOk);
    EXPECT_EQ(again.object, static_cast<FUnknown*>(first.get()));
    EXPECT_EQ(set(desaturate, "alphaFactor", 0.5), kResultOk);
    ASSERT_EQ(desaturate->getParameter("Bitmap", again, 1), kResultOk);
    // The first output is still held here, so the new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(again.object, static_cast<FUnknown*>(first.get()));
}

TEST_F(BitmapFilterTest, FiltersOfAGoneFactoryMakeNoOutput)
{
    OPtr<IGraphicsFactory> own = adoptRef(createGraphicsFactory("GDI"));
    IPtr<IBitmapFilterFactory> kept = own->getBitmapFilterFactory();
    OPtr<IBitmap> input = make(1, 1, { 0xFF000000 });
    {
        // A filter keeps its graphics factory alive.
        OPtr<IBitmapFilter> alive = adoptRef(kept->createFilter("ReplaceColor"));
        // From here on the filter is what keeps the graphics factory in existence.
        own = nullptr;
        IPtr<IBitmap> output = run(alive, input);
        ASSERT_TRUE(output);
        EXPECT_EQ(pixels(output)[0], 0xFF808080u);
    }
    // The earlier filter ended with the block, and the graphics factory with it. The filter
    // factory still creates filters, but they no longer have anything to make an output bitmap
    // with.
    OPtr<IBitmapFilter> late = adoptRef(kept->createFilter("ReplaceColor"));
    ASSERT_TRUE(late);
    EXPECT_FALSE(run(late, input));
}

TEST_F(BitmapFilterTest, ReplaceColorMatchesAllThirtyTwoBits)
{
    OPtr<IBitmapFilter> replace = filter("ReplaceColor");
    // By default opaque black is replaced by 0xFF808080. The second pixel differs from black in
    // alpha alone and the third by 1 in red, so both must stay as they are.
    OPtr<IBitmap> input = make(3, 1, { 0xFF000000, 0x80000000, 0xFF010000 });
    EXPECT_EQ(pixels(run(replace, input)), (std::vector<uint32> { 0xFF808080, 0x80000000, 0xFF010000 }));
}

TEST_F(BitmapFilterTest, DesaturateAveragesTruncatesAndClamps)
{
    // The sum 10 + 11 + 13 is 34, and 34 / 3 = 11.33 is cut to 11, which is 0x0B.
    EXPECT_EQ(onePixel("Desaturate", 0xFF0A0B0D, {}), 0xFF0B0B0Bu);
    // Half the alpha, the grey within what premultiplied storage keeps at alpha 127.
    uint32 faded = onePixel("Desaturate", 0xFF646464, { { "alphaFactor", 0.5 } });
    // Half of 255 is 127.5, cut to 127.
    EXPECT_EQ(faded >> 24, 0x7Fu);
    EXPECT_NEAR(double(faded & 0xFF), 100, 1);
    // Factors above 1 stop at 255 instead of wrapping.
    EXPECT_EQ(onePixel("Desaturate", 0xFFC8C8C8, { { "grayFactor", 2 } }), 0xFFFFFFFFu);
    // Alpha 200 doubled is 400 and stops at 255; the grey of 16 is left alone.
    EXPECT_EQ(onePixel("Desaturate", 0xC8101010, { { "alphaFactor", 2 } }), 0xFF101010u);
    // The lower end is held as well: -16 becomes 0.
    EXPECT_EQ(onePixel("Desaturate", 0xFF101010, { { "grayFactor", -1 } }), 0xFF000000u);
}

// At factor 0 a blue of 0 comes back as 1, so 0xFF808000 gives 0xFF808001; the expected value
// copies this with max. The other checks use the default tint, opaque red at factor 1.
TEST_F(BitmapFilterTest, TintKeepsLuminanceAndMovesClippedLight)
{
    // Factor 0 gives the input back, except a blue of 0.
    for (uint32 argb : { 0xFF123456u, 0xFF808000u, 0x80402010u })
        EXPECT_EQ(onePixel("Tint", argb, { { "factor", 0 } }), (argb & 0xFFFFFF00) | std::max<uint32>(argb & 0xFF, 1)) << std::hex << argb;
    // White tinted red: red clips and the rest of the light goes to green and blue.
    EXPECT_EQ(onePixel("Tint", 0xFFFFFFFF, {}), 0xFFFFFFFFu);
    // Mid grey tinted red: red above green and blue, the luminance kept.
    uint32 tinted = onePixel("Tint", 0xFF808080, {});
    uint32 r = tinted >> 16 & 0xFF, g = tinted >> 8 & 0xFF, b = tinted & 0xFF;
    EXPECT_GT(r, g);
    EXPECT_EQ(g, b);
    // The three weights add up to 1, so the grey of 0x80 has luminance 128. The tolerance of 2
    // allows for rounding in the channels.
    EXPECT_NEAR(r * 0.349 + g * 0.537 + b * 0.114, 128, 2);
}

TEST_F(BitmapFilterTest, ABlackTintMakesGreyOfThePixelsLuminance)
{
    OPtr<IBitmapFilter> tint = filter("Tint");
    ASSERT_EQ(setInteger(tint, "color", 0xFF000000), kResultOk);
    OPtr<IBitmap> input = make(1, 1, { 0xFF4080C0 });
    uint32 grey = pixels(run(tint, input))[0];
    EXPECT_EQ(grey >> 16 & 0xFF, grey >> 8 & 0xFF);
    EXPECT_EQ(grey >> 8 & 0xFF, grey & 0xFF);
    // The weighted sum is 64 * 0.349 + 128 * 0.537 + 192 * 0.114 = 112.96, so the grey should be
    // close to 113.
    EXPECT_NEAR(double(grey & 0xFF), 0x40 * 0.349 + 0x80 * 0.537 + 0xC0 * 0.114, 1);
}

TEST_F(BitmapFilterTest, AdjustHSLShiftsHueAndKeepsAlpha)
{
    // A hueOffset of 0.5 is neutral and 1.0 turns the hue by 180 degrees, which takes red to cyan.
    // The conversion ends at 0xFE where full cyan would have 0xFF.
    EXPECT_EQ(onePixel("AdjustHSL", 0xFFFF0000, { { "hueOffset", 1.0 } }), 0xFF00FEFEu);
    EXPECT_EQ(onePixel("AdjustHSL", 0, { { "hueOffset", 1.0 } }), 0u);
    // A translucent pixel keeps its alpha and turns as the opaque one does (within what
    // premultiplied storage keeps).
    uint32 translucent = onePixel("AdjustHSL", 0x80FF0000, { { "hueOffset", 1.0 } });
    EXPECT_EQ(translucent >> 24, 0x80u);
    EXPECT_LE(translucent >> 16 & 0xFF, 1u);
    EXPECT_NEAR(double(translucent >> 8 & 0xFF), 254, 2);
    // A luminance shift below one unit leaves the curve alone; the pixel still passes the
    // conversion, whose lightness is looked up at whole steps.
    uint32 passed = onePixel("AdjustHSL", 0xFF336699, { { "luminanceShift", 0.502 } });
    // The setting 0.502 is a shift of 0.4 percent, just off the neutral 0.5 at which the input
    // would be handed back without conversion. The conversion costs red and green one unit each:
    // 0x33 becomes 0x32 and 0x66 becomes 0x65.
    EXPECT_EQ(passed, 0xFF326599u);
    // Full brightening and darkening reach towards white and black.
    EXPECT_GT(onePixel("AdjustHSL", 0xFF808080, { { "luminanceShift", 1.0 } }) & 0xFF, 0xC0u);
    EXPECT_LT(onePixel("AdjustHSL", 0xFF808080, { { "luminanceShift", 0.0 } }) & 0xFF, 0x60u);
    // Saturation -100 percent gives grey.
    uint32 grey = onePixel("AdjustHSL", 0xFFFF0000, { { "saturationShift", 0.0 } });
    EXPECT_EQ(grey >> 16 & 0xFF, grey & 0xFF);
}

// A neutral filter returns the input object itself rather than a copy, so whoever writes to such
// an output also changes the input. The test compares pointers; the pixel values play no part.
TEST_F(BitmapFilterTest, NeutralFiltersHandBackTheInput)
{
    OPtr<IBitmap> input = make(2, 2, { 1, 2, 3, 4 });
    OPtr<IBitmapFilter> hsl = filter("AdjustHSL");
    EXPECT_EQ(run(hsl, input).get(), input.get());
    OPtr<IBitmapFilter> mirror = filter("Mirror");
    // The flags are floating-point numbers that switch at 0.5, so 0.4 still counts as off.
    ASSERT_EQ(set(mirror, "horizontal", 0.4), kResultOk);
    ASSERT_EQ(set(mirror, "vertical", 0.4), kResultOk);
    EXPECT_EQ(run(mirror, input).get(), input.get());
}

TEST_F(BitmapFilterTest, MirrorFlipsWholePixels)
{
    // The rows are 1 2, 3 4 and 5 6. Such values have alpha 0 and would lose their colour in
    // straight form; premultiplied access keeps them as written, so each marks its pixel's place.
    OPtr<IBitmap> input = make(2, 3, { 1, 2, 3, 4, 5, 6 }, kLockPremultiplied);
    struct Case {
        double horizontal;
        double vertical;
        std::vector<uint32> expected;
    };
    const Case cases[] = {
        { 1, 0, { 2, 1, 4, 3, 6, 5 } },
        { 0, 1, { 5, 6, 3, 4, 1, 2 } },
        { 0.5, 0.5, { 6, 5, 4, 3, 2, 1 } },
    };
    for (const Case& c : cases) {
        OPtr<IBitmapFilter> mirror = filter("Mirror");
        set(mirror, "horizontal", c.horizontal);
        set(mirror, "vertical", c.vertical);
        EXPECT_EQ(pixels(run(mirror, input), kLockPremultiplied), c.expected) << c.horizontal << " " << c.vertical;
    }
}

TEST_F(BitmapFilterTest, PNMScaleAveragesAreasInFixedPoint)
{
    // Sizes are multiplied by the largest power of two that keeps them at 4096 or below: 100 * 32
    // = 3200, 3 * 1024 = 3072 and 1 * 4096 = 4096. A size already above that, such as 5000, is
    // held at 4096.
    EXPECT_EQ(PNMScaleFilter::fixedPointScale(100), 3200);
    EXPECT_EQ(PNMScaleFilter::fixedPointScale(5000), 4096);
    EXPECT_EQ(PNMScaleFilter::fixedPointScale(1), 4096);
    EXPECT_EQ(PNMScaleFilter::fixedPointScale(4096), 4096);
    EXPECT_EQ(PNMScaleFilter::fixedPointScale(3), 3072);

    auto scale = [this](IBitmap* input, double width, double height) {
        OPtr<IBitmapFilter> pnm = filter("PNMScale");
        OPtr<Vector> size = adoptRef(new Vector(width, height));
        EXPECT_EQ(setObject(pnm, "destinationSize", static_cast<IVector*>(size.get())), kResultOk);
        return run(pnm, input);
    };
    OPtr<IBitmap> same = make(2, 2, { 0xFF102030, 0x80402010, 0, 0xFFFFFFFF }, kLockPremultiplied);
    EXPECT_EQ(pixels(scale(same, 2, 2), kLockPremultiplied), pixels(same, kLockPremultiplied));

    OPtr<IBitmap> pair = make(2, 1, { 0xFF000000, 0xFFC8C8C8 }, kLockPremultiplied);
    // The average of 0 and 200 is 100, which is 0x64.
    EXPECT_EQ(pixels(scale(pair, 1, 1), kLockPremultiplied), std::vector<uint32> { 0xFF646464 });
    // Premultiplied colours averaged, alpha averaged, rounded through the half unit: opaque
    // white beside transparent.
    OPtr<IBitmap> half = make(2, 1, { 0xFFFFFFFF, 0 }, kLockPremultiplied);
    // Each channel averages 255 and 0 to 127.5, and the half unit lifts that to 128, which is
    // 0x80.
    EXPECT_EQ(pixels(scale(half, 1, 1), kLockPremultiplied), std::vector<uint32> { 0x80808080 });

    IPtr<IBitmap> wide = scale(pair, 4, 3);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getSize().x, 4);
    EXPECT_EQ(wide->getSize().y, 3);
    EXPECT_EQ(pixels(wide, kLockPremultiplied)[0], 0xFF000000u);
    // When enlarging from 2 to 4, the last output pixel lies wholly inside the second input pixel,
    // so it keeps that colour unmixed, as the first one keeps black.
    EXPECT_EQ(pixels(wide, kLockPremultiplied)[3], 0xFFC8C8C8u);

    // A step smaller than the fixed-point unit still ends.
    std::vector<uint32> column(10000, 0xFF204060);
    OPtr<IBitmap> tall = make(1, 10000, column, kLockPremultiplied);
    IPtr<IBitmap> one = scale(tall, 1, 1);
    ASSERT_TRUE(one);
    // The column has one colour throughout, so its average must be that very colour; lost or
    // overflowing sums over the 10000 rows would show here.
    EXPECT_EQ(pixels(one, kLockPremultiplied)[0], 0xFF204060u);
}

TEST_F(BitmapFilterTest, RotateTurnsAboutTheCentre)
{
    std::vector<uint32> values;
    // Gives twelve distinct opaque values. The largest channels are 110, 121 and 132, so the
    // multiplication does not carry from one channel into the next.
    for (uint32 i = 0; i < 12; ++i)
        values.push_back(0xFF000000 | i * 0x0A0B0C);
    OPtr<IBitmap> input = make(4, 3, values, kLockPremultiplied);
    // The angle is left at its default, where both interpolation modes must give the input back
    // exactly.
    for (double interpolation : { 0.0, 1.0 }) {
        OPtr<IBitmapFilter> rotate = filter("Rotate");
        set(rotate, "interpolation", interpolation);
        EXPECT_EQ(pixels(run(rotate, input), kLockPremultiplied), values) << interpolation;
    }

    // Angles count in whole turns, so 0.25 is 90 degrees. With extend on, the output takes the
    // turned size and 4 by 3 becomes 3 by 4.
    OPtr<IBitmapFilter> quarter = filter("Rotate");
    set(quarter, "angle", 0.25);
    set(quarter, "extend", 1.0);
    IPtr<IBitmap> turned = run(quarter, input);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->getSize().x, 3);
    EXPECT_EQ(turned->getSize().y, 4);
    std::vector<uint32> out = pixels(turned, kLockPremultiplied);
    // Every output pixel is an input pixel, the top row of the input along one side.
    for (uint32 pixel : out) {
        // A pixel of 0 is passed over as one the input did not reach. Anything else must be found
        // among the input values; a blend of neighbours would in general not be.
        if (pixel) {
            EXPECT_NE(std::find(values.begin(), values.end(), pixel), values.end());
        }
    }

    OPtr<IBitmapFilter> noCentre = filter("Rotate");
    OPtr<IBitmap> bitmap = make(1, 1, { 0 });
    EXPECT_EQ(setObject(noCentre, "center", bitmap), kInvalidArgument);
}

TEST_F(BitmapFilterTest, TransformMatrixMapsThroughTheInverse)
{
    OPtr<IBitmap> input = make(3, 1, { 0xFF000001, 0xFF000002, 0xFF000003 });
    auto transformed = [&](std::array<double, 6> m) {
        OPtr<TransformMatrixFilter> transform = adoptRef(new TransformMatrixFilter(factory));
        // The filter is made directly and not by the filter factory, so its parameters are
        // declared here, before one is set by name.
        transform->declareParameters();
        OPtr<TransformMatrixObject> matrix = adoptRef(new TransformMatrixObject);
        matrix->setMatrix(m.data());
        EXPECT_EQ(setObject(transform, "TransformMatrix", static_cast<ITransformMatrix*>(matrix.get())), kResultOk);
        return pixels(run(transform, input));
    };
    EXPECT_EQ(transformed({ 1, 0, 0, 1, 0, 0 }), pixels(input));
    // The last two numbers are the shift. With a shift of 1, output x reads input x - 1: position
    // 0 falls outside and gives 0, position 1 gets the first pixel.
    EXPECT_EQ(transformed({ 1, 0, 0, 1, 1, 0 }), (std::vector<uint32> { 0, 0xFF000001, 0xFF000002 }));
    EXPECT_EQ(transformed({ 1, 0, 0, 1, -1, 0 }), (std::vector<uint32> { 0xFF000002, 0xFF000003, 0 }));
    // This matrix has no inverse; the result is an empty bitmap of the input's size, not a
    // failure.
    EXPECT_EQ(transformed({ 0, 0, 0, 0, 0, 0 }), (std::vector<uint32> { 0, 0, 0 }));
}

TEST_F(BitmapFilterTest, CreationOperationsConvertTheCallersUnits)
{
    using namespace FilterCreation;
    EXPECT_EQ(createAdjustHSLFilter(nullptr, 0, 0, 0), nullptr);

    // Hue degrees map to d / 360 + 0.5 and percentages to p / 200 + 0.5. So 0 gives 0.5, 180 gives
    // 1, -180 gives 0, -100 gives 0 and 100 gives 1.
    OPtr<IBitmapFilter> neutral = adoptRef(createAdjustHSLFilter(filters, 0, 0, 0));
    EXPECT_EQ(doubleOf(neutral, "hueOffset"), 0.5);
    EXPECT_EQ(doubleOf(neutral, "saturationShift"), 0.5);
    EXPECT_EQ(doubleOf(neutral, "luminanceShift"), 0.5);
    OPtr<IBitmapFilter> ends = adoptRef(createAdjustHSLFilter(filters, 180, -100, 100));
    EXPECT_EQ(doubleOf(ends, "hueOffset"), 1.0);
    EXPECT_EQ(doubleOf(ends, "saturationShift"), 0.0);
    EXPECT_EQ(doubleOf(ends, "luminanceShift"), 1.0);
    OPtr<IBitmapFilter> back = adoptRef(createAdjustHSLFilter(filters, -180, 0, 0));
    EXPECT_EQ(doubleOf(back, "hueOffset"), 0.0);

    OPtr<IBitmapFilter> rotate = adoptRef(createRotateFilter(filters, -90, true, false, nullptr));
    // Degrees are divided by 360, and the sign is kept: -90 gives -0.25, not 0.75.
    EXPECT_EQ(doubleOf(rotate, "angle"), -0.25);
    // The first flag of the call is extend and the second interpolation; each is stored as 1.0 or
    // 0.0.
    EXPECT_EQ(doubleOf(rotate, "extend"), 1.0);
    EXPECT_EQ(doubleOf(rotate, "interpolation"), 0.0);
    VariantValue center;
    rotate->getParameter("center", center, 0);
    OPtr<IVector> defaultCentre = adoptRef(queryInterfaceOf<IVector>(center.object));
    // A null centre leaves the declared default in place.
    EXPECT_EQ(defaultCentre->getX(), 0.5);
    OPtr<Vector> given = adoptRef(new Vector(0.25, 0.5));
    OPtr<IBitmapFilter> centred = adoptRef(createRotateFilter(filters, 90, false, true, static_cast<IVector*>(given.get())));
    VariantValue givenCentre;
    centred->getParameter("center", givenCentre, 0);
    // The filter holds the very vector it was given, not a copy of its numbers.
    EXPECT_EQ(givenCentre.object, static_cast<FUnknown*>(static_cast<IVector*>(given.get())));

    OPtr<IBitmapFilter> tint = adoptRef(createTintFilter(filters, 0x80FF0000, 0.25));
    VariantValue color;
    tint->getParameter("color", color, 0);
    // The colour keeps its unsigned value in the wide integer; read as a signed 32-bit number it
    // would be negative.
    EXPECT_EQ(color.intValue, int64(0x80FF0000));
    EXPECT_EQ(doubleOf(tint, "factor"), 0.25);

    OPtr<IBitmapFilter> mirror = adoptRef(createMirrorFilter(filters, false, true));
    EXPECT_EQ(doubleOf(mirror, "horizontal"), 0.0);
    EXPECT_EQ(doubleOf(mirror, "vertical"), 1.0);
    OPtr<IBitmapFilter> desaturate = adoptRef(createDesaturateFilter(filters, 0.5, 0.25));
    EXPECT_EQ(doubleOf(desaturate, "grayFactor"), 0.5);
    EXPECT_EQ(doubleOf(desaturate, "alphaFactor"), 0.25);
    OPtr<IBitmapFilter> scale = adoptRef(createScaleFilter(filters, static_cast<IVector*>(given.get())));
    VariantValue size;
    scale->getParameter("destinationSize", size, 0);
    EXPECT_EQ(size.object, static_cast<FUnknown*>(static_cast<IVector*>(given.get())));
}

TEST_F(BitmapFilterTest, VectorSettersTellTheDependents)
{
    // Counts kChanged messages alone: the comparison adds 1 for those and 0 for others.
    struct Dependent : FObject {
        int32 heard = 0;
        void update(FUnknown*, int32 message) override { heard += message == Vector::kChanged; }
    };
    // Makes sure the update handler exists before a dependent is registered.
    UpdateHandler::instance();
    Dependent dependent;
    OPtr<Vector> vector = adoptRef(new Vector);
    vector->addDependent(&dependent);
    EXPECT_EQ(vector->getCount(), 0);
    vector->setCount(2);
    vector->setX(1);
    vector->setY(2);
    vector->setZ(3);
    vector->setW(4);
    // One message for setCount and one for each of the four coordinate setters.
    EXPECT_EQ(dependent.heard, 5);
    vector->removeDependent(&dependent);
    // Setting z and w does not raise the count; the coordinates beyond it can still be read, as
    // the sum 1 + 2 + 3 + 4 shows.
    EXPECT_EQ(vector->getCount(), 2);
    EXPECT_EQ(vector->getX() + vector->getY() + vector->getZ() + vector->getW(), 10);
    EXPECT_TRUE(vector->isTypeOf("FObject", true));
    EXPECT_STREQ(vector->getClassName(), "Vector");
}
