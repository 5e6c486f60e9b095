#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <string>
#include <vector>

namespace Quillmark::Graphics {

class IVector;

// The base of every bitmap filter: the declared parameters with their values, the
// graphics factory that output bitmaps are made with, and the output of the last run,
// kept until a parameter is set. Every filter answers the class name "FilterBase".
class FilterBase : public FObject, public IBitmapFilter {
    QM_CLASS(FilterBase, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getParameterCount(int32 direction) override;
    const char8* getParameterName(int32 index, int32 direction) override;
    int32 getParameterType(int32 index, int32 direction) override;
    tresult setParameter(const char8* name, const VariantValue& value) override;
    tresult getParameter(const char8* name, VariantValue& value, int32 direction) override;

    // Declares the filter's parameters with their defaults; called once after construction.
    virtual void declareParameters() = 0;

protected:
    // With declareBitmap, "Bitmap" is declared first, an object parameter without object.
    FilterBase(IGraphicsFactory* graphicsFactory, bool declareBitmap = true);
    ~FilterBase() override;

    // The filter's result: a new bitmap, the input itself, or null when the run fails.
    virtual IPtr<IBitmap> process() = 0;

    void addParameter(const char8* name, double value);
    // Stored zero-extended from 32 bits when given a uint32.
    void addParameter(const char8* name, int64 value);
    // The parameter holds the object's reference, which the caller gives up.
    template<class I>
    void addParameter(const char8* name, OPtr<I> object)
    {
        addObjectParameter(name, object.take());
    }

    // The declared value of the name; an empty value for an undeclared one.
    const VariantValue& parameterValue(const char8* name) const;
    // 0 when the value is not of that type.
    double doubleParameter(const char8* name) const;
    // The low 32 bits of an integer parameter.
    uint32 integerParameter(const char8* name) const;
    // The vector of an object parameter, or null.
    IPtr<IVector> vectorParameter(const char8* name) const;

    // The bitmap of the parameter "Bitmap", held by the parameter; or null.
    IBitmap* inputBitmap() const;
    // A new transparent bitmap of the size, or of the input's size without one; null
    // without an input (and no size) or without a factory that makes it.
    OPtr<IBitmap> createOutputBitmap(const Point* size = nullptr) const;

    // The per-pixel frame: an output of the input's size, walked with the input in row
    // order under the two lock modes; each output pixel is map(input pixel) as 0xAARRGGBB.
    template<class Map>
    IPtr<IBitmap> mapPixels(int32 inputMode, int32 outputMode, Map map)
    {
        IBitmap* input = inputBitmap();
        if (!input)
            return {};
        OPtr<IBitmap> output = createOutputBitmap();
        if (!output)
            return {};
        BitmapPixelAccess source(input, inputMode);
        BitmapPixelAccess target(output, outputMode);
        for (; source.pixel() && target.pixel(); source.advance(), target.advance())
            target.setArgb(target.pixel(), map(source.argb(source.pixel())));
        return output;
    }

private:
    struct Parameter {
        std::string name;
        VariantValue value;
    };

    void addObjectParameter(const char8* name, FUnknown* object);
    const Parameter* find(const char8* name) const;
    Parameter* find(const char8* name);
    static int32 typeCode(const VariantValue& value);
    static bool answersTypeInterface(FUnknown* object, int32 code);

    std::vector<Parameter> m_parameters;
    IPtr<IGraphicsFactory> m_graphicsFactory;
    IPtr<IBitmap> m_output;
};

// The low 8 bits of x truncated toward zero; 0 for values beyond any pixel arithmetic.
uint8 filterByte(double x);

} // namespace Quillmark::Graphics
