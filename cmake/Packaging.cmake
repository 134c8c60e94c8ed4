# Desktop integration, the Debian documentation files and the Debian package.
# The program itself is installed by app/CMakeLists.txt.
if(NOT TARVELO_BUILD_UI)
    return()
endif()

set(tarvelo_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(tarvelo_app_id "${TARVELO_APP_ID}")

install(FILES "${tarvelo_packaging}/${tarvelo_app_id}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 48 128 256)
    install(FILES "${tarvelo_packaging}/icons/${size}/${tarvelo_app_id}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${tarvelo_packaging}/icons/${tarvelo_app_id}.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The makers' name in English, for the AppStream metadata and the package's
# vendor; the Russian one is the about window's TARVELO_AUTHOR. A packager
# changes either with -D.
set(TARVELO_DEVELOPER_NAME "The tarvelo developers" CACHE STRING
    "The makers' name in English, in the AppStream metadata and the package's vendor field")
function(tarvelo_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
tarvelo_xml_text(TARVELO_DEVELOPER_NAME_XML "${TARVELO_DEVELOPER_NAME}")
tarvelo_xml_text(TARVELO_AUTHOR_XML "${TARVELO_AUTHOR}")
set(tarvelo_metainfo "${PROJECT_BINARY_DIR}/packaging/${tarvelo_app_id}.metainfo.xml")
configure_file("${tarvelo_packaging}/${tarvelo_app_id}.metainfo.xml.in" "${tarvelo_metainfo}" @ONLY)
install(FILES "${tarvelo_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Debian policy wants the changelog and the manual pages compressed with
# gzip -9, and -n keeps the name and time stamp out, so that the package builds
# reproducibly.
find_program(TARVELO_GZIP gzip REQUIRED)
set(tarvelo_compressed)
function(tarvelo_gzip source output)
    get_filename_component(dir "${output}" DIRECTORY)
    string(REGEX REPLACE "\\.gz$" "" uncompressed "${output}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${uncompressed}"
        COMMAND "${TARVELO_GZIP}" -9nf "${uncompressed}"
        MAIN_DEPENDENCY "${source}"
        COMMENT "Compressing ${output}"
        VERBATIM
    )
    set(tarvelo_compressed ${tarvelo_compressed} "${output}" PARENT_SCOPE)
endfunction()

set(tarvelo_gz_dir "${PROJECT_BINARY_DIR}/packaging")
tarvelo_gzip("${tarvelo_packaging}/changelog" "${tarvelo_gz_dir}/changelog.gz")
# The manual pages name the project's version.
configure_file("${tarvelo_packaging}/man/tarvelo.1.in" "${tarvelo_gz_dir}/man/tarvelo.1" @ONLY)
configure_file("${tarvelo_packaging}/man/tarvelo.ru.1.in" "${tarvelo_gz_dir}/man/tarvelo.ru.1" @ONLY)
tarvelo_gzip("${tarvelo_gz_dir}/man/tarvelo.1" "${tarvelo_gz_dir}/man/man1/tarvelo.1.gz")
tarvelo_gzip("${tarvelo_gz_dir}/man/tarvelo.ru.1" "${tarvelo_gz_dir}/man/ru/man1/tarvelo.1.gz")
add_custom_target(tarvelo_compressed_docs ALL DEPENDS ${tarvelo_compressed})

install(FILES "${tarvelo_packaging}/copyright" "${tarvelo_gz_dir}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${tarvelo_gz_dir}/man/man1/tarvelo.1.gz"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${tarvelo_gz_dir}/man/ru/man1/tarvelo.1.gz"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/ru/man1")

# A stripped install (cmake --install --strip, and CPack's) also drops the
# compiler's version notes, as Debian's dh_strip does: nothing reads them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:tarvelo>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
")

# CPack writes every CPACK_ variable into its own configuration files; taken
# as they are, the regular expressions below need no second escaping there.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TARVELO_DEVELOPER_NAME} <${TARVELO_EMAIL}>")
set(CPACK_PACKAGE_VENDOR "${TARVELO_DEVELOPER_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home guide to common illnesses by their symptoms")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts that the windows name and the opener of the download page are
# needed at run time, but no linked library reveals them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, xdg-utils")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[A small desktop program in Russian. Pick a few everyday symptoms, such as a
raised temperature, a cough or nausea, and it lists the common illnesses whose
rule matches exactly that set; select one to read what it is, its symptoms,
what helps at home and when to see a doctor. It makes no diagnosis and does
not replace a doctor.

Everything is built into the program: it reads and writes no files, keeps
nothing between runs and never goes over the network.]=])

# The package_source target packs the sources alone, without builds or history.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/" "/\\.cache/")

include(CPack)
