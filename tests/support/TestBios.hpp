#pragma once
// A BIOS of the tests' own: a recording frame buffer, a scripted millisecond clock, recorded sound
// buffers and mixers, and a log of every call in order. boot() starts a kernel on it in one line:
//   auto k = support::TestKernel::boot(support::testRom().build(), [] { return std::make_shared<MyScene>(); });
//   k.frame(0.5);   // update(0.5) then render, with the clock advanced by 500 ms
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/RecordingFrameBuffer.hpp"
#include "support/RomBuilder.hpp"
#include "support/TestAudio.hpp"
#include "vek/Resolution.hpp"
#include "vek/VEK.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/features/Feature.hpp"

namespace support {

class TestBios : public vek::bios::BIOS {
public:
    TestBios();

    void connect(std::weak_ptr<vek::VEK> vek) override;
    std::shared_ptr<vek::audio::IAudioBuffer> createAudioBuffer(vek::audio::IAudioStream& stream) override;
    std::shared_ptr<vek::audio::AudioMixer> createAudioMixer() override;
    std::shared_ptr<vek::display::FrameBuffer> createFrameBuffer(int width, int height,
                                                                 std::shared_ptr<vek::Palette> palette) override;
    std::shared_ptr<vek::storage::IStorage> createStorage() override;
    std::int64_t getTimer() override { return timeMs; }

    // "connect", "createFrameBuffer 256x240", "createStorage", "createAudioBuffer", "createAudioMixer".
    std::vector<std::string> calls;
    std::int64_t timeMs = 0;
    // When set, createAudioBuffer throws vek::Error with this text.
    std::optional<std::string> audioBufferError;

    std::weak_ptr<vek::VEK> kernel;  // what connect was given
    std::shared_ptr<RecordingFrameBuffer> frameBuffer;
    std::vector<std::shared_ptr<TestAudioBuffer>> buffers;  // in creation order
    std::vector<std::shared_ptr<TestAudioMixer>> mixers;    // in creation order
};

struct TestKernel {
    std::shared_ptr<TestBios> bios;
    std::shared_ptr<vek::VEK> vek;

    static TestKernel boot(std::shared_ptr<vek::rom::Rom> rom, std::function<std::shared_ptr<vek::Scene>()> main = {},
                           std::optional<std::vector<vek::features::FeatureClass>> features = std::nullopt,
                           vek::Resolution resolution = vek::Resolution::PIXELS(256, 240),
                           std::shared_ptr<TestBios> bios = nullptr);

    // One platform frame as the backend runs it: the clock moves by dt, then update(dt) and render().
    void frame(double dt);
    // The mixer the BIOS made for a scene, as its test double.
    static std::shared_ptr<TestAudioMixer> mixerOf(const vek::Scene& scene);
};

// A small valid ROM: a four-grey palette, the font "kernal" (8-pixel glyphs for " A") and the mono
// 16-bit sound "shot" of 4 frames; withLogo adds the 16 x 8 sprite "vek_logo" filled with index 3.
RomBuilder testRom(bool withLogo = false);

}  // namespace support
