cmake_policy(SET CMP0057 NEW)
# Fails unless every DLL that PROGRAM imports is a system DLL. USER32 is a system DLL too, but the
# program loads it on first use instead (it costs more to load than the rest of a run), so an
# import of it is a fault as well.
set(allowed KERNEL32.DLL ADVAPI32.DLL MSVCRT.DLL)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "no import table found in ${PROGRAM}")
endif()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" upper)
  if(upper STREQUAL "USER32.DLL")
    message(FATAL_ERROR "${PROGRAM} imports USER32.dll, which it should load only when needed")
  endif()
  if(NOT upper IN_LIST allowed)
    message(FATAL_ERROR "${PROGRAM} imports ${dll}, which is not a system DLL")
  endif()
  message(STATUS "imports ${dll}")
endforeach()

# The delete never reads an object's final path: it cannot be read on every file system (RAM
# disks, some network shares, a volume without a drive letter), and a comparison of names is what
# the walk of the delete replaces. Neither an import nor a name looked up at run time may name it.
if(dump MATCHES "GetFinalPathNameByHandle")
  message(FATAL_ERROR "${PROGRAM} imports GetFinalPathNameByHandle")
endif()
file(STRINGS ${PROGRAM} lookups REGEX "GetFinalPathNameByHandle")
if(lookups)
  message(FATAL_ERROR "${PROGRAM} names GetFinalPathNameByHandle")
endif()
