/*
 * Checks that a clip survives encoding to WAV and decoding again, and that damaged or unsupported
 * input is refused with an error.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"

using namespace Engine;

TEST(WavFile, A16BitFileRoundTripsSamplesLengthAndFormat) {
    AudioClip clip("tone", 441, 2, 44100);
    std::vector<float> samples(882);
    // Values run from -50/60 to 49/60, inside the range of -1 to 1, so nothing is clipped.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (static_cast<float>(i % 100) - 50.f) / 60.f;
    clip.SetData(samples);
    auto back = DecodeWav(EncodeWav(clip), "tone");
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 44100);
    EXPECT_EQ(back->samples(), 441u);
    EXPECT_NEAR(back->length(), 0.01f, 1e-6);
    for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(back->data()[i], samples[i], 1.f / 16000) << i;
}

TEST(WavFile, SkipsUnknownChunksAndRejectsDamagedFiles) {
    AudioClip clip("x", 10, 1, 8000);
    std::string wav = EncodeWav(clip);
    // A "LIST" chunk of odd size (padded) before the data.
    std::string withList = wav.substr(0, 36) + std::string("LIST\x03\0\0\0abc\0", 12) + wav.substr(36);
    // The chunk states 3 bytes but takes 4 with its padding; a reader ignoring that would miss the
    // data chunk.
    EXPECT_EQ(DecodeWav(withList, "x")->samples(), 10u);
    EXPECT_THROW(DecodeWav("hello", "x"), ArgumentError);
    EXPECT_THROW(DecodeWav(wav.substr(0, wav.size() - 4), "x"), ArgumentError);  // data chunk cut short
    std::string adpcm = wav;
    // Byte 20 starts the format tag, which is 1 for PCM.
    adpcm[20] = 2;
    EXPECT_THROW(DecodeWav(adpcm, "x"), ArgumentError);
}
