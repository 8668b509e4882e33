# The page topic as a person sees it: the help file's topics taken out with
# chmls and shown by headless Chromium (Wine's help viewer draws no HTML
# here), kept as a PNG screenshot.
#   cmake -DCHM=<QVM20.chm> -DTOPIC=<topic> -DWORK=<scratch folder> -DSHOT=<png> -P help_page_screenshot.cmake
cmake_minimum_required(VERSION 3.25)
find_program(chmls chmls)
find_program(chromium chromium)
foreach(tool chmls chromium)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} not found: it renders the help topic (tools/install-deps installs it)")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/topics)
# chmls opens a file for itself alone: a copy keeps the help file free.
file(COPY ${CHM} DESTINATION ${WORK})
get_filename_component(chm_name ${CHM} NAME)
execute_process(COMMAND ${chmls} extractall ${WORK}/${chm_name} ${WORK}/topics RESULT_VARIABLE result OUTPUT_QUIET
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/topics/${TOPIC})
  message(FATAL_ERROR "chmls cannot take ${TOPIC} out of ${CHM} (${result}): ${errors}")
endif()

# A fresh profile and no background connections: the machine has no
# network. Chromium refuses to start as root without --no-sandbox.
set(flags --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
          --disable-component-update --disable-sync --hide-scrollbars --user-data-dir=${WORK}/profile)
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(user STREQUAL "0")
  list(APPEND flags --no-sandbox)
endif()
file(REMOVE ${SHOT})
get_filename_component(shot_dir ${SHOT} DIRECTORY)
file(MAKE_DIRECTORY ${shot_dir})
execute_process(COMMAND ${chromium} ${flags} --window-size=720,1900 --screenshot=${SHOT}
                        file://${WORK}/topics/${TOPIC}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 90)
if(NOT result EQUAL 0 OR NOT EXISTS ${SHOT})
  message(FATAL_ERROR "chromium did not render ${TOPIC} (${result}): ${output}${errors}")
endif()
file(SIZE ${SHOT} size)
message(STATUS "${TOPIC} rendered into ${SHOT} (${size} bytes)")
