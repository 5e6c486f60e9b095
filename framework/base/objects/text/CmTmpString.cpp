#include "base/objects/text/CmTmpString.h"

namespace Quillmark {

CmTmpString::CmTmpString(const char16* text)
{
    take(const_cast<char16*>(text ? text : u""), true);
}

CmTmpString::CmTmpString(const CmTmpString& other)
    : CmString()
    , m_copy(other.wideText() ? other.wideText() : u"")
{
    take(m_copy.data(), true);
}

CmTmpString::~CmTmpString()
{
    (void)pass();
}

} // namespace Quillmark
