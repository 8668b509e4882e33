# Tests: GoogleTest built inside each tree; Windows test programs run under
# Wine through the wine-run wrapper, which ctest uses as the emulator.
enable_testing()
include(GoogleTest)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# A real song the tests send through the filter; tools/install-deps installs
# it. Set here, before any folder declares a test that reads it.
set(QV_SONG_FILE /usr/share/planetblupi/music/music003.mid CACHE FILEPATH "A real song the tests read")

if(NOT QV_TREE STREQUAL "native")
  set(QV_WINEPREFIX "${CMAKE_SOURCE_DIR}/build/wineprefix" CACHE PATH "Private Wine prefix of the tests")
  set(QV_WINE_SESSION "${CMAKE_SOURCE_DIR}/build/wine-session" CACHE PATH "Where the test session keeps its process ids and display")
  if(QV_TREE STREQUAL "win64")
    set(QV_WINE_LOADER /usr/lib/wine/wine64)
  else()
    set(QV_WINE_LOADER /usr/lib/wine/wine)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# Where windowed tests save what they show; tools/test turns the shots into PNG.
set(QV_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)

# qv_add_gtest(<name> SOURCES ... [LIBS ...] [DISPLAY] [SERIAL] [TIMEOUT s] [LOCK resource...])
# DISPLAY runs the program's tests under the session's Xvfb instead of Wine's
# null graphics driver (label "display"; tools/test runs them in a session of
# their own, started with tools/wine-session start --display). LOCK
# serialises tests that share a resource, such as a registry key of the
# shared prefix; one lock a program. SERIAL runs each test with no other
# beside it. The lock desktop-focus implies it: all of Wine's processes share
# one desktop, and another test's new window would take the focus a test is
# looking at.
function(qv_add_gtest name)
  cmake_parse_arguments(T "DISPLAY;SERIAL" "TIMEOUT" "SOURCES;LIBS;LOCK" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(QV_TREE STREQUAL "native")
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} qv_test_main)
  endif()
  if(QV_FUZZ)
    # The fuzzing tree runs its fuzz targets only.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  if(T_DISPLAY)
    set(props TIMEOUT ${T_TIMEOUT} LABELS display ENVIRONMENT "QV_WANT_DISPLAY=1")
  else()
    set(props TIMEOUT ${T_TIMEOUT} LABELS ${QV_TREE})
  endif()
  if(T_SERIAL OR "desktop-focus" IN_LIST T_LOCK)
    # Alone, a test needs no lock.
    list(APPEND props RUN_SERIAL TRUE)
  elseif(T_LOCK)
    # The discovered tests' properties travel as one flat list, so a second
    # lock would become a property of its own and neither would hold.
    list(LENGTH T_LOCK locks)
    if(locks GREATER 1)
      message(FATAL_ERROR "${name}: one LOCK per test program (${T_LOCK}); use SERIAL for more")
    endif()
    list(APPEND props RESOURCE_LOCK ${T_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${QV_TREE}."
    PROPERTIES ${props})
endfunction()
