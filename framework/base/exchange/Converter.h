#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/exchange/IObjectConverter.h"

#include <vector>

namespace Quillmark {

// The process-wide registry of object converters: asked to turn an object into an object
// of another class named by its class name, it asks the registered converters in the
// order they were registered. The one instance is made on first use and released with the
// module's singletons; afterwards every operation answers false or null. Used on the main
// thread only, so nothing is locked.
class Converter : public CmObject {
    QM_CLASS(Converter, CmObject)
public:
    Converter() = default;
    // The same converters in the same order, each with a reference of the copy's own; the
    // copy is not the registry.
    Converter(const Converter& other) = default;
    Converter& operator=(const Converter&) = delete;
    [[nodiscard]] CmObject* clone() const override { return new Converter(*this); }

    // Appends converter; the registry holds a reference of its own. Null is ignored.
    static void addConverter(IObjectConverter* converter);

    // True when a converter answers kResultOk for object and className. A converter that
    // answers kResultFailed refuses the conversion: nobody after it is asked.
    static bool canConvert(CmObject* object, const char8* className);
    // What the first converter that answers kResultOk makes of object (possibly null), with
    // one reference for the caller; null when none does or one refuses first.
    static CmObject* convert(CmObject* object, const char8* className);

    // As canConvert and convert for "CmString", "FPath" and "UBitmap", falling back on the
    // object itself when it is of that class (or derived from it). A converter that accepts
    // but makes nothing ends the asking; so does one that refuses.
    static bool canConvertToString(CmObject* object);
    static CmObject* convertToString(CmObject* object);
    static bool canConvertToPath(CmObject* object);
    static CmObject* convertToPath(CmObject* object);
    static bool canConvertToBitmap(CmObject* object);
    static CmObject* convertToBitmap(CmObject* object);

private:
    // The converter that accepts; null when none does or one refuses first.
    IObjectConverter* findConverter(CmObject* object, const char8* className) const;
    static bool canConvertOrIs(CmObject* object, const char8* className);
    static CmObject* convertOrTake(CmObject* object, const char8* className);
    // Null once the module's singletons are gone.
    static Converter* instance();

    std::vector<IPtr<IObjectConverter>> m_converters;
};

} // namespace Quillmark
