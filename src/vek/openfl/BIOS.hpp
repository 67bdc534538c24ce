#pragma once
// The BIOS on the platform layer: frames come from the stage's enterFrame, stage input goes to the
// kernel's devices, the frame buffer is a bitmap fitted to the stage, sounds are platform sounds.
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/Bitmap.hpp"
#include "plat/DisplayObjectContainer.hpp"
#include "plat/Events.hpp"
#include "plat/Listeners.hpp"
#include "plat/Subscription.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/openfl/FrameBuffer.hpp"

namespace plat {
class Platform;
class Stage;
}  // namespace plat

namespace vek::openfl {

class BIOS : public bios::BIOS {
public:
    static constexpr const char* kClassName = "vek.openfl.BIOS";

    // The container must be on the stage of the running platform (vek::Error otherwise); the frame
    // listener is added here and does nothing until connect.
    explicit BIOS(std::shared_ptr<plat::DisplayObjectContainer> container, bool autosize = true);
    ~BIOS() override;

    void connect(std::weak_ptr<VEK> kernel) override;
    std::shared_ptr<audio::IAudioBuffer> createAudioBuffer(audio::IAudioStream& stream) override;
    std::shared_ptr<audio::AudioMixer> createAudioMixer() override;
    std::shared_ptr<display::FrameBuffer> createFrameBuffer(int width, int height,
                                                            std::shared_ptr<Palette> palette) override;
    std::shared_ptr<storage::IStorage> createStorage() override;
    std::int64_t getTimer() override;

    // One frame: update by the whole milliseconds since the last one, then render. Nothing before connect.
    void onEnterFrame();
    // Fits the bitmap into the stage at the largest scale that shows all of it, centred.
    void resize();

    std::shared_ptr<plat::Bitmap> bitmap;
    std::shared_ptr<plat::DisplayObjectContainer> container;
    std::weak_ptr<VEK> vek;
    bool autosize;
    std::int64_t lastTime = 0;  // milliseconds
    std::shared_ptr<FrameBuffer> frameBuffer;

private:
    // The frame-buffer point of a stage mouse event, truncated; false while there is no bitmap.
    bool framePoint(const plat::MouseEvent& e, int& x, int& y) const;

    plat::Platform* platform_;
    plat::Stage* stage_;
    // Dropped with the BIOS; a stage that went first (its platform ended) has nothing left to remove.
    std::vector<plat::Subscription> listeners_;
};

}  // namespace vek::openfl
