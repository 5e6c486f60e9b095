/*
 * Checks the tables a scheme keeps, how they travel to and from a skin, and how a scheme makes
 * controls. FakeElement plays the skin: a test fills it, hands it to readFromSkin or to the write
 * calls, and then looks at the scheme or at the element's children. For controls, recordingCreator
 * is installed in static creator tables and notes its arguments in lastCreated. Those tables, the
 * override scheme and the scheme registry outlive a single test, so whoever sets one has to clear
 * it again.
 */
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/scheme/ISchemeElement.h"
#include "ui/views/scheme/USkinColorEntry.h"
#include "ui/views/scheme/USystemScheme.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// A skin element in memory: the "scheme" element and its children as a skin would hold them.
class FakeElement : public ISchemeElement {
public:
    // Inside the initialisers a bare name means the parameter, so the argument is moved into the
    // member of the same name.
    FakeElement(int32 kind, std::string name)
        : kind(kind)
        , name(std::move(name))
    {
    }

    // The child sits behind a unique_ptr, so the returned reference stays valid when the vector
    // grows. It ends when removeChildrenOfKind takes the child away.
    FakeElement& add(int32 childKind, const std::string& childName)
    {
        children.push_back(std::make_unique<FakeElement>(childKind, childName));
        return *children.back();
    }
    // A null group leaves the string empty, and getGroupKeywords turns an empty string back into
    // null, so the scheme meets an element without group words.
    FakeElement& addColor(const std::string& childName, uint32 argb, const char8* group)
    {
        FakeElement& child = add(kColor, childName);
        child.color = UColor(argb);
        if (group)
            child.group = group;
        return child;
    }

    int32 getKind() override { return kind; }
    // The pointer belongs to the element and is good as long as its name is not changed.
    const char8* getName() override { return name.c_str(); }
    int32 countChildren() override { return int32(children.size()); }
    // at() throws for an index outside the list, so a wrong index fails the test instead of
    // reading past the end.
    ISchemeElement* getChild(int32 index) override { return children.at(size_t(index)).get(); }
    const UColor& getColorValue() override { return color; }
    const char8* getGroupKeywords() override { return group.empty() ? nullptr : group.c_str(); }
    int32 getSizeValue() override { return size; }
    // Without a font the out parameter is left untouched and the answer is false.
    bool readFont(UFont& out) override
    {
        if (!font)
            return false;
        out = *font;
        return true;
    }
    // Looks at direct children only and keeps the order of those that stay. The answer is the
    // number removed.
    int32 removeChildrenOfKind(int32 removed) override
    {
        auto count = std::erase_if(children, [removed](const auto& child) { return child->kind == removed; });
        return int32(count);
    }
    // The three add calls are the writing side. They append without looking for a child of the
    // same name, so writing twice without removing gives duplicates.
    void addColorElement(const char8* childName, const UColor& value) override { add(kColor, childName).color = value; }
    void addSizeElement(const char8* childName, int32 value) override { add(kSize, childName).size = value; }
    void addFontElement(const char8* childName, const UFont& value) override
    {
        add(kFont, childName).font = std::make_unique<UFont>(value);
    }

    // Names come in child order, which lets a test check the order in which entries were written.
    std::vector<std::string> childNames(int32 ofKind) const
    {
        std::vector<std::string> names;
        for (const auto& child : children)
            if (child->kind == ofKind)
                names.push_back(child->name);
        return names;
    }

    int32 kind;
    std::string name;
    UColor color;
    std::string group;
    int32 size = 0;
    // Null stands for a font element that holds no font.
    std::unique_ptr<UFont> font;
    std::vector<std::unique_ptr<FakeElement>> children;
};

OPtr<UScheme> makeScheme()
{
    return adoptRef(new UScheme);
}

std::u16string faceOf(const UFont& font)
{
    return font.getFace().wideText();
}

TEST(SchemeTables, NamesAndIndexesCompareExactly)
{
    EXPECT_EQ(UScheme::colorKeyIndex("frame"), UScheme::kFrame);
    EXPECT_EQ(UScheme::colorKeyIndex("progressbar"), UScheme::kProgressBarColor);
    // Case counts: "Frame" and "dataxl" are misses although "frame" and "dataXL" are keys. A miss
    // gives -1 for an index and null for a name.
    EXPECT_EQ(UScheme::colorKeyIndex("Frame"), -1);
    EXPECT_EQ(UScheme::colorKeyIndex(nullptr), -1);
    EXPECT_STREQ(UScheme::colorKeyName(UScheme::kHyperlink), "hyperlink");
    EXPECT_EQ(UScheme::colorKeyName(UScheme::kColorCount), nullptr);
    EXPECT_EQ(UScheme::metricKeyIndex("dlg.btn.sizer.inset"), UScheme::kDialogButtonSizerInset);
    EXPECT_STREQ(UScheme::metricKeyName(UScheme::kScrollBarWidth), "scrollbarwidth");
    EXPECT_EQ(UScheme::fontKeyIndex("dataXL"), UScheme::kDataXLFont);
    EXPECT_EQ(UScheme::fontKeyIndex("dataxl"), -1);
    EXPECT_EQ(UScheme::fontKeyName(-1), nullptr);

    // The list is split at the bars and the bits of its words are joined. Blanks around a word, an
    // unknown word and the empty one after the last bar do no harm, so the second list gives just
    // the bits of chassis and display.
    EXPECT_EQ(UScheme::colorGroupOf("hue|lum50"), 0x41);
    EXPECT_EQ(UScheme::colorGroupOf("chassis | display|bogus|"), 0x30000);
    EXPECT_EQ(UScheme::colorGroupOf("Hue"), 0);
    EXPECT_EQ(UScheme::colorGroupOf(nullptr), 0);

    // A monospaced style gives 0x31 even together with bold, while bold alone gives 0x22. The key
    // version answers the same pair of values from a font index.
    EXPECT_EQ(UScheme::fontPitchAndFamily(UFont::kMonospaced | UFont::kBold), 0x31);
    EXPECT_EQ(UScheme::fontPitchAndFamily(UFont::kBold), 0x22);
    EXPECT_EQ(UScheme::fontKeyPitchAndFamily(UScheme::kSmallMonospacedFont), 0x31);
    EXPECT_EQ(UScheme::fontKeyPitchAndFamily(UScheme::kColumnFont), 0x22);
}

TEST(Scheme, StartsWithDefaultTables)
{
    OPtr<UScheme> scheme = makeScheme();
    // A colour entry has a pen and a brush, and in a new scheme the two differ: black pen, white
    // brush. After a skin or a reset has set the entry they agree.
    EXPECT_EQ(scheme->getPen(UScheme::kFrame).getColor(), UColor(kBlack));
    EXPECT_EQ(scheme->getColor(UScheme::kFrame), UColor(kWhite)) << "the colour is the brush's";
    EXPECT_EQ(scheme->getMetric(UScheme::kButtonWidth), 80);
    EXPECT_EQ(scheme->getMetric(UScheme::kDialogButtonSizerInset), 18);
    EXPECT_EQ(scheme->getSkinFlag(), 0);
    // The answer is the index that was written, not the old value.
    EXPECT_EQ(scheme->setMetric(UScheme::kMargin, 5), UScheme::kMargin);
    EXPECT_EQ(scheme->getMetric(UScheme::kMargin), 5);
}

TEST(Scheme, ReadsColorsSizesAndFontsOfTheSkin)
{
    FakeElement skin(ISchemeElement::kScheme, "scheme");
    skin.addColor("frame", 0xFF102030, "hue|lum50");
    // Accent is no table key, so it becomes a named colour instead of being dropped.
    skin.addColor("Accent", 0xFF00FF00, "sat");
    skin.addColor("Accent", 0xFFFF0000, "lum");
    skin.add(ISchemeElement::kSize, "tabheight").size = 31;
    // Unknown names stand among the known ones, and the known sizes and fonts must still be read.
    skin.add(ISchemeElement::kSize, "nosuchsize").size = 99;
    skin.add(ISchemeElement::kFont, "data").font = std::make_unique<UFont>(u"Courier New", 15);
    // No font is set, so readFont answers false and the label font keeps its default size of 12.
    skin.add(ISchemeElement::kFont, "label");
    skin.add(ISchemeElement::kFont, "nosuchfont").font = std::make_unique<UFont>(u"Courier New", 7);
    // The name is a colour key, but the kind is not kColor. The kind decides, so the button face
    // stays white.
    skin.add(5, "buttonface");

    OPtr<UScheme> scheme = makeScheme();
    EXPECT_TRUE(scheme->readFromSkin(skin));

    EXPECT_EQ(scheme->getSkinFlag(), 1);
    EXPECT_EQ(scheme->getColor(UScheme::kFrame).getArgb(), 0xFF102030u);
    EXPECT_EQ(scheme->getPen(UScheme::kFrame).getColor().getArgb(), 0xFF102030u);
    EXPECT_EQ(scheme->getColorGroup(UScheme::kFrame), 0x41);
    EXPECT_EQ(scheme->getColor(UScheme::kButtonFace), UColor(kWhite)) << "children of other kinds are ignored";

    UColor named;
    ASSERT_TRUE(scheme->findNamedColor("Accent", named));
    EXPECT_EQ(named.getArgb(), 0xFFFF0000u) << "the second element replaces the colour";
    EXPECT_FALSE(scheme->findNamedColor("accent", named));
    // Two elements of the same name make one entry, and "frame" makes none because it went into
    // the table. The entry is cast because the list hands it out under a more general type.
    ASSERT_EQ(scheme->getNamedColors().count(), 1);
    EXPECT_EQ(static_cast<USkinColorEntry*>(scheme->getNamedColors().at(0))->getGroup(), UScheme::kGroupSat)
        << "and keeps the first group";

    EXPECT_EQ(scheme->getMetric(UScheme::kTabHeight), 31);
    EXPECT_EQ(scheme->getFont(UScheme::kDataFont).getSize(), 15);
    EXPECT_EQ(faceOf(scheme->getFont(UScheme::kDataFont)), u"Courier New");
    EXPECT_EQ(scheme->getFont(UScheme::kLabelFont).getSize(), 12) << "a font element without a font changes nothing";
}

// Each getter has its own fallback: a scheme colour by index, a standard colour, or an ARGB value
// whose alpha is kept. "Meter" falls back although "meter" exists, and a null name counts as
// absent.
TEST(Scheme, NamedColorsAnswerOrFallBack)
{
    OPtr<UScheme> scheme = makeScheme();
    scheme->setColor(UScheme::kText, UColor(0xFF111111), 0);
    scheme->setNamedColor("meter", UColor(0xFF00AA00), UScheme::kGroupDisplay);
    UColor color;
    scheme->getColorOr("meter", UScheme::kText, color);
    EXPECT_EQ(color.getArgb(), 0xFF00AA00u);
    scheme->getColorOr("Meter", UScheme::kText, color);
    EXPECT_EQ(color.getArgb(), 0xFF111111u);
    scheme->getColorOrStandard("absent", kRed, color);
    EXPECT_EQ(color, UColor(kRed));
    scheme->getColorOrArgb(nullptr, 0x80123456, color);
    EXPECT_EQ(color.getArgb(), 0x80123456u);
}

TEST(Scheme, ResetToSystemLoadsThePaletteAndKeepsSkinMetrics)
{
    FakeElement skin(ISchemeElement::kScheme, "scheme");
    skin.addColor("buttonface", 0xFF336699, nullptr);
    skin.addColor("custom", 0xFF010203, nullptr);
    skin.add(ISchemeElement::kSize, "tabheight").size = 31;
    // Both sizes differ from what the system gives, so the checks below can tell a kept value from
    // a reset one: 31 stays, 25 goes back to 17.
    skin.add(ISchemeElement::kSize, "scrollbarwidth").size = 25;
    OPtr<UScheme> scheme = makeScheme();
    scheme->readFromSkin(skin);

    EXPECT_TRUE(scheme->resetToSystem());

    EXPECT_EQ(scheme->getSkinFlag(), 0);
    EXPECT_EQ(scheme->getNamedColors().count(), 0);
    EXPECT_EQ(scheme->getMetric(UScheme::kTabHeight), 31);
    EXPECT_EQ(scheme->getMetric(UScheme::kScrollBarWidth), 17) << "the system's scroll bar width";

    // A sample from the table, not all of it. The key name in the message tells which entry is
    // wrong.
    struct Expected {
        int32 index;
        uint32 argb;
    };
    for (Expected expected : { Expected { UScheme::kButtonFace, 0xFFF0F0F0 }, Expected { UScheme::kButtonBottom2, 0xFF696969 },
             Expected { UScheme::kFocus, 0xFF0078D7 }, Expected { UScheme::kTooltipBack, 0xFFFFFFE1 },
             Expected { UScheme::kHyperlink, 0xFF0000FF }, Expected { UScheme::kPreferenceHeader, 0xFF787878 },
             Expected { UScheme::kDataFieldLedBack, 0xFF000000 }, Expected { UScheme::kProgressBarColor, 0xFF000000 } }) {
        EXPECT_EQ(scheme->getColor(expected.index).getArgb(), expected.argb) << UScheme::colorKeyName(expected.index);
        EXPECT_EQ(scheme->getPen(expected.index).getColor(), scheme->getColor(expected.index));
    }
    // Channels are 16 bits wide. The 0xF0 of the button face becomes 0xF000, and an opaque alpha
    // is 0xFF00, not 0xFFFF.
    const UColor& face = scheme->getColor(UScheme::kButtonFace);
    EXPECT_EQ(face.getRed(), 0xF000) << "8-bit channels become the high bytes";
    EXPECT_EQ(face.getAlpha(), 0xFF00);

    const UFont& message = scheme->getFont(UScheme::kMessageFont);
    EXPECT_EQ(faceOf(message), u"Microsoft Sans Serif");
    EXPECT_EQ(message.getSize(), 12);
    // The data font differs from the message font in size and style here. USystemScheme answers
    // the message font for it instead, as a later test checks.
    const UFont& data = scheme->getFont(UScheme::kDataFont);
    EXPECT_EQ(data.getSize(), 11);
    EXPECT_EQ(data.getStyle(), UFont::kBold);
    EXPECT_EQ(faceOf(scheme->getFont(UScheme::kMonospacedFont)), u"Courier New");
    EXPECT_EQ(scheme->getFont(UScheme::kDataXLFont).getSize(), 16);
}

TEST(Scheme, CloneCopiesTablesAndNamedColors)
{
    OPtr<UScheme> scheme = makeScheme();
    scheme->resetToSystem();
    scheme->setColor(UScheme::kSelect, UColor(0xFF445566), UScheme::kGroupHue);
    scheme->setNamedColor("meter", UColor(0xFF00AA00), 0);
    scheme->setMetric(UScheme::kMargin, 3);

    // clone answers a more general type, hence the cast; adoptRef takes over the reference that
    // comes with the new object.
    OPtr<UScheme> copy = adoptRef(static_cast<UScheme*>(scheme->clone()));
    // Has to come after the clone: if the copy shared its entries with the original, it would now
    // answer 0xFF000001.
    scheme->setNamedColor("meter", UColor(0xFF000001), 0);

    EXPECT_EQ(copy->getColor(UScheme::kSelect).getArgb(), 0xFF445566u);
    EXPECT_EQ(copy->getColorGroup(UScheme::kSelect), UScheme::kGroupHue);
    EXPECT_EQ(copy->getMetric(UScheme::kMargin), 3);
    EXPECT_EQ(faceOf(copy->getFont(UScheme::kMessageFont)), u"Microsoft Sans Serif");
    UColor named;
    ASSERT_TRUE(copy->findNamedColor("meter", named));
    EXPECT_EQ(named.getArgb(), 0xFF00AA00u) << "the copy holds its own entries";
}

TEST(Scheme, WritesEveryTableEntryToTheSkin)
{
    OPtr<UScheme> scheme = makeScheme();
    scheme->setColor(UScheme::kFocus, UColor(0xFF0000AA), UScheme::kGroupLum);
    scheme->setNamedColor("custom", UColor(kRed), 0);
    scheme->setMetric(UScheme::kTabWidth, 64);
    FakeElement skin(ISchemeElement::kScheme, "scheme");
    // The two old children show what the flag does. With true, the colours already there are
    // removed first; with false, the new sizes join the existing ones.
    skin.addColor("stale", 0xFF000000, nullptr);
    skin.add(ISchemeElement::kSize, "kept");

    scheme->writeColorsToSkin(skin, true);
    scheme->writeMetricsToSkin(skin, false);
    scheme->writeFontsToSkin(skin, false);

    std::vector<std::string> colors = skin.childNames(ISchemeElement::kColor);
    // The count also proves that "custom" was left out, as there is room for the table entries
    // only.
    ASSERT_EQ(colors.size(), size_t(UScheme::kColorCount)) << "replacing removes the stale colour; no named colours";
    EXPECT_EQ(colors.front(), "buttonface");
    EXPECT_EQ(colors.back(), "progressbar");
    std::vector<std::string> sizes = skin.childNames(ISchemeElement::kSize);
    // One more than the table holds, for "kept", which stays in front because new children go to
    // the end.
    ASSERT_EQ(sizes.size(), size_t(UScheme::kMetricCount + 1));
    EXPECT_EQ(sizes.front(), "kept");
    EXPECT_EQ(skin.childNames(ISchemeElement::kFont).size(), size_t(UScheme::kFontCount));

    // Reading back into a new scheme shows that the written keys are those the reader looks for.
    // The group returns as 0 although the entry had kGroupLum when it was written.
    OPtr<UScheme> reread = makeScheme();
    reread->readFromSkin(skin);
    EXPECT_EQ(reread->getColor(UScheme::kFocus).getArgb(), 0xFF0000AAu);
    EXPECT_EQ(reread->getColorGroup(UScheme::kFocus), 0) << "group words are not written";
    EXPECT_EQ(reread->getMetric(UScheme::kTabWidth), 64);
}

TEST(Scheme, ResolveAnswersTheOverride)
{
    OPtr<UScheme> own = makeScheme();
    OPtr<UScheme> override = makeScheme();
    EXPECT_EQ(UScheme::resolve(own.get()), own.get());
    // The override wins over the scheme passed in. It has to be cleared before the local schemes
    // go away, and since a failed EXPECT_EQ does not leave the test, the clearing line is reached
    // even then.
    UScheme::setOverrideScheme(override.get());
    EXPECT_EQ(UScheme::resolve(own.get()), override.get());
    UScheme::setOverrideScheme(nullptr);
    // Without an override the argument comes back as it is, null included.
    EXPECT_EQ(UScheme::resolve(nullptr), nullptr);
}

// Records what a control creator was given.
struct CreatedControl {
    int32 kind = -1;
    int32 style = -1;
    // Not owned; kept only to compare the address.
    UValue* value = nullptr;
    std::u16string title;
    // Tells a null title from an empty one, since title is empty in both cases.
    bool hadTitle = false;
};
// Global because a creator is a plain function with no other place to leave what it saw. It holds
// the latest call only, so a test must look at it before the next control is made.
CreatedControl lastCreated;

// Each Kind makes a function of its own, so the recorded number tells which installed creator ran.
// It need not be the kind that was asked for, as the 100 further down shows.
template<int32 Kind>
OPtr<UView> recordingCreator(const URect& rect, int32 style, UValue* value, const char16* title)
{
    // The title is tested first because a u16string must not be built from a null pointer.
    lastCreated = { Kind, style, value, title ? title : u"", title != nullptr };
    return adoptRef(new UView(rect, title));
}

class SchemeControls : public testing::Test {
protected:
    // The creator tables are static, so a creator left behind would break the checks in another
    // test that none is installed. TearDown also runs after a failed ASSERT.
    void TearDown() override
    {
        for (int32 kind : { UScheme::kTextButton, UScheme::kHelpButton, UScheme::kCheckBox, UScheme::kRadioButton,
                 UScheme::kScrollBar, UScheme::kSlider, UScheme::kProgressBar })
            UScheme::setControlCreator(kind, nullptr);
        USystemScheme::setPlatformControlCreator(UScheme::kCheckBox, nullptr);
        USystemScheme::setPlatformControlCreator(UScheme::kRadioButton, nullptr);
    }

    URect rect { 1, 2, 30, 20 };
    // Must stay above value, because members are initialised in the order of their declaration.
    OPtr<UValue> ownedValue = adoptRef(new UValue);
    UValue* value = ownedValue.get();
};

TEST_F(SchemeControls, KindsGoToTheirCreatorsWithTheArgumentsTheyTake)
{
    OPtr<UScheme> scheme = makeScheme();
    // Comes first, while the table has no creator for this kind.
    EXPECT_FALSE(scheme->createControl(UScheme::kTextButton, rect, 7, value, u"OK")) << "no creator installed";

    UScheme::setControlCreator(UScheme::kTextButton, recordingCreator<UScheme::kTextButton>);
    UScheme::setControlCreator(UScheme::kHelpButton, recordingCreator<UScheme::kHelpButton>);
    UScheme::setControlCreator(UScheme::kSlider, recordingCreator<UScheme::kSlider>);
    UScheme::setControlCreator(UScheme::kCheckBox, recordingCreator<UScheme::kCheckBox>);

    OPtr<UView> button = scheme->createControl(UScheme::kTextButton, rect, 7, value, u"OK");
    ASSERT_TRUE(button);
    EXPECT_EQ(lastCreated.style, 7);
    EXPECT_EQ(lastCreated.value, value);
    EXPECT_EQ(lastCreated.title, u"OK");

    ASSERT_TRUE(scheme->createControl(UScheme::kHelpButton, rect, 7, value, u"?"));
    EXPECT_EQ(lastCreated.kind, UScheme::kHelpButton);
    EXPECT_EQ(lastCreated.value, nullptr) << "a help button has no value";
    EXPECT_EQ(lastCreated.title, u"?");

    // A slider takes the style but no title: the text has to arrive as null, not as an empty
    // string.
    ASSERT_TRUE(scheme->createControl(UScheme::kSlider, rect, 3, value, u"ignored"));
    EXPECT_EQ(lastCreated.style, 3);
    EXPECT_FALSE(lastCreated.hadTitle);

    // A check box is the other way round: the title arrives, and the style 3 is replaced by 0.
    ASSERT_TRUE(scheme->createControl(UScheme::kCheckBox, rect, 3, value, u"Mute"));
    EXPECT_EQ(lastCreated.style, 0);
    EXPECT_EQ(lastCreated.title, u"Mute");

    // Numbers that stand for no control made here give a null view rather than an assertion.
    for (int32 kind : { 6, 7, 9, -1 })
        EXPECT_FALSE(scheme->createControl(kind, rect, 0, value, u"x")) << kind;
}

TEST_F(SchemeControls, TheSystemSchemeMakesPlatformCheckBoxesAndRadioButtons)
{
    UScheme::setControlCreator(UScheme::kCheckBox, recordingCreator<UScheme::kCheckBox>);
    UScheme::setControlCreator(UScheme::kTextButton, recordingCreator<UScheme::kTextButton>);
    OPtr<USystemScheme> system = adoptRef(new USystemScheme);

    // The ordinary check box creator is installed and yet not used: the system scheme asks its
    // platform table for check boxes and does not fall back.
    EXPECT_FALSE(system->createControl(UScheme::kCheckBox, rect, 0, value, u"Solo")) << "no platform creator installed";
    // The number 100 marks the platform creator, so the record shows which of the two ran.
    USystemScheme::setPlatformControlCreator(UScheme::kCheckBox, recordingCreator<100>);
    ASSERT_TRUE(system->createControl(UScheme::kCheckBox, rect, 0, value, u"Solo"));
    EXPECT_EQ(lastCreated.kind, 100);
    // Text buttons still go to the ordinary table, so the two tables work side by side.
    ASSERT_TRUE(system->createControl(UScheme::kTextButton, rect, 0, value, u"OK"));
    EXPECT_EQ(lastCreated.kind, UScheme::kTextButton);
    for (int32 kind : { 6, 7 })
        EXPECT_FALSE(system->createControl(kind, rect, 0, value, u"x")) << kind;
}

// Stands outside the test because the registry callback captures nothing. The scheme pointers are
// not owned, so they are good only while the test holds the schemes.
std::vector<std::pair<std::string, UScheme*>> registered;

TEST(SystemScheme, RegistersItselfAndGivesTheMessageFontForData)
{
    USystemScheme::setNamedSchemeRegistry(
        [](const char8* name, UScheme* scheme) { registered.emplace_back(name, scheme); });
    // The registry has to be set before this line, since the constructor does the registering.
    OPtr<USystemScheme> system = adoptRef(new USystemScheme);
    OPtr<UScheme> copy = adoptRef(static_cast<UScheme*>(system->clone()));
    USystemScheme::setNamedSchemeRegistry(nullptr);
    ASSERT_EQ(registered.size(), 1U) << "a copy is not registered";
    EXPECT_EQ(registered[0].first, "system");
    EXPECT_EQ(registered[0].second, system.get());
    // The clone keeps the class of its original, although it is held here as a UScheme.
    EXPECT_TRUE(copy->isTypeOf("USystemScheme", false));

    system->resetToSystem();
    // Addresses are compared, not values: for the data font and the small data font the system
    // scheme answers the message font entry itself.
    EXPECT_EQ(&system->getFont(UScheme::kDataFont), &system->getFont(UScheme::kMessageFont));
    EXPECT_EQ(&system->getFont(UScheme::kSmallDataFont), &system->getFont(UScheme::kMessageFont));
    EXPECT_EQ(system->getFont(UScheme::kLargeDataFont).getStyle(), UFont::kBold);
    // The window back that sunken frames show in place of this colour does not reach the table
    // entry, which holds the palette's value.
    EXPECT_EQ(system->getColor(UScheme::kFrameBottom).getArgb(), 0xFFA0A0A0u) << "outside a sunken frame";
}

#ifdef NDEBUG
TEST(Scheme, IndexesOutsideTheTablesAnswerDefaultEntries)
{
    OPtr<UScheme> scheme = makeScheme();
    scheme->resetToSystem();
    // One index below the table and one past its end. Reads answer default entries and the write
    // is dropped, so the group stays 0. The second round also shows that the first write did not
    // change the default answers.
    for (int32 index : { -1, UScheme::kColorCount }) {
        EXPECT_EQ(scheme->getPen(index).getColor(), UColor(kBlack));
        EXPECT_EQ(scheme->getBrush(index).getColor(), UColor(kWhite));
        EXPECT_EQ(scheme->getColor(index), UColor(kWhite));
        scheme->setColor(index, UColor(kRed), 1);
        EXPECT_EQ(scheme->getColorGroup(index), 0);
    }
    // The default font has size 12 and no face name.
    EXPECT_EQ(scheme->getFont(UScheme::kFontCount).getSize(), 12);
    EXPECT_TRUE(faceOf(scheme->getFont(-1)).empty());
    EXPECT_EQ(scheme->getMetric(UScheme::kMetricCount), 0);
    // An answer of -1 says that nothing was written.
    EXPECT_EQ(scheme->setMetric(-1, 5), -1);
    EXPECT_EQ(scheme->getMetric(-1), 0);
}
#else
// Indexes outside the tables are a programmer error, stopped in Debug builds.
TEST(SchemeDeathTest, IndexesOutsideTheTablesAssert)
{
    OPtr<UScheme> scheme = makeScheme();
    // Each call dies in a child process of its own, so the scheme here survives them all. The
    // expected text names the check that failed and so tells colour, font and metric indexes
    // apart.
    EXPECT_DEATH(scheme->getPen(UScheme::kColorCount), "assertion failed: isColorIndex");
    EXPECT_DEATH(scheme->getBrush(-1), "assertion failed: isColorIndex");
    EXPECT_DEATH(scheme->getColor(40), "assertion failed: isColorIndex");
    EXPECT_DEATH(scheme->getFont(UScheme::kFontCount), "assertion failed: isFontIndex");
    EXPECT_DEATH(scheme->getMetric(UScheme::kMetricCount), "assertion failed: isMetricIndex");
    EXPECT_DEATH(scheme->setMetric(-1, 0), "assertion failed: isMetricIndex");
}
#endif

} // namespace
} // namespace Quillmark
