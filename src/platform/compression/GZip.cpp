/*
 * Unpacks and packs gzip data in memory with zlib. Decompress works through a fixed chunk and
 * checks the size limit as it goes, while Compress sizes its buffer up front and finishes in one
 * call.
 */
#include "platform/compression/GZip.h"

#include <zlib.h>

namespace vantrel::GZip {

bool Decompress(std::span<const uint8_t> stream, std::vector<uint8_t>& out, std::size_t limit,
                std::string& error) {
    out.clear();
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        error = "inflate did not start";
        return false;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    uint8_t chunk[16384];
    bool ok = !stream.empty();
    if (!ok) error = "empty stream";
    while (ok) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int result = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - z.avail_out;
        // Checked before appending, so `out` never grows past the limit. With a limit of 20000, a
        // first full chunk of 16384 fits and a second one would make 32768 and fails.
        if (out.size() + produced > limit) {
            error = "more than " + std::to_string(limit) + " bytes";
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (result == Z_STREAM_END) {
            if (z.avail_in == 0) break;
            // The reset keeps the input position, so inflating goes on right behind the finished
            // member.
            inflateReset(&z);  // another member follows
            continue;
        }
        if (result != Z_OK) {
            error = z.msg ? z.msg : (result == Z_BUF_ERROR ? "stream ends early" : "broken stream");
            ok = false;
        }
    }
    inflateEnd(&z);
    // Output gathered before a failure is dropped, so callers get all of it or nothing.
    if (!ok) out.clear();
    return ok;
}

std::vector<uint8_t> Compress(std::span<const uint8_t> bytes) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, which lets a single deflate call with Z_FINISH
    // complete.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace vantrel::GZip
