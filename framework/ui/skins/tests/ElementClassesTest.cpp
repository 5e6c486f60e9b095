/*
 * Checks the in-memory behaviour of skin elements: the state they start in, when they count as
 * valid, how they serialize, and who frees them. Elements come mostly from the
 * UIElement::createElement factory, which takes a kind number and returns a raw pointer that the
 * caller owns until a parent adopts it. The tests share no state, but inside the serialization
 * tests the order matters, because writes and reads move one stream position. Expected byte counts
 * and kind numbers are spelled out as literals, so changing the binary layout or renumbering a
 * kind shows up here.
 */
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/lists/UIColumnElement.h"
#include "ui/skins/elements/document/UICommentElement.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/controls/pads/UIDragPadElement.h"
#include "ui/skins/elements/layout/UIExtensibleElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/structure/UIForElement.h"
#include "ui/skins/elements/images/UIImageElement.h"
#include "ui/skins/elements/texts/UILinkElement.h"
#include "ui/skins/elements/texts/UIOptMenuElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/elements/resources/UISectionElement.h"
#include "ui/skins/elements/controls/values/UISliderElement.h"
#include "ui/skins/elements/controls/buttons/UISwitchElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/texts/UIValueBoxElement.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/model/UIBinaryRecords.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIRootElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Goes through the factory instead of calling the constructor, so the kind registration is
// exercised too. The static_cast is unchecked: Element::kKind must be the kind for which the
// factory builds an Element.
template<typename Element>
std::unique_ptr<Element> fresh()
{
    return std::unique_ptr<Element>(static_cast<Element*>(UIElement::createElement(Element::kKind)));
}

OPtr<CmArray> attributeList(std::initializer_list<std::pair<const char*, const char*>> items)
{
    OPtr<CmArray> list = adoptRef(new CmArray(0, 10));
    // With kOwned the list deletes its attributes when it goes away, which is why the bare new
    // below needs no matching delete.
    list->setOwnership(CmContainer::kOwned);
    for (auto [name, value] : items)
        list->add(new FXmlAttribute(name, value));
    return list;
}

} // namespace

TEST(ElementClasses, NewInstanceIsEmptyWithTheConstructorValues)
{
    auto slider = fresh<UISliderElement>();
    ASSERT_TRUE(slider);
    // Each member is moved off its constructor value first; otherwise a newInstance that copied
    // its source would pass unnoticed.
    slider->style = 0x40;
    slider->handleSize = 12;
    slider->bitmap = String("knob");
    slider->setName(String("volume"));
    std::unique_ptr<UIElement> copy(slider->newInstance());
    auto* empty = static_cast<UISliderElement*>(copy.get());
    EXPECT_EQ(empty->style, 8u);
    EXPECT_EQ(empty->handleSize, -1);
    EXPECT_TRUE(empty->bitmap.isEmpty());
    EXPECT_TRUE(empty->getName().isEmpty());

    UIBitmapElement runtime("logo", String(u"images\\logo.png"));
    runtime.alpha = 80;
    runtime.mask = String("m");
    std::unique_ptr<UIElement> bitmapCopy(runtime.newInstance());
    auto* bitmap = static_cast<UIBitmapElement*>(bitmapCopy.get());
    EXPECT_EQ(bitmap->alpha, -1);
    EXPECT_TRUE(bitmap->getPath().isEmpty() && bitmap->mask.isEmpty() && bitmap->colorize.isEmpty());
    // The source must keep its own path and name, since newInstance only creates a sibling of the
    // same class.
    EXPECT_EQ(runtime.getPath().compare(ConstString(u"images\\logo.png")), 0);
    EXPECT_STREQ(runtime.getName().narrowText(), "logo");

    EXPECT_EQ(fresh<UIFontElement>()->size, 12);
    EXPECT_EQ(fresh<UIForElement>()->step, 1);
    auto define = fresh<UIValueDefineElement>();
    EXPECT_EQ(define->type, UIValueDefineElement::kTypeNone);
    EXPECT_EQ(define->scope, UIValueDefineElement::kScopeNone);
    EXPECT_EQ(fresh<UISwitchElement>()->style, 1);
    EXPECT_EQ(fresh<UISwitchElement>()->opacity, -1);
}

TEST(ElementClasses, ValidityFollowsTheRequiredMembers)
{
    // One row of the table: the kind to create, the members to set on it, and the validity
    // expected afterwards. The text in what identifies the row when an expectation fails.
    struct Case {
        const char* what;
        int32 kind;
        std::function<void(UIElement&)> fill;
        bool valid;
    };
    // Shared by the bitmap, cursor, filmstrip and section rows, so the classes behind those kinds
    // must derive from UIResElement for this cast to hold.
    auto bitmapPath = [](UIElement& e) { static_cast<UIResElement&>(e).setPath(String(u"a.png")); };
    // Rows often come in pairs that differ in one member, which pins down the member that decides.
    // For a control the attribute has to be present but may be empty: a class of "" is valid, no
    // attribute list is not.
    const std::vector<Case> cases {
        { "bitmap without path", 8, [](UIElement&) {}, false },
        { "bitmap with path", 8, bitmapPath, true },
        { "cursor with path", 14, bitmapPath, true },
        { "preset without path", 20, [](UIElement&) {}, false },
        { "filmstrip without frames", 9, bitmapPath, false },
        { "filmstrip with frames", 9,
            [&](UIElement& e) {
                bitmapPath(e);
                static_cast<UIFilmStripElement&>(e).frameCount = 3;
            },
            true },
        { "section with empty part", 13,
            [&](UIElement& e) {
                bitmapPath(e);
                // The path is set here as well, so the zero third value alone makes the section
                // invalid; the next row changes it to 5 and passes.
                static_cast<UISectionElement&>(e).part = Rect(0, 0, 0, 10);
            },
            false },
        { "section with part", 13,
            [&](UIElement& e) {
                bitmapPath(e);
                static_cast<UISectionElement&>(e).part = Rect(0, 0, 5, 10);
            },
            true },
        { "font by name", 37, [](UIElement& e) { e.setName(String("small")); }, true },
        { "font without face or name", 37, [](UIElement&) {}, false },
        { "image with collection", 69, [](UIElement& e) { static_cast<UIImageElement&>(e).collection = String("c"); }, true },
        { "image without bitmap", 69, [](UIElement&) {}, false },
        { "link by name", 83, [](UIElement& e) { e.setName(String("help")); }, true },
        { "link without href", 83, [](UIElement&) {}, false },
        { "extensible without style", 92,
            [](UIElement& e) {
                // Base and extension are both filled in, leaving the missing style as the reason
                // for rejection.
                auto& x = static_cast<UIExtensibleElement&>(e);
                x.base = String("a");
                x.extension = String("b");
            },
            false },
        { "dragpad with target", 100, [](UIElement& e) { static_cast<UIDragPadElement&>(e).target = String("t"); }, true },
        { "control without attributes", 47, [](UIElement&) {}, false },
        { "control with empty class", 47,
            [](UIElement& e) { static_cast<UIControlElement&>(e).attributes = attributeList({ { "class", "" } }); }, true },
        { "control with class", 47,
            [](UIElement& e) { static_cast<UIControlElement&>(e).attributes = attributeList({ { "class", "UKnob" } }); },
            true },
        { "keycommandmemo without class", 97, [](UIElement&) {}, true },
        { "dependentcontentview without template", 95, [](UIElement&) {}, false },
        { "popupoverlaygadget without template", 96, [](UIElement&) {}, false },
        { "bitmaptextswitch without fonts", 101, [](UIElement&) {}, false },
        { "texture without bitmap", 98, [](UIElement&) {}, false },
        { "render without template", 99, [](UIElement&) {}, false },
        { "graphics without script", 82, [](UIElement&) {}, false },
        { "bitmapdisplay without bitmap", 76, [](UIElement&) {}, false },
        { "view", 45, [](UIElement&) {}, true },
    };
    for (const Case& c : cases) {
        // A new element per row keeps members set by one fill from leaking into the next.
        std::unique_ptr<UIElement> element(UIElement::createElement(c.kind));
        ASSERT_TRUE(element) << c.what;
        c.fill(*element);
        EXPECT_EQ(element->isValid(), c.valid) << c.what;
    }
}

TEST(ElementClasses, BinaryFormOfTheBaseAndOfTheKindsWithoutOne)
{
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    FStreamer& streamer = *memory;
    // These kinds refuse both directions. They share one stream, so the size check after the loop
    // proves that no refused write left bytes behind.
    for (int32 kind : { 58, 60, 98, 99, 100, 101, 102, 107 }) {
        std::unique_ptr<UIElement> element(UIElement::createElement(kind));
        EXPECT_FALSE(element->writeBinary(streamer)) << kind;
        EXPECT_FALSE(element->readBinary(streamer)) << kind;
    }
    EXPECT_EQ(memory->getSize(), 0);

    UIElement written("name");
    written.setData(String(u"data"));
    // Each string is a 4-byte length followed by its bytes and a terminator. "name" takes 4 + 5;
    // "data" takes 4 + 8, the 8 being a 3-byte mark, 4 letters and the terminator, 21 bytes in
    // total.
    ASSERT_TRUE(written.writeBinary(streamer));
    // "name" as 8-bit text, "data" as UTF-8 with its mark.
    EXPECT_EQ(memory->getSize(), 4 + 5 + 4 + 8);
    memory->seek(0, FStreamer::kSeekSet);
    UIElement read;
    ASSERT_TRUE(read.readBinary(streamer));
    EXPECT_STREQ(read.getName().narrowText(), "name");
    EXPECT_EQ(read.getData().compare(ConstString(u"data")), 0);
    // The first read consumed the whole stream, so a second one has nothing left and must report
    // failure.
    EXPECT_FALSE(read.readBinary(streamer));
}

TEST(ElementClasses, KindBehaviours)
{
    auto script = fresh<UIScriptElement>();
    // A compiled script is planted so that setText has something to discard; keeping it would
    // leave compiled code that no longer matches the text.
    script->compiled = adoptRef(new UIScript(nullptr));
    script->setText("run()");
    EXPECT_STREQ(script->getText(), "run()");
    EXPECT_FALSE(script->compiled);
    EXPECT_EQ(UIElement().getText(), nullptr);

    auto comment = fresh<UICommentElement>();
    // A comment keeps its text in the name. Pieces are joined as they come, with surrounding
    // blanks preserved.
    comment->appendText(" one");
    comment->appendText(" two ");
    EXPECT_STREQ(comment->getName().narrowText(), " one two ");

    auto gadget = UIElement::createElement(96);
    // Kind 96 is handled as a switch here, so the class the factory builds for it must derive from
    // UISwitchElement.
    auto* asSwitch = static_cast<UISwitchElement*>(gadget);
    EXPECT_FALSE(asSwitch->hasEventTexts());
    // One filled slot is enough for hasEventTexts. Slots run parallel to kEventNames, so index 5
    // belongs to onSwitchoff.
    asSwitch->eventTexts[5] = String("off()");
    EXPECT_TRUE(asSwitch->hasEventTexts());
    EXPECT_STREQ(UISwitchElement::kEventNames[0], "onMouseover");
    EXPECT_STREQ(UISwitchElement::kEventNames[5], "onSwitchoff");
    delete gadget;

    EXPECT_EQ(fresh<UIValueBoxElement>()->getDefaultJustification(), 0);
    EXPECT_EQ(fresh<UIOptMenuElement>()->getDefaultJustification(), 1);
    EXPECT_EQ(fresh<UIColumnElement>()->just, 0);
}

TEST(ElementClasses, DestroyingTheRootFreesEveryElementOnce)
{
    auto root = std::make_unique<UIRootElement>();
    // Section getters create their section on first use and return the same one afterwards. The
    // five getters called on this root therefore account for the five children counted below.
    UIElement* resources = root->getResources();
    UIElement* bitmap = UIElement::createElement(8);
    // addChild hands ownership to the parent; deleting bitmap here as well would free it twice.
    resources->addChild(bitmap);
    root->getSchemeSection()->addChild(UIElement::createElement(22));
    EXPECT_EQ(root->getResources(), resources);
    EXPECT_EQ(root->getHeader()->getKind(), 3);
    EXPECT_EQ(root->getScripts()->getKind(), 27);
    EXPECT_EQ(root->getDefinitions()->getKind(), 29);
    EXPECT_EQ(root->countChildren(), 5);
    EXPECT_EQ(bitmap->getParent(), resources);
    root.reset(); // the sanitizers see a double free or a leak

    UIRootElement adopted;
    UIElement* header = UIElement::createElement(3);
    adopted.addChild(UIElement::createElement(6));
    // The header is added second and must still be found, so the lookup goes by kind, not
    // position. The count staying at 2 shows that no extra header was created.
    adopted.addChild(header);
    EXPECT_EQ(adopted.getHeader(), header);
    EXPECT_EQ(adopted.countChildren(), 2);
}

TEST(ElementClasses, ValueRecordsAndTheAttributeListForm)
{
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    FStreamer& streamer = *memory;
    // The fourth component is not stored: a colour takes 6 bytes, and reading it back yields
    // 0xFFFF there instead of 4.
    ASSERT_TRUE(UIBinaryRecords::writeColor(streamer, UColor(1, 2, 3, 4)));
    ASSERT_TRUE(UIBinaryRecords::writeRect(streamer, Rect(1, 2, 3, 4)));
    ASSERT_TRUE(UIBinaryRecords::writePoint(streamer, Point(5, 6)));
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    attributes.add(new FXmlAttribute("class", "Fader"));
    attributes.add(new FXmlAttribute("name", ""));
    ASSERT_TRUE(UIBinaryRecords::writeAttributeList(streamer, attributes));
    // Colour, rect and point take 6 + 16 + 8 bytes, then comes a 4-byte attribute count. "class"
    // and "Fader" need 4 + 6 each, "name" 4 + 5, and the empty value only its 4-byte length
    // without a terminator, giving 67.
    EXPECT_EQ(memory->getSize(), 6 + 16 + 8 + 4 + (4 + 6) + (4 + 6) + (4 + 5) + 4);

    memory->seek(0, FStreamer::kSeekSet);
    UColor color;
    Rect rect;
    Point point;
    ASSERT_TRUE(UIBinaryRecords::readColor(streamer, color));
    EXPECT_EQ(color, UColor(1, 2, 3, 0xFFFF));
    ASSERT_TRUE(UIBinaryRecords::readRect(streamer, rect));
    EXPECT_EQ(rect, Rect(1, 2, 3, 4));
    ASSERT_TRUE(UIBinaryRecords::readPoint(streamer, point));
    EXPECT_EQ(point, Point(5, 6));
    CmArray read(0, 10);
    read.setOwnership(CmContainer::kOwned);
    ASSERT_TRUE(UIBinaryRecords::readAttributeList(streamer, read));
    ASSERT_EQ(read.count(), 2);
    EXPECT_STREQ(static_cast<FXmlAttribute*>(read.at(0))->value.narrowText(), "Fader");

    // Past the end the integers read as 0; a count the stream cannot hold fails at once.
    ASSERT_TRUE(UIBinaryRecords::readPoint(streamer, point));
    // The point held (5, 6) before, so the zeros prove that reading past the end overwrites it
    // while still returning true.
    EXPECT_EQ(point, Point(0, 0));
    OPtr<FMemoryStream> damaged = adoptRef(new FMemoryStream);
    // The stream holds nothing but this count, so a million entries cannot follow.
    damaged->writeInt32(1000000);
    damaged->seek(0, FStreamer::kSeekSet);
    EXPECT_FALSE(UIBinaryRecords::readAttributeList(*damaged, read));
    // The list still has its two earlier entries: the failed read neither cleared it nor added to
    // it.
    EXPECT_EQ(read.count(), 2);
}
