#include "extension/panel/shared/NumKeyEditTime.h"

#include "extension/model/KIV_Model.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/Utf8Text.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostTimeValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

// A host time value: its text and, through IHostTimeValue, the writes of a time.
class TimeText final : public UStringValue, public IHostTimeValue {
public:
    QM_REFCOUNT_METHODS(UValue)
    explicit TimeText(const char16* text)
        : UStringValue(text)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostTimeValue>(iid, this, obj))
            return kResultOk;
        return UStringValue::queryInterface(iid, obj);
    }
    double getTime() override { return 0; }
    tresult setTime(double seconds, int32 flags) override
    {
        writes.emplace_back(seconds, flags);
        return kResultOk;
    }
    std::vector<std::pair<double, int32>> writes;
};

class TimeField : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        host.timeConversion().timeFormat().setValue(TimeFormat::kSeconds);
        model = adoptRef(new KIV_Model(host.context()));
        field = std::make_unique<NumKeyEditTime>(URect(0, 0, 400, 40), value.get(), host.context(), model.get(),
            UFont(kSansFont, 20, UFont::kBold, 0, 1.0f), UColor(0xFFFFFFFF), UColor(0xFF000000));
    }
    void key(char16 character, uint8 code = UKeyCode::kNoKey)
    {
        EXPECT_TRUE(field->onKeyDown(UKeyCode(character, code, 0)));
    }
    // A touch on the middle of the format's field.
    void touchField(int32 index)
    {
        OPtr<UBitmap> scratch = adoptRef(new UBitmap(Point(1, 1), 0));
        UOffscreen port(scratch.get());
        const Rect rect = field->fieldRect(port, index);
        ASSERT_GT(width(rect), 0);
        UPoint at((rect.left + rect.right) / 2, 20);
        EXPECT_TRUE(field->onMouseDown(at));
    }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    ExtensionTest::TestHost host;
    OPtr<KIV_Model> model;
    OPtr<TimeText> value = adoptRef(new TimeText(u"0:01:02.500"));
    std::unique_ptr<NumKeyEditTime> field;
};

TEST_F(TimeField, ATouchedFieldTakesTheDigitsAndReturnWritesTheTime)
{
    field->gainFocus();
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(field->numericPadMode());
    EXPECT_EQ(field->timeFormat(), TimeFormat::kSeconds);
    EXPECT_EQ(field->editor().field(1), 1) << "the editor starts on the value's text";
    touchField(1);
    EXPECT_EQ(field->editor().cursor(), 1);
    key(u'5');
    key(0, UKeyCode::kReturnKey);
    ASSERT_EQ(value->writes.size(), 1u);
    EXPECT_DOUBLE_EQ(value->writes[0].first, 5 * 60 + 2.5);
    EXPECT_EQ(value->writes[0].second, 1) << "the write tells the value's dependents";
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->onKeyDown(UKeyCode(u'1', UKeyCode::kNoKey, 0))) << "keys need the focus";

    field->gainFocus();
    key(u'9');
    key(0, UKeyCode::kEscapeKey);
    EXPECT_EQ(value->writes.size(), 1u) << "Esc writes nothing";
    EXPECT_FALSE(field->isFocused());
}

TEST_F(TimeField, WithTheNumericPadOnTheFieldTakesPlainText)
{
    setNumericPadMode(&host, 1);
    field->gainFocus();
    ASSERT_TRUE(field->numericPadMode());
    key(u'1');
    key(u'2');
    key(0, UKeyCode::kReturnKey);
    EXPECT_TRUE(value->writes.empty());
    EXPECT_EQ(utf8Of(valueText(value).c_str()), "12");
}

// At rest in bars and beats the four fields are numbers in their digit widths; focused in
// seconds the selected field is white with its text in the second colour.
TEST_F(TimeField, FieldsMatchTheirGoldenPicture)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(400, 80), 0));
    {
        UOffscreen port(picture.get());
        port.setBrush(UBrush(UColor(0xFF203040)));
        port.fillRect(Rect(0, 0, 400, 80));
        host.timeConversion().timeFormat().setValue(TimeFormat::kBars);
        value->setText(u"32.2.1.0");
        field->drawContent(port, Point(0, 0));
        host.timeConversion().timeFormat().setValue(TimeFormat::kSeconds);
        value->setText(u"0:01:02.500");
        field->gainFocus();
        touchField(2);
        field->drawContent(port, Point(0, 40));
    }
    ViewTests::expectGoldenPicture(
        *picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "time-field", 2, 400 * 80 / 100);
}

} // namespace
