# ROM fuzzing: seeds written by the test ROM builder (this build), then a clang build of the
# libFuzzer target that runs for a bounded time. Skipped, with a message, where clang is missing.
add_executable(rom_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/RomSeeds.cpp)
target_link_libraries(rom_fuzz_seeds PRIVATE test_support)

set(ROM_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
add_test(NAME rom_fuzz_seeds COMMAND rom_fuzz_seeds ${ROM_FUZZ_DIR}/seeds)
set_tests_properties(rom_fuzz_seeds PROPERTIES FIXTURES_SETUP rom_fuzz_corpus)

set(VEK_FUZZ_SECONDS 60 CACHE STRING "How long ctest runs the ROM fuzzer")
add_test(NAME rom_fuzz
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh ${CMAKE_SOURCE_DIR} ${ROM_FUZZ_DIR}/build
                 ${ROM_FUZZ_DIR}/seeds ${VEK_FUZZ_SECONDS})
set_tests_properties(rom_fuzz PROPERTIES FIXTURES_REQUIRED rom_fuzz_corpus SKIP_RETURN_CODE 77 TIMEOUT 1200
                                         PROCESSORS 2)
