# Test helpers: every Windows test program runs under Wine in the build's private prefix, after
# the fixture that makes the prefix and starts a persistent server (which keeps each Wine process
# start cheap), and before the fixture that stops it.
set(VSK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "private Wine prefix of the tests")

function(vsk_wine_fixture)
  add_test(NAME wine.prefix.up COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix up ${VSK_WINEPREFIX})
  set_tests_properties(wine.prefix.up PROPERTIES FIXTURES_SETUP wine)
  add_test(NAME wine.prefix.down COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix down ${VSK_WINEPREFIX})
  set_tests_properties(wine.prefix.down PROPERTIES FIXTURES_CLEANUP wine)
endfunction()

# vsk_add_wine_test(NAME name TARGET target [ARGS ...] [RUN_SERIAL])
function(vsk_add_wine_test)
  cmake_parse_arguments(T "RUN_SERIAL" "NAME;TARGET;TIMEOUT" "ARGS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_TARGET} ${T_ARGS})
  set_tests_properties(${T_NAME} PROPERTIES
    FIXTURES_REQUIRED wine
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "WINEPREFIX=${VSK_WINEPREFIX};WINEDEBUG=-all;TVSWEEP_BIN=${CMAKE_BINARY_DIR}")
  if(T_RUN_SERIAL)
    set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
