// The rows of the texts: labels, edits, value boxes, menus, links, text views.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/TextViewBuilders.h"
#include "ui/skins/elements/texts/UIBitmapTextElement.h"
#include "ui/skins/elements/texts/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/texts/UIEditElement.h"
#include "ui/skins/elements/texts/UILabelElement.h"
#include "ui/skins/elements/texts/UILinkElement.h"
#include "ui/skins/elements/texts/UIOptMenuElement.h"
#include "ui/skins/elements/texts/UIOptToggleElement.h"
#include "ui/skins/elements/texts/UIPathSelectorElement.h"
#include "ui/skins/elements/texts/UIRationalBoxElement.h"
#include "ui/skins/elements/texts/UITextEditorElement.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/elements/texts/UITextViewElement.h"
#include "ui/skins/elements/texts/UIUpDownBoxElement.h"
#include "ui/skins/elements/texts/UIValueBoxElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kTextRows[] = {
    UIElementKinds::rowOf<UITextElement>("text", TextViewBuilders::buildTextControl),
    UIElementKinds::rowOf<UIEditElement>("edit", TextViewBuilders::buildTextControl),
    UIElementKinds::rowOf<UIValueBoxElement>("valuebox", TextViewBuilders::buildTextControl),
    UIElementKinds::rowOf<UIRationalBoxElement>("rationalbox", TextViewBuilders::buildRationalBox),
    UIElementKinds::rowOf<UIUpDownBoxElement>("updownbox", TextViewBuilders::buildUpDownBox),
    UIElementKinds::rowOf<UIOptMenuElement>("optmenu", TextViewBuilders::buildTextControl),
    UIElementKinds::rowOf<UIOptToggleElement>("opttoggle", TextViewBuilders::buildTextControl),
    UIElementKinds::rowOf<UIBitmapTextElement>("bitmaptext", TextViewBuilders::buildTextControl),
    UIElementKinds::rowOf<UILabelElement>("label", TextViewBuilders::buildLabel),
    UIElementKinds::rowOf<UITextViewElement>("textview", TextViewBuilders::buildTextView),
    UIElementKinds::rowOf<UILinkElement>("a", TextViewBuilders::buildLink),
    UIElementKinds::rowOf<UITextEditorElement>("texteditor", TextViewBuilders::buildTextEditor),
    UIElementKinds::rowOf<UIPathSelectorElement>("pathselector", TextViewBuilders::buildPathSelector),
    UIElementKinds::rowOf<UIBitmapTextSwitchElement>("bitmaptextswitch", TextViewBuilders::buildBitmapTextSwitch),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kTexts = UIElementKinds::familyOf(kTextRows);

} // namespace Quillmark
