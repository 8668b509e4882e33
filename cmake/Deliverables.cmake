# Windows binaries: no "lib" prefix, exports only through a .def file, and a
# deliverable check in ctest that the binary is of this tree's machine,
# exports exactly the expected plain names and imports only system DLLs.

# Deliverables of a tree land together in <tree>/bin: the plug-in finds its
# rule modules beside itself.
set(QV_DELIVERABLES_DIR ${CMAKE_BINARY_DIR}/bin)

# qv_windows_dll(<target> OUTPUT_NAME <file name without suffix> [SUFFIX .dll]
#                DEF <file.def> SOURCES ... [LIBS ...] [DELIVERABLE])
function(qv_windows_dll target)
  cmake_parse_arguments(D "DELIVERABLE" "OUTPUT_NAME;SUFFIX;DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${D_SOURCES} ${D_DEF})
  if(NOT D_SUFFIX)
    set(D_SUFFIX ".dll")
  endif()
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "${D_SUFFIX}" OUTPUT_NAME "${D_OUTPUT_NAME}")
  target_link_libraries(${target} PRIVATE ${D_LIBS})
  if(D_DELIVERABLE)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_DELIVERABLES_DIR})
  endif()
endfunction()

# qv_check_deliverable(<target> [EXPORTS name...])
function(qv_check_deliverable target)
  cmake_parse_arguments(C "" "" "EXPORTS" ${ARGN})
  if(QV_TREE STREQUAL "win64")
    set(machine x64)
  else()
    set(machine x86)
  endif()
  string(JOIN "," exports ${C_EXPORTS})
  add_test(NAME ${QV_TREE}.deliverable.${target}
           COMMAND deliverable_check $<TARGET_FILE:${target}> ${machine} "${exports}")
  set_tests_properties(${QV_TREE}.deliverable.${target} PROPERTIES TIMEOUT 60 LABELS ${QV_TREE})
endfunction()
