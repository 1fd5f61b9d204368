# cpack reads this once for each generator. Without dpkg-shlibdeps CPack still makes
# the .deb but leaves every library out of its Depends, so stop here instead.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    find_program(DAYWHEEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT DAYWHEEL_DPKG_SHLIBDEPS)
        message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps to find the libraries the package "
                            "depends on: install dpkg-dev (scripts/install-deps does)")
    endif()
endif()
