/*
 * Turns the encoder's push and release into a shared value with inverted sense. Both edges matter
 * here, so unlike the toggle keys it does not drop a release.
 */
#include "extension/masterunit/monitor/REncoderBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

REncoderBtn::REncoderBtn(IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues, IControlDevice* device)
    : KIV_Button(hostContext, device, kElementId, 0, 0, 0, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
    , m_push(sharedValues ? sharedValues->value(JMU_SharedValues::kEncoderPush) : nullptr)
{
}

void REncoderBtn::input(int32 value, uint8)
{
    if (isModal() || !m_push)
        return;
    if (findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel")) {
        // A push (value other than 0) writes 0 and a release writes 1.
        m_push->setValueNotify(value != 0 ? 0 : 1, true);
        return;
    }
    // Without a control room a leftover 1 is put back to 0; a value already at 0 is not written
    // again, so its watchers are not told.
    if (m_push->getValue() != 0)
        m_push->setValueNotify(0, true);
}

} // namespace JMU
