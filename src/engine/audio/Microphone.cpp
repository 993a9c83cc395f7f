/*
 * Captures mono 16-bit sound through OpenAL, holding a device only between Start and Stop. device_
 * doubles as the recording flag, so Stop and Read do nothing while it is null.
 */
#include "engine/audio/Microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "base/Log.h"

namespace vantrel {

Microphone::~Microphone() {
    Stop();
}

bool Microphone::Start(int frequency) {
    Stop();
    // Checked after Stop, so a refused rate still ends the earlier capture.
    if (frequency < 8000 || frequency > 48000) return false;
    // Half a second of room: reads come at least once a frame.
    ALCdevice* device =
        alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(frequency), AL_FORMAT_MONO16, frequency / 2);
    if (!device) {
        Log::Warning("No microphone: voice capture is off");
        return false;
    }
    alcCaptureStart(device);
    device_ = device;
    frequency_ = frequency;
    return true;
}

void Microphone::Stop() {
    if (!device_) return;
    auto* device = static_cast<ALCdevice*>(device_);
    alcCaptureStop(device);
    alcCaptureCloseDevice(device);
    device_ = nullptr;
}

void Microphone::Read(std::vector<int16_t>& out) {
    if (!device_) return;
    auto* device = static_cast<ALCdevice*>(device_);
    ALCint available = 0;
    alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &available);
    if (available <= 0) return;
    // The old size marks where new samples go, keeping what the caller already gathered.
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(available));
    alcCaptureSamples(device, out.data() + at, available);
}

}  // namespace vantrel
