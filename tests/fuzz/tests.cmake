# Fuzzing: seeds written by this build, then a clang build of each libFuzzer target that runs for a
# bounded time. Skipped, with a message, where clang is missing. The reader's target takes ROM images;
# the boot's target takes edit scripts for the default ROM and plays the edited game.
vek_executable(rom_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/RomSeeds.cpp)
target_link_libraries(rom_fuzz_seeds PRIVATE test_support)
# The boot seeds need nothing of the game; the seed files are written as the reader's are.
vek_executable(boot_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/BootSeeds.cpp)
target_link_libraries(boot_fuzz_seeds PRIVATE test_seed_files)

set(ROM_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
add_test(NAME rom_fuzz_seeds COMMAND rom_fuzz_seeds ${ROM_FUZZ_DIR}/seeds)
set_tests_properties(rom_fuzz_seeds PROPERTIES FIXTURES_SETUP rom_fuzz_corpus)
add_test(NAME boot_fuzz_seeds COMMAND boot_fuzz_seeds ${ROM_FUZZ_DIR}/boot-seeds)
set_tests_properties(boot_fuzz_seeds PROPERTIES FIXTURES_SETUP boot_fuzz_corpus)

set(VEK_FUZZ_SECONDS 60 CACHE STRING "How long ctest runs the ROM fuzzer")
add_test(NAME rom_fuzz
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh ${CMAKE_SOURCE_DIR} ${ROM_FUZZ_DIR}/build
                 ${ROM_FUZZ_DIR}/seeds ${VEK_FUZZ_SECONDS})
set_tests_properties(rom_fuzz PROPERTIES FIXTURES_REQUIRED rom_fuzz_corpus SKIP_RETURN_CODE 77 TIMEOUT 1200
                                         PROCESSORS 2)

set(VEK_BOOT_FUZZ_SECONDS 40 CACHE STRING "How long ctest runs the boot fuzzer")
add_test(NAME boot_fuzz
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh ${CMAKE_SOURCE_DIR} ${ROM_FUZZ_DIR}/boot-build
                 ${ROM_FUZZ_DIR}/boot-seeds ${VEK_BOOT_FUZZ_SECONDS} boot_fuzz)
set_tests_properties(boot_fuzz PROPERTIES FIXTURES_REQUIRED boot_fuzz_corpus SKIP_RETURN_CODE 77 TIMEOUT 1200
                                          PROCESSORS 2 ENVIRONMENT "VEK_BOOT_ROM=${CMAKE_BINARY_DIR}/rom.bin")
# The fuzzers are a clang build of their own, the same from any tree: ./test runs them in one tree only.
set_tests_properties(rom_fuzz_seeds boot_fuzz_seeds rom_fuzz boot_fuzz PROPERTIES LABELS fuzz)
