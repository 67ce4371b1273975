# The stand-in content pack that the host and the tests run on, made by our
# generator script into build/content (the host's resource root).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB game_content_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/*.py)
set(GAME_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(GAME_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
add_custom_command(
  OUTPUT ${GAME_CONTENT_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make_content.py ${GAME_CONTENT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${GAME_CONTENT_STAMP}
  DEPENDS ${game_content_scripts}
  COMMENT "Generating the stand-in content pack"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${GAME_CONTENT_STAMP})
