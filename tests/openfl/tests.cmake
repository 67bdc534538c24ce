# The kernel booted on the backend over the real SDL driver, under a virtual X server.
if(TARGET plat_sdl)
  vek_executable(openfl_boot_smoke ${CMAKE_CURRENT_LIST_DIR}/smoke/BootSmoke.cpp)
  target_link_libraries(openfl_boot_smoke PRIVATE test_support plat_sdl)
  set(OPENFL_CLOSE_WINDOW "")
  pkg_check_modules(X11 QUIET IMPORTED_TARGET x11)
  if(X11_FOUND)
    vek_executable(openfl_close_window ${CMAKE_CURRENT_LIST_DIR}/smoke/CloseWindow.cpp)
    target_link_libraries(openfl_close_window PRIVATE PkgConfig::X11)
    set(OPENFL_CLOSE_WINDOW $<TARGET_FILE:openfl_close_window>)
  endif()
  add_test(NAME openfl_boot_smoke
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/boot_smoke.sh $<TARGET_FILE:openfl_boot_smoke>
                   ${CMAKE_CURRENT_BINARY_DIR}/openfl_boot_smoke_out "${OPENFL_CLOSE_WINDOW}")
  # 77: no X server could be started here.
  set_tests_properties(openfl_boot_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL ON)
endif()
