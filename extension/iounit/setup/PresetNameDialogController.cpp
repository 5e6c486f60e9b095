/*
 * Seeds a dialog's text value with a given name and reads back what the user left in it.
 */
#include "extension/iounit/setup/PresetNameDialogController.h"

#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"

using namespace Quillmark;

namespace RUX_HardwareSetup {

PresetNameDialogController::PresetNameDialogController(IHostServiceDirectory* hostContext, const String& name)
    : SetupController(hostContext, false)
{
    // Converted on a copy, as the value takes wide text and name is const; a null result becomes
    // an empty text.
    String wide(name);
    wide.toWideString();
    values().addStringValue(kNameTag, "presetname", wide.wideText() ? wide.wideText() : u"");
}

String PresetNameDialogController::typedName() const
{
    return valueString(getValues().valueObjectByTag(kNameTag));
}

} // namespace RUX_HardwareSetup
