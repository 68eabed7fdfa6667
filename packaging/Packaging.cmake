# What a package of the programs holds beyond the targets themselves: man
# pages, bash completion, the cable's udev rule, the Debian documents; and
# CPack's settings for `cpack -G DEB`.
set(QTX_PACKAGE_NAME qtx-configuration)
set(QTX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${QTX_PACKAGE_NAME})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/60-tessaline-hart-cable.rules
        DESTINATION lib/udev/rules.d)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/qtx.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME qtx)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${QTX_DOC_DIR})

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
    install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QTX_DOC_DIR})
endif()

# Man pages from the programs' own --help and --version, with the sections
# those cannot tell.
find_program(HELP2MAN_PROGRAM help2man)
set(QTX_MAN_NAME_qtx "configure a QTX transmitter over a HART modem")
set(QTX_MAN_NAME_qtx-sim "a simulated QTX transmitter on a pseudo-terminal")
# qtx's page lists every command with its own options.
set(QTX_MAN_HELP_qtx --help-all)
set(QTX_MAN_HELP_qtx-sim --help)
if(HELP2MAN_PROGRAM AND GZIP_PROGRAM)
    foreach(program qtx qtx-sim)
        set(page ${PROJECT_BINARY_DIR}/packaging/${program}.1.gz)
        add_custom_command(
            OUTPUT ${page}
            COMMAND ${HELP2MAN_PROGRAM} --no-info --section 1
                    --help-option=${QTX_MAN_HELP_${program}}
                    --include ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
                    --name "${QTX_MAN_NAME_${program}}"
                    --output ${PROJECT_BINARY_DIR}/packaging/${program}.1 $<TARGET_FILE:${program}>
            COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/packaging/${program}.1
            DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
            VERBATIM)
        add_custom_target(${program}_man ALL DEPENDS ${page})
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
    set(page ${PROJECT_BINARY_DIR}/packaging/qtx-config.1.gz)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/qtx-config.1 > ${page}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/qtx-config.1)
    add_custom_target(qtx-config_man ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "help2man not found: no man pages")
endif()

set(CPACK_PACKAGE_NAME ${QTX_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Tessaline")
set(CPACK_PACKAGE_CONTACT "Tessaline <support@tessaline.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration software for the QTX HART transmitter")
set(CPACK_PACKAGE_DESCRIPTION
    "QTX Configuration finds a QTX frequency-input HART transmitter through a\nUSB HART modem, reads and writes its whole configuration, monitors it,\ntrims input and output, edits its custom curve and prints its report.\nIt holds the desktop program qtx-config, the command-line program qtx,\nthe simulator qtx-sim and the Cabledock library with the cable's udev rule.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library's shlibs entry and the ldconfig trigger, as Debian asks.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/shlibs
                                       ${PROJECT_SOURCE_DIR}/packaging/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tessaline.example/qtx")
include(CPack)
