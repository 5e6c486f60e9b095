#include "dante/stack/io/Environment.h"

#include "dante/stack/io/Loop.h"
#include "dante/stack/io/Platform.h"

#include <cstdio>
#include <new>

namespace dante {
namespace {

aud_env g_shared;

} // namespace

aud_error_t aud_env_acquire_shared(aud_env** out)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    if (g_shared.references > 0) {
        ++g_shared.references;
        *out = &g_shared;
        return AUD_SUCCESS;
    }
    aud_error_t result = aud_platform_start();
    if (result != AUD_SUCCESS)
        return result;
    g_shared.log = new (std::nothrow) aud_log;
    if (!g_shared.log) {
        aud_platform_stop();
        return AUD_ERR_NOMEMORY;
    }
    g_shared.flags = AUD_ENV_FLAG_LOG_OWNED;
    g_shared.references = 1;
    *out = &g_shared;
    return AUD_SUCCESS;
}

void aud_env_release(aud_env* env)
{
    if (!env)
        return;
    if (env->flags & AUD_ENV_FLAG_CREATOR_ONLY) {
        std::fputs("Error: This env cannot be cleaned up using aud_env_release!\n", stderr);
        return;
    }
    if (env->flags & AUD_ENV_FLAG_PRIVATE) {
        if (env->userCleanup)
            env->userCleanup(env->userData);
        if (env->flags & AUD_ENV_FLAG_LOOP_OWNED)
            aud_loop_destroy(env->loop);
        if (env->flags & AUD_ENV_FLAG_LOG_OWNED)
            delete env->log;
        delete env;
        return;
    }
    if (env->references <= 0 || --env->references > 0)
        return;
    if (env->flags & AUD_ENV_FLAG_LOG_OWNED) {
        delete env->log;
        env->log = nullptr;
        env->flags &= ~AUD_ENV_FLAG_LOG_OWNED;
    }
    aud_platform_stop();
}

} // namespace dante
