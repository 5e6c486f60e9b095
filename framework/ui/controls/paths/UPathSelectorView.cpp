#include "ui/controls/paths/UPathSelectorView.h"

#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/dialogs/UFileSelector.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
#include <string>

namespace Quillmark {

namespace {

// The label's alignment and sizing, the field's text alignment.
constexpr int32 kLabelAlignment = 1;
constexpr int32 kLabelSizing = 3;
constexpr int32 kFieldJustification = 1;
// A label's first frame before it sizes itself.
constexpr int32 kLabelStartWidth = 10;

uint16 pathKind(bool folder)
{
    return folder ? FPath::kFolder : FPath::kFile;
}

URect shifted(const Rect& rect, int32 dx, int32 dy)
{
    return URect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

int32 metric(UScheme* scheme, int32 index)
{
    return scheme ? scheme->getMetric(index) : 0;
}

} // namespace

UPathSelectorView::UPathSelectorView(const URect& frame, int32 flags, FNPath* path, const char16* label,
    const char16* buttonTitle, UStringValue* value)
    : UView(frame, nullptr)
    , m_flags(flags)
{
    IPtr<FNPath> start = path;
    if (value) {
        m_textValue = value;
        const String& text = value->getString();
        start = adoptRef(text.isEmpty() ? new FNPath(pathKind(isFolderMode()))
                                        : new FNPath(text.wideText(), pathKind(isFolderMode())));
    } else {
        m_textValue = adoptRef(new UStringValue);
        if (!start)
            start = adoptRef(new FNPath(pathKind(isFolderMode())));
    }
    m_path = start;
    updateText();
    m_textValue->addDependent(this);
    build(label, buttonTitle);
}

UPathSelectorView::UPathSelectorView(const UPathSelectorView& other)
    : UView(other)
    , m_flags(other.m_flags)
    , m_path(other.m_path)
    , m_textValue(other.m_textValue)
{
    m_fileTypes.copyFrom(other.m_fileTypes);
    m_textValue->addDependent(this);
}

UPathSelectorView::~UPathSelectorView()
{
    m_textValue->removeDependent(this);
}

void UPathSelectorView::build(const char16* label, const char16* buttonTitle)
{
    UScheme* scheme = getScheme();
    int32 fieldHeight = metric(scheme, UScheme::kDataFieldHeight);
    int32 buttonHeight = metric(scheme, UScheme::kButtonHeight);
    int32 margin = metric(scheme, UScheme::kMargin);
    int32 width = std::max(getWidth(), 2 * metric(scheme, UScheme::kButtonWidth));
    int32 x = 0;
    int32 y = 0;
    bool hasLabel = label && *label;
    if (hasLabel) {
        auto* caption = new ULabel(URect(0, 0, kLabelStartWidth, fieldHeight), label, kLabelAlignment, kLabelSizing);
        caption->autoSize(0, 0);
        URect place = shifted(caption->getFrame(), 0, (fieldHeight - height(caption->getFrame())) / 2);
        caption->setSize(place, false);
        caption->setAttach(kAttachLeft);
        addSubview(caption);
        if (m_flags & kLabelAbove)
            y = margin / 2 + place.bottom;
        else
            x = margin + place.right;
    }
    int32 right = width;
    bool hasButton = buttonTitle && *buttonTitle && scheme;
    OPtr<UView> button = hasButton ? scheme->createControl(UScheme::kTextButton, URect(0, 0, 0, buttonHeight), 0,
                             nullptr, buttonTitle)
                                   : OPtr<UView>();
    if (button && button->isTypeOf("UControl", true)) {
        URect place = shifted(button->getFrame(), width - button->getFrame().right, y - button->getFrame().top);
        button->setSize(place, false);
        m_browseButton = static_cast<UControl*>(button.get());
        m_browseButton->setTarget(this, kBrowseTag);
        m_browseButton->setAttach(kAttachRight);
        m_browseButton->setValueEnabled(m_textValue->isEnabled());
        addSubview(button.take());
        right = place.left - margin;
    }
    URect field(x, y, right, y + fieldHeight);
    if (m_browseButton && fieldHeight < buttonHeight)
        field = shifted(field, 0, (buttonHeight - fieldHeight) / 2);
    auto* edit = new UTextEdit(field, (m_flags & kFramedField) ? kFramedFieldStyle : kFieldStyle,
        static_cast<UValue*>(m_textValue.get()), nullptr, 0);
    edit->setJustification(kFieldJustification);
    edit->setAttach(kAttachLeft | kAttachRight);
    insertSubview(hasLabel ? 1 : 0, edit);
}

bool UPathSelectorView::hasPath() const
{
    return !displayText(*m_path).isEmpty();
}

void UPathSelectorView::setPath(FNPath* path)
{
    if (!path)
        return;
    m_path = path;
    updateText();
}

void UPathSelectorView::updateText()
{
    m_textValue->setText(displayText(*m_path).wideText());
    changed(UValue::kChanged);
}

void UPathSelectorView::addFileType(const FFileType& type)
{
    m_fileTypes.add(type.clone());
}

String UPathSelectorView::displayText(const FPath& path)
{
    String text;
    std::string native;
    if (path.isTypeOf("FNPath", true) && static_cast<const FNPath&>(path).getNativePath(native))
        text.assignUtf8(native.c_str());
    else
        path.getFullPath(text);
    return text;
}

bool UPathSelectorView::existsAs(const FNPath& path, bool folder)
{
    FNPath probe(path);
    if (folder)
        return FNFileSystem::instance().folderExists(&probe);
    return FNFileSystem::instance().exists(&probe) && !FNFileSystem::instance().folderExists(&probe);
}

bool UPathSelectorView::isAcceptable(FNPath& path) const
{
    return !(m_flags & kMustExist) || existsAs(path, isFolderMode());
}

bool UPathSelectorView::enablePath(bool enabled)
{
    m_textValue->setEnabled(enabled);
    if (m_browseButton)
        m_browseButton->setValueEnabled(enabled);
    return m_textValue->isEnabled();
}

bool UPathSelectorView::isPathEnabled()
{
    return m_textValue->isEnabled();
}

int32 UPathSelectorView::selectorKind() const
{
    if (!(m_flags & kFileMode))
        return UFileSelector::kChooseFolder;
    return (m_flags & kMustExist) ? UFileSelector::kOpenFile : UFileSelector::kSaveFile;
}

void UPathSelectorView::applyText()
{
    FNPath typed(m_textValue->getString().wideText(), pathKind(isFolderMode()));
    if (!isAcceptable(typed)) {
        m_textValue->setText(displayText(*m_path).wideText());
        return;
    }
    *m_path = typed;
}

void UPathSelectorView::browse()
{
    applyText();
    UFileSelector selector(selectorKind(), u"", m_fileTypes, 0, m_path);
    selector.ownerWindow = getWindow();
    if (selector.run() == 0 || !selector.pathAt(0))
        return;
    *m_path = *selector.pathAt(0);
    updateText();
}

void UPathSelectorView::notify(CmObject* sender, int32 message)
{
    if (sender && sender == static_cast<CmObject*>(m_textValue.get())) {
        if (message != UValue::kChanged)
            return;
        if (m_browseButton)
            m_browseButton->setValueEnabled(m_textValue->isEnabled());
        applyText();
        changed(UValue::kChanged);
        return;
    }
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    if (value && value->getTag() == kBrowseTag && value->getValue() != 0)
        browse();
}

} // namespace Quillmark
