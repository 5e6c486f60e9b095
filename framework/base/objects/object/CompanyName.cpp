#include "base/objects/object/CompanyName.h"

namespace Quillmark {

const char16* getCompanyName()
{
    return u"Quillmark";
}

} // namespace Quillmark
