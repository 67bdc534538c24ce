// A refusal of the heap while sounds play, on the headless platform's clocked sound: wherever the room runs
// out in starting a sound or in a sound's end, the run ends in the guard's box, and stopping channels and
// tearing the platform down take no heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/HeadlessPlatform.hpp"
#include "support/AudioRefusal.hpp"

namespace {

using support::AudioPath;

TEST(AudioRefusal, EveryRoomOnTheClockedSoundEndsInTheBox) {
    const auto headless = [] { return std::unique_ptr<plat::Platform>(plat::headless::createPlatform()); };
    for (const AudioPath path : {AudioPath::Start, AudioPath::SoundsEnd}) {
        for (std::size_t room = 0; room <= 2048; room += 8) {
            SCOPED_TRACE(testing::Message()
                         << (path == AudioPath::Start ? "start" : "sound's end") << ", room " << room);
            const support::Refusal r = support::refuseAudio(headless, path, room);
            EXPECT_EQ(r.code, -1);
            EXPECT_EQ(r.boxes, std::vector<std::string>{"Error: Out of memory"});
            EXPECT_EQ(r.afterRefusal, 0u) << "stopping and the teardown took heap";
        }
    }
}

}  // namespace
