#include "extension/iounit/setup/PresetNameDialogController.h"

#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace RUX_HardwareSetup {

PresetNameDialogController::PresetNameDialogController(IHostServiceDirectory* hostContext, const String& name)
    : SetupController(hostContext, false)
{
    String wide(name);
    wide.toWideString();
    values().addStringValue(kNameTag, "presetname", wide.wideText() ? wide.wideText() : u"");
}

String PresetNameDialogController::typedName() const
{
    char16 text[IValue::kTextSize] {};
    if (IValue* value = getValues().valueObjectByTag(kNameTag))
        value->getText(text);
    return String(text);
}

} // namespace RUX_HardwareSetup
