# cpack -G DEB in the build folder makes the Debian package; packaging/README.md says
# what Debian's lintian still reports about it and why.

# Debian's documents for the package: the licence terms and the changelog, compressed
# (gzip -n keeps the build reproducible). The folder is the package's name, not the project's.
set(daywheel_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/daywheel)
find_program(DAYWHEEL_GZIP gzip REQUIRED)
set(daywheel_changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${daywheel_changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/changelog ${daywheel_changelog}
    COMMAND ${DAYWHEEL_GZIP} -9nf ${daywheel_changelog}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    COMMENT "Compressing the changelog")
add_custom_target(daywheel_changelog ALL DEPENDS ${daywheel_changelog}.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${daywheel_changelog}.gz DESTINATION ${daywheel_doc_dir})

# A stripped install (cmake --install --strip, cpack) also drops the compiler's version
# notes, as Debian's own packages do; plain strip keeps them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:daywheel>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daywheel)
set(CPACK_PACKAGE_VENDOR "The Daywheel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Month calendar and analog clock that can set the system clock")
# CPack does not wrap the long description: each line stays under 80 characters here.
set(CPACK_PACKAGE_DESCRIPTION [=[
Daywheel shows one month of the calendar beside an analog clock, in one
small window. Step through the months and years from 1 to 9999, or type
a year; today is highlighted.

It can also set the computer's clock: mark a day and make it the system
date, or stop the clock, edit the hour, minute and second, and make them
the system time. The change goes through systemd-timedated, which asks
polkit for authorisation.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Daywheel developers <daywheel@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins and the SVG icon engine (for the window's icon, libqt6svg6) at
# run time, so no library dependency names them; nor the font.
# On Wayland the program calls Qt's platform interface, whose layout holds for this Qt release only.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-dejavu-core, qt6-base-abi (= ${Qt6Core_VERSION})")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, systemd")
# Run by cpack itself: it stops a package that would lose its library dependencies.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_checks.cmake)
include(CPack)
