# qm_link_whole_framework(target [UI] [MODULE]): links the framework into target whole, so
# that the static class records and start-up procedures of every file are kept, as a program
# or module that creates classes only by name or id needs. UI links framework_ui whole too,
# for a module whose host or code reaches the ui's class records (the alert service, the
# progress provider, the skin service) only by id. The whole archives are handed to the
# linker ahead of everything else; the target and its other libraries may link the framework
# plainly besides, which then adds nothing. MODULE is for a shared library that a host loads
# beside other modules, each with its own copy of the framework: the module binds its own
# symbols to itself and exports nothing of the static libraries it carries.
# In a build with the framework's shared libraries (cmake/QmSharedFramework.cmake), a program
# links those, which hold every object, and a module compiles its own sources with hidden
# symbols, as every build does without them.
function(qm_link_whole_framework target)
    cmake_parse_arguments(PARSE_ARGV 1 whole "UI;MODULE" "" "")
    set(libraries framework_base)
    if(whole_UI)
        list(PREPEND libraries framework_ui)
    endif()
    get_target_property(type ${target} TYPE)
    if(QM_SHARED_TEST_FRAMEWORK AND type STREQUAL "EXECUTABLE")
        qm_link_shared_framework(${target} ${libraries})
        target_link_libraries(${target} PRIVATE ${libraries})
        return()
    endif()
    if(whole_MODULE)
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
            C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    foreach(library IN LISTS libraries)
        target_link_libraries(${target} PRIVATE ${library})
        target_link_options(${target} PRIVATE
            "LINKER:--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
    endforeach()
    if(whole_MODULE)
        target_link_options(${target} PRIVATE "LINKER:-Bsymbolic" "LINKER:--exclude-libs,ALL")
    endif()
endfunction()
