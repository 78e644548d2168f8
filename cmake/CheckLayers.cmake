# Refuses an include that goes up the layers (DESIGN.md draws them). Run by the build as
# `cmake -DSOURCE_DIR=... -DSTAMP=... -P CheckLayers.cmake`; fails naming every such include.
#
# An engine folder may include its own headers and those of folders on lower levels only. The
# game's folders sit above the whole core and below the backends: they may not include a
# backend, and neither they nor the core may include a window, GL, audio-device, font-lookup,
# charting or HTTP-server header.

cmake_minimum_required(VERSION 3.20)

set(levels
    "math io"
    "core"
    "input render storage net audio animation effects physics2d"
    "physics platform"
    "ui text"
    "presses"
    "app game profile screens ads statistics base content"
    "backend")
set(game_folders app game profile screens ads statistics base content)
# System headers that belong to a backend (or to a tool beside the game), never to the core.
set(backend_headers "SDL[^>]*" "SDL2/[^>]*" "GLES[23]/[^>]*" "EGL/[^>]*" "fontconfig/[^>]*"
    "cairo[^>]*" "httplib\\.h")
list(JOIN backend_headers "|" backend_regex)

set(level 0)
foreach(row ${levels})
    string(REPLACE " " ";" folders "${row}")
    foreach(folder ${folders})
        set(level_of_${folder} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

set(problems)
file(GLOB engine_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/engine ${SOURCE_DIR}/engine/*)
foreach(folder ${game_folders} ${engine_folders})
    if(folder IN_LIST game_folders)
        set(root ${SOURCE_DIR}/${folder})
    elseif(IS_DIRECTORY ${SOURCE_DIR}/engine/${folder})
        set(root ${SOURCE_DIR}/engine/${folder})
    else()
        continue()
    endif()
    if(NOT DEFINED level_of_${folder})
        list(APPEND problems "engine/${folder}: a folder with no layer")
        continue()
    endif()
    file(GLOB_RECURSE files ${root}/*.h ${root}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        foreach(line ${includes})
            if(line MATCHES "#[ \t]*include[ \t]*\"engine/([A-Za-z0-9_]+)/")
                set(target ${CMAKE_MATCH_1})
                if(NOT target STREQUAL folder)
                    if(NOT DEFINED level_of_${target})
                        list(APPEND problems "${shown}: includes engine/${target}, which has no layer")
                    elseif(NOT level_of_${target} LESS level_of_${folder})
                        list(APPEND problems "${shown}: includes engine/${target}, on or above its own layer")
                    endif()
                endif()
            elseif(NOT folder STREQUAL "backend" AND
                   line MATCHES "#[ \t]*include[ \t]*<(${backend_regex})>")
                list(APPEND problems "${shown}: includes the backend header <${CMAKE_MATCH_1}>")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that go up the layers:\n  ${text}")
endif()
file(TOUCH ${STAMP})
