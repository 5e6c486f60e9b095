#include "base/network/NDialUpConnection.h"

namespace Quillmark {

bool NDialUpConnection::dial()
{
    return true;
}

bool NDialUpConnection::hangUp()
{
    return true;
}

} // namespace Quillmark
