#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class ISegmentedTime;
class IValue;
} // namespace Quillmark

namespace Quillmark {

class ITimeFormatDescriptor;

// The host's setting of the time format it shows.
class IHostTimeFormatSetting : public FUnknown {
public:
    static constexpr FUID iid { 0x587B718A, 0x7E0D452B, 0x96F3F1D5, 0xC56E3A0D };

    // The setting's value of that name ("timeFormat"), or null; no reference for the caller.
    virtual IValue* getSettingValue(const char8* name) = 0;

protected:
    ~IHostTimeFormatSetting() = default;
};

// The host's choice of one of its time display formats, by an integer from a minimum to a
// maximum.
class IHostTimeDisplaySelector : public FUnknown {
public:
    static constexpr FUID iid { 0x04B0CA4C, 0x9C1F4951, 0x9DE61EF5, 0xC9E62525 };

    virtual int32 getMinimum() = 0;
    virtual int32 getMaximum() = 0;
    virtual int32 getSelection() = 0;
    // flags is 0.
    virtual tresult setSelection(int32 value, int32 flags) = 0;
    // The descriptor of the selected format, or null; no reference for the caller.
    virtual ITimeFormatDescriptor* getFormatDescriptor() = 0;

protected:
    ~IHostTimeDisplaySelector() = default;
};

// What a time format shows.
struct TimeFormatDetails {
    int32 reserved[4];
    // kDetailSubFrames and the host's other flags.
    int32 flags;
    int32 more[3];
};

// A time display format of the host.
class ITimeFormatDescriptor : public FUnknown {
public:
    static constexpr FUID iid { 0xBF95CEE7, 0x78DA4940, 0xBE31616D, 0x231DB81E };

    // Bit 2 of TimeFormatDetails::flags.
    static constexpr int32 kDetailFlag = 4;

    virtual int32 getKind() = 0;
    // Fills details; kResultOk when it did.
    virtual tresult getDetails(TimeFormatDetails* details) = 0;
    // The format's option (the second format of a kind answers non-zero).
    virtual int32 getOption() = 0;

protected:
    ~ITimeFormatDescriptor() = default;
};

// The host's time text: a position written in the format of a selector.
class IHostTimeText : public FUnknown {
public:
    static constexpr FUID iid { 0x41F0B86E, 0xDE1B4C9A, 0xB6F3FB55, 0x0F3D78AF };

    virtual tresult setText(const char16* text) = 0;
    // At most size - 1 units, terminated.
    virtual tresult getText(char16* text, int32 size) = 0;

protected:
    ~IHostTimeText() = default;
};

// The position face of the host's time text.
class ITimeTextPosition : public FUnknown {
public:
    static constexpr FUID iid { 0x37A51B45, 0x5E1D4067, 0xB4FF8A77, 0xBE1575AF };

    // The text is written in the format that selector has chosen.
    virtual tresult useSelector(IHostTimeDisplaySelector* selector) = 0;
    // flags is 0, or 1 when the position is to be read back as display fields.
    virtual tresult setPosition(double position, int32 flags) = 0;
    virtual double getPosition() = 0;

protected:
    ~ITimeTextPosition() = default;
};

// The field face of the host's time text: the position it holds split into the display
// fields of the selected format (a seconds, timecode or user time has a field before its
// hours).
class ITimeTextFields : public FUnknown {
public:
    static constexpr FUID iid { 0x5D2E90A4, 0x31C84F6B, 0x8E07B2C9, 0x64A1F35D };

    // Fills fields with the format's kind, the field count and the fields, most significant
    // first; kResultOk when it did.
    virtual tresult getFields(ISegmentedTime* fields) = 0;

protected:
    ~ITimeTextFields() = default;
};

} // namespace Quillmark
