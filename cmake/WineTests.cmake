# Test helpers: every Windows test program runs under Wine in the build's private prefix, after
# the fixture that makes the prefix and starts a persistent server (which keeps each Wine process
# start cheap), and before the fixture that stops it.
set(VSK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "private Wine prefix of the tests")

function(vsk_wine_fixture)
  add_test(NAME wine.prefix.up COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix up ${VSK_WINEPREFIX})
  set_tests_properties(wine.prefix.up PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  add_test(NAME wine.prefix.down COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix down ${VSK_WINEPREFIX})
  set_tests_properties(wine.prefix.down PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 120)
endfunction()

# The Unix locales that give a Wine process a double-byte ANSI code page (cmake/make-locales),
# made before the tests that need them.
set(VSK_LOCALES ${CMAKE_BINARY_DIR}/locales CACHE PATH "compiled locales of the code-page tests")

function(vsk_locales_fixture)
  add_test(NAME locales.make COMMAND ${PROJECT_SOURCE_DIR}/cmake/make-locales ${VSK_LOCALES})
  set_tests_properties(locales.make PROPERTIES FIXTURES_SETUP locales TIMEOUT 300)
endfunction()

# vsk_add_wine_test(NAME name TARGET target [ARGS ...] [CODE_PAGE 932|950] [RUN_SERIAL])
# CODE_PAGE runs the test program, and so every program it starts, in that ANSI code page: under
# a Unix locale that Wine maps to it, with TVSWEEP_CODE_PAGE telling the tests which one to expect.
function(vsk_add_wine_test)
  cmake_parse_arguments(T "RUN_SERIAL" "NAME;TARGET;TIMEOUT;CODE_PAGE" "ARGS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_TARGET} ${T_ARGS})
  set(environment "WINEPREFIX=${VSK_WINEPREFIX};WINEDEBUG=-all;TVSWEEP_BIN=${CMAKE_BINARY_DIR}")
  set(fixtures wine)
  if(T_CODE_PAGE)
    set(locales_932 ja_JP.UTF-8)
    set(locales_950 zh_TW.UTF-8)
    if(NOT DEFINED locales_${T_CODE_PAGE})
      message(FATAL_ERROR "no locale for code page ${T_CODE_PAGE}")
    endif()
    list(APPEND environment "LOCPATH=${VSK_LOCALES}" "LC_ALL=${locales_${T_CODE_PAGE}}"
         "TVSWEEP_CODE_PAGE=${T_CODE_PAGE}")
    list(APPEND fixtures locales)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    FIXTURES_REQUIRED "${fixtures}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${environment}")
  if(T_RUN_SERIAL)
    set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
