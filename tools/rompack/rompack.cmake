# The packer (a library, so its checks can be tested, and the tool) and the default ROM it builds.
set(ROMPACK_DIR ${CMAKE_SOURCE_DIR}/tools/rompack)
file(GLOB ROMPACK_LIB_SOURCES CONFIGURE_DEPENDS ${ROMPACK_DIR}/*.cpp)
list(FILTER ROMPACK_LIB_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(rompack_lib STATIC ${ROMPACK_LIB_SOURCES})
target_include_directories(rompack_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
# The game's start on a ROM and its text rules (game_text): the packer and the listing refuse what the game
# refuses by running them; its headers, not the rest of the game's, are within reach.
target_link_libraries(rompack_lib PUBLIC vek game_text PRIVATE plat_png plat_headless)

vek_executable(rompack ${ROMPACK_DIR}/main.cpp)
target_link_libraries(rompack PRIVATE rompack_lib)

# Any change under assets/ rebuilds the ROM; CONFIGURE_DEPENDS picks up added files too.
file(GLOB_RECURSE ROM_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/rom.bin
  COMMAND rompack ${CMAKE_SOURCE_DIR}/assets/rom.manifest ${CMAKE_BINARY_DIR}/rom.bin
  DEPENDS rompack ${ROM_ASSETS}
  COMMENT "Packing rom.bin from assets/"
  VERBATIM)
add_custom_target(rom ALL DEPENDS ${CMAKE_BINARY_DIR}/rom.bin)
