/*
 * Implements the test BIOS, which logs each call's name in order and keeps what it creates for
 * inspection. TestKernel::boot wires a ROM and a main scene factory into a real kernel on that
 * BIOS. frame() then drives the kernel one step at a time with the BIOS clock kept in step.
 * testRom builds the smallest asset set the kernel is booted with here.
 */
#include "support/TestBios.hpp"

#include <utility>

#include "vek/Error.hpp"
#include "vek/Scene.hpp"
#include "vek/audio/IAudioStream.hpp"

namespace support {

TestBios::TestBios() : BIOS("Test") {}

void TestBios::connect(std::weak_ptr<vek::VEK> vek) {
    calls.push_back("connect");
    kernel = std::move(vek);
}

std::shared_ptr<vek::audio::IAudioBuffer> TestBios::createAudioBuffer(vek::audio::IAudioStream& stream) {
    calls.push_back("createAudioBuffer");
    // The throw comes after the call is logged but before anything is buffered, so calls grows
    // while buffers does not.
    if (audioBufferError) throw vek::Error(*audioBufferError);
    // Labels count up from the buffers made so far: buffer0, buffer1 and so on.
    auto b = TestAudioBuffer::fromStream(stream, "buffer" + std::to_string(buffers.size()));
    buffers.push_back(b);
    return b;
}

std::shared_ptr<vek::audio::AudioMixer> TestBios::createAudioMixer() {
    calls.push_back("createAudioMixer");
    auto m = std::make_shared<TestAudioMixer>();
    mixers.push_back(m);
    return m;
}

std::shared_ptr<vek::display::FrameBuffer> TestBios::createFrameBuffer(int width, int height,
                                                                       std::shared_ptr<vek::Palette> palette) {
    calls.push_back("createFrameBuffer " + std::to_string(width) + "x" + std::to_string(height));
    // A second call replaces the kept frame buffer.
    frameBuffer = std::make_shared<RecordingFrameBuffer>(width, height, std::move(palette));
    return frameBuffer;
}

std::shared_ptr<vek::storage::IStorage> TestBios::createStorage() {
    calls.push_back("createStorage");
    return nullptr;
}

TestKernel TestKernel::boot(std::shared_ptr<vek::rom::Rom> rom, std::function<std::shared_ptr<vek::Scene>()> main,
                            std::optional<std::vector<vek::features::FeatureClass>> features,
                            vek::Resolution resolution, std::shared_ptr<TestBios> bios) {
    // Without a given BIOS a fresh one is made, and the caller reaches it through the returned
    // bios.
    if (!bios) bios = std::make_shared<TestBios>();
    vek::VEK::Config config{std::move(rom), resolution, std::move(features), std::move(main)};
    auto kernel = vek::VEK::boot(bios, std::move(config));
    return {std::move(bios), std::move(kernel)};
}

void TestKernel::frame(double dt) {
    // Rounds to the nearest millisecond. A dt of 0.0166 gives 16.6 + 0.5, which truncates to 17
    // ms.
    bios->timeMs += static_cast<std::int64_t>(dt * 1000.0 + 0.5);
    vek->update(dt);
    vek->render();
}

std::shared_ptr<TestAudioMixer> TestKernel::mixerOf(const vek::Scene& scene) {
    // Gives null when the scene's mixer is not a TestAudioMixer.
    return std::dynamic_pointer_cast<TestAudioMixer>(scene.audioMixer);
}

RomBuilder testRom(bool withLogo) {
    RomBuilder b;
    b.palette({0x000000, 0x404040, 0x808080, 0xFFFFFF});
    // Each glyph takes 64 bytes, one per pixel of an 8 x 8 cell.
    vek::Bytes blank(64, 0), block(64, 3);
    b.font("kernal", " A", 8, {blank, block});
    // At 16 bits and one channel, these 8 bytes make 4 frames.
    b.sound("shot", 1, 8000, 16, {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00});
    if (withLogo) b.sprite("vek_logo", 16, 8, {RomBuilder::Frame{100, vek::Bytes(16 * 8, 3)}});
    return b;
}

}  // namespace support
