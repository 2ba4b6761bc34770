/*
 * Walks a serialized protobuf list by hand instead of parsing it whole. The loop reads a tag,
 * skips fields other than the wanted one, checks the row's length against what is left and passes
 * on a pointer into the caller's own data. Nothing is copied, so the pointer is good only while
 * that data lives.
 */
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <climits>

#include "config/TableList.h"

void forEachRowRecord(std::span<const std::uint8_t> data, int field,
                      const std::function<bool(const std::uint8_t* bytes, int size)>& row) {
    using google::protobuf::internal::WireFormatLite;
    // The stream counts in int, so larger data is refused before the size is narrowed.
    if (data.empty() || data.size() > INT_MAX) return;
    const int size = static_cast<int>(data.size());
    google::protobuf::io::CodedInputStream in(data.data(), size);
    for (;;) {
        const auto tag = in.ReadTag();
        if (tag == 0) return;  // the end, or a tag that does not read
        if (WireFormatLite::GetTagFieldNumber(tag) != field ||
            WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            if (!WireFormatLite::SkipField(&in, tag)) return;
            continue;
        }
        std::uint32_t length = 0;
        if (!in.ReadVarint32(&length)) return;
        const int start = in.CurrentPosition();
        // Comparing with the remaining bytes avoids an addition that could overflow: with size 100
        // and start 90, a length of 20 exceeds the 10 left and ends the walk.
        if (length > static_cast<std::uint32_t>(size - start)) return;  // cut inside the row
        if (!row(data.data() + start, static_cast<int>(length))) return;
        // The callback read from the data directly and the stream still stands at the row's start,
        // so it must be moved past the row before the next tag is read.
        if (!in.Skip(static_cast<int>(length))) return;
    }
}
