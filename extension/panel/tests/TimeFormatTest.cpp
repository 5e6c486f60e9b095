/*
 * Checks how a time is held as up to four numeric fields, printed and read as text, converted
 * through the host and typed in by keys. A fixture supplies a test host with a time conversion and
 * a model on the same context, and small helpers build a time or an editor of a given kind. The
 * expected numbers rest on the test host's conversion, which here gives two beats a second and
 * four beats a bar. The editor tests send key codes to onKey and then look at fields, cursor and
 * edited state.
 */
#include "extension/panel/shared/TimeFormatEdit.h"

#include "extension/model/KIV_Model.h"
#include "extension/tests/support/TestHost.h"

#include "ui/graphics/text/Utf8Text.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

std::string text(const TimeFormat& time)
{
    return utf8Of(time.toString().wideText());
}

// Reads all four fields whatever the kind, so for a kind with fewer fields the tail holds values
// that its text does not show.
std::vector<int64> fieldsOf(const TimeFormat& time)
{
    return { time.field(0), time.field(1), time.field(2), time.field(3) };
}

// A typed character carries no key, and a named key below carries no character; onKey is tested
// with one or the other.
UKeyCode digit(char16 c)
{
    return UKeyCode(c, UKeyCode::kNoKey, 0);
}

UKeyCode named(uint8 key)
{
    return UKeyCode(0, key, 0);
}

class TimeFormats : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call matters, not its result: a host on which it was never made converts nothing, as
        // the bare host further down shows.
        host.timeConversion();
        model = adoptRef(new KIV_Model(host.context()));
    }
    // A time of kind with the given fields.
    TimeFormat make(int32 kind, const std::vector<int64>& fields)
    {
        TimeFormat time(host.context(), model.get());
        // The kind goes first, because changing it converts the time and would overwrite fields
        // set before.
        EXPECT_TRUE(time.setFormat(kind));
        for (size_t index = 0; index < fields.size(); ++index)
            time.setField(int32(index), fields[index]);
        return time;
    }
    // The editor comes back untouched, with its cursor on field 0; a setField or setSeconds
    // afterwards does not count as editing.
    TimeFormatEdit editor(int32 kind)
    {
        TimeFormatEdit edit(host.context(), model.get(), true);
        edit.setFormat(kind);
        return edit;
    }
    void type(TimeFormatEdit& edit, const char16* keys)
    {
        // Stops at the terminating zero; each key has to be taken, so an ignored one fails here
        // and not in a later comparison.
        for (const char16* key = keys; *key; ++key)
            EXPECT_TRUE(edit.onKey(digit(*key)));
    }

    // Declared before the model, which is built on its context, so the model's reference is
    // dropped while the host still exists.
    ExtensionTest::TestHost host;
    OPtr<KIV_Model> model;
};

// Each kind prints its fields in its own form; timecode takes its separators from the host.
TEST_F(TimeFormats, EachKindPrintsItsFields)
{
    struct Case {
        int32 kind;
        std::vector<int64> fields;
        const char* text;
    };
    const Case cases[] = {
        { TimeFormat::kBars, { 1, 1, 1, 0 }, "1.1.1.0" },
        { TimeFormat::kSeconds, { 0, 1, 2, 3 }, "0:01:02.003" },
        { TimeFormat::kTimecode, { 1, 2, 3, 4 }, "1:02:03:04" },
        { TimeFormat::kFeet16, { 12, 5 }, "12'05" },
        { TimeFormat::kFeet35, { 12, 5 }, "12+05" },
        { TimeFormat::kSamples, { 42 }, "0042" },
        { TimeFormat::kUser, { 1, 2, 3, 4 }, "1.02.03.04" },
        // Values too long for a field keep their lower digits.
        { TimeFormat::kSeconds, { 123, 4567, 2, 3 }, "23:67:02.003" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(make(c.kind, c.fields)), c.text) << c.kind;

    // Only the separator before the frames changes; the colons between the other fields stay.
    host.timeConversion().setFrameSeparator(';');
    EXPECT_EQ(text(make(TimeFormat::kTimecode, { 1, 2, 3, 4 })), "1:02:03;04");
}

// Seconds go through the host both ways; a change of kind carries the time over; in duration
// mode the musical fields count from 0; kinds outside 0 to 6 are refused.
TEST_F(TimeFormats, TheHostConvertsSecondsAndKinds)
{
    TimeFormat time(host.context(), model.get());
    EXPECT_EQ(fieldsOf(time), (std::vector<int64> { 1, 1, 1, 0 }));
    // 62.5 s are 125 beats, that is 31 whole bars and one beat; counted from 1 this prints as bar
    // 32, beat 2.
    time.setSeconds(62.5);
    EXPECT_EQ(text(time), "32.2.1.0");
    EXPECT_DOUBLE_EQ(time.seconds(), 62.5);
    ASSERT_TRUE(time.setFormat(TimeFormat::kSeconds));
    EXPECT_EQ(time.fieldCount(), 4);
    EXPECT_EQ(text(time), "0:01:02.500");
    ASSERT_TRUE(time.setFormat(TimeFormat::kFeet35));
    EXPECT_EQ(time.fieldCount(), 2);
    // 93 * 16 + 12 = 1500 frames, which is 62.5 s at 24 frames a second; the samples below are
    // 62.5 * 48000.
    EXPECT_EQ(text(time), "93+12");
    ASSERT_TRUE(time.setFormat(TimeFormat::kSamples));
    EXPECT_EQ(time.fieldCount(), 1);
    EXPECT_EQ(text(time), "3000000");

    // 7 and -1 lie just outside the valid kinds; a refusal must leave both the kind and the fields
    // as they were.
    for (int32 refused : { 7, -1 }) {
        EXPECT_FALSE(time.setFormat(refused));
        EXPECT_EQ(time.kind(), TimeFormat::kSamples);
        EXPECT_EQ(text(time), "3000000");
    }

    TimeFormat length(host.context(), model.get());
    length.setDurationMode(true);
    length.setSeconds(62.5);
    // The same 125 beats counted from 0: 31 bars and 1 beat, where the position above read
    // 32.2.1.0.
    EXPECT_EQ(fieldsOf(length), (std::vector<int64> { 31, 1, 0, 0 }));
    EXPECT_DOUBLE_EQ(length.seconds(), 62.5) << "a length reads back as the time it spans";
    ASSERT_TRUE(length.setFormat(TimeFormat::kSeconds));
    EXPECT_EQ(text(length), "0:01:02.500");
}

// Only the fields the host delivers are taken; without a conversion nothing changes.
TEST_F(TimeFormats, MissingHostFieldsLeaveTheFields)
{
    TimeFormat time = make(TimeFormat::kBars, { 7, 3, 2, 50 });
    host.timeConversion().limitFields(2);
    time.setSeconds(62.5);
    EXPECT_EQ(fieldsOf(time), (std::vector<int64> { 32, 2, 2, 50 }));

    host.timeConversion().limitFields(-1);
    host.timeConversion().failFields(true);
    time.setSeconds(1);
    EXPECT_EQ(fieldsOf(time), (std::vector<int64> { 32, 2, 2, 50 }));

    ExtensionTest::TestHost bare;
    OPtr<KIV_Model> bareModel = adoptRef(new KIV_Model(bare.context()));
    TimeFormat alone(bare.context(), bareModel.get());
    // With no conversion the fields keep their starting values and seconds() reports -1, yet a
    // change of kind is still accepted.
    alone.setSeconds(10);
    EXPECT_EQ(fieldsOf(alone), (std::vector<int64> { 1, 1, 1, 0 }));
    EXPECT_EQ(alone.seconds(), -1);
    EXPECT_TRUE(alone.setFormat(TimeFormat::kSeconds));
    EXPECT_EQ(alone.kind(), TimeFormat::kSeconds);
}

// Texts: read by the host, or in duration mode by the time itself up to the first mismatch.
TEST_F(TimeFormats, TextsAreReadByTheHostOrInDurationMode)
{
    TimeFormat time = make(TimeFormat::kSeconds, {});
    time.setText("0:01:30.250");
    EXPECT_EQ(fieldsOf(time), (std::vector<int64> { 0, 1, 30, 250 }));
    TimeFormat bars = make(TimeFormat::kBars, {});
    bars.setText("3.2.1.0");
    EXPECT_EQ(fieldsOf(bars), (std::vector<int64> { 3, 2, 1, 0 }));

    struct Case {
        int32 kind;
        const char* text;
        std::vector<int64> fields;
    };
    // The sign and space before a number are skipped. "12'05" stops after 12 because this kind
    // separates with "+", and the twelve-digit sample count keeps its lower ten digits.
    const Case cases[] = {
        { TimeFormat::kBars, "3.2.1.40", { 3, 2, 1, 40 } },
        { TimeFormat::kSeconds, "+ 1:02:03.004", { 1, 2, 3, 4 } },
        { TimeFormat::kTimecode, "10:20:30:15", { 10, 20, 30, 15 } },
        // A missing separator ends the reading; the rest keeps its value.
        { TimeFormat::kBars, "3.2", { 3, 2, 9, 9 } },
        { TimeFormat::kFeet35, "12'05", { 12, 9, 9, 9 } },
        // A separator without a number after it ends it too.
        { TimeFormat::kUser, "1.x2.3", { 1, 9, 9, 9 } },
        { TimeFormat::kSamples, "123456789012", { 3456789012, 9, 9, 9 } },
    };
    for (const Case& c : cases) {
        TimeFormat length(host.context(), model.get());
        length.setDurationMode(true);
        length.setFormat(c.kind);
        // 9 marks the fields that the reading never reached. It is set after setFormat, which may
        // rewrite fields.
        for (int32 index = 0; index < TimeFormat::kMaxFields; ++index)
            length.setField(index, 9);
        length.setText(c.text);
        std::vector<int64> expected = c.fields;
        // Fields past the kind's count are not under test, so they are copied from the result:
        // kFeet35 compares two fields, kSamples only the first.
        for (int32 index = length.fieldCount(); index < TimeFormat::kMaxFields; ++index)
            expected[size_t(index)] = length.field(index);
        EXPECT_EQ(fieldsOf(length), expected) << c.text;
    }
}

// Digits fill a field and move on when it is full; the first digit of an untouched time puts
// every field to its default.
TEST_F(TimeFormats, DigitsFillTheFieldUnderTheCursor)
{
    TimeFormatEdit bars = editor(TimeFormat::kBars);
    bars.setSeconds(62.5);
    EXPECT_TRUE(bars.onKey(digit(u'1')));
    EXPECT_EQ(text(bars), "1.1.1.0");
    type(bars, u"2");
    EXPECT_EQ(bars.field(0), 12);
    type(bars, u"3");
    EXPECT_EQ(bars.field(0), 123);
    type(bars, u"4");
    // The bar field holds five digits: after four the cursor still waits, and the fifth moves it
    // on.
    EXPECT_EQ(bars.cursor(), 0);
    type(bars, u"5");
    EXPECT_EQ(bars.field(0), 12345);
    EXPECT_EQ(bars.cursor(), 1);
    // The last field full: digits roll through it.
    type(bars, u"12345678");
    // Of 12345678 the second field takes 12 and the third 34; the last takes 567, then 8 pushes
    // out the 5 and leaves 678.
    EXPECT_EQ(text(bars), "12345.12.34.678");
    EXPECT_EQ(bars.cursor(), 3);

    TimeFormatEdit seconds = editor(TimeFormat::kSeconds);
    type(seconds, u"12");
    EXPECT_EQ(seconds.cursor(), 1);
    EXPECT_EQ(text(seconds), "12:00:00.000");

    // "." gives an untouched field its default and goes on; a typed one keeps its digits.
    TimeFormatEdit dots = editor(TimeFormat::kBars);
    // Set by the program, not typed, so "." replaces the 7 with the default 1.
    dots.setField(0, 7);
    type(dots, u".");
    EXPECT_EQ(dots.field(0), 1);
    EXPECT_EQ(dots.cursor(), 1);
    type(dots, u"3.");
    EXPECT_EQ(dots.field(1), 3);
    EXPECT_EQ(dots.cursor(), 2);
}

// Backspace, the arrows, Del, untaken keys, and a change of kind.
TEST_F(TimeFormats, EditingKeysMoveAndClear)
{
    TimeFormatEdit edit = editor(TimeFormat::kSeconds);
    edit.setField(0, 57);
    EXPECT_TRUE(edit.onKey(named(UKeyCode::kBackspaceKey)));
    // Backspace drops the last digit of 57 and counts as an edit, so the 3 typed next appends to
    // the 5 and does not reset the time.
    EXPECT_EQ(edit.field(0), 5);
    type(edit, u"3");
    EXPECT_EQ(edit.field(0), 53) << "typing goes on behind the digit left";
    EXPECT_EQ(edit.cursor(), 1);

    TimeFormatEdit ends = editor(TimeFormat::kFeet16);
    ends.setField(0, 4);
    EXPECT_FALSE(ends.isEdited());
    // At the first field the left arrow has nowhere to go, yet it is taken and marks the time as
    // edited; the right arrow stops at the last field likewise.
    EXPECT_TRUE(ends.onKey(named(UKeyCode::kLeftKey)));
    EXPECT_TRUE(ends.isEdited());
    EXPECT_EQ(ends.cursor(), 0);
    EXPECT_TRUE(ends.onKey(named(UKeyCode::kRightKey)));
    EXPECT_EQ(ends.cursor(), 1);
    EXPECT_EQ(ends.lastCursor(), 1);
    EXPECT_TRUE(ends.onKey(named(UKeyCode::kRightKey)));
    EXPECT_EQ(ends.cursor(), 1);
    EXPECT_EQ(text(ends), "4'00");

    TimeFormatEdit cleared = editor(TimeFormat::kBars);
    type(cleared, u"123");
    cleared.onKey(named(UKeyCode::kRightKey));
    type(cleared, u"4");
    EXPECT_TRUE(cleared.onKey(named(UKeyCode::kDeleteKey)));
    EXPECT_EQ(text(cleared), "1.1.1.0");
    EXPECT_EQ(cleared.cursor(), 1) << "Del keeps the cursor";
    EXPECT_EQ(cleared.digitsTyped(), 0);

    TimeFormatEdit untouched = editor(TimeFormat::kBars);
    // Keys the editor does not take return false and must not mark it as edited, or the next digit
    // would no longer reset the fields.
    EXPECT_FALSE(untouched.onKey(named(UKeyCode::kReturnKey)));
    EXPECT_FALSE(untouched.onKey(digit(u'a')));
    EXPECT_FALSE(untouched.isEdited());

    // An accepted change of kind starts the editing afresh, while the refused one after it keeps
    // the kind.
    ASSERT_TRUE(cleared.setFormat(TimeFormat::kTimecode));
    EXPECT_EQ(cleared.cursor(), 0);
    EXPECT_EQ(cleared.lastCursor(), 0);
    EXPECT_FALSE(cleared.isEdited());
    EXPECT_FALSE(cleared.setFormat(7));
    EXPECT_EQ(cleared.kind(), TimeFormat::kTimecode);

    TimeFormatEdit length(host.context(), model.get(), true);
    length.setDurationMode(true);
    type(length, u"2");
    EXPECT_EQ(text(length), "2.0.0.0") << "a length's defaults are 0";
}

} // namespace
