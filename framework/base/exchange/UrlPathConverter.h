#pragma once

#include "base/exchange/ObjectConverter.h"

namespace Quillmark {

// Converts native paths into "file" URLs and back.
class UrlPathConverter : public ObjectConverter {
    QM_CLASS(UrlPathConverter, ObjectConverter)
public:
    // A new converter that is not registered; the caller owns its one reference.
    [[nodiscard]] static IObjectConverter* create();
    // Registers one converter with the converter registry; later calls do nothing.
    static void registerOnce();

    // kResultOk for a native path asked for as "FUrl", "FPath" or "CmObject", and for a
    // "file" URL asked for as "FNPath", "FPath" or "CmObject"; kResultFalse otherwise.
    tresult canConvert(CmObject* object, const char8* className) override;
    // A native path becomes a "file" URL whose file part is the path text with slashes; a
    // "file" URL becomes the native path of its decoded file part. Null otherwise.
    CmObject* convert(CmObject* object, const char8* className) override;
};

} // namespace Quillmark
