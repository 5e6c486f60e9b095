/*
 * Keeps a filter's inputs as a list of named, typed values and turns them into a bitmap on demand.
 * The derived class fills the list with addParameter(), callers change entries with
 * setParameter(), and getParameter() in the output direction runs process(), which reads the
 * values through the typed readers. The result stays in m_output until setParameter() drops it, so
 * repeated requests share one run. Direction 0 means the inputs; other values mean the single
 * output "Bitmap".
 */
#include "ui/graphics/filters/FilterBase.h"

#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/ITransformMatrix.h"
#include "ui/graphics/interfaces/IVector.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace Quillmark::Graphics {

namespace {

constexpr const char8* kBitmap = "Bitmap";

// The type without its ownership flag. Defaults from addObjectParameter() carry kOwner and a
// caller's value may not, so types are compared through this.
uint16 baseType(const VariantValue& value)
{
    return value.type & ~VariantValue::kOwner;
}

template<class I>
bool answers(FUnknown* object)
{
    // The query hands out a reference; adopting it gives it back on return, so the test leaves the
    // count unchanged.
    OPtr<I> face = adoptRef(queryInterfaceOf<I>(object));
    return face;
}

} // namespace

uint8 filterByte(double x)
{
    // The negated comparison also catches NaN, and the bound keeps the conversion to int64
    // defined. Within it values wrap instead of being limited: 300.7 becomes 44 and -1.0 becomes
    // 255.
    if (!(std::fabs(x) < 0x1p62))
        return 0;
    return uint8(int64(x));
}

// declareParameters() is not called here, since a virtual call in a base constructor cannot reach
// the derived class; the creator calls it afterwards.
FilterBase::FilterBase(IGraphicsFactory* graphicsFactory, bool declareBitmap)
    : m_graphicsFactory(graphicsFactory)
{
    if (!declareBitmap)
        return;
    Parameter bitmap { kBitmap, {} };
    bitmap.value.type = VariantValue::kObject;
    m_parameters.push_back(std::move(bitmap));
}

FilterBase::~FilterBase() = default;

tresult FilterBase::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IBitmapFilter>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 FilterBase::getParameterCount(int32 direction)
{
    return direction == 0 ? int32(m_parameters.size()) : 1;
}

const char8* FilterBase::getParameterName(int32 index, int32 direction)
{
    if (direction != 0)
        return index == 0 ? kBitmap : nullptr;
    // An index out of range answers an empty string here, but null for the output direction.
    if (index < 0 || index >= int32(m_parameters.size()))
        return "";
    return m_parameters[size_t(index)].name.c_str();
}

int32 FilterBase::getParameterType(int32 index, int32 direction)
{
    if (direction != 0)
        return index == 0 ? kTypeObject : kTypeUnknown;
    if (index < 0 || index >= int32(m_parameters.size()))
        return kTypeUnknown;
    return typeCode(m_parameters[size_t(index)].value);
}

int32 FilterBase::typeCode(const VariantValue& value)
{
    switch (baseType(value)) {
    case VariantValue::kFloat:
        return kTypeFloat;
    case VariantValue::kInteger:
        return kTypeInteger;
    case VariantValue::kObject:
        // The code follows from the object held now. The matrix is asked for first, so an object
        // with both interfaces counts as a matrix.
        if (answers<ITransformMatrix>(value.object))
            return kTypeTransformMatrix;
        if (answers<IVector>(value.object))
            return kTypeVector;
        return kTypeObject;
    default:
        return kTypeUnknown;
    }
}

bool FilterBase::answersTypeInterface(FUnknown* object, int32 code)
{
    switch (code) {
    case kTypeObject:
        // An object parameter that is neither matrix nor vector takes only bitmaps.
        return answers<IBitmap>(object);
    case kTypeVector:
        return answers<IVector>(object);
    case kTypeTransformMatrix:
        return answers<ITransformMatrix>(object);
    default:
        return false;
    }
}

tresult FilterBase::setParameter(const char8* name, const VariantValue& value)
{
    Parameter* parameter = find(name);
    // Types are not converted: an integer offered to a float parameter is refused, and the cached
    // output survives.
    if (!parameter || baseType(value) != baseType(parameter->value))
        return kInvalidArgument;
    if (baseType(value) == VariantValue::kObject && !answersTypeInterface(value.object, typeCode(parameter->value)))
        return kInvalidArgument;
    parameter->value = value;
    // Even an equal value drops the output. Pixels changed inside the input bitmap do not, so they
    // show only after a parameter is set again.
    m_output = nullptr;
    return kResultOk;
}

tresult FilterBase::getParameter(const char8* name, VariantValue& value, int32 direction)
{
    if (direction == 0) {
        const Parameter* parameter = find(name);
        if (!parameter)
            return kInvalidArgument;
        value = parameter->value;
        return kResultOk;
    }
    if (!name || std::strcmp(name, kBitmap) != 0)
        return kInvalidArgument;
    // A failed run leaves m_output null, so the next request tries again.
    if (!m_output)
        m_output = process();
    if (!m_output)
        return kResultFailed;
    value.clear();
    value.type = VariantValue::kObject;
    // Lent without kOwner: the filter's own reference holds the bitmap, and the next successful
    // setParameter() gives that up.
    value.object = m_output.get();
    return kResultOk;
}

void FilterBase::addParameter(const char8* name, double value)
{
    Parameter parameter { name, {} };
    parameter.value.type = VariantValue::kFloat;
    parameter.value.floatValue = value;
    m_parameters.push_back(std::move(parameter));
}

void FilterBase::addParameter(const char8* name, int64 value)
{
    Parameter parameter { name, {} };
    parameter.value.type = VariantValue::kInteger;
    parameter.value.intValue = value;
    m_parameters.push_back(std::move(parameter));
}

void FilterBase::addObjectParameter(const char8* name, FUnknown* object)
{
    Parameter parameter { name, {} };
    parameter.value.type = VariantValue::kObject | VariantValue::kOwner;
    parameter.value.object = object;
    m_parameters.push_back(std::move(parameter));
}

const FilterBase::Parameter* FilterBase::find(const char8* name) const
{
    if (!name)
        return nullptr;
    // Names match exactly, case included. The first match wins, so a second entry of the same name
    // could not be reached by name.
    for (const Parameter& parameter : m_parameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

FilterBase::Parameter* FilterBase::find(const char8* name)
{
    return const_cast<Parameter*>(std::as_const(*this).find(name));
}

const VariantValue& FilterBase::parameterValue(const char8* name) const
{
    // Static because a reference to it is returned and has to outlive the call.
    static const VariantValue kEmpty {};
    const Parameter* parameter = find(name);
    return parameter ? parameter->value : kEmpty;
}

double FilterBase::doubleParameter(const char8* name) const
{
    const VariantValue& value = parameterValue(name);
    return baseType(value) == VariantValue::kFloat ? value.floatValue : 0;
}

uint32 FilterBase::integerParameter(const char8* name) const
{
    const VariantValue& value = parameterValue(name);
    // The cast keeps the low half, so a stored -1 reads as 0xFFFFFFFF.
    return baseType(value) == VariantValue::kInteger ? uint32(value.intValue) : 0;
}

IPtr<IVector> FilterBase::vectorParameter(const char8* name) const
{
    const VariantValue& value = parameterValue(name);
    if (baseType(value) != VariantValue::kObject)
        return {};
    return adoptRef(queryInterfaceOf<IVector>(value.object));
}

IBitmap* FilterBase::inputBitmap() const
{
    const VariantValue& value = parameterValue(kBitmap);
    if (baseType(value) != VariantValue::kObject || !value.object)
        return nullptr;
    OPtr<IBitmap> bitmap = adoptRef(queryInterfaceOf<IBitmap>(value.object));
    // The parameter's object holds the bitmap.
    return bitmap.get();
}

OPtr<IBitmap> FilterBase::createOutputBitmap(const Point* size) const
{
    Point outputSize;
    if (size) {
        outputSize = *size;
    } else {
        IBitmap* input = inputBitmap();
        if (!input)
            return {};
        outputSize = input->getSize();
    }
    if (!m_graphicsFactory)
        return {};
    IBitmapFactory* bitmaps = m_graphicsFactory->getBitmapFactory();
    if (!bitmaps)
        return {};
    return adoptRef(bitmaps->createBitmap(outputSize));
}

} // namespace Quillmark::Graphics
