# cmake -DWIXL=... -DMSIBUILD=... -DSOURCE=x.wxs -DPROGRAM=tvsweep.exe -DOUTPUT=x.msi
#       -DVERSION=1.0.0 -DPRODUCT_CODE={...} [-DCLEANUP_COMMAND=/q] -P BuildMsi.cmake
# Builds an MSI package from WiX source with wixl, then adds with msibuild what wixl 0.101 cannot
# express:
# - it drops a custom action that runs an EXE from the Binary table (BinaryKey with ExeCommand,
#   type 2), so the row of StopControlCenter is inserted here: type 1090 = 2 (EXE from Binary)
#   + 64 (ignore the exit code) + 1024 (deferred), impersonated;
# - it ignores MajorUpgrade's Schedule and always removes the old version right after
#   InstallValidate, so RemoveExistingProducts is moved after InstallFinalize (6600): the old
#   version is then removed after the new one is installed, as Schedule="afterInstallFinalize"
#   asks.
# CLEANUP_COMMAND replaces the clean-up's arguments, for a package whose clean-up fails.
cmake_minimum_required(VERSION 3.20)
foreach(required WIXL MSIBUILD SOURCE PROGRAM OUTPUT VERSION PRODUCT_CODE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "BuildMsi.cmake: ${required} is not set")
  endif()
endforeach()

# wixl takes the files a package holds from its current folder.
get_filename_component(output_name ${OUTPUT} NAME_WE)
get_filename_component(output_folder ${OUTPUT} DIRECTORY)
set(work ${output_folder}/${output_name}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY ${PROGRAM} DESTINATION ${work})
file(WRITE ${work}/msi-sample.txt "sample\n")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # wixl reports the custom action it drops as a GLib "CRITICAL" message and still succeeds.
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "BuildMsi.cmake: ${ARGN} failed (${result}):\n${output}")
  endif()
endfunction()

file(REMOVE ${OUTPUT})
run(${WIXL} -a x64 -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE} -o ${OUTPUT} ${SOURCE})
set(queries
  -q "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('StopControlCenter', 1090, 'tvsweepBinary', '/t')"
  -q "UPDATE `InstallExecuteSequence` SET `Sequence` = 6610 WHERE `Action` = 'RemoveExistingProducts'")
if(DEFINED CLEANUP_COMMAND)
  list(APPEND queries
    -q "UPDATE `CustomAction` SET `Target` = '${CLEANUP_COMMAND}' WHERE `Action` = 'CleanUpSuite'")
endif()
run(${MSIBUILD} ${OUTPUT} ${queries})
file(REMOVE_RECURSE ${work})
