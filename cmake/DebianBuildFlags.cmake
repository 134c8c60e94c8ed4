# TARVELO_DEBIAN_BUILD_FLAGS adds the flags that Debian builds its packages
# with (scripts/debian-build-flags.sh: dpkg-buildflags, hardened in full), so
# that the release build, and the benchmarks built from it, run the code that
# the package ships. A distribution's own build passes its flags itself and
# leaves this off.
option(TARVELO_DEBIAN_BUILD_FLAGS "Add Debian's hardening and reproducibility flags (dpkg-buildflags)" OFF)
if(NOT TARVELO_DEBIAN_BUILD_FLAGS)
    return()
endif()
if(CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    message(STATUS "Debian's build flags are for Debian's own programs; not added to this build")
    return()
endif()

find_program(TARVELO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TARVELO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "TARVELO_DEBIAN_BUILD_FLAGS needs dpkg-buildflags: install dpkg-dev, "
        "or configure with -DTARVELO_DEBIAN_BUILD_FLAGS=OFF")
endif()
execute_process(
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/debian-build-flags.sh" "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE tarvelo_debian_flags
    RESULT_VARIABLE tarvelo_debian_flags_status
)
if(NOT tarvelo_debian_flags_status EQUAL 0)
    message(FATAL_ERROR "scripts/debian-build-flags.sh failed: ${tarvelo_debian_flags_status}")
endif()
string(REGEX MATCH "CXXFLAGS=([^\n]*)" _ "${tarvelo_debian_flags}")
set(tarvelo_debian_cxxflags "${CMAKE_MATCH_1}")
string(REGEX MATCH "LDFLAGS=([^\n]*)" _ "${tarvelo_debian_flags}")
set(tarvelo_debian_ldflags "${CMAKE_MATCH_1}")
message(STATUS "Debian's build flags: ${tarvelo_debian_cxxflags}; linker: ${tarvelo_debian_ldflags}")

# Ahead of what the cache gives, so that a -D of the packager's still wins.
set(CMAKE_CXX_FLAGS "${tarvelo_debian_cxxflags} ${CMAKE_CXX_FLAGS}")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${tarvelo_debian_ldflags} ${CMAKE_${kind}_LINKER_FLAGS}")
endforeach()
