# The real program in a real window under a virtual X server: screens checked against the same game run
# headless, typing through xdotool, the console's quit, a damaged rom.bin, and errors after the boot.
# Skipped (77) only where no X server can be started.
if(TARGET game)
  vek_executable(app_screen ${CMAKE_CURRENT_LIST_DIR}/ScreenTool.cpp)
  target_link_libraries(app_screen PRIVATE test_support)
  add_dependencies(app_screen rom)
  add_test(NAME app_window
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app_window.sh $<TARGET_FILE:game> $<TARGET_FILE:app_screen>
                   ${CMAKE_CURRENT_BINARY_DIR}/app_window)
  add_test(NAME app_damaged_rom
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app_damaged_rom.sh $<TARGET_FILE:game> $<TARGET_FILE:app_screen>
                   ${CMAKE_CURRENT_BINARY_DIR}/app_damaged_rom)
  add_test(NAME app_event_error
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app_event_error.sh $<TARGET_FILE:game> $<TARGET_FILE:app_screen>
                   ${CMAKE_CURRENT_BINARY_DIR}/app_event_error)
  # One at a time, alone: a loaded machine made the window waits run out.
  set_tests_properties(app_window app_damaged_rom app_event_error PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL ON)
endif()

# The words for laptop graphics drivers, read from the built program.
if(TARGET game)
  add_test(NAME app_exports COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app_exports.sh $<TARGET_FILE:game>)
endif()

# Not a test: plays the real game in a window on its own, for the README's pictures (showcase.sh).
if(TARGET game)
  # It finds its way as the automatic player of the tests does.
  vek_executable(app_showcase ${CMAKE_CURRENT_LIST_DIR}/Showcase.cpp)
  target_link_libraries(app_showcase PRIVATE test_play plat_sdl)
  add_test(NAME app_showcase_quit
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app_showcase_quit.sh $<TARGET_FILE:app_showcase> ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/app_showcase_quit)
  set_tests_properties(app_showcase_quit PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL ON)
endif()
