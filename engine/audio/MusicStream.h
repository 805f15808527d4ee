#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

/// One looping music track streamed from its file (WAV or OGG) through a few queued buffers,
/// with fades. Refilling reads into one buffer kept for the stream's life: no allocation while
/// it plays.
class MusicStream {
public:
  MusicStream();
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  /// Opens `file` for streaming (no device needed). False with a reason when it cannot be read.
  bool Open(const std::filesystem::path& file, std::string& error);
  /// Starts (or restarts) playing from where the file is, fading in over `fadeSeconds`.
  void Play(float fadeSeconds);
  /// Fades out over `fadeSeconds`, then stops (at once for 0).
  void Stop(float fadeSeconds);
  /// Refills played buffers and moves the fade on by `realDt`. `gain` is the music channel's.
  void Update(float realDt, float gain);
  /// Makes the device's source and buffers (after a device came) or drops them (before it goes).
  void AttachDevice();
  void DetachDevice();

  bool IsOpen() const { return _wav || _ogg; }
  bool Playing() const { return _playing; }
  float FadeLevel() const { return _fade; }
  /// The gain last given to the source (fade x channel gain).
  float SourceGain() const { return _sourceGain; }
  unsigned Source() const { return _source; }
  const std::filesystem::path& File() const { return _file; }

private:
  static constexpr int kBuffers = 4;
  static constexpr int kFramesPerBuffer = 4096;

  void CloseFile();
  /// Fills `_chunk` from the file, looping at its end; returns the frames read.
  int ReadFrames(int frames);
  void Rewind();
  void QueueBuffer(unsigned buffer);

  std::filesystem::path _file;
  std::FILE* _wav = nullptr;
  long _wavDataOffset = 0;
  uint32_t _wavDataBytes = 0;
  uint32_t _wavPosition = 0;
  int _wavBits = 16;
  stb_vorbis* _ogg = nullptr;
  int _channels = 1;
  int _sampleRate = 22050;

  std::vector<int16_t> _chunk;
  std::vector<unsigned char> _raw;
  std::array<unsigned, kBuffers> _buffers{};
  unsigned _source = 0;

  bool _playing = false;
  float _fade = 0;
  float _fadeTarget = 0;
  float _fadeSpeed = 0;
  float _sourceGain = 0;
};

} // namespace engine
