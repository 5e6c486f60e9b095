#include "base/runtime/tests/ValueTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quillmark;

TEST(UValueProxy, OffTheMainThreadTheChangeIsQueued)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    RecordingDependent dependent;
    proxy->addDependent(&dependent);
    std::thread worker([&] { proxy->setValueObject(value.get()); });
    worker.join();
    EXPECT_TRUE(dependent.messages.empty());
    deliverDeferredChanges();
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged });
}
