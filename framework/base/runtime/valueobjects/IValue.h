#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class IPlugTargetHost;

// A value object as hosts and other modules see it: one setting with a range, a text form
// and edit brackets. The operations keep this order; other modules call them by place.
// Setters named "apply" or taking notify = true tell the value's target; the others do not.
class IValue : public FUnknown {
public:
    static constexpr FUID iid { 0x2E61B9C2, 0xAB2F47C9, 0x9CFB458B, 0xDB6E4E1F };
    // Two further ids under which values answer this interface.
    static constexpr FUID iid2 { 0xA009BE6E, 0xDD754DCA, 0xB927D8C8, 0x4A9E5AB5 };
    static constexpr FUID iid3 { 0xF9EAE1EF, 0x63734416, 0x856041B3, 0x8BF8BB15 };

    static constexpr int32 kTextSize = 128;

    // getType answers these.
    static constexpr int32 kOnOff = 0;
    static constexpr int32 kInteger = 1;
    static constexpr int32 kFloat = 2;
    static constexpr int32 kText = 3;

    // getFlag and setFlag take these.
    static constexpr int32 kFlagEditNotify = 1;
    static constexpr int32 kFlagOption2 = 2;
    static constexpr int32 kFlagOption4 = 4;
    static constexpr int32 kFlagOption8 = 8;
    static constexpr int32 kFlagWrap = 16;

    // The text, at most kTextSize - 1 units, always terminated.
    virtual void getText(char16 text[kTextSize]) = 0;
    // Parses text (the formatter first) and tells the target.
    virtual void setText(const char16* text) = 0;
    virtual int32 getValue() = 0;
    // Sets the value and tells the target.
    virtual void applyValue(int32 value) = 0;
    virtual int32 getMin() = 0;
    virtual int32 getMax() = 0;
    // Forwards committed changes (and, when host edits, edit brackets) to host.
    virtual void setPlugTarget(IPlugTargetHost* host, int32 tag) = 0;
    virtual int32 getType() = 0;
    virtual int32 getTag() = 0;
    virtual void setNotify(bool notify) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    // Begins an edit when begin is true, else commits it.
    virtual void edit(bool begin) = 0;
    virtual bool isEditing() = 0;
    // With a buffer and a length: at most *length - 1 units, terminated. With a buffer
    // alone: the whole text. With a length alone: stores the units needed with the end.
    virtual void getTextBuffer(char16* buffer, int32* length) = 0;
    virtual void setTextNotify(const char16* text, bool notify) = 0;
    virtual void setValueNotify(int32 value, bool notify) = 0;
    virtual void setMin(int32 minimum) = 0;
    virtual void setMax(int32 maximum) = 0;
    virtual float getFloatValue() = 0;
    virtual void setFloatValue(float value, bool notify) = 0;
    virtual float getFloatMin() = 0;
    virtual float getFloatMax() = 0;
    virtual void setFloatMin(float minimum) = 0;
    virtual void setFloatMax(float maximum) = 0;
    // (value - minimum) / (maximum - minimum); 0 for an empty range.
    virtual float getNormalized() = 0;
    virtual void setNormalized(float position, bool notify) = 0;
    virtual CmObject* getTarget() = 0;
    // Applies the default within edit brackets; false when the value has no default.
    virtual bool resetToDefault() = 0;
    virtual void setFloatDefault(float value) = 0;
    virtual bool getFloatDefault(float* value) = 0;
    virtual bool getFlag(int32 type) = 0;
    virtual void setFlag(int32 type, bool on) = 0;

protected:
    ~IValue() = default;
};

} // namespace Quillmark
