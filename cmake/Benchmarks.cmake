# qv_native_benchmark(<name> SOURCES <benchmark sources> LIBRARIES <pure libraries it times>
#                     [INCLUDES <dirs>] SMOKE <arguments of ctest's short run>)
# A Google Benchmark program of the native tree, optimised and without the
# tree's sanitizers, which would time themselves instead of our code: the
# libraries' sources are compiled again into the program. Not a test: ctest
# makes one short run, so that it keeps working.
function(qv_native_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBRARIES;INCLUDES;SMOKE" ${ARGN})
  find_package(benchmark REQUIRED)
  set(sources ${B_SOURCES})
  set(includes ${B_INCLUDES})
  foreach(library ${B_LIBRARIES})
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(library_dir ${library} SOURCE_DIR)
    foreach(source ${library_sources})
      list(APPEND sources ${library_dir}/${source})
    endforeach()
    list(APPEND includes ${library_dir})
  endforeach()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${includes})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE NDEBUG)
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "-O2;-Wall;-Wextra;-Wno-unused-parameter" LINK_OPTIONS "")
  add_test(NAME native.${name}_smoke COMMAND ${name} ${B_SMOKE})
  set_tests_properties(native.${name}_smoke PROPERTIES TIMEOUT 120 LABELS native)
endfunction()
