#pragma once

#include "base/core/object/FObject.h"
#include "ui/graphics/icons/IIconFactory.h"

namespace Quillmark {

// The process's icon factory. The alert icons ("kIconExclamation", "kIconQuestion",
// "kIconAsterisk") are the framework's own pictures, linked into the module as resources of
// those names; the other names and every file icon come from the desktop's icon theme, a
// file's through its type in the MIME database.
class IconFactory : public FObject, public IIconFactory {
    QM_CLASS(IconFactory, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The one factory, made on the first call and kept until the process ends; callers do
    // not release it.
    static IIconFactory* instance();

    tresult queryInterface(const FUID& iid, void** obj) override;

    [[nodiscard]] Graphics::IBitmap* createIcon(const char8* name) override;
    [[nodiscard]] Graphics::IBitmap* createFileIcon(IPathAccess* path, bool open) override;

private:
    IconFactory() = default;
};

} // namespace Quillmark
