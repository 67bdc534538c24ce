#pragma once
// A platform sound made by the BIOS from a stream. The framework only stores it and hands it
// back to the backend's mixer; it reads none of these.

namespace vek::audio {

class IAudioBuffer {
public:
    virtual ~IAudioBuffer() = default;
    virtual int numChannel() const = 0;
    virtual int numSamples() const = 0;
    virtual int sampleRate() const = 0;
};

}  // namespace vek::audio
