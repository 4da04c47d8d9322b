/*
 * Converts between RIFF WAVE bytes and clips of interleaved floats. DecodeWav walks the chunks
 * after the 12-byte header and skips those it does not know; the format chunk must come before the
 * data chunk, whose samples pass through Sample one by one. The first data chunk ends the
 * decoding. EncodeWav writes a fixed 44-byte header and then 16-bit samples. The byte helpers read
 * and write little-endian integers whatever the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"

namespace Engine {
namespace {

// The caller must ensure four bytes from `at`. The unsigned casts stop bytes of 0x80 and above
// from sign-extending over the others.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

float Sample(std::string_view d, std::size_t at, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::uint32_t u = U32(d, at);
        std::memcpy(&f, &u, sizeof f);
        // NaN would pass through clamp, so non-finite values become silence.
        return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 192 gives 0.5.
        case 8: return (static_cast<std::uint8_t>(d[at]) - 128) / 128.f;
        case 16: return static_cast<std::int16_t>(U16(d, at)) / 32768.f;
        case 24: {
            std::int32_t v = static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
                             static_cast<std::uint8_t>(d[at + 2]) << 16;
            // Bit 23 is the sign: 0xFFFFFF is 16777215, minus 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.f;
        }
        // Dividing as double keeps all 32 bits exact until the final rounding to float.
        default: return static_cast<float>(static_cast<std::int32_t>(U32(d, at)) / 2147483648.0);
    }
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

AudioClipPtr DecodeWav(std::string_view b, std::string name) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        throw ArgumentError("not a RIFF WAVE file: '" + name + "'");
    int channels = 0, frequency = 0, bits = 0;
    bool isFloat = false, haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint32_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        // The loop condition keeps body within b.size(), so this subtraction cannot wrap, whereas
        // body + size could with a 32-bit size_t.
        if (size > b.size() - body) throw ArgumentError("truncated WAVE chunk in '" + name + "'");
        if (id == "fmt ") {
            if (size < 16) throw ArgumentError("short WAVE format chunk in '" + name + "'");
            std::uint16_t format = U16(b, body);
            if (format == 0xFFFE && size >= 40) format = U16(b, body + 24);  // extensible: sub-format
            channels = U16(b, body + 2);
            frequency = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            isFloat = format == 3;
            if (!(format == 1 || format == 3) || (isFloat && bits != 32) ||
                !(bits == 8 || bits == 16 || bits == 24 || bits == 32) || channels < 1 || frequency < 1)
                throw ArgumentError("unsupported WAVE encoding in '" + name + "'");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw ArgumentError("WAVE data before format in '" + name + "'");
            const std::size_t step = static_cast<std::size_t>(bits / 8);
            // Division drops an incomplete last frame: 10 bytes of 16-bit stereo are 10 / 4 = 2
            // frames.
            const std::size_t frames = size / (step * static_cast<std::size_t>(channels));
            auto clip = std::make_shared<AudioClip>(std::move(name), frames, channels, frequency);
            std::vector<float> samples(frames * static_cast<std::size_t>(channels));
            for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = Sample(b, body + i * step, bits, isFloat);
            clip->SetData(samples);
            return clip;
        }
        // Chunks are padded to even length without counting the pad: a size of 5 advances 6 bytes.
        at = body + size + (size & 1);
    }
    throw ArgumentError("WAVE file without data: '" + name + "'");
}

AudioClipPtr LoadWav(const std::string& path) {
    return DecodeWav(ReadFile(path), std::filesystem::path(path).stem().string());
}

std::string EncodeWav(const AudioClip& clip) {
    const auto& d = clip.data();
    const std::uint32_t dataSize = static_cast<std::uint32_t>(d.size() * 2);
    std::string out = "RIFF";
    // 36 counts what follows this field before the samples: 4 for WAVE, 24 for the format chunk, 8
    // for the data header.
    PutU32(out, 36 + dataSize);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(clip.channels()));
    PutU32(out, static_cast<std::uint32_t>(clip.frequency()));
    PutU32(out, static_cast<std::uint32_t>(clip.frequency() * clip.channels() * 2));
    PutU16(out, static_cast<std::uint16_t>(clip.channels() * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataSize);
    // Scaling by 32767 keeps 1.0 within int16; -1 becomes -32767, so -32768 is not written.
    for (float f : d) PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(f, -1.f, 1.f) * 32767.f))));
    return out;
}

}  // namespace Engine
