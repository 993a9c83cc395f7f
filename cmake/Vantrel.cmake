# Shared build settings and the one function that makes a layer's target.
find_program(VANTREL_CCACHE ccache)
if(VANTREL_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VANTREL_CCACHE})
endif()
find_program(VANTREL_MOLD mold)
if(VANTREL_MOLD AND NOT VANTREL_FUZZ)
  # The start-up code (static initialisers) and the rarely run code each kept together, as the other
  # linker does by default: scattered, the start alone paged in 8 MiB of the program's code.
  add_link_options(-fuse-ld=mold -Wl,-z,keep-text-section-prefix)
else()
  # Position-independent programs carry a relocation for every pointer in their data, and the
  # sanitizers' check tables are full of pointers: packed, those take a few bytes each instead of 24.
  # (The faster linker, where there is one, does not yet mark packed programs for the loader.)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()

# Thin archives: a layer's library points at its objects instead of holding a second copy of them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

add_library(vantrel_options INTERFACE)
target_compile_options(vantrel_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(VANTREL_WERROR)
  target_compile_options(vantrel_options INTERFACE -Werror)
endif()
if(VANTREL_SANITIZE)
  target_compile_options(vantrel_options INTERFACE -fsanitize=${VANTREL_SANITIZE} -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  target_link_options(vantrel_options INTERFACE -fsanitize=${VANTREL_SANITIZE})
endif()
target_compile_definitions(vantrel_options INTERFACE
  VANTREL_VERSION="${PROJECT_VERSION}"
  $<$<CONFIG:Debug>:VANTREL_DEBUG=1>)
target_include_directories(vantrel_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

# vantrel_layer(NAME DIR <folder> [EXCLUDE <subfolders>...] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Every .cpp under the folder belongs to the layer, so adding a file needs no edit here.
function(vantrel_layer name)
  cmake_parse_arguments(L "" "DIR" "EXCLUDE;DEPS;PRIVATE_DEPS;FILES_EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  foreach(sub ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${L_DIR}/${sub}/")
  endforeach()
  foreach(file ${L_FILES_EXCLUDE})
    list(REMOVE_ITEM sources ${L_DIR}/${file})
  endforeach()
  if(NOT sources)
    # A layer that has no files yet still links.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC vantrel_options ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# vantrel_tests(NAME DIR <folders>... [EXCLUDE <subfolders>...] DEPS <targets>... LABEL <label>):
# one test program for folders of tests.
function(vantrel_tests name)
  cmake_parse_arguments(T "" "LABEL" "DIR;DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir ${T_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(sub ${T_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/${sub}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vantrel_options ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  list(GET T_DIR 0 first)
  target_compile_definitions(${name} PRIVATE VANTREL_TEST_FIXTURES="${first}" VANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "VANTREL_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()
