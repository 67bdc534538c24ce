# The packer's tests link its library and find the real assets by path.
if(TARGET test_tools AND TARGET rompack_lib)
  target_link_libraries(test_tools PRIVATE rompack_lib)
  target_compile_definitions(test_tools PRIVATE ROMPACK_ASSETS="${CMAKE_SOURCE_DIR}/assets"
                                                ROMPACK_BINARY="$<TARGET_FILE:rompack>")
  # Some tests run the tool itself, to see what it prints.
  add_dependencies(test_tools rompack)
endif()
