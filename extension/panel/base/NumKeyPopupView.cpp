/*
 * Gives the keypad pages their common link to the popup: open and close requests and LED changes
 * go to it, and a change of the numeric-pad setting closes it. The setting is followed only
 * between attach and detach, with m_attached keeping the two paired.
 */
#include "extension/panel/base/NumKeyPopupView.h"

#include "extension/panel/base/NumKeyPopup.h"

#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

using namespace Quillmark;

NumKeyPopupView::NumKeyPopupView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : m_hostContext(hostContext)
    , m_model(model)
    , m_popup(popup)
{
    QM_ASSERT(popup, "a keypad page belongs to a popup");
}

NumKeyPopupView::~NumKeyPopupView()
{
    if (m_attached)
        detach();
    // A "NumericPad" posted to the group while the page belonged to it may still wait.
    FMessenger::instance()->cancelMessages(static_cast<CmObject*>(this));
}

void NumKeyPopupView::attach()
{
    // The setting is read on each attach, but the receiver is added only once, so a repeated
    // attach refreshes the mode without registering twice.
    m_numericPadMode = getNumericPadMode(m_hostContext);
    if (!m_attached)
        addNumericPadSetupReceiver(m_hostContext, this);
    m_attached = true;
}

void NumKeyPopupView::detach()
{
    if (m_attached)
        removeNumericPadSetupReceiver(m_hostContext, this);
    m_attached = false;
}

void NumKeyPopupView::requestOpen()
{
    m_popup->open();
}

void NumKeyPopupView::requestClose()
{
    m_popup->close(true);
}

void NumKeyPopupView::setKeyLed(int32 led, uint8 state)
{
    if (m_popup->ledState(led) != state)
        m_popup->setLed(led, state);
}

void NumKeyPopupView::closeDimmingSignLeds()
{
    // The qualified call bypasses overrides, so a subclass's requestClose can call this method
    // without recursing.
    NumKeyPopupView::requestClose();
    setKeyLed(NumKeyPopup::kMinusLed, NumKeyPopup::kLedDark);
    setKeyLed(NumKeyPopup::kPlusLed, NumKeyPopup::kLedDark);
}

int32 NumKeyPopupView::handleMessage(FMessage& message)
{
    if (message.isMessage(kNumericPadMessage)) {
        // Goes through the virtual requestClose, so a page's own closing steps run here too.
        requestClose();
        return 0;
    }
    return CmObject::handleMessage(message);
}
