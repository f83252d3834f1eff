/*
 * Turns requested seconds into whole frames and pulls them from the mixer in blocks of at most
 * BlockFrames, reusing one interleaved stereo buffer.
 */
#include "engine/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Quorvane::Engine {

VirtualAudioDevice::VirtualAudioDevice(Mixer& mixer) : _mixer(mixer), _block(2 * BlockFrames) {
  _mixer.SetRecordEvents(true);
}

void VirtualAudioDevice::Advance(double seconds) {
  // Written as a negation so NaN is refused too; it would otherwise stick in _pendingFrames.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  _pendingFrames += seconds * _mixer.OutputRate();
  // The tiny allowance keeps 0.1 s steps from losing a frame to rounding.
  const auto whole = static_cast<std::int64_t>(std::floor(_pendingFrames + 1e-6));
  _pendingFrames = std::max(0.0, _pendingFrames - static_cast<double>(whole));
  AdvanceFrames(whole);
}

void VirtualAudioDevice::AdvanceFrames(std::int64_t frames) {
  while (frames > 0) {
    // 1200 frames are mixed as 512, 512 and 176.
    const int n = static_cast<int>(std::min<std::int64_t>(frames, BlockFrames));
    _mixer.Mix(_block.data(), n);
    if (_capture) _captured.insert(_captured.end(), _block.begin(), _block.begin() + 2 * n);
    frames -= n;
  }
}

}  // namespace Quorvane::Engine
