#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"

#include "extension/settings/SetupAccessors.h"

#include "platform/CLocale.h"

#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

using namespace Quillmark;

namespace {

constexpr const char8* kSoundLevelMessage = "dBSPL";
constexpr const char16* kMinusInfinity = u"-oo";
constexpr const char8* kLevelFormat = "%0.02f";

// The number at the start of text (after white space), read in the C locale; false when
// the text does not begin with one.
bool readLevel(const std::u16string& text, double& level)
{
    String converted(text.c_str());
    converted.toMultiByte(kCodePageUtf8);
    return platform::scanDoubleInCLocale(converted.narrowText(), level);
}

std::u16string formatLevel(double level)
{
    char8 text[64] = {};
    platform::formatInCLocale(text, sizeof(text), kLevelFormat, level);
    return std::u16string(text, text + std::char_traits<char8>::length(text));
}

bool isMinusInfinity(const std::u16string& text)
{
    return text.find(kMinusInfinity) != std::u16string::npos;
}

} // namespace

VolumeNumKeyEdit::~VolumeNumKeyEdit()
{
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
    if (getdBSPLEnabled(hostContext) == 0 || isMinusInfinity(text))
        return text;
    // A text that does not begin with a number reads as 0 dB.
    double level = 0.0;
    readLevel(text, level);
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
    if (!showsSoundLevel() || isMinusInfinity(text)) {
        NumKeyEdit::commitText(text);
        return;
    }
    double level = 0.0;
    if (!readLevel(text, level))
        return;
    NumKeyEdit::commitText(formatLevel(level - getdBSPLOffset(m_hostContext)));
}

int32 VolumeNumKeyEdit::handleMessage(FMessage& message)
{
    const int32 answer = NumKeyEdit::handleMessage(message);
    if (getValue() && message.isMessage(kSoundLevelMessage))
        redraw();
    return answer;
}
