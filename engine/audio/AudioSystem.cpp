/*
 * Plays loaded clips on a fixed pool of OpenAL sources, and keeps the clips, channel settings and
 * listener while no device is open. Open and WatchDevice both lead to AttachDevice, which creates
 * the sources and uploads the clips. DetachDevice releases them and must run before the device
 * closes, because the AL calls need its context. Play sets up a voice chosen by FreeVoice, and
 * Update drives the search for a lost device and the music.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>

namespace engine {
namespace {
// Sounds at the player (about the camera's height away) play at full volume and fade with
// distance beyond it; past the far distance they keep their quietest level.
constexpr float kReferenceDistance = 18;
// Under the clamped inverse distance model, with OpenAL's default rolloff of 1, the gain is 18 /
// distance: 0.5 at 36 and 0.2 from 90 on.
constexpr float kMaxDistance = 90;
// Headroom for a fight's worth of sounds over the music: the mix stays clear of clipping.
constexpr float kMasterGain = 0.7f;
// OpenAL accepts only pitches above zero, so a request of 0 or less is raised to this floor.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4;
} // namespace

AudioSystem::AudioSystem() : _music(std::make_unique<MusicStream>()) {}

// Runs while the device, the voices and the music still exist; the members are destroyed only
// after this body.
AudioSystem::~AudioSystem() { Close(); }

AudioSystem& AudioSystem::Main() {
  static AudioSystem system;
  return system;
}

bool AudioSystem::Open(const AudioOutput& output) {
  Close();
  _output = output;
  // Set before the attempt, so that WatchDevice keeps looking for a device when this one fails.
  _wanted = true;
  std::string error;
  if (!_device.Open(output, error)) {
    if (!_warnedMissing) Log::Warning("No sound ({0}); the game runs silently.", error);
    _warnedMissing = true;
    _retryWait = kDeviceRetrySeconds;
    _retryIn = _retryWait;
    return false;
  }
  _warnedMissing = false;
  Log::Info("Sound plays on '{0}'.", _device.Name());
  AttachDevice();
  return true;
}

void AudioSystem::Close() {
  _wanted = false;
  DetachDevice();
  _device.Close();
}

// Needs an open device with its context current. Clip buffers must be 0 here, as DetachDevice
// leaves them, or Upload skips them.
void AudioSystem::AttachDevice() {
  for (Voice& v : _voices) {
    alGenSources(1, &v.source);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(v.source, AL_MAX_DISTANCE, kMaxDistance);
    v.clip = -1;
  }
  for (auto& clip : _clips) Upload(*clip);
  alListenerf(AL_GAIN, kMasterGain);
  // Sends the listener again, since SetListener only stores it while there is no device.
  SetListener(_listener, _forward, _up);
  _music->AttachDevice();
}

void AudioSystem::DetachDevice() {
  if (!_device.IsOpen()) return;
  _music->DetachDevice();
  // Sources go before buffers: OpenAL refuses to delete a buffer that a source still holds.
  for (Voice& v : _voices) {
    if (!v.source) continue;
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    v = Voice{};
  }
  for (auto& clip : _clips)
    if (clip->buffer) {
      alDeleteBuffers(1, &clip->buffer);
      clip->buffer = 0;
    }
}

void AudioSystem::Upload(AudioClip& clip) {
  if (!_device.IsOpen() || clip.buffer) return;
  alGenBuffers(1, &clip.buffer);
  alBufferData(clip.buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
}

int AudioSystem::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
  }
  // A folder that cannot be opened sets `ec` and gives an empty loop, so the failure is reported
  // here.
  if (ec) {
    Log::Warning("Sound folder '{0}' cannot be read ({1}); the game runs without its sounds.", folder.string(),
                 ec.message());
    return 0;
  }
  // WAVs first, so an OGG of the same name replaces its WAV.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::pair(a.extension() != ".wav", a.filename()) < std::pair(b.extension() != ".wav", b.filename());
  });
  // Counts files, not names: hit.wav and hit.ogg both loading add 2, though one clip remains.
  int loaded = 0;
  for (const auto& f : files) loaded += LoadClip(f.stem().string(), f) ? 1 : 0;
  return loaded;
}

bool AudioSystem::LoadClip(const std::string& name, const std::filesystem::path& file) {
  auto clip = std::make_unique<AudioClip>();
  std::string error;
  if (!DecodeAudioFile(file, *clip, error)) {
    Log::Warning("Sound file '{0}' {1}; that sound is silent.", file.string(), error);
    return false;
  }
  clip->name = name;
  // A clip of the same name is replaced in its slot, so indices that callers already hold stay
  // valid. Voices using it are stopped and let go of the buffer first, because a buffer in use
  // cannot be deleted.
  if (auto it = _byName.find(name); it != _byName.end()) {
    AudioClip& old = *_clips[static_cast<size_t>(it->second)];
    for (Voice& v : _voices)
      if (v.clip == it->second && v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
      }
    if (old.buffer) alDeleteBuffers(1, &old.buffer);
    // The new clip comes with buffer 0, so Upload does not take it for one already uploaded.
    old = std::move(*clip);
    Upload(old);
    return true;
  }
  Upload(*clip);
  _byName.emplace(name, static_cast<int>(_clips.size()));
  _clips.push_back(std::move(clip));
  return true;
}

int AudioSystem::ClipIndex(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? -1 : it->second;
}

const AudioClip* AudioSystem::Clip(int index) const {
  return index >= 0 && index < static_cast<int>(_clips.size()) ? _clips[static_cast<size_t>(index)].get() : nullptr;
}

// Indices handed out before this call no longer hold. Forgetting the warned names lets a missing
// sound be reported once more.
void AudioSystem::ClearClips() {
  for (Voice& v : _voices)
    if (v.source) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      v.clip = -1;
    }
  for (auto& clip : _clips)
    if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
  _clips.clear();
  _byName.clear();
  _warnedNames.clear();
}

// Takes the first voice that is not playing. When all 32 play, the lowest `started` loses: with
// stamps 5 to 36, the voice stamped 5 is reused. A voice without a clip counts as stopped and its
// source is not queried.
int AudioSystem::FreeVoice() const {
  int oldest = 0;
  for (int i = 0; i < kVoices; ++i) {
    const Voice& v = _voices[static_cast<size_t>(i)];
    ALint state = AL_STOPPED;
    if (v.clip >= 0) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return i;
    if (v.started < _voices[static_cast<size_t>(oldest)].started) oldest = i;
  }
  return oldest; // every voice busy: the oldest sound gives way
}

int AudioSystem::Play(int clip, AudioChannel channel, float volume, float pitch, const Vec3* position) {
  // Counts silent requests too, and doubles as the clock that stamps voices for FreeVoice.
  ++_plays;
  const AudioClip* c = Clip(clip);
  if (!c || !_device.IsOpen() || !c->buffer) return -1;
  const int index = FreeVoice();
  Voice& v = _voices[static_cast<size_t>(index)];
  // A playing source does not accept a new buffer, so it is stopped first.
  alSourceStop(v.source);
  v.clip = clip;
  v.channel = channel;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.started = _plays;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(c->buffer));
  alSourcef(v.source, AL_GAIN, v.volume * Gain(channel));
  alSourcef(v.source, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
  // Both branches set the relative flag and the position, because a reused source keeps those of
  // its last sound. Relative at 0, 0, 0 means at the listener, wherever it moves. OpenAL places
  // only mono clips in space; stereo ones play without distance.
  if (position) {
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v.source, AL_POSITION, position->x, position->y, position->z);
  } else {
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
  }
  alSourcePlay(v.source);
  return index;
}

int AudioSystem::Play(const std::string& name, AudioChannel channel, float volume, float pitch, const Vec3* position) {
  const int clip = ClipIndex(name);
  if (clip < 0) {
    // Counted here because the overload by index, which counts the other requests, is not reached.
    ++_plays;
    if (_warnedNames.insert(name).second) Log::Warning("Sound '{0}' has no file; it is silent.", name);
    return -1;
  }
  return Play(clip, channel, volume, pitch, position);
}

int AudioSystem::VoicesPlaying() const {
  int playing = 0;
  for (const Voice& v : _voices) {
    if (!v.source || v.clip < 0) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    playing += state == AL_PLAYING ? 1 : 0;
  }
  return playing;
}

float AudioSystem::VoiceGain(int voice) const {
  if (voice < 0 || voice >= kVoices || !_voices[static_cast<size_t>(voice)].source) return 0;
  ALfloat gain = 0;
  alGetSourcef(_voices[static_cast<size_t>(voice)].source, AL_GAIN, &gain);
  return gain;
}

void AudioSystem::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
  _listener = position;
  _forward = forward;
  _up = up;
  if (!_device.IsOpen()) return;
  // OpenAL wants both vectors in one array, forward first and then up.
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

float AudioSystem::Gain(AudioChannel channel) const {
  const Channel& c = _channels[Index(channel)];
  // Muting leaves the stored volume alone, so unmuting brings the old level back.
  return c.muted ? 0.0f : c.volume;
}

void AudioSystem::SetMuted(AudioChannel channel, bool muted) {
  _channels[Index(channel)].muted = muted;
  ApplyChannelGain(channel);
}

void AudioSystem::SetVolume(AudioChannel channel, float volume) {
  _channels[Index(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyChannelGain(channel);
}

void AudioSystem::ApplyChannelGain(AudioChannel channel) {
  if (channel == AudioChannel::Music) {
    // No time has passed, so the step is 0 and only the gain is new.
    _music->Update(0, Gain(channel));
    return;
  }
  if (!_device.IsOpen()) return;
  // Starts from the voice's own volume, not its present gain, so changes do not pile up: a voice
  // at 0.5 goes to 0.2 on a channel at 0.4, and back to 0.5 at 1.
  for (const Voice& v : _voices)
    if (v.clip >= 0 && v.channel == channel) alSourcef(v.source, AL_GAIN, v.volume * Gain(channel));
}

bool AudioSystem::PlayMusic(const std::filesystem::path& file, float fadeSeconds) {
  // Asking for the track that is already open does not open the file again.
  if (_music->IsOpen() && _music->File() == file) {
    _music->Play(fadeSeconds);
    return true;
  }
  _music->DetachDevice();
  std::string error;
  if (!_music->Open(file, error)) {
    Log::Warning("Music file '{0}' {1}; no music plays.", file.string(), error);
    return false;
  }
  // Without a device the track is still opened and started; AttachDevice connects it when a device
  // comes.
  if (_device.IsOpen()) _music->AttachDevice();
  _music->Play(fadeSeconds);
  return true;
}

void AudioSystem::StopMusic(float fadeSeconds) { _music->Stop(fadeSeconds); }

// One timer serves two jobs: with a device open it checks the connection about once a second, and
// without one it spaces out the attempts to open it. After Close it does nothing.
void AudioSystem::WatchDevice(float realDt) {
  if (!_wanted) return;
  _retryIn -= realDt;
  if (_retryIn > 0) return;
  if (_device.IsOpen()) {
    _retryIn = 1;
    if (_device.Connected()) return;
    Log::Warning("The sound device '{0}' went away; the game runs silently until it is back.", _device.Name());
    _warnedMissing = true;
    // The sources and buffers are released while the context still exists, before the device
    // closes.
    DetachDevice();
    _device.Close();
    _retryWait = kDeviceRetrySeconds;
    _retryIn = _retryWait;
    return;
  }
  // The wait doubles before each attempt, so after a loss the looks come 3, 6, 12, 24, 48 and then
  // 60 seconds apart.
  _retryWait = std::min(_retryWait * 2, kDeviceRetryMaxSeconds);
  _retryIn = _retryWait;
  std::string error;
  // Opens the device directly, because AudioSystem::Open would set the wait back to its start on
  // each failure.
  if (_device.Open(_output, error)) {
    Log::Info("Sound is back on '{0}'.", _device.Name());
    _warnedMissing = false;
    AttachDevice();
  }
}

void AudioSystem::Update(float realDt) {
  // Comes first, so the music update already meets the device as it is after a loss or a return.
  WatchDevice(realDt);
  _music->Update(realDt, Gain(AudioChannel::Music));
}

} // namespace engine
