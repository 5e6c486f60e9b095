#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPlugController;

// A plug-in that brings its own skin text for a view.
class IPlugSkinProvider : public FUnknown {
public:
    static constexpr FUID iid { 0x0466B783, 0xA08611D5, 0xBECC00A0, 0xC9A636BC };

    // The characters a template name buffer holds, its terminating zero included.
    static constexpr int32 kTemplateNameSize = 128;

    virtual tresult getController(const char8* name, IPlugController** controller) = 0;
    // The skin of the view of that name. templateName (kTemplateNameSize characters, or
    // null) receives the template to build. With text null, length receives the text's
    // length; else length comes in as the size of text and receives the count written.
    virtual tresult getSkin(const char8* name, char8* templateName, char8* text, int32* length) = 0;

protected:
    ~IPlugSkinProvider() = default;
};

} // namespace Quillmark
