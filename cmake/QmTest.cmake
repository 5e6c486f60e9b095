# qm_test_home(test): the test's settings, data, cache, state and documents folders
# (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_DOCUMENTS_DIR) lie in a
# folder of its own in the build tree, <test>.home, so that no test writes to the user's own
# folders and tests that run side by side do not share one. Every test that runs the system's
# code has one; a test that needs fresh folders still makes them itself.
function(qm_test_home test)
    set(home ${CMAKE_CURRENT_BINARY_DIR}/${test}.home)
    set(variables)
    foreach(kind config data cache state)
        file(MAKE_DIRECTORY ${home}/${kind})
        string(TOUPPER ${kind} upper)
        list(APPEND variables XDG_${upper}_HOME=${home}/${kind})
    endforeach()
    # The documents folder too, where crash reports go.
    file(MAKE_DIRECTORY ${home}/documents)
    list(APPEND variables XDG_DOCUMENTS_DIR=${home}/documents)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${variables})
endfunction()

# qm_add_test(name [WHOLE_FRAMEWORK] SOURCES ... LIBRARIES ... [LABELS ...] [RESOURCE_LOCK lock]
# [PARTS part=filter ...]):
# one GoogleTest program, one CTest test that runs all its cases in one process (a process
# per case would start the sanitizers' runtime two thousand times), labelled "unit" unless
# labels are given; programs naming the same lock never run at the same time. A case must
# therefore leave no state behind that the next case of its program would see.
# PARTS splits a program that runs much longer than the others: the cases of each GoogleTest
# filter run as a CTest test of their own, <name>_<part>, with the same labels and lock and a
# home of its own, and the test <name> runs the cases no part names. The parts run side by
# side, so their cases must not share a fixed port or file. A filter that matches no case
# passes silently: check it with --gtest_list_tests.
# WHOLE_FRAMEWORK links the framework whole (qm_link_whole_framework); a build with the
# framework's shared libraries (qm_link_shared_framework) links those. Every program gets
# the test support (test_support), one that uses the framework its test support too
# (framework_test_support), one that uses an extension library the extension's test host
# (extension_test_support), and one that uses the visual framework the leak checker's
# suppression of fontconfig's kept memory (ui_leak_suppressions). Its sources are compiled
# in batches (qm_unity_build). The target
# tests_<label> builds every program of a label. Does nothing when tests are off.
function(qm_add_test name)
    if(NOT QM_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "WHOLE_FRAMEWORK" "RESOURCE_LOCK" "SOURCES;LIBRARIES;LABELS;PARTS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    qm_unity_build(${name})
    set(pch_libraries ${ARG_LIBRARIES})
    if(ARG_WHOLE_FRAMEWORK)
        list(APPEND pch_libraries framework_base)
    endif()
    target_compile_options(${name} PRIVATE ${QM_TEST_COMPILE_OPTIONS})
    qm_program_pch(${name} test ${pch_libraries})
    qm_link_shared_framework(${name} ${pch_libraries} test_support)
    set(libraries ${ARG_LIBRARIES})
    list(FILTER libraries INCLUDE REGEX "^framework_")
    if(libraries OR ARG_WHOLE_FRAMEWORK)
        target_link_libraries(${name} PRIVATE framework_test_support)
    endif()
    set(extension_libraries ${ARG_LIBRARIES})
    list(FILTER extension_libraries INCLUDE REGEX "^extension_")
    if(extension_libraries)
        target_link_libraries(${name} PRIVATE extension_test_support)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} test_support GTest::gtest GTest::gtest_main)
    if("framework_ui" IN_LIST ARG_LIBRARIES)
        target_link_libraries(${name} PRIVATE ui_leak_suppressions)
    endif()
    if(ARG_WHOLE_FRAMEWORK)
        qm_link_whole_framework(${name})
    endif()
    set(labels ${ARG_LABELS})
    if(NOT labels)
        set(labels unit)
    endif()
    set(tests ${name})
    set(rest)
    foreach(part ${ARG_PARTS})
        string(REGEX MATCH "^([A-Za-z0-9_]+)=(.+)$" matched "${part}")
        if(NOT matched)
            message(FATAL_ERROR "qm_add_test(${name}): a part is name=filter, not '${part}'")
        endif()
        add_test(NAME ${name}_${CMAKE_MATCH_1} COMMAND ${name} --gtest_filter=${CMAKE_MATCH_2})
        list(APPEND tests ${name}_${CMAKE_MATCH_1})
        list(APPEND rest ${CMAKE_MATCH_2})
    endforeach()
    if(rest)
        list(JOIN rest ":" rest)
        add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${rest})
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    foreach(test ${tests})
        set_tests_properties(${test} PROPERTIES LABELS "${labels}"
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        qm_test_home(${test})
        if(ARG_RESOURCE_LOCK)
            set_tests_properties(${test} PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
        endif()
        # Only the programs labelled "x11" open windows on a display, a virtual one of their
        # own; the others draw offscreen whatever the caller's $DISPLAY names.
        if(NOT "x11" IN_LIST labels)
            set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION DISPLAY=unset:)
        endif()
    endforeach()
    foreach(label ${labels})
        if(NOT TARGET tests_${label})
            add_custom_target(tests_${label})
        endif()
        add_dependencies(tests_${label} ${name})
    endforeach()
endfunction()
