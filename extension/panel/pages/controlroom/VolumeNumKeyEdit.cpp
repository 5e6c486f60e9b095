/*
 * Converts between the dB figure that NumKeyEdit handles and the dB SPL figure shown to the user.
 * Display adds the offset in soundLevelText, and commitText subtracts it before handing the text
 * on, so the stored value stays in dB.
 */
#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"

#include "extension/panel/shared/LevelText.h"
#include "extension/settings/SetupAccessors.h"

#include "platform/locale/CLocale.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

using namespace Quillmark;

namespace {

constexpr const char8* kSoundLevelMessage = "dBSPL";
constexpr const char8* kLevelFormat = "%0.02f";

std::u16string formatLevel(double level)
{
    char8 text[64] = {};
    platform::formatInCLocale(text, sizeof(text), kLevelFormat, level);
    return std::u16string(text, text + std::char_traits<char8>::length(text));
}

} // namespace

VolumeNumKeyEdit::~VolumeNumKeyEdit()
{
    // Repeats what deactivate does, so a field destroyed while still active does not stay in the
    // group.
    setdBSPLReceiver(m_hostContext, false, this);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
}

bool VolumeNumKeyEdit::showsSoundLevel() const
{
    return getdBSPLEnabled(m_hostContext) != 0;
}

void VolumeNumKeyEdit::activate()
{
    setdBSPLReceiver(m_hostContext, true, this);
    NumKeyEdit::activate();
}

void VolumeNumKeyEdit::deactivate()
{
    setdBSPLReceiver(m_hostContext, false, this);
    NumKeyEdit::deactivate();
}

std::u16string VolumeNumKeyEdit::soundLevelText(IHostServiceDirectory* hostContext, const std::u16string& text)
{
    if (getdBSPLEnabled(hostContext) == 0 || isMinusInfinityLevel(text))
        return text;
    // A text that does not begin with a number reads as 0 dB.
    double level = 0.0;
    readLevelText(text, level);
    // With an offset of 85, a host text beginning with -6 is shown as "79.00".
    return formatLevel(level + getdBSPLOffset(hostContext));
}

std::u16string VolumeNumKeyEdit::getValueText()
{
    std::u16string text = NumKeyEdit::getValueText();
    if (!getValue())
        return text;
    return soundLevelText(m_hostContext, text);
}

void VolumeNumKeyEdit::commitText(const std::u16string& text)
{
    if (!getValue())
        return;
    if (!showsSoundLevel() || isMinusInfinityLevel(text)) {
        NumKeyEdit::commitText(text);
        return;
    }
    double level = 0.0;
    if (!readLevelText(text, level))
        return;
    // The reverse of soundLevelText: 79 typed with an offset of 85 is committed as "-6.00".
    NumKeyEdit::commitText(formatLevel(level - getdBSPLOffset(m_hostContext)));
}

int32 VolumeNumKeyEdit::handleMessage(FMessage& message)
{
    const int32 answer = NumKeyEdit::handleMessage(message);
    if (getValue() && message.isMessage(kSoundLevelMessage))
        redraw();
    return answer;
}
