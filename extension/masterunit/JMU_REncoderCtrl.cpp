/*
 * Registers one encoder group under the multi-function knob area, through which the base class
 * finds the encoder for an incoming item.
 */
#include "extension/masterunit/JMU_REncoderCtrl.h"

#include "extension/masterunit/JMU_Area.h"
#include "extension/masterunit/MultiFuncKnobEncoder.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JMU {

JMU_REncoderCtrl::JMU_REncoderCtrl(IHostServiceDirectory* hostContext, JMU* unit)
{
    addArea(JMU_Area::MultiFuncKnobArea, adoptRef(new MultiFuncKnobEncoder(hostContext, unit)).get());
}

} // namespace JMU
