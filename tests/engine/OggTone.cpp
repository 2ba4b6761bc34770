/*
 * Encodes a sine tone as an Ogg Vorbis file. Samples pass through the encoder in blocks, come back
 * as packets, are gathered into pages by the Ogg stream and are written to disk page by page. The
 * three header packets have to go in before any audio, and the loop runs until the end of the
 * stream has been signalled and drained.
 */
#include "OggTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace test {
namespace {

constexpr long kRate = 44100;
constexpr double kPitch = 440;
constexpr int kBlock = 1024;

}  // namespace

bool writeOggTone(const std::string& path, double seconds) {
    std::ofstream file(path, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.1f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state state;
    vorbis_analysis_init(&state, &info);
    vorbis_block block;
    vorbis_block_init(&state, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_page page;
    const auto writePage = [&file, &page] {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&state, &comment, &header, &commentHeader, &codeHeader);
    // A Vorbis stream opens with these three packets in this order. Flushing afterwards forces
    // them out, so that the audio starts on a fresh page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    const long total = static_cast<long>(seconds * kRate);
    long written = 0;
    bool ended = false;
    bool signalledEnd = false;
    while (!ended && !signalledEnd) {
        // For 0.05 s, 2205 samples, the counts are 1024, 1024, 157 and then 0, which ends the
        // stream.
        const int count = static_cast<int>(std::min<long>(kBlock, total - written));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&state, count);
            for (int at = 0; at < count; ++at) {
                // Time comes from the index in the whole tone, so the wave runs on unbroken from
                // block to block.
                const double time = static_cast<double>(written + at) / kRate;
                buffer[0][at] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * kPitch * time));
            }
            written += count;
        }
        // Writing 0 samples marks the end of the stream.
        signalledEnd = count <= 0;
        vorbis_analysis_wrote(&state, signalledEnd ? 0 : count);
        while (vorbis_analysis_blockout(&state, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&state, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Stream errors stick, so a failed open or an earlier failed write also gives false here.
    return static_cast<bool>(file.flush());
}

}  // namespace test
