# cmake -DOBJDUMP=objdump -DPROGRAM=tvsweep.exe -P CheckProgramKind.cmake
# The program is what installers start hidden: a 64-bit (PE32+, x86-64) program of the window
# subsystem, which opens no console window of its own. A console-subsystem build runs the same
# under Wine and passes every other test, but flashes a console window on a user's screen.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
if(NOT dump MATCHES "file format pei-x86-64")
  message(FATAL_ERROR "${PROGRAM} is not an x86-64 Windows program")
endif()
if(NOT dump MATCHES "Magic[ \t]+020b[ \t]+\\(PE32\\+\\)")
  message(FATAL_ERROR "${PROGRAM} is not a PE32+ (64-bit) image")
endif()
string(REGEX MATCH "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\([^)]*\\)" subsystem "${dump}")
if(NOT subsystem MATCHES "00000002")
  message(FATAL_ERROR "${PROGRAM} is not of the window subsystem (2): ${subsystem}")
endif()
string(REGEX REPLACE "[ \t]+" " " subsystem "${subsystem}")
message(STATUS "${PROGRAM}: PE32+, x86-64, ${subsystem}")
