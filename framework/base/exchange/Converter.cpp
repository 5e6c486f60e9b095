/*
 * Keeps one lazily made registry of converters and routes each request to the first converter that
 * accepts. The static operations fetch the instance, and findConverter asks the converters in
 * turn. The string, path and bitmap pairs go through canConvertOrIs and convertOrTake, which add
 * the fallback on the object's own class.
 */
#include "base/exchange/Converter.h"

#include "base/core/object/Singletons.h"

namespace Quillmark {

namespace {

Converter* converterInstance = nullptr;

bool isOfClass(CmObject* object, const char8* className)
{
    return object && object->isTypeOf(className, true);
}

} // namespace

Converter* Converter::instance()
{
    // The terminated test keeps a late call from making a new instance that the singletons'
    // release would no longer cover.
    if (converterInstance || Singletons::isTerminated())
        return converterInstance;
    converterInstance = new Converter;
    Singletons::registerInstance(converterInstance);
    return converterInstance;
}

void Converter::addConverter(IObjectConverter* converter)
{
    Converter* registry = instance();
    if (!registry || !converter)
        return;
    registry->m_converters.emplace_back(converter);
}

IObjectConverter* Converter::findConverter(CmObject* object, const char8* className) const
{
    // By index: a converter may register another while it is asked.
    for (size_t i = 0; i < m_converters.size(); ++i) {
        IObjectConverter* converter = m_converters[i];
        // The size is read again each round, so a converter registered during this call is asked
        // too, after those already present.
        tresult result = converter->canConvert(object, className);
        if (result == kResultOk)
            return converter;
        if (result == kResultFailed)
            return nullptr;
    }
    return nullptr;
}

bool Converter::canConvert(CmObject* object, const char8* className)
{
    Converter* registry = instance();
    return registry && registry->findConverter(object, className);
}

CmObject* Converter::convert(CmObject* object, const char8* className)
{
    Converter* registry = instance();
    if (!registry)
        return nullptr;
    // Holds a reference of its own, so the converter stays alive while convert runs.
    IPtr<IObjectConverter> converter = registry->findConverter(object, className);
    return converter ? converter->convert(object, className) : nullptr;
}

bool Converter::canConvertOrIs(CmObject* object, const char8* className)
{
    return canConvert(object, className) || isOfClass(object, className);
}

CmObject* Converter::convertOrTake(CmObject* object, const char8* className)
{
    if (CmObject* made = convert(object, className))
        return made;
    // Also reached when a converter refused or made nothing: a CmString asked for as CmString then
    // comes back as itself.
    if (!isOfClass(object, className))
        return nullptr;
    // What convert makes carries one reference for the caller, so the object itself gets one too
    // and the caller can release either result alike.
    object->addRef();
    return object;
}

bool Converter::canConvertToString(CmObject* object)
{
    return canConvertOrIs(object, "CmString");
}

CmObject* Converter::convertToString(CmObject* object)
{
    return convertOrTake(object, "CmString");
}

bool Converter::canConvertToPath(CmObject* object)
{
    return canConvertOrIs(object, "FPath");
}

CmObject* Converter::convertToPath(CmObject* object)
{
    return convertOrTake(object, "FPath");
}

bool Converter::canConvertToBitmap(CmObject* object)
{
    return canConvertOrIs(object, "UBitmap");
}

CmObject* Converter::convertToBitmap(CmObject* object)
{
    return convertOrTake(object, "UBitmap");
}

} // namespace Quillmark
