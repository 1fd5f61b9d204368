# A stripped install (cmake --install --strip) also drops the compiler's version notes, as
# Debian's dh_strip does for the package; plain strip keeps them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:daywheel>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
