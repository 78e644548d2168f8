# The engine and game tests under node, on the web platform's services, with the real file
# system (NODERAWFS). Left out: what needs an HTTP server of our own on a thread (the web
# client's and the ad services' tests against one), which a page cannot run.
set(NEEDS_A_SERVER
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/WebRequestTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/WebRequestTlsTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ads/AdsManagerTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ads/DevRotationServerTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ads/InterstitialTriggerTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ads/RewardedVideoButtonTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ads/ServerRequestTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ads/VelmoraServiceTest.cpp)
# Death tests need fork.
set(NEEDS_FORK
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/SettingsMalformedInputTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/storage/PreferencesMalformedInputTest.cpp)
# These hold ours to the desktop's own libraries (ICU, the standard float text), which the web
# build has not; the desktop runs them.
set(NEEDS_THE_DESKTOPS_ORACLE
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/core/CharConvTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/text/TextCaseTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/text/SmallTextCaseTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/text/Utf8Test.cpp)
foreach(list ENGINE_TEST_SOURCES GAME_TEST_SOURCES)
    list(REMOVE_ITEM ${list} ${NEEDS_A_SERVER} ${NEEDS_FORK} ${NEEDS_THE_DESKTOPS_ORACLE})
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
