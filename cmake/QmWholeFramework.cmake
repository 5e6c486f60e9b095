# qm_link_whole_framework(target): links the framework into target whole, so that the
# static class records and start-up procedures of every file are kept, as a program or
# module that creates classes only by name or id needs. CMake refuses a library linked
# both whole and plainly into one target, so such a target names the framework only here.
function(qm_link_whole_framework target)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,framework_base>")
endfunction()
