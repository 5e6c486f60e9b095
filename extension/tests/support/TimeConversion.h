#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostTimeDisplay.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's time conversion at a fixed tempo: 120 beats a minute in 4/4 with four
// sixteenths of 120 ticks a beat, timecode at 25 frames a second, the user format at 30,
// feet and frames of film at 24 frames a second (40 frames a foot at 16 mm, 16 at 35 mm) and
// 48,000 samples a second. Its formats, in selector order, are bars and beats, seconds,
// timecode, feet at 16 mm, feet at 35 mm, samples and user (kinds 0, 1, 2, 3, 3, 4, 2). The
// time text holds a position in seconds and writes and reads it as the selected format
// shows it ("1.1.1.0", "0:01:02.003", "00:00:00:00", "12'05", "12+05", "2400", "00.00.00.00"),
// reading the numbers of a text in order (a "-" before one makes it negative); its fields are the format's display fields, a
// field before the hours for seconds, timecode and user, bars, beats and sixteenths
// counted from 0.
class TimeConversion : public FObject,
                       public IHostTimeFormatSetting,
                       public IHostTimeDisplaySelector,
                       public IHostTimeText,
                       public ITimeTextPosition,
                       public ITimeTextFields {
    QM_REFCOUNT_METHODS(FObject)
public:
    TimeConversion();
    ~TimeConversion() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // The separator the timecode text has before its frames (":" at start).
    void setFrameSeparator(char8 separator) { m_frameSeparator = separator; }
    // At most count fields are delivered; below 0 every field.
    void limitFields(int32 count) { m_fieldLimit = count; }
    // Whether reading the fields fails.
    void failFields(bool fail) { m_failFields = fail; }
    // The user's choice of format, the selector place that "timeFormat" holds.
    UIntValue& timeFormat() const { return *m_timeFormat; }
    // The text of seconds in the user's chosen format, and the seconds of such a text; the
    // time text keeps its own position and format.
    String textOfTime(double seconds);
    double timeOfText(const char16* text);

    // IHostTimeFormatSetting
    IValue* getSettingValue(const char8* name) override;
    // IHostTimeDisplaySelector
    int32 getMinimum() override { return 0; }
    int32 getMaximum() override;
    int32 getSelection() override { return m_selection; }
    tresult setSelection(int32 value, int32 flags) override;
    ITimeFormatDescriptor* getFormatDescriptor() override;
    // IHostTimeText
    tresult setText(const char16* text) override;
    tresult getText(char16* text, int32 size) override;
    // ITimeTextPosition
    tresult useSelector(IHostTimeDisplaySelector* selector) override;
    tresult setPosition(double position, int32 flags) override;
    double getPosition() override { return m_position; }
    // ITimeTextFields
    tresult getFields(ISegmentedTime* fields) override;

private:
    class Format;
    class ChosenFormat;

    // The display fields of the position in the text's format.
    std::vector<int64> fields() const;
    void setFields(const std::vector<int64>& values);

    std::vector<OPtr<Format>> m_formats;
    OPtr<UIntValue> m_timeFormat;
    int32 m_selection = 0;
    int32 m_textFormat = 0;
    double m_position = 0;
    char8 m_frameSeparator = ':';
    int32 m_fieldLimit = -1;
    bool m_failFields = false;
};

} // namespace ExtensionTest
