/*
 * Exercises the environment, identifier, name and host name helpers through their return codes and
 * the contents they leave in the caller's buffers. The environment test follows one shared object
 * through two acquisitions and two releases, while the platform's start state is watched from
 * outside. Identifiers and host names run through tables of cases. The name copy test reuses its
 * buffers from step to step, so several expectations depend on what the preceding call left
 * behind.
 */
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/HostName.h"
#include "dante/stack/protocol/Identifiers.h"
#include "dante/stack/io/Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace dante;

TEST(Environment, TheSharedEnvironmentStartsThePlatformOnce)
{
    EXPECT_EQ(aud_env_acquire_shared(nullptr), AUD_ERR_INVALIDPARAMETER);
    // The count is only compared as a difference, so starts made earlier in the same test program
    // do not disturb the result.
    int starts = aud_platform_start_count();
    aud_env* first = nullptr;
    aud_env* second = nullptr;
    // ASSERT rather than EXPECT: the lines below dereference first, which is still null if the
    // acquisition fails.
    ASSERT_EQ(aud_env_acquire_shared(&first), AUD_SUCCESS);
    EXPECT_TRUE(aud_platform_is_started());
    ASSERT_NE(first->log, nullptr);
    EXPECT_EQ(first->loop, nullptr);
    EXPECT_EQ(first->domain, nullptr);
    ASSERT_EQ(aud_env_acquire_shared(&second), AUD_SUCCESS);
    EXPECT_EQ(first, second);
    EXPECT_EQ(aud_platform_start_count(), starts + 1) << "the second acquisition does not restart";

    // Both acquisitions returned the same pointer, so it takes two releases to balance them; the
    // platform has to survive this one.
    aud_env_release(second);
    EXPECT_TRUE(aud_platform_is_started());
    aud_env_release(first);
    EXPECT_FALSE(aud_platform_is_started()) << "the last release stops it";
    EXPECT_EQ(first->log, nullptr);
}

TEST(Environment, PrivateEnvironmentsCleanUpOnce)
{
    int cleanups = 0;
    auto* env = new aud_env;
    env->flags = AUD_ENV_FLAG_PRIVATE | AUD_ENV_FLAG_LOG_OWNED;
    env->log = new aud_log;
    env->userData = &cleanups;
    // The lambda captures nothing; the counter reaches it through userData. The counter lives
    // outside env, so it can still be read after the release.
    env->userCleanup = [](void* data) { ++*static_cast<int*>(data); };
    aud_env_release(env);
    EXPECT_EQ(cleanups, 1);

    aud_env kept;
    kept.flags = AUD_ENV_FLAG_CREATOR_ONLY;
    // Capturing has to begin before the release, since the refusal shows itself only as this
    // message on stderr. kept is on the stack and must not be freed by the call.
    testing::internal::CaptureStderr();
    aud_env_release(&kept);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: This env cannot be cleaned up using aud_env_release!\n");
}

TEST(Identifiers, TextAndDisplayForms)
{
    // Trailing zero bytes are dropped, but an inner one forces the hex form: 'a', 0, 'b' becomes
    // "_610062". A leading underscore is also written in hex, because plain "_a" would read as the
    // hex form. An identifier of zeros keeps one byte, "_00".
    struct Case {
        aud_id id;
        const char* display;
    } cases[] = {
        { { { 0x6e, 0x6f, 0x64, 0x65, 0, 0, 0, 0 } }, "node" },
        { { { 0x00, 0x01, 0, 0, 0, 0, 0, 0 } }, "_0001" },
        { { { 0, 0, 0, 0, 0, 0, 0, 0 } }, "_00" },
        { { { '_', 'a', 0, 0, 0, 0, 0, 0 } }, "_5f61" },
        { { { 'a', '.', 'b', 0, 0, 0, 0, 0 } }, "_612e62" },
        { { { 'a', 0, 'b', 0, 0, 0, 0, 0 } }, "_610062" },
        { { { 0xff, 1, 2, 3, 4, 5, 6, 7 } }, "_ff01020304050607" },
    };
    for (const Case& c : cases) {
        char display[AUD_ID_DISPLAY_SIZE];
        EXPECT_STREQ(aud_id_to_display(&c.id, display), c.display);
        aud_id back {};
        EXPECT_EQ(aud_id_from_display(&back, display), 1);
        // The whole identifier is compared, so the zero bytes that the display form dropped must
        // be back in place.
        EXPECT_EQ(std::memcmp(&back, &c.id, sizeof(back)), 0) << c.display;
    }
    aud_id id {};
    // This function answers 1 for accepted and 0 for refused, unlike aud_id_from_text with its
    // AUD_ codes. Overlong text is accepted and cut to eight bytes, which have no terminator,
    // hence the explicit length below.
    EXPECT_EQ(aud_id_from_display(&id, ""), 0);
    EXPECT_EQ(aud_id_from_display(&id, "_zz"), 0);
    EXPECT_EQ(aud_id_from_display(&id, "toolongname"), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(id.data), 8), "toolongn");

    const aud_id device { { 0x00, 0x1d, 0xc1, 0xff, 0xfe, 0x12, 0x34, 0x56 } };
    // Leading blanks, a "0x" prefix in either case and digits in either case all give the same
    // bytes.
    for (const char* text : { "001dc1fffe123456", "0x001DC1FFFE123456", "  \t0X001dc1fffe123456" }) {
        aud_id parsed {};
        EXPECT_EQ(aud_id_from_text(&parsed, text), AUD_SUCCESS) << text;
        EXPECT_EQ(std::memcmp(&parsed, &device, sizeof(parsed)), 0) << text;
    }
    // Sixteen hex digits are needed: the first text has eight, the second has sixteen characters
    // but ends in a non-digit.
    EXPECT_EQ(aud_id_from_text(&id, "001dc1ff"), AUD_ERR_INVALIDDATA);
    EXPECT_EQ(aud_id_from_text(&id, "001dc1fffe12345g"), AUD_ERR_INVALIDDATA);
    char text[AUD_ID_TEXT_SIZE];
    EXPECT_STREQ(aud_id_to_text(&device, text), "001dc1fffe123456");
    // The highest 16-bit port gives the longest text: 16 digits, a colon and 5 digits, 22
    // characters plus the terminator.
    EXPECT_STREQ(aud_id_port_to_text(&device, 65535, text), "001dc1fffe123456:65535");
}

TEST(Identifiers, NameCopiesAndChecks)
{
    const std::string name32(32, 'n');
    const std::string name33(33, 'n');
    char label[AUD_NAME_SIZE + 1];
    EXPECT_EQ(aud_label_check_copy(label, "Stage-Left"), AUD_SUCCESS);
    EXPECT_STREQ(label, "Stage-Left");
    EXPECT_EQ(aud_label_check_copy(label, "a.b"), AUD_ERR_INVALIDDATA);
    EXPECT_STREQ(label, "");
    // All 32 characters arrive although the answer is AUD_ERR_TRUNCATED, so that code does not
    // prove that text was lost.
    EXPECT_EQ(aud_label_check_copy(label, name32.c_str()), AUD_ERR_TRUNCATED);
    EXPECT_EQ(std::string(label), name32);
    EXPECT_EQ(aud_label_check_copy(label, nullptr), AUD_SUCCESS);
    EXPECT_EQ(aud_label_check_copy(nullptr, "x"), AUD_ERR_INVALIDPARAMETER);

    char name40[AUD_NAME40_SIZE];
    EXPECT_EQ(aud_name40_copy(name40, std::string(39, 'x').c_str()), AUD_SUCCESS);
    EXPECT_EQ(aud_name40_copy(name40, std::string(40, 'x').c_str()), AUD_ERR_TRUNCATED);
    EXPECT_EQ(aud_name40_copy(name40, nullptr), AUD_SUCCESS);
    EXPECT_STREQ(name40, "");

    // The old content shows whether a refused copy touched the buffer: without flags it stays,
    // with AUD_NAME_COPY_EMPTY_ON_ERROR it is emptied.
    char dest[AUD_NAME40_SIZE + 1] = "old";
    EXPECT_EQ(aud_name_copy(dest, "a@b", 0), AUD_ERR_INVALIDDATA);
    EXPECT_STREQ(dest, "old");
    EXPECT_EQ(aud_name_copy(dest, "a@b", AUD_NAME_COPY_EMPTY_ON_ERROR), AUD_ERR_INVALIDDATA);
    EXPECT_STREQ(dest, "");
    EXPECT_EQ(aud_name_copy(dest, "a@b", AUD_NAME_COPY_ANY_CHARACTER), AUD_SUCCESS);
    EXPECT_STREQ(dest, "a@b");
    // Cutting still reports the loss: 33 characters become 32 and the answer is AUD_ERR_TRUNCATED.
    // AUD_NAME_COPY_LONG takes the same 33 whole, but not 41.
    EXPECT_EQ(aud_name_copy(dest, name33.c_str(), AUD_NAME_COPY_CUT), AUD_ERR_TRUNCATED);
    EXPECT_EQ(std::string(dest), name32);
    EXPECT_EQ(aud_name_copy(dest, name33.c_str(), AUD_NAME_COPY_LONG), AUD_SUCCESS);
    EXPECT_EQ(aud_name_copy(dest, std::string(41, 'x').c_str(), AUD_NAME_COPY_LONG | AUD_NAME_COPY_EMPTY_ON_ERROR),
        AUD_ERR_TRUNCATED);
    EXPECT_STREQ(dest, "");

    EXPECT_TRUE(aud_name_is_valid(name32.c_str()));
    EXPECT_FALSE(aud_name_is_valid(name33.c_str()));
    EXPECT_FALSE(aud_name_is_valid("a.b"));
    EXPECT_FALSE(aud_name_is_valid("a=b"));
    EXPECT_FALSE(aud_name_is_valid(""));
}

TEST(HostName, FirstValidLabelOrTheDefault)
{
    // Only the part before the first dot counts. If that part is no valid label, the default
    // replaces it entirely; it is not repaired.
    struct Case {
        const char* computer;
        const char* expected;
    } cases[] = {
        { "studio-pc", "studio-pc" },
        { "studio-pc.example.org", "studio-pc" },
        { "studio_pc", "Linux-PC" },
        { "-studio", "Linux-PC" },
        { "", "Linux-PC" },
        { nullptr, "Linux-PC" },
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_EQ(aud_host_name_of(c.computer, buffer, sizeof(buffer)), AUD_SUCCESS);
        EXPECT_STREQ(buffer, c.expected);
    }
    // "studio" needs seven bytes with its terminator and four are offered. A size of zero is a
    // different error, a bad parameter.
    char small[4];
    EXPECT_EQ(aud_host_name_of("studio", small, sizeof(small)), AUD_ERR_TRUNCATED);
    EXPECT_EQ(aud_host_name_of("studio", small, 0), AUD_ERR_INVALIDPARAMETER);

    char own[64];
    // size carries the capacity in and the length without the terminator out.
    std::size_t size = sizeof(own);
    EXPECT_EQ(aud_dante_host_name(own, &size), AUD_SUCCESS);
    EXPECT_TRUE(aud_name_is_valid(own)) << own;
    EXPECT_EQ(size, std::strlen(own));
    EXPECT_GT(aud_process_id(), 0);
}
