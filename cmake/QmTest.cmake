# qm_test_home(test): the test's settings, data, cache, state, documents and runtime folders
# (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_DOCUMENTS_DIR,
# XDG_RUNTIME_DIR) lie in a folder of its own in the build tree, <test>.home, so that no test
# writes to the user's own folders and tests that run side by side do not share one. Every test that runs the system's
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
    # And the runtime folder, private as the user's is, where the programs' local sockets lie:
    # a test's program then never meets an instance of another test's, or of another run's.
    file(MAKE_DIRECTORY ${home}/runtime)
    file(CHMOD ${home}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    list(APPEND variables XDG_RUNTIME_DIR=${home}/runtime)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${variables})
endfunction()

# The launcher of every test that runs the system's programs: a network namespace of the
# test's own and an empty /tmp/.X11-unix (in-own-network.sh), so that no test meets the fixed
# ports, X servers or X socket files of what else runs on the machine. A test added with add_test puts it before its command itself.
set(QM_OWN_NETWORK ${CMAKE_CURRENT_LIST_DIR}/in-own-network.sh)

# The launcher of a script's test that runs with a temporary folder of its own, which it must
# leave empty (in-own-temporary-folder.sh); a test program's main checks its own run alike
# (platform/tests/support/RunTemporaryFolder.h).
set(QM_OWN_TEMPORARY_FOLDER ${CMAKE_CURRENT_LIST_DIR}/in-own-temporary-folder.sh)

# qm_add_test(name [PROGRAM program] [WHOLE_FRAMEWORK] SOURCES ... LIBRARIES ... [LABELS ...]
# [RESOURCE_LOCK lock] [PARTS part=filter ...]):
# one CTest test that runs the GoogleTest cases of its sources in one process (a process per
# case would start the sanitizers' runtime two thousand times) in a network namespace of its
# own (QM_OWN_NETWORK), labelled "unit" unless labels are given; tests naming the same lock never run at the same time. A case must therefore
# leave no state behind that the next case of its test would see.
# The test is a program of its own, named name, unless PROGRAM names the program it joins:
# the tests of one folder that name the same program are compiled into it together, in the
# same batches, and linked once, and each runs only the cases of its own sources (the test
# main's --sources, platform/tests/support/TestMain.cpp). The program links the libraries
# of all its tests and, when one of them asks for it, the framework whole; its static
# objects and compile definitions are those of all its sources, so a test whose sources
# need a process of their own (their own main, module resources, an output folder of their
# own) stays a program of its own. A source that two tests name (a support source) is
# compiled once; the cases of a source that two tests name run in both.
# PARTS splits a test that runs much longer than the others: the cases of each GoogleTest
# filter run as a CTest test of their own, <name>_<part>, with the same labels and lock and a
# home of its own, and the test <name> runs the cases no part names. The parts run side by
# side, so their cases must not share a fixed port or file. A filter that matches no case
# passes silently: check it with --gtest_list_tests.
# SHARDS n splits a long test evenly instead: GoogleTest's own sharding deals its cases to n
# CTest tests, <name>_shard<k> (k from 0), each a process of its own with a home of its own,
# run side by side as the parts are.
# WHOLE_FRAMEWORK links the framework whole (qm_link_whole_framework); a build with the
# framework's shared libraries (qm_link_shared_framework) links those. Every program gets
# the test support and the test main (test_support, test_main), one that uses the
# framework its test support too (framework_test_support), one that uses an extension
# library the extension's test host (extension_test_support), and one that uses the visual
# framework the leak checker's suppression of fontconfig's kept memory
# (ui_leak_suppressions). Its sources are compiled in batches (qm_unity_build) once the
# folder's file has been read. The target tests_<label> builds every program of a label.
# Does nothing when tests are off.
function(qm_add_test name)
    if(NOT QM_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "WHOLE_FRAMEWORK" "PROGRAM;RESOURCE_LOCK;SHARDS" "SOURCES;LIBRARIES;LABELS;PARTS" ${ARGN})
    if(ARG_SHARDS AND ARG_PARTS)
        message(FATAL_ERROR "qm_add_test(${name}): a test has parts or shards, not both")
    endif()
    set(program ${name})
    if(ARG_PROGRAM)
        set(program ${ARG_PROGRAM})
    endif()
    set(whole)
    if(ARG_WHOLE_FRAMEWORK)
        set(whole WHOLE_FRAMEWORK)
    endif()
    set(shared)
    if(ARG_PROGRAM)
        set(shared SHARED)
    endif()
    qm_add_test_sources(${program} ${whole} ${shared} SOURCES ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES})
    set(command ${QM_OWN_NETWORK} $<TARGET_FILE:${program}>)
    if(ARG_PROGRAM)
        set(sources)
        foreach(source ${ARG_SOURCES})
            if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
                continue()
            endif()
            get_filename_component(path "${source}" ABSOLUTE)
            file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${path}")
            list(APPEND sources ${path})
        endforeach()
        list(JOIN sources ":" sources)
        list(APPEND command --sources=${sources})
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
        add_test(NAME ${name}_${CMAKE_MATCH_1} COMMAND ${command} --gtest_filter=${CMAKE_MATCH_2})
        list(APPEND tests ${name}_${CMAKE_MATCH_1})
        list(APPEND rest ${CMAKE_MATCH_2})
    endforeach()
    if(ARG_SHARDS)
        set(tests)
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${name}_shard${shard} COMMAND ${command})
            set_tests_properties(${name}_shard${shard} PROPERTIES
                ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
            list(APPEND tests ${name}_shard${shard})
        endforeach()
    elseif(rest)
        list(JOIN rest ":" rest)
        add_test(NAME ${name} COMMAND ${command} --gtest_filter=-${rest})
    else()
        add_test(NAME ${name} COMMAND ${command})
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
        add_dependencies(tests_${label} ${program})
    endforeach()
endfunction()

# qm_add_test_sources(program [WHOLE_FRAMEWORK] [SHARED] SOURCES ... LIBRARIES ...): makes the
# test program of the folder, or adds a test's sources and libraries to it; SHARED when the
# program is the folder's shared one, which only tests that name it may join (a program of one
# test runs all its cases, so another test's sources must not join it). The program's batches,
# precompiled header and framework are given to it at the end of the folder's file
# (qm_finish_test_program), when all its sources and libraries are known.
function(qm_add_test_sources program)
    cmake_parse_arguments(ARG "WHOLE_FRAMEWORK;SHARED" "" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT TARGET ${program})
        add_executable(${program} ${ARG_SOURCES})
        target_compile_options(${program} PRIVATE ${QM_TEST_COMPILE_OPTIONS})
        set_target_properties(${program} PROPERTIES QM_TEST_SOURCES "${ARG_SOURCES}"
            QM_TEST_SHARED "${ARG_SHARED}")
        # A deferred call reads its arguments when it runs: the name goes in now.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL qm_finish_test_program ${program})")
    else()
        get_target_property(folder ${program} SOURCE_DIR)
        get_target_property(known ${program} QM_TEST_SOURCES)
        if(NOT known)
            message(FATAL_ERROR "qm_add_test: ${program} is not a test program")
        endif()
        if(NOT folder STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            message(FATAL_ERROR "qm_add_test: the tests of ${program} are declared in ${folder}")
        endif()
        get_target_property(shared ${program} QM_TEST_SHARED)
        if(NOT shared OR NOT ARG_SHARED)
            message(FATAL_ERROR "qm_add_test: ${program} is a test program already; "
                "only tests that name it as their PROGRAM share one")
        endif()
        set(sources ${ARG_SOURCES})
        list(REMOVE_ITEM sources ${known})
        target_sources(${program} PRIVATE ${sources})
        set_property(TARGET ${program} APPEND PROPERTY QM_TEST_SOURCES ${sources})
    endif()
    set_property(TARGET ${program} APPEND PROPERTY QM_TEST_LIBRARIES ${ARG_LIBRARIES})
    if(ARG_WHOLE_FRAMEWORK)
        set_property(TARGET ${program} PROPERTY QM_WHOLE_FRAMEWORK ON)
    endif()
    set(libraries ${ARG_LIBRARIES})
    list(FILTER libraries INCLUDE REGEX "^framework_")
    if(libraries OR ARG_WHOLE_FRAMEWORK)
        target_link_libraries(${program} PRIVATE framework_test_support)
    endif()
    set(extension_libraries ${ARG_LIBRARIES})
    list(FILTER extension_libraries INCLUDE REGEX "^extension_")
    if(extension_libraries)
        target_link_libraries(${program} PRIVATE extension_test_support)
    endif()
    target_link_libraries(${program} PRIVATE ${ARG_LIBRARIES})
    if("framework_ui" IN_LIST ARG_LIBRARIES)
        target_link_libraries(${program} PRIVATE ui_leak_suppressions)
    endif()
endfunction()

# qm_finish_test_program(program): the batches, the precompiled header and the framework of a
# test program whose sources and libraries are all known, and the test support after its
# other libraries, which may use it.
function(qm_finish_test_program program)
    target_link_libraries(${program} PRIVATE test_support test_main GTest::gtest)
    qm_unity_build(${program})
    get_target_property(libraries ${program} QM_TEST_LIBRARIES)
    if(NOT libraries)
        set(libraries)
    endif()
    get_target_property(whole ${program} QM_WHOLE_FRAMEWORK)
    if(whole)
        list(APPEND libraries framework_base)
    endif()
    qm_program_pch(${program} test ${libraries})
    qm_link_shared_framework(${program} ${libraries} test_support)
    if(whole)
        qm_link_whole_framework(${program})
    endif()
endfunction()
