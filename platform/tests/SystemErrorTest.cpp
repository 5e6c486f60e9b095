/*
 * Checks how errno values are sorted into kinds, how the calling thread's last error is picked up,
 * and how a result carries either a value or such an error. The original code stays readable
 * beside its kind, so several codes can share one kind without losing detail.
 */
#include "platform/system/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

using platform::ErrorKind;
using platform::SystemError;

TEST(SystemError, SystemCodesHaveTheirKinds)
{
    struct Case {
        int code;
        ErrorKind kind;
    };
    // Code 0 is the one case that does not count as failed. EBADF and EINVAL stand for codes
    // without a kind of their own, which end up as Other.
    const Case cases[] = {
        { 0, ErrorKind::None },
        { ENOENT, ErrorKind::NotFound },
        { EEXIST, ErrorKind::Exists },
        { EACCES, ErrorKind::AccessDenied },
        { EPERM, ErrorKind::AccessDenied },
        { EROFS, ErrorKind::ReadOnly },
        { ENOSPC, ErrorKind::DiskFull },
        { EDQUOT, ErrorKind::DiskFull },
        { EIO, ErrorKind::Device },
        { ENXIO, ErrorKind::Device },
        { ENODEV, ErrorKind::Device },
        { ENAMETOOLONG, ErrorKind::InvalidName },
        { EILSEQ, ErrorKind::InvalidName },
        { EXDEV, ErrorKind::OtherFileSystem },
        { EINTR, ErrorKind::Transient },
        { ECONNABORTED, ErrorKind::Transient },
        { EMFILE, ErrorKind::Transient },
        { EBADF, ErrorKind::Other },
        { EINVAL, ErrorKind::Other },
    };
    for (const Case& c : cases) {
        SystemError error = SystemError::fromCode(c.code);
        EXPECT_EQ(error.kind(), c.kind) << "errno " << c.code;
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.failed(), c.code != 0);
    }
    EXPECT_FALSE(SystemError().failed());
    EXPECT_EQ(SystemError::fromCode(ENOENT).text(), "No such file or directory");
}

TEST(SystemError, LastTakesTheThreadsErrorCode)
{
    // Set directly before last(), since any library call in between could overwrite errno.
    errno = EROFS;
    SystemError error = SystemError::last();
    EXPECT_EQ(error.code(), EROFS);
    EXPECT_EQ(error.kind(), ErrorKind::ReadOnly);
}

TEST(SystemError, ErrorOrHoldsAValueOrAnError)
{
    platform::ErrorOr<int> value = 7;
    EXPECT_FALSE(value.isError());
    EXPECT_EQ(value.value(), 7);
    platform::ErrorOr<int> failed = SystemError::fromCode(ENOSPC);
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(failed.error().kind(), ErrorKind::DiskFull);
#ifdef NDEBUG
    // With NDEBUG the value of a failed call reads as 0; otherwise reading it ends the process
    // with a message, which EXPECT_DEATH observes in a child process.
    EXPECT_EQ(failed.value(), 0);
#else
    EXPECT_DEATH((void)failed.value(), "value of a call that failed");
#endif
}
