#include "ui/views/lists/UColumn.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslationTable.h"

namespace Quillmark {

namespace {

constexpr uint16 kColumnStreamVersion = 2;
constexpr int32 kRestoredWidth = 100;
constexpr int32 kRestoredMinWidth = 50;

bool isStoredNumber(int32 number) { return number >= 0 && number <= UColumn::kMaxStoredNumber; }

FUnknown* createColumn() { return static_cast<FObject*>(new UColumn); }

// Gives target copies of the entries of source (nothing shared between the two).
void copyColumnAttributes(FAttributes& target, const FAttributes& source)
{
    OPtr<CmObject> copy = adoptRef(source.clone());
    target.restoreAttributes(static_cast<FAttributes&>(*copy));
}

} // namespace

MetaClass UColumn::metaClassRecord { "UColumn", createColumn, nullptr, &CmObject::metaClassRecord, 0,
    kColumnStreamVersion };

UColumn::UColumn() = default;

UColumn::UColumn(int32 width, const String& title, int32 minWidth, bool translate, const String& tooltip)
    : m_width(width)
    , m_minWidth(minWidth == -1 ? width : minWidth)
    , m_title(title)
    , m_tooltip(tooltip)
    , m_flags(translate ? kMovable | kVisible : kMovable | kVisible | kUntranslated)
{
    updateDisplayTitle();
}

UColumn::UColumn(const UColumn& other)
    : CmObject(other)
    , m_width(other.m_width)
    , m_minWidth(other.m_minWidth)
    , m_title(other.m_title)
    , m_displayTitle(other.m_displayTitle)
    , m_tooltip(other.m_tooltip)
    , m_number(other.m_number)
    , m_flags(other.m_flags)
    , m_highlight(other.m_highlight)
{
    copyColumnAttributes(m_attributes, other.m_attributes);
}

void UColumn::setFlags(uint32 flags, bool state)
{
    if (state)
        m_flags |= flags;
    else
        m_flags &= ~flags;
}

void UColumn::setTitle(const String& title)
{
    m_title = title;
    updateDisplayTitle();
}

void UColumn::updateDisplayTitle()
{
    if (hasFlags(kUntranslated) || m_title.isEmpty()) {
        m_displayTitle = m_title;
        return;
    }
    m_displayTitle.assign(TranslationTable::translateText(m_title.wideText()));
}

bool UColumn::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("Width", m_width);
    attributes.setInt64("MinWidth", m_minWidth);
    attributes.setInt64("Number", m_number);
    attributes.setInt64("Flags", m_flags);
    attributes.setWideString("Name", m_title.wideText());
    attributes.setWideString("Tip", m_tooltip.wideText());
    if (m_attributes.countAttributes() > 0)
        attributes.setObject("attributes", m_attributes.clone(), true);
    return true;
}

bool UColumn::restoreAttributes(FAttributes& attributes)
{
    m_width = kRestoredWidth;
    m_minWidth = kRestoredMinWidth;
    attributes.getInt32("Width", m_width);
    attributes.getInt32("MinWidth", m_minWidth);
    int32 number = m_number;
    if (attributes.getInt32("Number", number) && isStoredNumber(number))
        m_number = number;
    attributes.getUInt32("Flags", m_flags);
    attributes.getString("Name", m_title);
    attributes.getString("Tip", m_tooltip);
    updateDisplayTitle();
    FAttributes* stored = attributes.getAttributes("attributes");
    if (stored)
        copyColumnAttributes(m_attributes, *stored);
    else
        m_attributes.clear();
    return true;
}

bool UColumn::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->writeInt32(m_width) && stream->writeInt32(m_minWidth)
        && CmString::writeStringToStream(m_title, context) && stream->writeInt32(m_number)
        && stream->writeInt32u(m_flags) && m_attributes.writeToStream(context);
}

bool UColumn::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->readInt32(m_width) || !stream->readInt32(m_minWidth)
        || !readStringFromStreamer(m_title, context) || !stream->readInt32(m_number)
        || !isStoredNumber(m_number))
        return false;
    if (context.version() == 0) {
        bool movable = false;
        if (!stream->readBool(movable))
            return false;
        setFlags(kMovable, movable);
    } else if (!stream->readInt32u(m_flags)) {
        return false;
    }
    if (context.version() >= 2) {
        m_attributes.clear();
        if (!m_attributes.readFromStream(context))
            return false;
    }
    updateDisplayTitle();
    return context.checkError() == 0;
}

} // namespace Quillmark
