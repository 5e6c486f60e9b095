#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FController;
class String;
class UValueContainer;
class UValueProxy;

// Shortcuts to the values of a controller: by tag on a value container, by name on any
// controller. Where no value answers they do nothing and answer the default.

int32 getControllerInt(UValueContainer& container, int32 tag);
int32 getNamedInt(FController& controller, const char8* name);
// Sets the value; its dependents are told, its target is not.
void setControllerInt(UValueContainer& container, int32 tag, int32 value);
void setNamedInt(FController& controller, const char8* name, int32 value);
// Sets the value and reports it to its target.
void performControllerInt(UValueContainer& container, int32 tag, int32 value);
void performNamedInt(FController& controller, const char8* name, int32 value);
// Reports 1 when the value is 0, else 0.
void toggleControllerInt(UValueContainer& container, int32 tag);
void toggleNamedInt(FController& controller, const char8* name);

float getControllerNormalized(UValueContainer& container, int32 tag);
void setControllerNormalized(UValueContainer& container, int32 tag, float position);

void setControllerEnabled(UValueContainer& container, int32 tag, bool enabled);
void setNamedEnabled(FController& controller, const char8* name, bool enabled);
bool isControllerEnabled(UValueContainer& container, int32 tag);
bool isNamedEnabled(FController& controller, const char8* name);

void getControllerText(UValueContainer& container, int32 tag, String& text);
void getNamedText(FController& controller, const char8* name, String& text);
// The text is parsed into the value, which reports it.
void setControllerText(UValueContainer& container, int32 tag, const char16* text);
void setNamedText(FController& controller, const char8* name, const char16* text);
// As setControllerText; with notify false the target hears nothing.
void setControllerTextNotify(UValueContainer& container, int32 tag, const char16* text,
    bool notify);

// The float of a float value: -1 by tag and 0 by name when there is none.
float getControllerFloat(UValueContainer& container, int32 tag);
float getNamedFloat(FController& controller, const char8* name);
// Sets a float value's float; dependents are told of a change, the target is not.
void setControllerFloat(UValueContainer& container, int32 tag, float value);
void setNamedFloat(FController& controller, const char8* name, float value);
// Sets a string value's text; dependents are told of a change, the target is not.
void setControllerString(UValueContainer& container, int32 tag, const char16* text);
void setNamedString(FController& controller, const char8* name, const char16* text);

// The value when it is a value proxy, else null.
UValueProxy* getControllerProxy(UValueContainer& container, int32 tag);

} // namespace Quillmark
