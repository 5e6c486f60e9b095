# qm_link_whole_framework(target): links the base framework into target whole, so that the
# static class records and start-up procedures of every file are kept, as a program or
# module that creates classes only by name or id needs. framework_base and the UI platform
# layer name each other, so the library comes twice on the link line and cannot be given
# the WHOLE_ARCHIVE feature; it is taken whole ahead of everything instead.
function(qm_link_whole_framework target)
    target_link_libraries(${target} PRIVATE framework_base)
    target_link_options(${target} PRIVATE
        "LINKER:--whole-archive,$<TARGET_FILE:framework_base>,--no-whole-archive")
endfunction()
