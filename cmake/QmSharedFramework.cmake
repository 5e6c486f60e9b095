# The framework's libraries as shared libraries for the programs of a test build: every test
# program (qm_add_test) and fuzz target (qm_add_fuzz_target) loads one copy of platform,
# framework_base and framework_ui (platform_shared, framework_base_shared,
# framework_ui_shared) instead of linking a static copy of its own, which with the
# sanitizers' records took most of a test build's disk and link time. Each shared library
# holds every object of its static library, so every class record and start-up procedure
# registers itself, as in a program that links the framework whole. The modules, the host
# and the tools keep their own static copies; a module still hides its copy from the
# program and from other modules (qm_link_whole_framework ... MODULE).
# The objects of a build with the shared libraries keep default visibility: a program and
# the libraries share one instance of every inline function's static and template's
# member, as one program does. -fno-gnu-unique keeps those instances from being made one
# across the whole process, which would join a module's own copies to the program's.
# The platform's library carries the marker kProgramLibrarySymbol (platform/process/ModuleResource.h):
# code in it takes the program for its module, as it did linked into the program.

# On by default in a Debug build of the tests (the test command's builds, a build of one's own for
# day-to-day work); release, benchmark and libFuzzer builds link statically throughout.
set(qm_shared_default OFF)
if(QM_BUILD_TESTS AND NOT QM_FUZZ AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(qm_shared_default ON)
endif()
option(QM_SHARED_TEST_FRAMEWORK "Link the test programs and fuzz targets to shared framework libraries"
    ${qm_shared_default})

# The framework's libraries, lowest first.
set(QM_SHARED_FRAMEWORK_LIBRARIES platform framework_base framework_ui)

if(QM_SHARED_TEST_FRAMEWORK)
    set(CMAKE_CXX_VISIBILITY_PRESET default)
    set(CMAKE_C_VISIBILITY_PRESET default)
    set(CMAKE_VISIBILITY_INLINES_HIDDEN OFF)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-gnu-unique>)
    endif()
endif()

# qm_link_shared_framework(target libraries...): links target to the shared library of each
# framework library that one of the libraries links (qm_pch_links); nothing when the build
# has none. The shared libraries are handed to the linker ahead of every object and static
# library, so that their symbols are taken and no object of the static framework
# libraries, which the target's other libraries name, is linked in beside them.
function(qm_link_shared_framework target)
    if(NOT QM_SHARED_TEST_FRAMEWORK)
        return()
    endif()
    foreach(library IN LISTS QM_SHARED_FRAMEWORK_LIBRARIES)
        if(target STREQUAL "${library}_shared")
            break()
        endif()
        qm_pch_links(links ${library} ${ARGN})
        if(links)
            target_link_libraries(${target} PRIVATE ${library}_shared)
            target_link_options(${target} PRIVATE "$<TARGET_FILE:${library}_shared>")
        endif()
    endforeach()
endfunction()

# qm_add_shared_framework(): the shared libraries; called once every framework library is
# declared.
function(qm_add_shared_framework)
    if(NOT QM_SHARED_TEST_FRAMEWORK)
        return()
    endif()
    foreach(library IN LISTS QM_SHARED_FRAMEWORK_LIBRARIES)
        set(target ${library}_shared)
        set(source ${PROJECT_BINARY_DIR}/${target}.cpp)
        if(library STREQUAL "platform")
            file(CONFIGURE OUTPUT ${source} CONTENT [[
// Marks the platform's shared library for programs (platform/process/ModuleResource.h).
extern "C" __attribute__((visibility("default"))) const char QmProgramLibrary = 1;
]])
        else()
            # The module-exit step (base/core/object/Singletons.h) runs before the static
            # objects of the library's files are destroyed, as in a program that links the
            # framework statically; framework_base's own would run after them, as the lower
            # library is unloaded last. An object of the library's own, constructed after
            # theirs, runs it; the later calls do nothing.
            file(CONFIGURE OUTPUT ${source} CONTENT [[
// The objects come whole from the framework's static library; this runs its module-exit step.
#include "base/core/object/Singletons.h"

namespace {

struct LibraryExit {
    ~LibraryExit() { Quillmark::Singletons::terminate(); }
} libraryExit;

} // namespace
]])
        endif()
        add_library(${target} SHARED ${source})
        set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        target_link_libraries(${target} PRIVATE ${library})
        target_link_options(${target} PRIVATE
            "LINKER:--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
        qm_link_shared_framework(${target} ${library})
    endforeach()
endfunction()
