# cmake -DCTEST=ctest -DBUILD=folder -P CheckTimeouts.cmake
# Fails when a ctest entry of the build has no TIMEOUT of its own: without one, an entry that hangs
# runs for ctest's default of 1500 s, or for ever under a plain "ctest" run with a time-out of 0.
execute_process(COMMAND ${CTEST} --show-only=json-v1
                WORKING_DIRECTORY ${BUILD}
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only=json-v1 failed in ${BUILD}")
endif()
string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no entries in ${BUILD}")
endif()
set(lacking)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${listing}" tests ${index} name)
  set(timeout 0)
  string(JSON property_count ERROR_VARIABLE no_properties LENGTH "${listing}" tests ${index}
         properties)
  if(NOT no_properties AND property_count GREATER 0)
    math(EXPR last_property "${property_count} - 1")
    foreach(property RANGE ${last_property})
      string(JSON property_name GET "${listing}" tests ${index} properties ${property} name)
      if(property_name STREQUAL "TIMEOUT")
        string(JSON timeout GET "${listing}" tests ${index} properties ${property} value)
      endif()
    endforeach()
  endif()
  if(NOT timeout GREATER 0)
    list(APPEND lacking ${name})
  endif()
endforeach()
if(lacking)
  list(JOIN lacking ", " lacking)
  message(FATAL_ERROR "ctest entries without a TIMEOUT: ${lacking}")
endif()
message(STATUS "every ctest entry has a TIMEOUT")
