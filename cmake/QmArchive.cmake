# qm_pack_archive(target archive folder [STORE] [DEPENDS file ...]): makes the custom target
# that packs every file below folder into the resource archive file archive with the tool
# pack_archive: files are deflated when that makes them smaller, or all stored (version 1)
# with STORE. The archive is packed again when a file below folder changes, or one of the
# DEPENDS files: for a folder of the build tree, the outputs of the commands that fill it,
# which stand for its files. Link it
# into a module with qm_add_module_resources and add_dependencies(module target).
function(qm_pack_archive target archive folder)
    cmake_parse_arguments(ARG "STORE" "" "DEPENDS" ${ARGN})
    get_filename_component(folder "${folder}" ABSOLUTE)
    get_filename_component(archive "${archive}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    # A folder of the build tree is filled by the build: its DEPENDS stand for its files, as a
    # glob taken before the build would differ after it and have CMake configure again.
    string(FIND "${folder}/" "${CMAKE_BINARY_DIR}/" inBuildTree)
    set(files "")
    if(NOT inBuildTree EQUAL 0)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
    endif()
    set(options "")
    if(ARG_STORE)
        set(options --store)
    endif()
    add_custom_command(OUTPUT "${archive}"
        COMMAND pack_archive ${options} "${folder}" "${archive}"
        DEPENDS pack_archive ${files} ${ARG_DEPENDS}
        COMMENT "Packing ${folder} into ${archive}"
        VERBATIM)
    add_custom_target(${target} DEPENDS "${archive}")
endfunction()
