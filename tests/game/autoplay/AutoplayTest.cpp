// The automatic player's two runs, for three seeds.
#include <gtest/gtest.h>

#include "AutoplayRun.hpp"

namespace {

// Each test gets its own AutoplayRun, booted with the parameter as its seed.
class Autoplay : public testing::TestWithParam<std::uint64_t> {
protected:
    // A fatal failure while booting, such as a missing rom.bin, keeps the test body from running.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(run.begin(GetParam())); }
    void TearDown() override { run.end(); }

    autoplay::AutoplayRun run;
};

TEST_P(Autoplay, PlaysThroughTheDungeonToVictoryAndQuitsFromTheConsole) { run.victoryRun(); }

TEST_P(Autoplay, StandsStillUntilItDiesThenStartsAgainFromTheMenu) { run.deathRun(); }

// Three seeds for each of the two runs give six tests.
INSTANTIATE_TEST_SUITE_P(Seeds, Autoplay, testing::Values(1u, 2u, 3u));

}  // namespace
