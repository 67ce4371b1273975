# Every fuzz target: a folder under fuzz/ with its entry (FuzzEntry.cpp), its
# seeds and its regressions, and the libraries the entry needs. Read by
# fuzz/ (the libFuzzer binaries) and tests/fuzz/ (the replay tests).
set(GAME_FUZZ_TARGETS property_list image sprite_sheet particle_file key_value_store level_file)
set(GAME_FUZZ_LIBS_property_list engine_core)
set(GAME_FUZZ_LIBS_image engine_gl)
set(GAME_FUZZ_LIBS_sprite_sheet engine_2d)
set(GAME_FUZZ_LIBS_particle_file engine_2d)
set(GAME_FUZZ_LIBS_key_value_store engine_core)
set(GAME_FUZZ_LIBS_level_file level_runtime)
