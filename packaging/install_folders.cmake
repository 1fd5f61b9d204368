# The folders an install creates are 0755, whatever the umask of whoever installs: CMake
# makes a folder on the way to a file with mkdir, which the umask cuts (0700
# under umask 077, and only root could start the program). Before anything else is
# installed, each folder below that does not exist yet is made here, and given its mode; a
# folder that is there already keeps its own (Debian's /usr/local/share is 2775 root:staff),
# unless it lies in a DESTDIR, a staging folder that is the install's alone.
set(daywheel_install_folders
    ${CMAKE_INSTALL_BINDIR}
    ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    ${CMAKE_INSTALL_MANDIR}/man1)
install(CODE "
    set(daywheel_folders \"${daywheel_install_folders}\")
    foreach(folder IN LISTS daywheel_folders)
        set(path \"\$ENV{DESTDIR}\")
        string(REPLACE \"/\" \";\" parts \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
        foreach(part IN LISTS parts)
            if(part)
                string(APPEND path \"/\${part}\")
                if(NOT EXISTS \"\${path}\" OR NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
                    file(MAKE_DIRECTORY \"\${path}\")
                    file(CHMOD \"\${path}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
                endif()
            endif()
        endforeach()
    endforeach()")
