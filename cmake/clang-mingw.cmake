# Cross-compiles the Windows program with Debian's clang in place of GCC, over MinGW-w64's own
# headers, libstdc++, runtime and linker: a second compiler for the same sources (the tests are
# built by the GCC build alone). Debian's clang does not find the headers of the GCC cross build
# by itself (it would take the host's /usr/include), so the C++ headers come from GCC's folder and
# the C headers from the MinGW-w64 sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(sysroot /usr/${triple})
# The posix thread variant, as in the GCC build (only its libstdc++ has std::mutex); its folder is
# asked of that compiler, which names it after its version.
if(NOT VSK_MINGW_GCC_DIR)
  execute_process(COMMAND ${triple}-g++-posix -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${triple}-g++-posix is missing (g++-mingw-w64-x86-64-posix)")
  endif()
  get_filename_component(libgcc_dir ${libgcc} DIRECTORY)
  set(VSK_MINGW_GCC_DIR ${libgcc_dir}
      CACHE PATH "MinGW-w64 GCC folder whose libstdc++ headers and libraries clang uses")
endif()
if(NOT EXISTS ${VSK_MINGW_GCC_DIR}/include/c++/${triple})
  message(FATAL_ERROR "no MinGW-w64 libstdc++ in ${VSK_MINGW_GCC_DIR}")
endif()

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_SYSROOT ${sysroot})
# MinGW-w64's binutils, as in the GCC build: the LLVM tools are not installed with clang.
set(CMAKE_AR ${triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-ranlib CACHE FILEPATH "")
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_OBJDUMP ${triple}-objdump)

set(cxx_headers ${VSK_MINGW_GCC_DIR}/include/c++)
set(CMAKE_CXX_FLAGS_INIT
    "-nostdinc++ -isystem ${cxx_headers} -isystem ${cxx_headers}/${triple} -isystem ${cxx_headers}/backward")
# GCC's libraries (libstdc++, libgcc); -pthread puts winpthreads into the driver's library group,
# where libgcc_eh of the posix variant needs it, as GCC's posix driver does. The compile flags
# reach the link too, where -nostdinc++ has nothing to do.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${VSK_MINGW_GCC_DIR} -pthread -Wno-unused-command-line-argument")

set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
