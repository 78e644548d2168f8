# What the game tests need under node besides the engine tests' set-up (tests/web/UnitTests.cmake):
# their fixtures hold a loopback server, whose header compiles for a page (the tests that start
# it skip there), and the web client they link reaches fetch. Included from tests/CMakeLists.txt.
target_include_directories(test_support SYSTEM PUBLIC ${PANCAKE_WEB_PREFIX}/testing/include)
target_link_options(test_support PUBLIC -sFETCH=1)
