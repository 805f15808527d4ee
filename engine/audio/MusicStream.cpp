/*
 * Streams one music track from disk into a small ring of OpenAL buffers and ramps its volume. Open
 * picks a decoder and records the sample format, ReadFrames decodes into the shared `_chunk`, and
 * QueueBuffer hands that chunk to the source. Update drives everything after Play: it moves the
 * fade, refills the buffers the source has finished with and carries out a stop once the fade
 * reaches zero. File and fade state live apart from the source, so a track can be opened, played
 * and faded with no device, and AttachDevice picks it up from there.
 */
#include "engine/audio/MusicStream.h"

#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

MusicStream::MusicStream() {
  // Both are sized for the widest frame ReadFrames handles, 16-bit stereo: 4096 frames give 8192
  // samples here and 16384 raw bytes below.
  _chunk.resize(static_cast<size_t>(kFramesPerBuffer) * 2);
  _raw.resize(static_cast<size_t>(kFramesPerBuffer) * 4);
}

MusicStream::~MusicStream() {
  DetachDevice();
  CloseFile();
}

void MusicStream::CloseFile() {
  if (_wav) std::fclose(_wav);
  if (_ogg) stb_vorbis_close(_ogg);
  _wav = nullptr;
  _ogg = nullptr;
}

bool MusicStream::Open(const std::filesystem::path& file, std::string& error) {
  CloseFile();
  _file = file;
  std::string ext = file.extension().string();
  if (ext == ".ogg") {
    int code = 0;
    _ogg = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!_ogg) {
      error = "is not a readable OGG Vorbis file";
      return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(_ogg);
    // ReadFrames asks the decoder for `_channels` channels, so a file with more than two comes out
    // as stereo and still fits `_chunk`.
    _channels = std::clamp(info.channels, 1, 2);
    _sampleRate = static_cast<int>(info.sample_rate);
    return true;
  }
  _wav = std::fopen(file.c_str(), "rb");
  if (!_wav) {
    error = "cannot be opened";
    return false;
  }
  WavLayout layout;
  if (!ReadWavLayout(_wav, layout, error) || layout.dataBytes == 0) {
    if (error.empty()) error = "holds no samples";
    CloseFile();
    return false;
  }
  _channels = layout.channels;
  _sampleRate = layout.sampleRate;
  _wavBits = layout.bitsPerSample;
  _wavDataOffset = layout.dataOffset;
  _wavDataBytes = layout.dataBytes;
  _wavPosition = 0;
  return true;
}

void MusicStream::Rewind() {
  if (_ogg) stb_vorbis_seek_start(_ogg);
  if (_wav) {
    std::fseek(_wav, _wavDataOffset, SEEK_SET);
    _wavPosition = 0;
  }
}

// Loops until `frames` are filled, so one chunk can span the loop point: if the track ends after
// 1000 of 4096 frames, it rewinds and the start of the file lands at frame 1000.
int MusicStream::ReadFrames(int frames) {
  int done = 0;
  bool rewound = false;
  while (done < frames) {
    int got = 0;
    int16_t* dst = _chunk.data() + static_cast<size_t>(done) * static_cast<size_t>(_channels);
    if (_ogg) {
      // The last argument counts shorts, but the result counts frames per channel.
      got = stb_vorbis_get_samples_short_interleaved(_ogg, _channels, dst, (frames - done) * _channels);
    } else if (_wav) {
      const int bytesPerFrame = _channels * _wavBits / 8;
      // Whole frames only: a partial frame at the end of the data is not read, and neither are
      // chunks that follow the samples.
      const uint32_t left = (_wavDataBytes - _wavPosition) / static_cast<uint32_t>(bytesPerFrame);
      const int want = std::min<int>(frames - done, static_cast<int>(left));
      const size_t bytes =
          std::fread(_raw.data(), 1, static_cast<size_t>(want) * static_cast<size_t>(bytesPerFrame), _wav);
      got = static_cast<int>(bytes / static_cast<size_t>(bytesPerFrame));
      _wavPosition += static_cast<uint32_t>(got * bytesPerFrame);
      // 16-bit samples are joined low byte first. 8-bit WAV is unsigned with silence at 128, so
      // 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
      for (int i = 0; i < got * _channels; ++i)
        dst[i] = _wavBits == 16 ? static_cast<int16_t>(_raw[i * 2] | (_raw[i * 2 + 1] << 8))
                                : static_cast<int16_t>((_raw[i] - 128) << 8);
    }
    if (got > 0) {
      done += got;
      rewound = false;
      continue;
    }
    if (rewound) break; // an empty file: give up rather than spin
    Rewind();
    rewound = true;
  }
  return done;
}

void MusicStream::QueueBuffer(unsigned buffer) {
  const int frames = ReadFrames(kFramesPerBuffer);
  if (frames <= 0) return;
  // OpenAL copies the samples, so `_chunk` is free for the next buffer at once. The buffer must
  // not be queued at this point, or the call fails.
  alBufferData(buffer, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _chunk.data(),
               frames * _channels * static_cast<int>(sizeof(int16_t)), _sampleRate);
  alSourceQueueBuffers(_source, 1, &buffer);
}

void MusicStream::AttachDevice() {
  if (_source) return;
  alGenSources(1, &_source);
  alGenBuffers(kBuffers, _buffers.data());
  // Pinned to the listener with no rolloff, so moving through the world never changes the music's
  // volume.
  alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(_source, AL_POSITION, 0, 0, 0);
  alSourcef(_source, AL_ROLLOFF_FACTOR, 0);
  if (_playing && IsOpen()) {
    for (unsigned b : _buffers) QueueBuffer(b);
    alSourcePlay(_source);
  }
}

void MusicStream::DetachDevice() {
  if (!_source) return;
  alSourceStop(_source);
  // Clearing AL_BUFFER empties the queue. OpenAL refuses to delete buffers still attached to a
  // source, so this and the source's deletion come before theirs.
  alSourcei(_source, AL_BUFFER, 0);
  alDeleteSources(1, &_source);
  alDeleteBuffers(kBuffers, _buffers.data());
  _source = 0;
  _buffers.fill(0);
}

void MusicStream::Play(float fadeSeconds) {
  if (!IsOpen()) return;
  _fadeTarget = 1;
  _fadeSpeed = fadeSeconds > 0 ? 1.0f / fadeSeconds : 1e9f;
  // A track still fading out just turns round from its present level, without a jump or a refill.
  if (_playing) return;
  _playing = true;
  _fade = 0;
  if (!_source) return;
  alSourceStop(_source);
  // A source stopped by Update still holds its old buffers; they must be let go before they can be
  // filled again.
  alSourcei(_source, AL_BUFFER, 0);
  for (unsigned b : _buffers) QueueBuffer(b);
  alSourcef(_source, AL_GAIN, 0);
  alSourcePlay(_source);
}

// Only sets the target. Playing() stays true until an Update brings the fade to zero, even with
// `fadeSeconds` 0.
void MusicStream::Stop(float fadeSeconds) {
  _fadeTarget = 0;
  _fadeSpeed = fadeSeconds > 0 ? 1.0f / fadeSeconds : 1e9f;
}

void MusicStream::Update(float realDt, float gain) {
  if (!_playing) return;
  const float step = _fadeSpeed * realDt;
  // Clamped at the target so that a long frame can't overshoot. A 2 second fade has speed 0.5, so
  // a 0.1 second step moves it by 0.05.
  _fade = _fade < _fadeTarget ? std::min(_fadeTarget, _fade + step) : std::max(_fadeTarget, _fade - step);
  if (_fade <= 0 && _fadeTarget <= 0) {
    _playing = false;
    if (_source) alSourceStop(_source);
    return;
  }
  _sourceGain = _fade * gain;
  if (!_source) return;
  alSourcef(_source, AL_GAIN, _sourceGain);
  ALint processed = 0;
  alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(_source, 1, &buffer);
    QueueBuffer(buffer);
  }
  ALint state = 0;
  // Checked after the refill, so a restarted source has fresh buffers to play.
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  // A stall (the process was stopped, the device hiccuped) drains the queue; start again.
  if (state != AL_PLAYING) alSourcePlay(_source);
}

} // namespace engine
