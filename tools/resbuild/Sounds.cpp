/*
 * Reads the sound list, turns each row into mono samples in memory and encodes them as an Ogg
 * Vorbis file. buildSounds checks a row and fills a Sound, synthesise computes its samples, and
 * writeOgg feeds them to the encoder in chunks. Both of those use the same sample rate, on which
 * pitch and length depend. The first row that fails ends the run, and files already written for
 * earlier rows stay.
 */
#include "Sounds.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>
#include <vector>

#include "TextFile.h"
#include "engine/layout/LayoutValues.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 44100;
constexpr float kQuality = 0.3f;
// A few milliseconds of fade in, so that no sound starts with a click.
constexpr float kAttackSeconds = 0.004f;
constexpr std::size_t kChunk = 1024;

enum class Wave { sine, square, triangle, noise };

struct Sound {
    Wave wave = Wave::sine;
    float from = 0;
    float to = 0;
    float seconds = 0;
    float volume = 0;
};

std::vector<float> synthesise(const Sound& sound) {
    // Rounds down to whole samples: 0.5 seconds gives 22050. A length shorter than one sample
    // gives none, and the loop with its division by count is then skipped.
    const auto count = static_cast<std::size_t>(sound.seconds * kSampleRate);
    std::vector<float> samples(count);
    // The fixed seed gives a noise row the same samples on every run.
    std::minstd_rand noise(1);
    std::uniform_real_distribution<float> spread(-1, 1);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float part = static_cast<float>(i) / static_cast<float>(count);
        // Phase counts turns and grows by the current frequency over the rate, so the pitch can
        // glide without jumps in the wave. At 880 Hz a step is about 0.02 turns, or some 50
        // samples a cycle.
        phase += std::lerp(sound.from, sound.to, part) / kSampleRate;
        const auto turn = static_cast<float>(phase - std::floor(phase));
        float value = 0;
        switch (sound.wave) {
            case Wave::sine: value = std::sin(2 * std::numbers::pi_v<float> * turn); break;
            case Wave::square: value = turn < 0.5f ? 1.f : -1.f; break;
            // Falls from 1 at turn 0 through 0 at 0.25 to -1 at 0.5, then climbs back.
            case Wave::triangle: value = 4 * std::abs(turn - 0.5f) - 1; break;
            case Wave::noise: value = spread(noise); break;
        }
        const float time = static_cast<float>(i) / kSampleRate;
        // Starts at 0 and reaches full level after about 176 samples.
        const float attack = std::min(time / kAttackSeconds, 1.f);
        // Fades over the whole length, whatever that is: a quarter of the level is left halfway,
        // and almost nothing at the last sample.
        const float decay = std::pow(1 - part, 2.f);
        samples[i] = value * sound.volume * attack * decay;
    }
    return samples;
}

bool writeOgg(const std::vector<float>& samples, const fs::path& path, int serial) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_page page;
    // The page points into memory owned by the stream, so it has to be written before the next
    // call on that stream.
    const auto writePage = [&out, &page] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // The three headers must come first and in this order. Flushing them afterwards makes the
    // audio begin on a new page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    bool ended = false;
    // Moves all that the encoder has ready from blocks to packets to pages. A page is written once
    // it is full, or at the end of the stream, which sets ended.
    const auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
    };
    // 22050 samples go in as 21 full chunks and a last one of 546.
    for (std::size_t start = 0; start < samples.size(); start += kChunk) {
        const std::size_t count = std::min(kChunk, samples.size() - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(start), count, buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Zero samples tell the encoder that the input is over. It then releases its last blocks and
    // marks the end, so without this and the final drain the tail would be missing.
    vorbis_analysis_wrote(&dsp, 0);
    drain();

    // The block and the encoder state refer to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

}  // namespace

bool buildSounds(const fs::path& source, const fs::path& target) {
    const fs::path list = source / "sound" / "sounds.txt";
    const auto text = readText(list);
    // A source without a readable list has no sounds to build, which counts as success.
    if (!text) return true;
    fs::create_directories(target / "sound");
    // Each file of a run gets its own stream number.
    int serial = 1;
    for (const ListRow& row : readList(*text)) {
        const auto fail = [&](const std::string& problem) {
            std::cerr << list.string() << ':' << row.line << ": " << problem << '\n';
            return false;
        };
        if (row.fields.size() != 6) return fail("a sound needs: name wave from to seconds volume");
        Sound sound;
        const std::string& wave = row.fields[1];
        if (wave == "sine") {
            sound.wave = Wave::sine;
        } else if (wave == "square") {
            sound.wave = Wave::square;
        } else if (wave == "triangle") {
            sound.wave = Wave::triangle;
        } else if (wave == "noise") {
            sound.wave = Wave::noise;
        } else {
            return fail("unknown wave " + wave);
        }
        const auto from = engine::layout::readNumber(row.fields[2]);
        const auto to = engine::layout::readNumber(row.fields[3]);
        const auto seconds = engine::layout::readNumber(row.fields[4]);
        const auto volume = engine::layout::readNumber(row.fields[5]);
        // The presence tests come first, since the comparisons read the values. Volumes of exactly
        // 0 and 1 pass, a length of 0 does not.
        if (!from || !to || !seconds || !volume || *seconds <= 0 || *volume < 0 || *volume > 1) {
            return fail("bad numbers");
        }
        sound = {sound.wave, *from, *to, *seconds, *volume};
        if (!writeOgg(synthesise(sound), target / "sound" / (row.fields[0] + ".ogg"), serial++)) {
            return fail("cannot write " + row.fields[0] + ".ogg");
        }
    }
    return true;
}

}  // namespace resbuild
