# qm_unity_build(target [BATCH_SIZE n]): compiles the C++ sources of target in batches, each
# batch one translation unit that includes its sources, so that the headers they share and
# the sanitizers' instrumentation of them are compiled once a batch instead of once a
# file. A batch holds sources of one folder only (a topic folder shares most headers), at
# most n of them (QM_UNITY_BATCH_SIZE by default), in the order of their names; the
# batches of a folder are of even size, and a folder's only source is compiled alone. Call
# it after every source of the target has been added. Does nothing when QM_UNITY_BUILD is
# off, the build that compiles every file alone. Both builds must keep working, so the
# file-local names of the sources of one folder stay distinct.
option(QM_UNITY_BUILD "Compile the large libraries and test programs in batches of sources" ON)
set(QM_UNITY_BATCH_SIZE 12 CACHE STRING "Most sources of one folder compiled as one translation unit")

function(qm_unity_build target)
    if(NOT QM_UNITY_BUILD)
        return()
    endif()
    cmake_parse_arguments(ARG "" "BATCH_SIZE" "" ${ARGN})
    set(batch_size ${QM_UNITY_BATCH_SIZE})
    if(ARG_BATCH_SIZE)
        set(batch_size ${ARG_BATCH_SIZE})
    endif()

    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files)
    foreach(source IN LISTS sources)
        # Generated sources (under the build folder) are compiled alone.
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_dir}")
        string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
        if(path MATCHES "\\.(cpp|cc|cxx)$" AND NOT in_build EQUAL 0)
            list(APPEND files "${path}")
        endif()
    endforeach()
    list(SORT files)

    # Each folder's sources are split into the fewest batches of at most batch_size
    # sources, of even size; a batch is named for its folder and its number in it.
    set(folders)
    foreach(path IN LISTS files)
        get_filename_component(folder "${path}" DIRECTORY)
        list(APPEND folders "${folder}")
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        set(in_folder)
        foreach(path IN LISTS files)
            get_filename_component(path_folder "${path}" DIRECTORY)
            if(path_folder STREQUAL folder)
                list(APPEND in_folder "${path}")
            endif()
        endforeach()
        list(LENGTH in_folder count)
        if(count LESS 2)
            continue()
        endif()
        math(EXPR batches "(${count} + ${batch_size} - 1) / ${batch_size}")
        math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
        file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${folder}")
        set(index 0)
        foreach(path IN LISTS in_folder)
            math(EXPR batch "${index} / ${per_batch}")
            string(MAKE_C_IDENTIFIER "${name}_${batch}" group)
            set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
        qm_library_pch(${target})
    endif()
    # GCC checks that a class with a base or member from an unnamed namespace is defined in
    # the main source file only; a batch includes its sources, so every such class (a test
    # fixture, a file's private helper) would be reported. The build of single files
    # keeps the check.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
