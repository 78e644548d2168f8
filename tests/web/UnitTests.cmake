# The engine and game tests under node, on the web platform's services, with the real file
# system (NODERAWFS). A test that needs what a page has not skips there at run time, saying what
# (tests/support/Platform.h). Left out are only the files that cannot compile for a page:
set(WEB_CANNOT_COMPILE
    # its TLS server is built on OpenSSL, which the page's libraries have not
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/WebRequestTlsTest.cpp
    # it reads every sequence with ICU's reader as the oracle, and the page has no ICU
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/text/Utf8Test.cpp)
foreach(list ENGINE_TEST_SOURCES GAME_TEST_SOURCES)
    list(REMOVE_ITEM ${list} ${WEB_CANNOT_COMPILE})
endforeach()
set(NODE_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
# Emscripten's own emulator line asks node for a flag node 20 no longer has.
find_program(NODE node REQUIRED)

add_executable(engine_tests ${ENGINE_TEST_SOURCES})
target_link_libraries(engine_tests PRIVATE test_support GTest::gtest_main GTest::gmock)
target_link_options(engine_tests PRIVATE ${NODE_OPTIONS})
set_target_properties(engine_tests PROPERTIES CROSSCOMPILING_EMULATOR "${NODE};--no-experimental-fetch")
gtest_discover_tests(engine_tests DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)

add_executable(game_tests ${GAME_TEST_SOURCES})
target_link_libraries(game_tests PRIVATE content dev_rotation test_support GTest::gtest_main
    GTest::gmock)
target_link_options(game_tests PRIVATE ${NODE_OPTIONS})
set_target_properties(game_tests PROPERTIES CROSSCOMPILING_EMULATOR "${NODE};--no-experimental-fetch")
gtest_discover_tests(game_tests DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
