/*
 * Sets both fields of a file filter, which has no setters.
 */
#include "base/exchange/UFileFilter.h"

namespace Quillmark {

UFileFilter::UFileFilter(const FFileType& fileType, const char8* identifier)
    : m_fileType(fileType)
    , m_identifier(identifier)
{
}

} // namespace Quillmark
