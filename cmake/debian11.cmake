# The Linux release, built with Debian 11's compiler, linker and libraries (glibc 2.31) so
# that it runs on every x86-64 Linux from there on; each tool runs inside the system of
# `scripts/debian11 build` (cmake/debian11/). CMake and Ninja stay the host's.
if(NOT DEFINED ENV{SETUP_DEBIAN11_SYSTEM})
    message(FATAL_ERROR "The Debian 11 toolchain works inside scripts/debian11 build: "
                        "scripts/debian11 build scripts/build release-debian11")
endif()
set(debian11_tools ${CMAKE_CURRENT_LIST_DIR}/debian11)
set(CMAKE_C_COMPILER ${debian11_tools}/gcc)
set(CMAKE_CXX_COMPILER ${debian11_tools}/g++)
set(CMAKE_AR ${debian11_tools}/ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${debian11_tools}/ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${debian11_tools}/strip CACHE FILEPATH "")

# The C++ runtime is linked in: the release needs none of the system's. Of it, only what is
# used stays (it halves the program and shrinks the library fivefold).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,--gc-sections")
# The accessibility plugin keeps its runtime to itself: none of it is exported.
set(CMAKE_MODULE_LINKER_FLAGS_INIT
    "-static-libgcc -static-libstdc++ -Wl,--gc-sections -Wl,--exclude-libs,ALL")
