# The SDL driver's own tests: its key table (a plain function) and a smoke run of a real window under Xvfb.
if(TARGET plat_sdl AND TARGET test_platform_sdl)
  # SDL's own calls too: its memory comes from the counted heap.
  target_link_libraries(test_platform_sdl PRIVATE plat_sdl PkgConfig::SDL2)
  vek_executable(plat_sdl_smoke ${CMAKE_CURRENT_LIST_DIR}/smoke/SdlSmoke.cpp)
  target_link_libraries(plat_sdl_smoke PRIVATE plat_sdl plat_headless test_support)
  add_test(NAME platform_sdl_smoke
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/sdl_smoke.sh $<TARGET_FILE:plat_sdl_smoke>
                   ${CMAKE_CURRENT_BINARY_DIR}/platform_sdl_smoke)
  # 77: no X server could be started here, so the window cannot be tried.
  set_tests_properties(platform_sdl_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL ON)
endif()
if(NOT TARGET plat_sdl AND TARGET test_platform_sdl)
  target_compile_definitions(test_platform_sdl PRIVATE PLAT_NO_SDL)
endif()
