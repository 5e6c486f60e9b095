# Precompiled headers: the headers that most sources of a kind include are compiled once a
# build, by a target of their own, and every source of that kind starts from the result
# instead of parsing them again. Each kind shares one header, as the compiler takes a
# precompiled header only with the flags it was made with:
# - the libraries (qm_unity_build) the standard library's most used headers
#   (lib_pch);
# - the test programs (qm_add_test) GoogleTest and the standard headers (test_pch_platform),
#   with the framework's lowest layer's most included headers for a program that uses the
#   framework (test_pch_base);
# - the fuzz targets (qm_add_fuzz_target) the standard headers (fuzz_pch_platform), with the
#   same framework headers for one that uses the framework (fuzz_pch_base).
# Only the lowest layer's headers: a test of a layer must not see the names of the layers
# above it, which could clash with its own.
# The headers only declare; a source still includes what it uses, which the build with
# QM_PRECOMPILED_HEADERS off checks (off by default with QM_UNITY_BUILD off, the build of
# single files). A Qt program has none: Qt's -fPIC would make the compiler refuse the header
# and parse it whole.
option(QM_PRECOMPILED_HEADERS "Precompile the headers most sources include" ${QM_UNITY_BUILD})

set(QM_PCH_STANDARD
    <algorithm> <array> <cmath> <cstdio> <cstdlib> <cstring> <functional> <limits> <map>
    <memory> <mutex> <ostream> <string> <string_view> <unordered_map> <vector>)
set(QM_PCH_FRAMEWORK
    [["base/core/object/ClassFactory.h"]] [["base/core/object/FObject.h"]]
    [["base/core/object/OPtr.h"]] [["base/core/string/String.h"]])
set(QM_TEST_PCH_platform ${QM_PCH_STANDARD}
    <gtest/gtest.h> <atomic> <chrono> <filesystem> <fstream> <set> <sstream> <thread> <utility>
    [["platform/tests/support/TemporaryFolder.h"]])
set(QM_TEST_PCH_base ${QM_TEST_PCH_platform} ${QM_PCH_FRAMEWORK})
set(QM_FUZZ_PCH_platform ${QM_PCH_STANDARD})
set(QM_FUZZ_PCH_base ${QM_PCH_STANDARD} ${QM_PCH_FRAMEWORK})
set(QM_PCH_LIBRARIES_platform platform)
set(QM_PCH_LIBRARIES_base framework_base)

# qm_pch_owner(target headers...): the target that makes a precompiled header of headers.
function(qm_pch_owner target)
    set(source ${PROJECT_BINARY_DIR}/${target}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Makes a precompiled header.\n")
    add_library(${target} OBJECT ${source})
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # A check that reads the compile commands waits for the headers (tools/CMakeLists.txt).
    set_property(GLOBAL APPEND PROPERTY QM_PCH_OWNERS ${target})
endfunction()

# qm_program_pch_owner(target family headers...): the owner of a program's header, compiled
# as an executable's source is (-fPIE), with the libraries of its family.
function(qm_program_pch_owner target family)
    qm_pch_owner(${target} ${ARGN})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -fPIE)
    target_link_libraries(${target} PRIVATE ${QM_PCH_LIBRARIES_${family}})
endfunction()

# qm_add_pch_owners(): the targets that make the precompiled headers; called once, before
# the first library.
function(qm_add_pch_owners)
    if(NOT QM_PRECOMPILED_HEADERS)
        return()
    endif()
    qm_pch_owner(lib_pch ${QM_PCH_STANDARD})
    if(QM_FUZZ OR QM_FUZZ_REPLAYS)
        foreach(family platform base)
            qm_program_pch_owner(fuzz_pch_${family} ${family} ${QM_FUZZ_PCH_${family}})
        endforeach()
    endif()
    if(NOT QM_BUILD_TESTS)
        return()
    endif()
    foreach(family platform base)
        qm_program_pch_owner(test_pch_${family} ${family} ${QM_TEST_PCH_${family}})
        target_link_libraries(test_pch_${family} PRIVATE test_support GTest::gtest)
        target_compile_options(test_pch_${family} PRIVATE ${QM_TEST_COMPILE_OPTIONS})
    endforeach()
endfunction()

# qm_library_pch(target): gives the library target the libraries' precompiled header.
function(qm_library_pch target)
    if(QM_PRECOMPILED_HEADERS)
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM lib_pch)
    endif()
endfunction()

# qm_pch_links(result library libraries...): sets result to true when one of the libraries,
# or one that they link, is library; libraries not yet declared count as not linking it.
function(qm_pch_links result library)
    set(found FALSE)
    set(pending ${ARGN})
    set(seen)
    while(pending AND NOT found)
        list(POP_FRONT pending next)
        if(next STREQUAL library)
            set(found TRUE)
        elseif(TARGET ${next} AND NOT next IN_LIST seen)
            list(APPEND seen ${next})
            get_target_property(aliased ${next} ALIASED_TARGET)
            if(aliased)
                list(APPEND pending ${aliased})
                continue()
            endif()
            get_target_property(type ${next} TYPE)
            set(properties INTERFACE_LINK_LIBRARIES)
            if(NOT type STREQUAL "INTERFACE_LIBRARY")
                list(APPEND properties LINK_LIBRARIES)
            endif()
            foreach(property ${properties})
                get_target_property(linked ${next} ${property})
                if(linked)
                    list(APPEND pending ${linked})
                endif()
            endforeach()
        endif()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# qm_program_pch(target kind libraries...): gives the program target (kind test or fuzz) the
# precompiled header of its family, told by the libraries it links.
function(qm_program_pch target kind)
    if(NOT QM_PRECOMPILED_HEADERS)
        return()
    endif()
    qm_pch_links(qt Qt5::Core ${ARGN})
    if(qt)
        return()
    endif()
    qm_pch_links(base framework_base ${ARGN})
    if(base)
        set(family base)
    else()
        set(family platform)
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${kind}_pch_${family})
endfunction()
