/*
 * Names the two values for display: 0 is "Ver." and 1 is "Save".
 */
#include "extension/settings/unit/SetupItemSaveButtonOperation.h"

using namespace Quillmark;

String SetupItemSaveButtonOperation::getValueName(int32 value)
{
    static const char8* const kSaveButtonNames[] = { "Ver.", "Save" };
    String name;
    return wordText(name, value, kSaveButtonNames, 2);
}
