# Fails when a program source includes a header of a layer it may not use.
#   cmake -DSOURCE_DIR=<project root> -P check_layers.cmake
# Layers, lowest first: system and controls (Qt only) < setting < calendar and
# clock (never each other) < window < app. A folder may include its own headers and
# those of the folders listed for it.
set(allowed_system system)
set(allowed_controls controls)
set(allowed_setting setting controls system)
set(allowed_calendar calendar setting controls system)
set(allowed_clock clock setting controls system)
set(allowed_window window calendar clock setting controls system)
set(allowed_app app window setting controls system)
set(layers system controls setting calendar clock window app)
# Folders of the project that no program source may include from.
set(project_folders ${layers} assets bench desktop tests)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers: set SOURCE_DIR to the project root")
endif()

set(faults "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" included "${line}")
            if(included MATCHES "(^|/)\\.\\.(/|$)")
                list(APPEND faults "${source}: ${included} (a path out of the folder)")
                continue()
            endif()
            if(NOT included MATCHES "/")
                continue()  # a header beside it, or a system header
            endif()
            string(REGEX REPLACE "/.*$" "" folder "${included}")
            if(NOT folder IN_LIST project_folders)
                continue()  # a library's header, <QtCore/QObject> and the like
            endif()
            if(NOT folder IN_LIST allowed_${layer})
                list(APPEND faults "${source}: ${included} (${layer}/ may use ${allowed_${layer}})")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "includes against the layers:\n  ${text}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
