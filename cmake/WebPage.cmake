# The browser page: pancake.js and pancake.wasm, the assets packed beside them in pancake.data,
# and our own index.html (emscripten's page generator fails at -O2).

add_executable(pancake pancake/web/PageMain.cpp)
target_link_libraries(pancake PRIVATE drivers)
set_target_properties(pancake PROPERTIES SUFFIX ".js")
target_link_options(pancake PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sFETCH=1
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
    # SDL's sound starts on the first touch through $autoResumeAudioContext, and its callbacks
    # need $dynCall; a file, since a "$" does not pass through make and the shell unharmed.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
set_property(TARGET pancake APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
add_custom_command(TARGET pancake POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html
            $<TARGET_FILE_DIR:pancake>/index.html)
