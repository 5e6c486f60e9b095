# qm_add_fuzz_target(name SOURCES ... LIBRARIES ... [MUTATE_SECONDS n]): a decoder's fuzz
# target, a file that defines LLVMFuzzerTestOneInput. In the normal build it is linked with
# a replay driver and a CTest test (label "fuzz") feeds it every file of fuzz/corpus/<name>
# and fuzz/regressions/<name>, then, with MUTATE_SECONDS, mutated copies of them for that
# long. Configured with clang and -DQM_FUZZ=ON it is a libFuzzer program
# (with -DQM_SANITIZE=address,undefined for the sanitizers); scripts/fuzz runs those.
option(QM_FUZZ "Build the fuzz targets as libFuzzer programs (clang only)" OFF)
set(QM_FUZZ_ROOT ${PROJECT_SOURCE_DIR}/fuzz)

if(QM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QM_FUZZ needs clang")
    endif()
    # Coverage for everything the targets link, the entry points themselves included.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
endif()

# The replay driver, compiled once for every target of the normal build.
if(NOT QM_FUZZ AND QM_FUZZ_REPLAYS AND NOT TARGET fuzz_replay)
    add_library(fuzz_replay STATIC ${QM_FUZZ_ROOT}/ReplayMain.cpp)
endif()

function(qm_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "MUTATE_SECONDS" "SOURCES;LIBRARIES" ${ARGN})
    set(target fuzz_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
    qm_program_pch(${target} fuzz ${ARG_LIBRARIES})
    add_dependencies(fuzz_targets ${target})
    if(QM_FUZZ)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        return()
    endif()
    qm_link_shared_framework(${target} ${ARG_LIBRARIES})
    target_link_libraries(${target} PRIVATE fuzz_replay)
    if(QM_BUILD_TESTS)
        set(mutate "")
        if(ARG_MUTATE_SECONDS)
            set(mutate --mutate-seconds=${ARG_MUTATE_SECONDS})
        endif()
        add_test(NAME ${target}
            COMMAND ${target} ${QM_FUZZ_ROOT}/corpus/${name} ${QM_FUZZ_ROOT}/regressions/${name} ${mutate})
        set_tests_properties(${target} PROPERTIES LABELS fuzz)
        qm_test_home(${target})
    endif()
endfunction()
