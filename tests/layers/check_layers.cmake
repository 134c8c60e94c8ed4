# Checks that each library exports its own include/ folders alone, then
# builds each probe that includes a header across a layer's boundary, one
# after another, and requires each build to fail because the compiler
# cannot find that header (GCC: "No such file or directory", clang: "file
# not found"). A probe that builds, or fails for another reason, fails the
# test with the compiler's words.
cmake_minimum_required(VERSION 3.25)

set(faults 0)
include("${EXPORTS}")
foreach(layer IN LISTS LAYERS)
    foreach(dir IN LISTS exports_${layer})
        if(NOT dir IN_LIST own_${layer})
            message("layers: ${layer} exports ${dir}, which is not its own include/ folder")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH TARGETS count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    list(GET TARGETS ${i} target)
    list(GET HEADERS ${i} pair)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 layer)
    list(GET pair 1 header)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${target}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
    )
    string(REPLACE "." "\\." pattern "${header}")
    if(status EQUAL 0)
        message("layers: ${layer} reaches ${header}: its probe ${target} built")
        math(EXPR faults "${faults} + 1")
    elseif(output MATCHES "${pattern}('| file not found|: No such file or directory)")
        message("layers: ${layer} cannot reach ${header}, as it must not")
    else()
        message("layers: ${target} (${layer} including ${header}) failed for another reason:\n${output}")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "layers: ${faults} faults: a library exports a folder not its own, or a probe did not fail as it must")
endif()
