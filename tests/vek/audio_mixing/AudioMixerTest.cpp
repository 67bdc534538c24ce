/*
 * Exercises AudioMixer bookkeeping through the support test doubles. play looks a name up in the
 * shared AudioBufferCache, asks createAudioChannel for a channel, starts it and lists it in
 * playing until the channel reports its end; pause and resume act only on listed channels. SetUp
 * swaps the global trace sink for one that collects lines, so missing buffers can be checked by
 * message, and TearDown restores it. The base AudioChannel and AudioMixer are checked to throw
 * NotImplementedError for each operation they leave to subclasses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestAudio.hpp"
#include "vek/Error.hpp"
#include "vek/Trace.hpp"
#include "vek/audio/AudioBufferCache.hpp"

using support::TestAudioBuffer;
using support::TestAudioChannel;
using support::TestAudioMixer;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

class MixerTest : public testing::Test {
protected:
    void SetUp() override {
        // The old sink is kept so TearDown can restore it. Otherwise later tests would still trace
        // into a lambda that captures this destroyed fixture.
        previousSink_ = vek::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        mixer.audioBufferCache = std::make_shared<vek::audio::AudioBufferCache>();
        mixer.audioBufferCache->put("shot", shot);
        mixer.audioBufferCache->put("hit", hit);
    }
    void TearDown() override { vek::setTraceSink(previousSink_); }

    // Returns null when play returned nothing or a channel of another type, so ASSERT_TRUE on the
    // result catches both cases.
    std::shared_ptr<TestAudioChannel> as(const std::shared_ptr<vek::audio::AudioChannel>& c) {
        return std::dynamic_pointer_cast<TestAudioChannel>(c);
    }

    std::shared_ptr<TestAudioBuffer> shot = std::make_shared<TestAudioBuffer>("shot", 1, 10, 8000);
    std::shared_ptr<TestAudioBuffer> hit = std::make_shared<TestAudioBuffer>("hit", 2, 20, 22050);
    TestAudioMixer mixer;
    std::vector<std::string> traces;

private:
    vek::TraceSink previousSink_;
};

}  // namespace

// When both a name and a buffer are passed, the cached buffer for the name plays. With no name,
// the given buffer plays. Channels are appended to playing in the order they were started.
TEST_F(MixerTest, PlayStartsTheNamedBufferAndANameBeatsAGivenBuffer) {
    auto a = as(mixer.play("shot", hit, true));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->buffer, shot);
    EXPECT_TRUE(a->loop);
    EXPECT_EQ(a->starts, 1);
    auto b = as(mixer.play(std::nullopt, hit));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->buffer, hit);
    EXPECT_FALSE(b->loop);
    EXPECT_THAT(mixer.playing, ElementsAre(a, b));
    EXPECT_THAT(traces, IsEmpty());
}

// A name missing from the cache traces "<name> - no such audio buffer" and returns null. With no
// name at all, the trace shows "null". No channel is ever created.
TEST_F(MixerTest, AMissingBufferTracesAndPlaysNothing) {
    EXPECT_EQ(mixer.play("boom"), nullptr);
    EXPECT_EQ(mixer.play("boom", shot), nullptr);  // the name decides even when a buffer is given
    EXPECT_EQ(mixer.play(), nullptr);
    EXPECT_THAT(traces,
                ElementsAre(EndsWith(": boom - no such audio buffer"), EndsWith(": boom - no such audio buffer"),
                            EndsWith(": null - no such audio buffer")));
    EXPECT_THAT(mixer.created, IsEmpty());
    EXPECT_THAT(mixer.playing, IsEmpty());
}

// A finished channel leaves playing at once. pause records only playing channels, and a second
// pause adds neither duplicates nor another pause call. resume resumes the recorded channels and
// empties the list, so a second resume does nothing.
TEST_F(MixerTest, EndedChannelsLeaveAndOnlyPlayingOnesArePausedOnceEach) {
    auto a = as(mixer.play("shot"));
    auto b = as(mixer.play("hit"));
    auto c = as(mixer.play("shot"));
    b->finish();
    EXPECT_THAT(mixer.playing, ElementsAre(a, c));

    mixer.pause();
    mixer.pause();
    EXPECT_THAT(mixer.pausedChannels, ElementsAre(a, c));
    EXPECT_THAT(mixer.playing, ElementsAre(a, c));  // paused channels stay listed
    mixer.resume();
    EXPECT_EQ(a->pauses, 1);
    EXPECT_EQ(a->resumes, 1);
    EXPECT_EQ(c->resumes, 1);
    EXPECT_EQ(b->pauses, 0);
    EXPECT_THAT(mixer.pausedChannels, IsEmpty());
    mixer.resume();
    EXPECT_EQ(a->resumes, 1);
}

// finish does not end a looping channel, so it stays listed and is resumed. A channel stopped
// while paused is dropped and never resumed.
TEST_F(MixerTest, ALoopingChannelNeverEndsByItselfAndAStoppedOneIsNotResumed) {
    auto loop = as(mixer.play("shot", nullptr, true));
    auto once = as(mixer.play("hit"));
    loop->finish();
    mixer.pause();
    once->stop();  // ends while paused
    mixer.resume();
    EXPECT_THAT(mixer.playing, ElementsAre(loop));
    EXPECT_EQ(loop->resumes, 1);
    EXPECT_EQ(once->resumes, 0);
}

// The channel ends during start(), before play returns. play must still hand that channel back,
// yet playing stays empty because the end came before it could be listed.
TEST(AudioMixer, AChannelThatEndsInsideStartIsNotLeftPlaying) {
    // An empty sound may end as soon as it starts, before play() returns.
    struct EndsAtOnce : TestAudioChannel {
        using TestAudioChannel::TestAudioChannel;
        void start() override {
            TestAudioChannel::start();
            finish();
        }
    };
    struct Mixer : vek::audio::AudioMixer {
        std::shared_ptr<vek::audio::AudioChannel> createAudioChannel(std::shared_ptr<vek::audio::IAudioBuffer> b,
                                                                     bool loop) override {
            return std::make_shared<EndsAtOnce>(std::move(b), loop);
        }
    } mixer;
    mixer.audioBufferCache = std::make_shared<vek::audio::AudioBufferCache>();
    mixer.audioBufferCache->put("blip", std::make_shared<TestAudioBuffer>("blip", 1, 0, 8000));
    const auto channel = std::dynamic_pointer_cast<TestAudioChannel>(mixer.play("blip"));
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->ended);
    EXPECT_THAT(mixer.playing, IsEmpty());
}

// Each message names the class in dotted form and the operation, followed by " at " and a
// location. stop works on the base class and sends ENDED to each listener once.
TEST(AudioChannel, BaseOperationsAreNotImplementedAndStopReportsTheEnd) {
    vek::audio::AudioChannel base;
    const std::vector<std::pair<const char*, std::function<void()>>> ops{{"isEnded", [&] { base.isEnded(); }},
                                                                         {"isPlaying", [&] { base.isPlaying(); }},
                                                                         {"pause", [&] { base.pause(); }},
                                                                         {"resume", [&] { base.resume(); }},
                                                                         {"start", [&] { base.start(); }}};
    for (const auto& [op, call] : ops) {
        EXPECT_THAT(call, testing::ThrowsMessage<vek::NotImplementedError>(testing::StartsWith(
                              std::string("Not implemented in vek.audio.AudioChannel.") + op + " at ")));
    }
    int ended = 0;
    // Adding the bool comparison counts only ENDED events.
    base.listen([&](const vek::audio::AudioEvent& e) { ended += e == vek::audio::AudioEvent::ENDED; });
    base.stop();
    EXPECT_EQ(ended, 1);

    vek::audio::AudioMixer mixer;
    mixer.audioBufferCache = std::make_shared<vek::audio::AudioBufferCache>();
    mixer.audioBufferCache->put("s", std::make_shared<TestAudioBuffer>("s", 1, 1, 1));
    // The buffer is found, but the base mixer cannot make a channel, so play throws and nothing is
    // listed.
    EXPECT_THAT([&] { mixer.play("s"); }, testing::ThrowsMessage<vek::NotImplementedError>(testing::StartsWith(
                                              "Not implemented in vek.audio.AudioMixer.createAudioChannel at ")));
    EXPECT_THAT(mixer.playing, IsEmpty());
}

// The channel outlives the mixer's scope. Finishing it afterwards must still mark it ended without
// reaching the destroyed mixer.
TEST(AudioChannel, OutlivingItsMixerIsHarmless) {
    std::shared_ptr<TestAudioChannel> kept;
    {
        TestAudioMixer mixer;
        mixer.audioBufferCache = std::make_shared<vek::audio::AudioBufferCache>();
        mixer.audioBufferCache->put("s", std::make_shared<TestAudioBuffer>("s", 1, 1, 1));
        kept = std::dynamic_pointer_cast<TestAudioChannel>(mixer.play("s"));
    }
    kept->finish();  // its mixer is gone; the end must not touch it
    EXPECT_TRUE(kept->ended);
}
