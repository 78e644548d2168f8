# Fails when the library given reaches a symbol of the window stack, GL, font lookup, charting or
# the HTTP server: `cmake -DNM=nm -DLIBRARY=libengine.a -P CheckCoreSymbols.cmake`.
execute_process(COMMAND ${NM} -C --undefined-only ${LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} cannot read ${LIBRARY}")
endif()
string(REGEX MATCHALL
    "[\n ]U (SDL_|IMG_|TTF_|Mix_|gl[A-Z]|egl[A-Z]|Fc[A-Z]|cairo_|httplib::)[^\n]*"
    found "${symbols}")
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "${LIBRARY} uses backend symbols:\n${text}")
endif()
message(STATUS "${LIBRARY} uses no backend symbol")
