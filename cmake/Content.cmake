# The stand-in content pack that the host and the tests run on, made by our
# generator script into build/content (the host's resource root).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GAME_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(GAME_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
add_custom_command(
  OUTPUT ${GAME_CONTENT_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make_content.py ${GAME_CONTENT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${GAME_CONTENT_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make_content.py ${CMAKE_SOURCE_DIR}/scripts/car_assets.py
    ${CMAKE_SOURCE_DIR}/scripts/enemy_assets.py ${CMAKE_SOURCE_DIR}/scripts/level_file.py
    ${CMAKE_SOURCE_DIR}/scripts/level_animation_file.py
  COMMENT "Generating the stand-in content pack"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${GAME_CONTENT_STAMP})
