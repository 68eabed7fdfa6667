# What the packages hold beyond the targets themselves: man pages, bash
# completion, the cable's udev rule, the Debian documents; and CPack's
# settings for `cpack -G DEB`, which makes four packages: the command line and
# the simulator (no Qt, for a logging box or a gateway), the desktop program,
# the Cabledock run-time library and its development files.
set(QTX_PACKAGE_NAME qtx-configuration)
set(QTX_CLI_PACKAGE_NAME qtx-cli)
set(QTX_LIBRARY_PACKAGE_NAME libcabledock1)
set(QTX_DEV_PACKAGE_NAME libcabledock-dev)
set(QTX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${QTX_CLI_PACKAGE_NAME})
# Each package carries its own copyright and changelog, as Debian asks.
set(QTX_PACKAGE_DOCS cli ${QTX_CLI_PACKAGE_NAME} programs ${QTX_PACKAGE_NAME}
                     library ${QTX_LIBRARY_PACKAGE_NAME} development ${QTX_DEV_PACKAGE_NAME})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/60-tessaline-hart-cable.rules
        DESTINATION lib/udev/rules.d COMPONENT cli)
# The bash completions and the man pages are made from the programs' own
# command lines: qtx's by its build tool, qtx-sim's by itself.
set(QTX_DOCS_MADE_BY_qtx qtx-docs)
set(QTX_DOCS_COMPLETION_qtx bash-completion)
set(QTX_DOCS_MAN_PAGE_qtx man-page)
set(QTX_DOCS_MADE_BY_qtx-sim qtx-sim)
set(QTX_DOCS_COMPLETION_qtx-sim --bash-completion)
set(QTX_DOCS_MAN_PAGE_qtx-sim --man-page)
foreach(program qtx qtx-sim)
    set(completion ${PROJECT_BINARY_DIR}/packaging/${program}.bash-completion)
    set(made_by ${QTX_DOCS_MADE_BY_${program}})
    add_custom_command(
        OUTPUT ${completion}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
        COMMAND $<TARGET_FILE:${made_by}> ${QTX_DOCS_COMPLETION_${program}} > ${completion}
        DEPENDS ${made_by})
    add_custom_target(${program}_completion ALL DEPENDS ${completion})
    install(FILES ${completion}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program}
            COMPONENT cli)
endforeach()
function(qtx_install_package_docs file)
    set(pairs ${QTX_PACKAGE_DOCS})
    while(pairs)
        list(POP_FRONT pairs component package)
        install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
                COMPONENT ${component})
    endwhile()
endfunction()
qtx_install_package_docs(${PROJECT_SOURCE_DIR}/packaging/copyright)
# The programs' manual of the command line, the simulator and the formats.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${QTX_DOC_DIR} COMPONENT cli)

# Debian wants the changelog compressed, without a time stamp in the gzip header.
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
        COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog
                > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
    add_custom_target(qtx_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
    qtx_install_package_docs(${PROJECT_BINARY_DIR}/packaging/changelog.gz)
endif()

# Man pages from the programs' own command lines, with the sections those
# cannot tell.
set(QTX_MAN_NAME_qtx "configure a QTX transmitter over a HART modem")
set(QTX_MAN_NAME_qtx-sim "a simulated QTX transmitter on a pseudo-terminal")
if(GZIP_PROGRAM)
    foreach(program qtx qtx-sim)
        set(page ${PROJECT_BINARY_DIR}/packaging/${program}.1.gz)
        set(made_by ${QTX_DOCS_MADE_BY_${program}})
        add_custom_command(
            OUTPUT ${page}
            COMMAND $<TARGET_FILE:${made_by}> ${QTX_DOCS_MAN_PAGE_${program}}
                    "${QTX_MAN_NAME_${program}}"
                    ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
                    > ${PROJECT_BINARY_DIR}/packaging/${program}.1
            COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/packaging/${program}.1
            DEPENDS ${made_by} ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m)
        add_custom_target(${program}_man ALL DEPENDS ${page})
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
    endforeach()
    set(page ${PROJECT_BINARY_DIR}/packaging/qtx-config.1.gz)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/qtx-config.1 > ${page}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/qtx-config.1)
    add_custom_target(qtx-config_man ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "gzip not found: no man pages")
endif()

set(CPACK_PACKAGE_NAME ${QTX_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Tessaline")
set(CPACK_PACKAGE_CONTACT "Tessaline <support@tessaline.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli programs library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tessaline.example/qtx")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(qtx_exact_version "= ${PROJECT_VERSION}")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${QTX_CLI_PACKAGE_NAME})
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION electronics)
set(CPACK_COMPONENT_CLI_DESCRIPTION
    "command line and simulator for the QTX HART transmitter\nqtx reads and writes a QTX frequency-input HART transmitter's whole\nconfiguration through a USB HART modem or HART-IP, monitors and logs it,\ntrims it, checks the loop against a meter and commissions many devices\nfrom a plan; it configures any HART device's universal settings too.\nThis package holds qtx, the simulator qtx-sim and the cable's udev rule,\nand needs no Qt: the PDF reports come with qtx-configuration.")
set(CPACK_DEBIAN_CLI_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "${QTX_LIBRARY_PACKAGE_NAME} (${qtx_exact_version})")
set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS "${QTX_PACKAGE_NAME}, sigrok-cli")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${QTX_PACKAGE_NAME})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION electronics)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
    "configuration software for the QTX HART transmitter\nQTX Configuration finds a QTX frequency-input HART transmitter through a\nUSB HART modem, reads and writes its whole configuration, monitors it,\ntrims input and output, edits its custom curve and prints its report.\nThis package holds the desktop program qtx-config, its manual, and the\nmodules with which qtx writes PDF reports and reads the window's settings.")
# The library's own package is found by its shlibs file, which the build tree
# does not have yet: the programs name it themselves.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/cabledock)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS
    "${QTX_CLI_PACKAGE_NAME} (${qtx_exact_version}), ${QTX_LIBRARY_PACKAGE_NAME} (${qtx_exact_version})")
# What a desktop session shows the window on and speaks. The sound goes
# through ALSA, which libcanberra has itself; its PulseAudio driver would
# pull a sound server onto a machine without one, for four warning beeps, so
# it is only suggested.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS
    "sound-theme-freedesktop, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SUGGESTS "libcanberra-pulse")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${QTX_LIBRARY_PACKAGE_NAME})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
    "Cabledock, finds the USB HART cable - run-time library\nCabledock finds the USB HART cable among the serial ports, reads and\nchanges the cable's own serial settings and tells its callers when a\nport arrives or goes.")
# The shlibs entry and the ldconfig trigger, as Debian asks. CPack's own
# dependency scan would add maintainer scripts calling ldconfig a second
# time, so the library's dependencies are found by the hook below instead.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/shlibs ${PROJECT_SOURCE_DIR}/packaging/triggers)
set(QTX_LIBRARY_FILE ${PROJECT_BINARY_DIR}/cabledock/libcabledock.so.${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/library_depends.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/library_depends.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/library_depends.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${QTX_DEV_PACKAGE_NAME})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Cabledock, finds the USB HART cable - development files\nThe C header, the link to the shared library, a pkg-config file and a\nCMake package for programs that use Cabledock.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${QTX_LIBRARY_PACKAGE_NAME} (${qtx_exact_version})")
include(CPack)
