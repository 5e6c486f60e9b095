/*
 * Drives a numeric entry field with scripted keys and checks its entry, its cursor and what it
 * writes to its host value. Keys count only while the field has the focus: they build an entry
 * apart from the value, Return writes it and Esc drops it. A recording value logs each write in
 * order, so a test can compare the whole exchange. Further tests cover when the focus is refused
 * or lost, how an active field follows changes of its value, and how the states look.
 */
#include "extension/panel/widgets/NumKeyEdit.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Registered during static initialization, before the tests run, so the fonts are set up by then.
// GoogleTest owns the environment; nothing here may delete it.
const testing::Environment* const editFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Typing stops at this length, so "1234567" leaves "123456". A longer value text loaded for
// editing keeps its end: "123456789" becomes "456789".
constexpr int32 kMaximumLength = 6;
constexpr uint32 kColorA = 0xFF2050A0;
constexpr uint32 kColorB = 0xFFFFFFFF;

// A host value that records the edits and texts written to it.
class RecordingValue : public UStringValue {
public:
    explicit RecordingValue(const char16* text)
        : UStringValue(text)
    {
        setImmediate(true);
    }
    void edit(bool begin) override
    {
        // Logged before the base class acts, so the log keeps the order of the field's own calls.
        log.push_back(begin ? "edit 1" : "edit 0");
        UStringValue::edit(begin);
    }
    void setText(const char16* text) override
    {
        std::string line = "text ";
        // The narrowing to char suits the plain ASCII texts of these tests; text must not be null.
        for (const char16* unit = text; *unit; ++unit)
            line += char(*unit);
        log.push_back(line);
        UStringValue::setText(text);
    }
    std::vector<std::string> log;
};

// Keys by letter: L Left, R Right, B Backspace, D Del, E Return, X Esc; other letters are
// typed as they are.
UKeyCode keyFor(char letter)
{
    // Only these capitals stand for control keys. A small letter such as the 'a' in "1a*" arrives
    // as a typed character.
    switch (letter) {
    case 'L':
        return { 0, UKeyCode::kLeftKey, 0 };
    case 'R':
        return { 0, UKeyCode::kRightKey, 0 };
    case 'B':
        return { 0, UKeyCode::kBackspaceKey, 0 };
    case 'D':
        return { 0, UKeyCode::kDeleteKey, 0 };
    case 'E':
        return { 0, UKeyCode::kReturnKey, 0 };
    case 'X':
        return { 0, UKeyCode::kEscapeKey, 0 };
    default:
        return { char16(letter), UKeyCode::kNoKey, 0 };
    }
}

class NumKeyEdits : public ::testing::Test {
protected:
    OPtr<NumKeyEdit> makeField(IValue* target, int32 width = 120)
    {
        // The '/' given here is what the field enters for a typed '.', as in "+1.5" giving "+1/5".
        return adoptRef(new NumKeyEdit(URect(0, 0, width, 30), target, UpdateHandler::instance(), kMaximumLength,
            UFont(kSansFont, 18), 2, u'/', UColor(kColorA), UColor(kColorB)));
    }
    void type(NumKeyEdit& field, const std::string& keys)
    {
        // The field must take each key while focused, even one that leaves the entry as it was,
        // such as '*' or Left at the start.
        for (char letter : keys)
            EXPECT_TRUE(field.onKeyDown(keyFor(letter))) << letter;
    }

    OPtr<RecordingValue> value = adoptRef(new RecordingValue(u"-12.5"));
};

} // namespace

TEST_F(NumKeyEdits, KeysEditTheEntryAtTheCursorCountedFromTheEnd)
{
    struct Case {
        const char16* valueText;
        std::string keys;
        std::u16string entry;
        int32 cursor;
    };
    // The cursor is the number of characters to its right. In "12L3" Left makes it 1, the 3 goes
    // in before the 2, and the result is "132" with the cursor still 1. In "12LLB" it stands at
    // the start, so Backspace finds nothing to remove. Del clears the whole entry. A digit as
    // first key starts a new entry, while Left or Right first takes over the value's text.
    const Case cases[] = {
        { u"-12.5", "12L3", u"132", 1 },
        { u"-12.5", "1234567", u"123456", 0 },
        { u"-12.5", "12LLB", u"12", 2 },
        { u"-12.5", "12LLL", u"12", 2 },
        { u"-12.5", "12RR", u"12", 0 },
        { u"-12.5", "12B", u"1", 0 },
        { u"-12.5", "+1.5", u"+1/5", 0 },
        { u"-12.5", "12D3", u"3", 0 },
        { u"-12.5", "L", u"-12.5", 1 },
        { u"-12.5", "R", u"-12.5", 0 },
        { u"123456789", "L", u"456789", 1 },
        { u"", "L", u"", 0 },
        { u"-12.5", "1a*", u"1", 0 },
    };
    for (const Case& c : cases) {
        value->setText(c.valueText);
        OPtr<NumKeyEdit> field = makeField(value.get());
        EXPECT_FALSE(field->onKeyDown(keyFor('1'))) << "not focused";
        field->gainFocus();
        ASSERT_TRUE(field->isFocused());
        type(*field, c.keys);
        EXPECT_EQ(field->entryText(), c.entry) << c.keys;
        EXPECT_EQ(field->cursor(), c.cursor) << c.keys;
        EXPECT_FALSE(field->isFresh());
    }
}

TEST_F(NumKeyEdits, ReturnWritesTheEntryOnlyAfterAKeyAndEscWritesNothing)
{
    struct Case {
        std::string keys;
        bool bracket;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "E", true, {} },
        { "42E", true, { "edit 1", "text 42", "edit 0" } },
        { "42E", false, { "text 42" } },
        { "42X", true, {} },
    };
    for (const Case& c : cases) {
        // The cases share one value. The third starts with the text "42" left by the second and
        // still expects a write, so the field must not skip a text equal to the current one.
        value->log.clear();
        OPtr<NumKeyEdit> field = makeField(value.get());
        field->setEditBracket(c.bracket);
        field->gainFocus();
        type(*field, c.keys);
        EXPECT_EQ(value->log, c.log) << c.keys;
        EXPECT_FALSE(field->isFocused()) << c.keys;
        EXPECT_FALSE(field->onKeyUp(keyFor('1')));
    }
}

TEST_F(NumKeyEdits, TheFocusNeedsAValueAndWhenAskedItsEnabledState)
{
    OPtr<NumKeyEdit> empty = makeField(nullptr);
    empty->gainFocus();
    EXPECT_FALSE(empty->isFocused());

    OPtr<NumKeyEdit> field = makeField(value.get());
    field->setRequireEnabled(true);
    value->setEnabled(false);
    field->gainFocus();
    EXPECT_FALSE(field->isFocused());
    value->setEnabled(true);
    field->gainFocus();
    EXPECT_TRUE(field->isFocused());
    field->setRequireEnabled(false);
    EXPECT_FALSE(field->isFocused()) << "changing the flag drops the focus";
}

TEST_F(NumKeyEdits, AnActiveFieldFollowsItsValueAndForgetsADestroyedOne)
{
    for (int32 destruction : { 2, 3 }) {
        OPtr<RecordingValue> watched = adoptRef(new RecordingValue(u"1"));
        OPtr<NumKeyEdit> field = makeField(watched.get());
        watched->changed(1);
        EXPECT_FALSE(field->isDirty()) << "an inactive field does not depend on its value";
        field->activate();
        watched->changed(1);
        EXPECT_TRUE(field->isDirty());
        field->gainFocus();
        watched->changed(destruction);
        EXPECT_EQ(field->getValue(), nullptr) << destruction;
        EXPECT_FALSE(field->isFocused());
        field->gainFocus();
        EXPECT_FALSE(field->isFocused()) << "no value, no focus";
        field->deactivate();
        // The field has already let go of its value here, so deactivate() can't reach it through
        // the field. After message 2 the test ends the dependency itself, before both objects go.
        if (destruction == 2)
            UpdateHandler::instance()->removeDependent(static_cast<IValue*>(watched.get()), field.get());
    }
}

TEST_F(NumKeyEdits, TheStatesMatchTheirGoldenPicture)
{
    // Four strips of 30 px, from the top: without focus, just focused, "123" with the cursor
    // before the 3, and "987654" in a field of 40 px, too narrow for the usual layout.
    constexpr int32 kWidth = 120, kHeight = 30;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kHeight * 4), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    value->setText(u"-12.50");
    OPtr<NumKeyEdit> field = makeField(value.get());
    field->drawContent(*device, Point(0, 0));
    field->gainFocus();
    field->drawContent(*device, Point(0, kHeight));
    type(*field, "123L");
    field->drawContent(*device, Point(0, 2 * kHeight));
    OPtr<NumKeyEdit> narrow = makeField(value.get(), 40);
    narrow->gainFocus();
    type(*narrow, "987654L");
    narrow->drawContent(*device, Point(0, 3 * kHeight));
    // The last argument allows 120 * 30 * 4 / 1000 = 14 differing pixels, a thousandth of the
    // picture.
    ViewTests::expectGoldenPicture(*bitmap, std::string(QM_PANEL_WIDGETS_TEST_DIR) + "/golden", "num-key-edit", 2,
        kWidth * kHeight * 4 / 1000);
}
