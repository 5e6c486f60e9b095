#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/IStreamErrorHandler.h"
#include "TestStreamContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

class RecordingHandler : public IStreamErrorHandler {
public:
    void report(int32 code, const char8* text) override
    {
        codes.push_back(code);
        texts.push_back(text ? text : "");
    }

    std::vector<int32> codes;
    std::vector<std::string> texts;
};

// True when the context's codes are exactly the given ones.
bool hasCodes(const CmStreamContext& context, const std::vector<int32>& codes)
{
    if (context.errorCodes().count() != int32(codes.size()))
        return false;
    for (int32 code : codes) {
        if (!context.errorCodes().contains(code))
            return false;
    }
    return true;
}

TEST(CmStreamContextTest, SetErrorKeepsAStreamFailureAndCollectsEveryCode)
{
    struct Case {
        std::vector<int32> recorded;
        int32 code;
        std::vector<int32> codes;
    };
    const Case cases[] = {
        { { -100, -97 }, -100, { -100, -97 } },
        { { -99, -97 }, -97, { -99, -97 } },
        { { -97, -99, -97 }, -97, { -97, -99 } },
        { { -99, -100, -99 }, -100, { -99, -100 } },
    };
    for (const Case& c : cases) {
        RecordingHandler handler;
        TestStreamContext context(nullptr, 0, &handler);
        for (int32 code : c.recorded)
            context.setError(code, "Name");
        EXPECT_EQ(context.errorCode(), c.code);
        EXPECT_TRUE(hasCodes(context, c.codes));
        EXPECT_EQ(handler.codes, c.recorded) << "the handler sees every call";
    }
}

TEST(CmStreamContextTest, CheckErrorRecordsAnInvalidStreamOnce)
{
    char memory[2] = {};
    FMemoryStream stream(memory, sizeof(memory));
    RecordingHandler handler;
    TestStreamContext context(&stream, 1, &handler);
    EXPECT_EQ(context.checkError(), 0);

    context.setError(CmStreamContext::kValueReadError, "value");
    EXPECT_EQ(context.checkError(), CmStreamContext::kValueReadError) << "a valid stream adds nothing";

    EXPECT_FALSE(stream.writeInt32(1));
    EXPECT_EQ(context.checkError(), CmStreamContext::kStreamError);
    EXPECT_EQ(context.checkError(), CmStreamContext::kStreamError);
    EXPECT_EQ(handler.codes, (std::vector<int32> { -97, -100 }));
    EXPECT_EQ(handler.texts.back(), "");
}

TEST(CmStreamContextTest, CheckErrorWithoutAStream)
{
    TestStreamContext context(nullptr, 0);
    EXPECT_EQ(context.checkError(), 0);
    context.setError(CmStreamContext::kObjectReadError, nullptr);
    EXPECT_EQ(context.checkError(), CmStreamContext::kObjectReadError);
}

} // namespace
