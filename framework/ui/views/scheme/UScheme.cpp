#include "ui/views/scheme/UScheme.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/scheme/ISchemeElement.h"
#include "ui/views/scheme/SystemPalette.h"
#include "ui/views/scheme/USkinColorEntry.h"
#include "ui/views/view/UView.h"

#include <cstring>
#include <string_view>

namespace Quillmark {

namespace {

// A colour's name and where the system scheme takes it from: a system colour of the
// palette, or (system colour -1) a standard colour.
struct ColorKey {
    const char8* name;
    int32 systemColor;
    StandardColor standard;
};

constexpr int32 kStandardSource = -1;

constexpr std::array<ColorKey, UScheme::kColorCount> kColorKeys = { {
    { "buttonface", SystemPalette::kButtonFace, kBlack },
    { "buttonhilight", SystemPalette::kButtonHighlight, kBlack },
    { "buttontop", SystemPalette::kLight3D, kBlack },
    { "buttonbottom", SystemPalette::kButtonShadow, kBlack },
    { "buttontop2", SystemPalette::kButtonHighlight, kBlack },
    { "buttonbottom2", SystemPalette::kDarkShadow3D, kBlack },
    { "frame", SystemPalette::kWindowFrame, kBlack },
    { "frametop", SystemPalette::kButtonHighlight, kBlack },
    { "framebottom", SystemPalette::kButtonShadow, kBlack },
    { "frame2", SystemPalette::kWindowFrame, kBlack },
    { "frametop2", SystemPalette::kButtonHighlight, kBlack },
    { "framebottom2", SystemPalette::kButtonShadow, kBlack },
    { "datafieldback", SystemPalette::kWindow, kBlack },
    { "datafieldfore", SystemPalette::kWindowText, kBlack },
    { "datafieldforeinactive", SystemPalette::kGrayText, kBlack },
    { "datafieldtop", SystemPalette::kButtonShadow, kBlack },
    { "datafieldbottom", SystemPalette::kButtonHighlight, kBlack },
    { "windowback", SystemPalette::kButtonFace, kBlack },
    { "dialogback", SystemPalette::kButtonFace, kBlack },
    { "panelback", SystemPalette::kButtonFace, kBlack },
    { "labelcolor", SystemPalette::kWindowText, kBlack },
    { "labelcolorinactive", SystemPalette::kGrayText, kBlack },
    { "workarea", SystemPalette::kWindow, kBlack },
    { "multipane", SystemPalette::kWindow, kBlack },
    { "focus", SystemPalette::kHighlight, kBlack },
    { "select", SystemPalette::kHighlight, kBlack },
    { "text", SystemPalette::kWindowText, kBlack },
    { "textselect", SystemPalette::kHighlightText, kBlack },
    { "listback", SystemPalette::kWindow, kBlack },
    { "listfore", SystemPalette::kWindowText, kBlack },
    { "listselect", SystemPalette::kHighlight, kBlack },
    { "listselecttext", SystemPalette::kHighlightText, kBlack },
    { "tooltipback", SystemPalette::kInfoBackground, kBlack },
    { "tooltipfore", SystemPalette::kInfoText, kBlack },
    { "menuback", SystemPalette::kMenu, kBlack },
    { "hyperlink", kStandardSource, kBlue },
    { "preferenceheader", kStandardSource, kGray70 },
    { "sortmarker", SystemPalette::kButtonFace, kBlack },
    { "datafieldledback", kStandardSource, kBlack },
    { "progressbar", SystemPalette::kButtonText, kBlack },
} };

struct MetricKey {
    const char8* name;
    int32 defaultValue;
};

constexpr std::array<MetricKey, UScheme::kMetricCount> kMetricKeys = { {
    { "margin", 8 },
    { "buttonheight", 22 },
    { "buttonwidth", 80 },
    { "datafieldheight", 20 },
    { "datafieldwidth", 80 },
    { "datafieldborder", 2 },
    { "scrollbarwidth", 18 },
    { "listrowheight", 16 },
    { "radiobuttonheight", 20 },
    { "checkboxheight", 20 },
    { "texteditframe", 2 },
    { "listboxframe", 2 },
    { "tabheight", 20 },
    { "tabwidth", 50 },
    { "taboverlap", 2 },
    { "columnheaderheight", 16 },
    { "columnheaderspacing", 0 },
    { "expansionboxwidth", 9 },
    { "expansionboxheight", 9 },
    { "dlg.inset", 0 },
    { "dlg.btn.inset.h", 8 },
    { "dlg.btn.inset.v", 8 },
    { "dlg.btn.spacing", 8 },
    { "dlg.btn.sizer.inset", 18 },
} };

constexpr const char16* kSansFace = u"Microsoft Sans Serif";
constexpr const char16* kFixedFace = u"Courier New";
constexpr uint8 kVariableSwiss = 0x22;
constexpr uint8 kFixedModern = 0x31;

struct FontKey {
    const char8* name;
    const char16* face;
    int32 size;
    uint16 style;
    uint8 pitchAndFamily;
};

constexpr std::array<FontKey, UScheme::kFontCount> kFontKeys = { {
    { "message", kSansFace, 12, 0, kVariableSwiss },
    { "label", kSansFace, 11, 0, kVariableSwiss },
    { "smalllabel", kSansFace, 10, 0, kVariableSwiss },
    { "tinylabel", kSansFace, 9, 0, kVariableSwiss },
    { "largelabel", kSansFace, 12, 0, kVariableSwiss },
    { "data", kSansFace, 11, UFont::kBold, kVariableSwiss },
    { "smalldata", kSansFace, 10, UFont::kBold, kVariableSwiss },
    { "largedata", kSansFace, 13, UFont::kBold, kVariableSwiss },
    { "dataXL", kSansFace, 16, UFont::kBold, kVariableSwiss },
    { "monospaced", kFixedFace, 12, 0, kFixedModern },
    { "smallmonospaced", kFixedFace, 10, 0, kFixedModern },
    { "list", kSansFace, 11, 0, kVariableSwiss },
    { "tab", kSansFace, 12, 0, kVariableSwiss },
    { "column", kSansFace, 11, 0, kVariableSwiss },
} };

struct GroupKeyword {
    std::string_view keyword;
    int32 bits;
};

constexpr std::array<GroupKeyword, 11> kGroupKeywords = { {
    { "hue", UScheme::kGroupHue },
    { "sat", UScheme::kGroupSat },
    { "lum", UScheme::kGroupLum },
    { "sat25", UScheme::kGroupSat25 },
    { "lum25", UScheme::kGroupLum25 },
    { "sat50", UScheme::kGroupSat50 },
    { "lum50", UScheme::kGroupLum50 },
    { "sat75", UScheme::kGroupSat75 },
    { "lum75", UScheme::kGroupLum75 },
    { "chassis", UScheme::kGroupChassis },
    { "display", UScheme::kGroupDisplay },
} };

template<class Table>
int32 keyIndex(const Table& table, const char8* name)
{
    if (!name)
        return -1;
    for (size_t index = 0; index < table.size(); ++index) {
        if (std::strcmp(table[index].name, name) == 0)
            return int32(index);
    }
    return -1;
}

template<class Table>
const char8* keyName(const Table& table, int32 index)
{
    if (index < 0 || size_t(index) >= table.size())
        return nullptr;
    return table[size_t(index)].name;
}

// From 0x00BBGGRR, each 8-bit channel the high byte of its component, opaque.
UColor fromSystemColor(uint32 bgr)
{
    auto component = [bgr](int32 shift) { return uint16((bgr >> shift & 0xFF) << 8); };
    return UColor(component(0), component(8), component(16), 0xFF00);
}

UScheme* overrideScheme = nullptr;

std::array<UScheme::ControlCreator, UScheme::kProgressBar + 1> controlCreators {};

bool isControlKind(int32 kind)
{
    return (kind >= UScheme::kTextButton && kind <= UScheme::kSlider) || kind == UScheme::kProgressBar;
}

} // namespace

UScheme::UScheme()
{
    m_namedColors.setOwnership(CmContainer::kOwned);
    for (int32 index = 0; index < kMetricCount; ++index)
        m_metrics[size_t(index)] = kMetricKeys[size_t(index)].defaultValue;
}

UScheme::UScheme(const UScheme& other)
    : CmObject(other)
    , m_pens(other.m_pens)
    , m_brushes(other.m_brushes)
    , m_groups(other.m_groups)
    , m_fonts(other.m_fonts)
    , m_metrics(other.m_metrics)
    , m_skinFlag(other.m_skinFlag)
    , m_namedColors(other.m_namedColors)
{
}

UScheme::~UScheme() = default;

const UPen& UScheme::defaultPen()
{
    static const UPen pen;
    return pen;
}

const UBrush& UScheme::defaultBrush()
{
    static const UBrush brush;
    return brush;
}

const UFont& UScheme::defaultFont()
{
    static const UFont font;
    return font;
}

bool UScheme::findNamedColor(const char8* name, UColor& color)
{
    if (!name)
        return false;
    for (CmObject* item : m_namedColors) {
        auto* entry = static_cast<USkinColorEntry*>(item);
        if (std::strcmp(entry->getName().narrowText(), name) == 0) {
            color = entry->getColor();
            return true;
        }
    }
    return false;
}

const UColor& UScheme::getColor(int32 index)
{
    return getBrush(index).getColor();
}

const UBrush& UScheme::getBrush(int32 index)
{
    QM_ASSERT(isColorIndex(index));
    if (!isColorIndex(index))
        return defaultBrush();
    return m_brushes[size_t(index)];
}

const UPen& UScheme::getPen(int32 index)
{
    QM_ASSERT(isColorIndex(index));
    if (!isColorIndex(index))
        return defaultPen();
    return m_pens[size_t(index)];
}

const UFont& UScheme::getFont(int32 index)
{
    QM_ASSERT(isFontIndex(index));
    if (!isFontIndex(index))
        return defaultFont();
    return m_fonts[size_t(index)];
}

OPtr<UView> UScheme::createControl(int32 kind, const URect& rect, int32 style, UValue* value, const char16* title)
{
    if (!isControlKind(kind) || !controlCreators[size_t(kind)])
        return {};
    ControlCreator creator = controlCreators[size_t(kind)];
    switch (kind) {
    case kTextButton:
        return creator(rect, style, value, title);
    case kHelpButton:
        return creator(rect, 0, nullptr, title);
    case kCheckBox:
    case kRadioButton:
        return creator(rect, 0, value, title);
    case kScrollBar:
    case kSlider:
    case kProgressBar:
        return creator(rect, style, value, nullptr);
    default:
        return {};
    }
}

int32 UScheme::getMetric(int32 index)
{
    QM_ASSERT(isMetricIndex(index));
    if (!isMetricIndex(index))
        return 0;
    return m_metrics[size_t(index)];
}

int32 UScheme::setMetric(int32 index, int32 value)
{
    QM_ASSERT(isMetricIndex(index));
    if (isMetricIndex(index))
        m_metrics[size_t(index)] = value;
    return index;
}

bool UScheme::loadSystemColors()
{
    for (int32 index = 0; index < kColorCount; ++index) {
        const ColorKey& key = kColorKeys[size_t(index)];
        UColor color = key.systemColor == kStandardSource ? UColor(key.standard)
                                                          : fromSystemColor(SystemPalette::getColor(key.systemColor));
        m_pens[size_t(index)].setColor(color);
        m_brushes[size_t(index)].setColor(color);
    }
    return true;
}

bool UScheme::loadSystemFonts()
{
    for (int32 index = 0; index < kFontCount; ++index) {
        const FontKey& key = kFontKeys[size_t(index)];
        UFont& font = m_fonts[size_t(index)];
        font.setColor(UColor(kBlack));
        font.setFace(key.face);
        font.setSize(key.size);
        font.setStyle(key.style);
    }
    m_metrics[kScrollBarWidth] = SystemPalette::getScrollBarWidth();
    return true;
}

UScheme* UScheme::resolve(UScheme* scheme)
{
    return overrideScheme ? overrideScheme : scheme;
}

void UScheme::setOverrideScheme(UScheme* scheme)
{
    overrideScheme = scheme;
}

int32 UScheme::colorKeyIndex(const char8* name)
{
    return keyIndex(kColorKeys, name);
}

int32 UScheme::metricKeyIndex(const char8* name)
{
    return keyIndex(kMetricKeys, name);
}

int32 UScheme::fontKeyIndex(const char8* name)
{
    return keyIndex(kFontKeys, name);
}

const char8* UScheme::colorKeyName(int32 index)
{
    return keyName(kColorKeys, index);
}

const char8* UScheme::metricKeyName(int32 index)
{
    return keyName(kMetricKeys, index);
}

const char8* UScheme::fontKeyName(int32 index)
{
    return keyName(kFontKeys, index);
}

int32 UScheme::colorGroupOf(const char8* keywords)
{
    if (!keywords)
        return 0;
    int32 group = 0;
    std::string_view rest(keywords);
    while (!rest.empty()) {
        size_t end = rest.find('|');
        std::string_view keyword = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t first = keyword.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            continue;
        keyword = keyword.substr(first, keyword.find_last_not_of(" \t") - first + 1);
        for (const GroupKeyword& known : kGroupKeywords) {
            if (known.keyword == keyword)
                group |= known.bits;
        }
    }
    return group;
}

uint8 UScheme::fontPitchAndFamily(uint16 style)
{
    return (style & UFont::kMonospaced) ? kFixedModern : kVariableSwiss;
}

uint8 UScheme::fontKeyPitchAndFamily(int32 index)
{
    if (!isFontIndex(index))
        return 0;
    return kFontKeys[size_t(index)].pitchAndFamily;
}

void UScheme::setControlCreator(int32 kind, ControlCreator creator)
{
    QM_ASSERT(isControlKind(kind));
    if (isControlKind(kind))
        controlCreators[size_t(kind)] = creator;
}

void UScheme::setFont(int32 index, const UFont& font)
{
    QM_ASSERT(isFontIndex(index));
    if (isFontIndex(index))
        m_fonts[size_t(index)] = font;
}

void UScheme::setColor(int32 index, const UColor& color, int32 group)
{
    QM_ASSERT(isColorIndex(index));
    if (!isColorIndex(index))
        return;
    m_pens[size_t(index)].setColor(color);
    m_brushes[size_t(index)].setColor(color);
    m_groups[size_t(index)] = group;
}

int32 UScheme::getColorGroup(int32 index) const
{
    QM_ASSERT(isColorIndex(index));
    if (!isColorIndex(index))
        return 0;
    return m_groups[size_t(index)];
}

void UScheme::setNamedColor(const char8* name, const UColor& color, int32 group)
{
    QM_ASSERT(name);
    if (!name)
        return;
    for (CmObject* item : m_namedColors) {
        auto* entry = static_cast<USkinColorEntry*>(item);
        if (std::strcmp(entry->getName().narrowText(), name) == 0) {
            entry->setColor(color);
            return;
        }
    }
    m_namedColors.add(adoptRef(new USkinColorEntry(name, color, group)).take());
}

void UScheme::getColorOr(const char8* name, int32 index, UColor& color)
{
    if (!findNamedColor(name, color))
        color = getColor(index);
}

void UScheme::getColorOrStandard(const char8* name, StandardColor standard, UColor& color)
{
    if (!findNamedColor(name, color))
        color = UColor(standard);
}

void UScheme::getColorOrArgb(const char8* name, uint32 argb, UColor& color)
{
    if (!findNamedColor(name, color))
        color = UColor(argb);
}

bool UScheme::readFromSkin(ISchemeElement& scheme)
{
    m_skinFlag = 1;
    int32 count = scheme.countChildren();
    for (int32 index = 0; index < count; ++index) {
        ISchemeElement* child = scheme.getChild(index);
        if (!child)
            continue;
        switch (child->getKind()) {
        case ISchemeElement::kColor:
            readColor(*child);
            break;
        case ISchemeElement::kSize:
            if (int32 metric = metricKeyIndex(child->getName()); metric >= 0)
                m_metrics[size_t(metric)] = child->getSizeValue();
            break;
        case ISchemeElement::kFont:
            if (int32 font = fontKeyIndex(child->getName()); font >= 0) {
                UFont read;
                if (child->readFont(read))
                    m_fonts[size_t(font)] = read;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void UScheme::readColor(ISchemeElement& element)
{
    int32 group = colorGroupOf(element.getGroupKeywords());
    int32 index = colorKeyIndex(element.getName());
    if (index >= 0)
        setColor(index, element.getColorValue(), group);
    else
        setNamedColor(element.getName(), element.getColorValue(), group);
}

bool UScheme::resetToSystem()
{
    m_skinFlag = 0;
    m_namedColors.removeAll();
    loadSystemColors();
    loadSystemFonts();
    return true;
}

void UScheme::writeColorsToSkin(ISchemeElement& scheme, bool replace)
{
    if (replace)
        scheme.removeChildrenOfKind(ISchemeElement::kColor);
    for (int32 index = 0; index < kColorCount; ++index)
        scheme.addColorElement(kColorKeys[size_t(index)].name, m_brushes[size_t(index)].getColor());
}

void UScheme::writeMetricsToSkin(ISchemeElement& scheme, bool replace)
{
    if (replace)
        scheme.removeChildrenOfKind(ISchemeElement::kSize);
    for (int32 index = 0; index < kMetricCount; ++index)
        scheme.addSizeElement(kMetricKeys[size_t(index)].name, m_metrics[size_t(index)]);
}

void UScheme::writeFontsToSkin(ISchemeElement& scheme, bool replace)
{
    if (replace)
        scheme.removeChildrenOfKind(ISchemeElement::kFont);
    for (int32 index = 0; index < kFontCount; ++index)
        scheme.addFontElement(kFontKeys[size_t(index)].name, m_fonts[size_t(index)]);
}

} // namespace Quillmark
