# Draws the fixture's red box to a PNG, and checks that a missing template or one with nothing to
# draw fails with a message instead of writing a picture.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{VANTREL_CONTENT} ${SOURCE}/tests/tools/icons/content)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${ICONS} --size 64 models/RedBox ${WORK}/box.png RESULT_VARIABLE drawn
  ERROR_VARIABLE said)
if(NOT drawn EQUAL 0 OR NOT EXISTS ${WORK}/box.png)
  message(FATAL_ERROR "vantrel-icons could not draw the red box: ${said}")
endif()
file(READ ${WORK}/box.png magic LIMIT 8 HEX)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "box.png is not a PNG file")
endif()

execute_process(COMMAND ${ICONS} models/Missing ${WORK}/missing.png RESULT_VARIABLE missing
  ERROR_VARIABLE said)
if(missing EQUAL 0 OR EXISTS ${WORK}/missing.png OR NOT said MATCHES "no template")
  message(FATAL_ERROR "a missing template was not reported: ${said}")
endif()

execute_process(COMMAND ${ICONS} models/Empty ${WORK}/empty.png RESULT_VARIABLE empty ERROR_VARIABLE said)
if(empty EQUAL 0 OR EXISTS ${WORK}/empty.png OR NOT said MATCHES "draws nothing")
  message(FATAL_ERROR "a template with nothing to draw was not reported: ${said}")
endif()
