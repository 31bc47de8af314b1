# GoogleTest: the system package natively, built from Debian's sources for the Windows builds.
if(ZEL_FUZZ)
  return()
endif()
if(WIN32)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(ZEL_GTEST_LIBS gtest gmock gtest_main)
else()
  find_package(GTest REQUIRED)
  set(ZEL_GTEST_LIBS GTest::gtest GTest::gmock GTest::gtest_main)
endif()

# zel_test(name SOURCES a.cpp ... [LIBS lib ...]): one test binary, one ctest entry.
# On Windows builds ctest runs it through CMAKE_CROSSCOMPILING_EMULATOR: wine64, or for win32
# Wine's 32-bit loader inside the emulated i386 machine of scripts/win32-vm.
function(zel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zel_layer_root(tests root)
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zelcore ${ZEL_GTEST_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
