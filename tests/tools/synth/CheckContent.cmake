# Renders every recipe afresh and compares the bytes with the committed sounds and music, so that a
# recipe changed without rendering it again fails; and keeps the content folder within its size.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${SYNTH} ${SOURCE}/tools/synth/recipes ${WORK} RESULT_VARIABLE rendered
  OUTPUT_QUIET)
if(NOT rendered EQUAL 0)
  message(FATAL_ERROR "vantrel-synth failed on the recipes")
endif()

set(failures "")
set(sound_bytes 0)
file(GLOB_RECURSE fresh RELATIVE ${WORK} ${WORK}/*.wav)
foreach(wav ${fresh})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${wav} ${SOURCE}/content/${wav}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND failures "content/${wav} differs from its recipe: run vantrel-synth tools/synth/recipes content")
  endif()
endforeach()

# A committed sound with no recipe could never be made again.
file(GLOB_RECURSE committed RELATIVE ${SOURCE}/content ${SOURCE}/content/sounds/*.wav
  ${SOURCE}/content/music/*.wav)
foreach(wav ${committed})
  if(NOT wav IN_LIST fresh)
    list(APPEND failures "content/${wav} has no recipe")
  endif()
  file(SIZE ${SOURCE}/content/${wav} size)
  math(EXPR sound_bytes "${sound_bytes} + ${size}")
endforeach()

file(GLOB_RECURSE everything ${SOURCE}/content/*)
set(content_bytes 0)
foreach(f ${everything})
  file(SIZE ${f} size)
  math(EXPR content_bytes "${content_bytes} + ${size}")
endforeach()
if(sound_bytes GREATER 6000000)
  list(APPEND failures "sounds and music take ${sound_bytes} bytes, over 6 MB")
endif()
if(content_bytes GREATER 20000000)
  list(APPEND failures "content/ takes ${content_bytes} bytes, over 20 MB")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "sounds and music: ${sound_bytes} bytes; content: ${content_bytes} bytes")
