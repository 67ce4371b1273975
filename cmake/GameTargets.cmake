# game_add_library(NAME DIRS dir... [DEPS target...])
# A static library from every .cpp below the given source folders; its
# objects also go into the shared game library. A folder's platform-specific
# pieces sit in backend-NAME/ subfolders: only those of GAME_BACKEND build.
# DEPS are the libraries below this one; the include-floor check lets a
# folder include the headers of its own library and of those below it only.
function(game_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/backend-[^/]+/")
    # A subfolder with a CMakeLists.txt of its own is a library of its own
    # (the flow inside app/).
    file(GLOB_RECURSE nested LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
    foreach(list ${nested})
      get_filename_component(nestedDir ${list} DIRECTORY)
      list(FILTER found EXCLUDE REGEX "^${nestedDir}/")
    endforeach()
    file(GLOB_RECURSE backend CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/backend-${GAME_BACKEND}/*.cpp)
    list(APPEND sources ${found} ${backend})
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
  set_property(GLOBAL PROPERTY GAME_LIBRARY_DIRS_${name} ${ARG_DIRS})
  set_property(GLOBAL PROPERTY GAME_LIBRARY_LINKS_${name} ${ARG_DEPS})
endfunction()

# game_add_top_folder(DIR [ABOVE TOP...])
# A folder above every library (the host, the test and benchmark support):
# it may include any library's headers, and those of the top folders it is
# declared above.
function(game_add_top_folder dir)
  cmake_parse_arguments(ARG "" "" "ABOVE" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY GAME_TOP_FOLDERS ${dir})
  set_property(GLOBAL PROPERTY GAME_TOP_FOLDER_ABOVE_${dir} ${ARG_ABOVE})
endfunction()

# The folders of the given libraries, in order, into OUT.
function(game_library_folders out)
  set(folders)
  foreach(lib ${ARGN})
    get_property(dirs GLOBAL PROPERTY GAME_LIBRARY_DIRS_${lib})
    list(APPEND folders ${dirs})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Writes the floor map that scripts/check_floors.py reads: for each library
# its folders and the folders it may include (its own and those of every
# library below it, as the links say).
function(game_write_floor_map file)
  get_property(libs GLOBAL PROPERTY GAME_LIBRARIES)
  get_property(tops GLOBAL PROPERTY GAME_TOP_FOLDERS)
  set(lines)
  foreach(lib ${libs})
    set(reach ${lib})
    set(queue ${lib})
    while(queue)
      list(POP_FRONT queue current)
      get_property(links GLOBAL PROPERTY GAME_LIBRARY_LINKS_${current})
      foreach(link ${links})
        if(link IN_LIST libs AND NOT link IN_LIST reach)
          list(APPEND reach ${link})
          list(APPEND queue ${link})
        endif()
      endforeach()
    endwhile()
    game_library_folders(allowed ${reach})
    get_property(own GLOBAL PROPERTY GAME_LIBRARY_DIRS_${lib})
    list(JOIN own " " own)
    list(JOIN allowed " " allowed)
    string(APPEND lines "${lib}: ${own}: ${allowed}\n")
  endforeach()
  game_library_folders(everything ${libs})
  list(JOIN everything " " everything)
  foreach(top ${tops})
    get_property(above GLOBAL PROPERTY GAME_TOP_FOLDER_ABOVE_${top})
    list(JOIN above " " above)
    string(APPEND lines "${top}: ${top}: ${top} ${above} ${everything}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# The one shared library the app loads: every layer's objects, exporting only
# what the Java side binds to (cmake/exports.map).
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
  target_link_options(game PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/exports.map)
  # Clang leaves the sanitizer runtime to the program that loads the library.
  if(NOT GAME_SANITIZE AND NOT GAME_THREAD_SANITIZE)
    target_link_options(game PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/exports.map)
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
  # With the host's heap settings, so that the figures measure the same.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/bench/support/HeapTunables.cpp
                         ${PROJECT_SOURCE_DIR}/bench/support/QuietJavaBridge.cpp)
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

# game_add_generated_level(target OUTPUT file SCRIPT writer.py ARGS arg... COMMENT text)
# Makes OUTPUT with one of our level-file writers (scripts/SCRIPT, each built
# on scripts/level_file.py) before TARGET is built, and again when a writer
# changes.
function(game_add_generated_level target)
  cmake_parse_arguments(ARG "" "OUTPUT;SCRIPT;COMMENT" "ARGS" ${ARGN})
  set(writers ${CMAKE_SOURCE_DIR}/scripts/${ARG_SCRIPT} ${CMAKE_SOURCE_DIR}/scripts/level_file.py)
  list(REMOVE_DUPLICATES writers)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/${ARG_SCRIPT} ${ARG_ARGS}
    DEPENDS ${writers}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${target}_level DEPENDS ${ARG_OUTPUT})
  add_dependencies(${target} ${target}_level)
endfunction()
