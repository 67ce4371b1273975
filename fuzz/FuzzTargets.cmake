# Every fuzz target: a folder under fuzz/ with its entry (FuzzEntry.cpp), its
# seeds and its regressions, the libraries the entry needs and, for a loader
# that lives in no library (the host's), its sources; GAME_FUZZ_CONTENT_NAME
# when the entry reads the generated content pack (GAME_CONTENT_DIR). Read by
# fuzz/ (the libFuzzer binaries) and tests/fuzz/ (the replay tests).
set(GAME_FUZZ_TARGETS property_list image sprite_sheet particle_file key_value_store level_file
  level_entry vehicle_frames shop_items run_stats initial_store daily_reward_time
  fish_school map_board remote_config play_setup)
set(GAME_FUZZ_LIBS_property_list engine_core)
set(GAME_FUZZ_LIBS_image engine_gl)
set(GAME_FUZZ_LIBS_sprite_sheet engine_2d)
set(GAME_FUZZ_LIBS_particle_file engine_2d)
set(GAME_FUZZ_LIBS_key_value_store engine_core)
set(GAME_FUZZ_LIBS_level_file level_runtime)
set(GAME_FUZZ_LIBS_level_entry game_play)
set(GAME_FUZZ_LIBS_vehicle_frames game_actors)
set(GAME_FUZZ_LIBS_shop_items game_shop)
set(GAME_FUZZ_LIBS_run_stats game_overlays)
set(GAME_FUZZ_LIBS_initial_store engine_core)
set(GAME_FUZZ_LIBS_daily_reward_time game_screens)
set(GAME_FUZZ_LIBS_fish_school game_actors)
set(GAME_FUZZ_CONTENT_vehicle_frames ON)
set(GAME_FUZZ_CONTENT_fish_school ON)
set(GAME_FUZZ_LIBS_map_board game_screens)
set(GAME_FUZZ_CONTENT_map_board ON)
set(GAME_FUZZ_LIBS_remote_config game_play)
set(GAME_FUZZ_CONTENT_remote_config ON)
set(GAME_FUZZ_LIBS_play_setup game_process)
set(GAME_FUZZ_CONTENT_play_setup ON)
set(GAME_FUZZ_SOURCES_initial_store ${CMAKE_CURRENT_LIST_DIR}/../host/InitialStore.cpp)
