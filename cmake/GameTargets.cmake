# game_add_library(NAME DIRS dir... [DEPS target...])
# A static library from every .cpp below the given source folders; its
# objects also go into the shared game library.
function(game_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer whose folders hold no source yet still links.
    set(sources ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY GAME_LIBRARY_DEPS ${ARG_DEPS})
endfunction()

# The one shared library the app (and the host) loads: every layer's objects.
function(game_link_shared_library)
  get_property(libs GLOBAL PROPERTY GAME_LIBRARIES)
  get_property(deps GLOBAL PROPERTY GAME_LIBRARY_DEPS)
  list(REMOVE_DUPLICATES deps)
  list(REMOVE_ITEM deps ${libs})
  add_library(game SHARED)
  foreach(lib ${libs})
    target_sources(game PRIVATE $<TARGET_OBJECTS:${lib}>)
  endforeach()
  target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(game PUBLIC ${deps})
  target_link_options(game PRIVATE -Wl,--no-undefined)
endfunction()

# game_add_test(name SOURCES file... [LIBS target...] [ENV VAR=value...])
# A GoogleTest executable registered case by case with CTest. Its cases run
# in folders of their own below the executable's working folder (see
# tests/support/TestMain.cpp), so fixtures written by one case stay apart.
function(game_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} game_test_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${workdir})
  set(properties ENVIRONMENT_MODIFICATION "GAME_TEST_CASE_FOLDERS=set:1" TIMEOUT 120)
  if(ARG_ENV)
    list(APPEND properties ENVIRONMENT "${ARG_ENV}")
  endif()
  # Cases of a parameter table are named by their index: printed values can
  # hold addresses, which would change the names from one build to the next.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${workdir}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ${properties})
endfunction()

# game_add_benchmark(name SOURCES file... [LIBS target...])
function(game_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every folder one or two levels below the current one that has a
# CMakeLists.txt (tests and benchmarks mirror the source tree).
function(game_add_subdirectories)
  file(GLOB lists LIST_DIRECTORIES false CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/*/*/CMakeLists.txt)
  list(SORT lists)
  foreach(file ${lists})
    get_filename_component(dir ${file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
