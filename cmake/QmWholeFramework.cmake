# qm_link_whole_framework(target): links the framework into target whole, so that the
# static class records and start-up procedures of every file are kept, as a program or
# module that creates classes only by name or id needs. The framework's libraries name
# each other, so each comes twice on the link line and cannot be given the WHOLE_ARCHIVE
# feature; they are taken whole ahead of everything instead.
function(qm_link_whole_framework target)
    target_link_libraries(${target} PRIVATE framework_ui)
    target_link_options(${target} PRIVATE
        "LINKER:--whole-archive,$<TARGET_FILE:framework_base>,$<TARGET_FILE:framework_ui>,$<TARGET_FILE:framework_ui_platform>,--no-whole-archive")
endfunction()
