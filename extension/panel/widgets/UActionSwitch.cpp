/*
 * Builds a USwitch in the plain style and stores the host context and the command's two texts
 * beside it, without acting on them itself.
 */
#include "extension/panel/widgets/UActionSwitch.h"

using namespace Quillmark;

namespace {

// The switch makes its own on/off value.
constexpr int32 kPlainStyle = 0;

} // namespace

UActionSwitch::UActionSwitch(const URect& size, UBitmap* image, FUnknown* hostContext)
    : USwitch(size, image, kPlainStyle)
    , m_hostContext(hostContext)
{
}

UActionSwitch::~UActionSwitch() = default;

void UActionSwitch::setCommand(const String& category, const String& name)
{
    m_commandCategory = category;
    m_commandName = name;
}
