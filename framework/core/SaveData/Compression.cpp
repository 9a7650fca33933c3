#include "framework/core/SaveData/Compression.h"

#include <zlib.h>

#include "framework/core/SaveData/Base64.h"

namespace ZBCore::SaveData {

namespace {

// windowBits 15 + 16 selects the gzip wrapper instead of zlib's own.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr size_t CHUNK = 16384;
// The fastest level: a bucket is a few kilobytes of JSON, which level 1 packs within a few per cent of
// the default level in about two thirds of the time (a save with every bucket dirty: 0.69 ms → 0.49 ms).
constexpr int GZIP_LEVEL = Z_BEST_SPEED;
// zlib counts input in 32-bit units; no bucket comes anywhere near this.
constexpr size_t MAX_INPUT_BYTES = size_t{1} << 30;

// Setting up a deflate stream allocates and clears about 260 KB (window, hash chains); a save compresses
// every bucket, so each thread keeps one stream and resets it between calls. A reset stream writes the
// same bytes as a fresh one with the same parameters.
class Deflater {
public:
    Deflater() { m_ok = deflateInit2(&m_stream, GZIP_LEVEL, Z_DEFLATED, GZIP_WINDOW_BITS, 8,
                                     Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater() {
        if (m_ok) {
            deflateEnd(&m_stream);
        }
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    // The stream ready for a new member; null when zlib could not set it up.
    z_stream* Begin() { return m_ok && deflateReset(&m_stream) == Z_OK ? &m_stream : nullptr; }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

class Inflater {
public:
    Inflater() { m_ok = inflateInit2(&m_stream, GZIP_WINDOW_BITS) == Z_OK; }
    ~Inflater() {
        if (m_ok) {
            inflateEnd(&m_stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream* Begin() { return m_ok && inflateReset(&m_stream) == Z_OK ? &m_stream : nullptr; }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

} // namespace

std::optional<std::string> Compression::GZip(std::string_view bytes) {
    if (bytes.size() > MAX_INPUT_BYTES) {
        return std::nullopt;
    }
    thread_local Deflater t_deflater;
    z_stream* const deflater = t_deflater.Begin();
    if (deflater == nullptr) {
        return std::nullopt;
    }
    z_stream& stream = *deflater;
    std::string out;
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            out.resize(out.size() * 2);
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = deflate(&stream, Z_FINISH);
    }
    const size_t produced = stream.total_out;
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<std::string> Compression::GUnzip(std::string_view gzipBytes, size_t maxBytes) {
    if (gzipBytes.size() > MAX_INPUT_BYTES) {
        return std::nullopt;
    }
    thread_local Inflater t_inflater;
    z_stream* const inflater = t_inflater.Begin();
    if (inflater == nullptr) {
        return std::nullopt;
    }
    z_stream& stream = *inflater;
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipBytes.data()));
    stream.avail_in = static_cast<uInt>(gzipBytes.size());
    char chunk[CHUNK];
    bool ok = !gzipBytes.empty();
    while (ok) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = CHUNK;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = CHUNK - stream.avail_out;
        if (out.size() + produced > maxBytes) {
            ok = false;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                break;
            }
            if (inflateReset(&stream) != Z_OK) {
                ok = false;
            }
            continue;
        }
        if (status != Z_OK) {
            // Z_BUF_ERROR here means the input ended before the stream did.
            ok = false;
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Compression::CompressStringGZip(std::string_view text) {
    std::optional<std::string> gzip = GZip(text);
    if (!gzip) {
        return std::nullopt;
    }
    return Base64::Encode(*gzip);
}

std::optional<std::string> Compression::DecompressStringGZip(std::string_view base64) {
    const std::optional<std::string> bytes = Base64::Decode(base64);
    if (!bytes) {
        return std::nullopt;
    }
    return GUnzip(*bytes);
}

} // namespace ZBCore::SaveData
