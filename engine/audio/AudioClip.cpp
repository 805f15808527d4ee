/*
 * Decodes WAV and OGG files into 16-bit samples held in memory. DecodeAudioFile picks the decoder
 * by extension. On the WAV path ReadWavLayout walks the chunks and leaves the file at the first
 * sample, so DecodeWav can read the data straight on. Errors are worded as the rest of a sentence
 * ("is cut short"), to be put after a file name.
 */
#include "engine/audio/AudioClip.h"

#include <cstdio>
#include <cstring>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {
uint32_t ReadU32(const unsigned char* p) {
  // The top byte is widened before its shift: as a plain int, a byte of 128 or more shifted by 24
  // would run into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool DecodeWav(const std::filesystem::path& file, AudioClip& out, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
  if (!f) {
    error = "cannot be opened";
    return false;
  }
  WavLayout layout;
  if (!ReadWavLayout(f.get(), layout, error)) return false;
  const int bytesPerSample = layout.bitsPerSample / 8;
  std::vector<unsigned char> raw(layout.dataBytes);
  if (std::fread(raw.data(), 1, raw.size(), f.get()) != raw.size()) {
    error = "is cut short";
    return false;
  }
  out.samples.resize(raw.size() / static_cast<size_t>(bytesPerSample));
  // 8-bit WAV samples are unsigned with silence at 128, so they are centred and scaled up: 128
  // becomes 0, 255 becomes 32512 and 0 becomes -32768.
  for (size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] =
        bytesPerSample == 2 ? static_cast<int16_t>(ReadU16(&raw[i * 2])) : static_cast<int16_t>((raw[i] - 128) << 8);
  out.channels = layout.channels;
  out.sampleRate = layout.sampleRate;
  return true;
}

bool DecodeOgg(const std::filesystem::path& file, AudioClip& out, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
  if (frames <= 0 || !data || channels < 1 || channels > 2) {
    std::free(data);
    error = "is not a readable OGG Vorbis file";
    return false;
  }
  // The decoder counts frames per channel, so 1000 stereo frames are 2000 values. They are copied
  // because the decoder's own block must be given back with free.
  out.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(data);
  out.channels = channels;
  out.sampleRate = rate;
  return true;
}
} // namespace

bool ReadWavLayout(std::FILE* f, WavLayout& out, std::string& error) {
  unsigned char head[12];
  if (std::fread(head, 1, 12, f) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "is not a WAV file";
    return false;
  }
  bool haveFormat = false;
  // Chunks of other kinds may stand before the format or the data and are skipped. A seek past the
  // end does not fail, but the next header read does, which ends the loop.
  for (;;) {
    unsigned char chunk[8];
    if (std::fread(chunk, 1, 8, f) != 8) {
      error = haveFormat ? "has no sound data" : "has no format chunk";
      return false;
    }
    const uint32_t size = ReadU32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || std::fread(fmt, 1, 16, f) != 16) {
        error = "has a damaged format chunk";
        return false;
      }
      // Plain PCM, or the extensible header that writers use for the same samples.
      const uint16_t tag = ReadU16(fmt);
      if (tag != 1 && tag != 0xFFFE) {
        error = "is not plain PCM";
        return false;
      }
      out.channels = ReadU16(fmt + 2);
      out.sampleRate = static_cast<int>(ReadU32(fmt + 4));
      out.bitsPerSample = ReadU16(fmt + 14);
      if (out.channels < 1 || out.channels > 2 || (out.bitsPerSample != 8 && out.bitsPerSample != 16) ||
          out.sampleRate < 1000 || out.sampleRate > 192000) {
        error = "has an unsupported format (mono or stereo, 8 or 16 bits)";
        return false;
      }
      haveFormat = true;
      // Skips what is left of the chunk after the 16 bytes read, plus the pad byte that follows an
      // odd size: a size of 18 skips 2 more bytes.
      std::fseek(f, static_cast<long>(size) - 16 + static_cast<long>(size & 1), SEEK_CUR);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "has sound data before its format";
        return false;
      }
      out.dataOffset = std::ftell(f);
      std::fseek(f, 0, SEEK_END);
      const long available = std::ftell(f) - out.dataOffset;
      std::fseek(f, out.dataOffset, SEEK_SET);
      // Streaming writers leave the size open (0 or all ones); take what the file holds.
      out.dataBytes = (size == 0 || size == 0xFFFFFFFFu || static_cast<long>(size) > available)
                          ? static_cast<uint32_t>(available)
                          : size;
      // Cuts a partial last frame off, so stereo samples stay paired: 16-bit stereo has 4-byte
      // frames, and 1003 bytes become 1000. The format check above keeps the divisor at 1 or more.
      const uint32_t frame = static_cast<uint32_t>(out.channels * out.bitsPerSample / 8);
      out.dataBytes -= out.dataBytes % frame;
      return true;
    } else {
      std::fseek(f, static_cast<long>(size) + static_cast<long>(size & 1), SEEK_CUR);
    }
  }
}

bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& out, std::string& error) {
  std::string ext = file.extension().string();
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII letters.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  out.file = file;
  // Any extension other than .ogg goes to the WAV decoder, whose header check turns away files of
  // other kinds.
  bool ok = ext == ".ogg" ? DecodeOgg(file, out, error) : DecodeWav(file, out, error);
  // A WAV with an empty data chunk decodes without an error, so it is caught here.
  if (ok && out.samples.empty()) {
    error = "holds no samples";
    ok = false;
  }
  return ok;
}

} // namespace engine
