/*
 * Turns native paths into file URLs and back, as a converter for the registry. canConvert looks at
 * both the object and the class name asked for, while convert goes by the object alone and takes
 * the direction from its type.
 */
#include "base/exchange/UrlPathConverter.h"

#include "base/core/object/OPtr.h"
#include "base/exchange/Converter.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/files/FNPath.h"

#include <cstring>

namespace Quillmark {

namespace {

bool isOneOf(const char8* name, const char8* a, const char8* b)
{
    // A null name matches nothing; "CmObject" fits both directions.
    return name && (std::strcmp(name, a) == 0 || std::strcmp(name, b) == 0 || std::strcmp(name, "CmObject") == 0);
}

bool isNativePath(CmObject* object)
{
    return object && object->isTypeOf("FNPath", true);
}

FUrl* asFileUrl(CmObject* object)
{
    if (!object || !object->isTypeOf("FUrl", true))
        return nullptr;
    auto* url = static_cast<FUrl*>(object);
    return url->isFileUrl() ? url : nullptr;
}

} // namespace

IObjectConverter* UrlPathConverter::create()
{
    return new UrlPathConverter;
}

void UrlPathConverter::registerOnce()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the converter is added, so a call made during the registration returns at once.
    registered = true;
    OPtr<IObjectConverter> converter = adoptRef(create());
    Converter::addConverter(converter);
}

tresult UrlPathConverter::canConvert(CmObject* object, const char8* className)
{
    if (isOneOf(className, "FUrl", "FPath") && isNativePath(object))
        return kResultOk;
    if (isOneOf(className, "FNPath", "FPath") && asFileUrl(object))
        return kResultOk;
    return kResultFalse;
}

CmObject* UrlPathConverter::convert(CmObject* object, const char8* /*className*/)
{
    if (isNativePath(object)) {
        String text;
        static_cast<FNPath*>(object)->getFullPath(text);
        text.replaceChars(u"\\", u'/');
        return new FUrl("file", "", 0, text.wideText(), nullptr, nullptr);
    }
    if (FUrl* url = asFileUrl(object)) {
        String text(url->getFile());
        FUrl::percentDecode(text);
        // The folder test needs the decoded text and must come before the slashes are replaced, or
        // no text would end with "/". A file part "a%20b/" is decoded to "a b/", taken for a
        // folder and passed on as "a b\".
        bool isFolder = text.endsWith(ConstString(u"/"));
        text.replaceChars(u"/", u'\\');
        return new FNPath(text.wideText(), isFolder ? FPath::kFolder : FPath::kFile);
    }
    return nullptr;
}

} // namespace Quillmark
