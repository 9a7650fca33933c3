// The save store's JSON codec against nlohmann-json on the same data: one bucket of a long-played game
// (200 mixed values: ints, floats, decimal texts of longs, names, flags), encoded compactly and decoded.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/core/SaveData/JsonSerializer.h"

namespace {

using ZBCore::SaveData::JsonMap;
using ZBCore::SaveData::JsonSerializer;
using ZBCore::SaveData::JsonValue;

// The kind is picked by i % 5, so 200 gives 40 values of each of the five kinds. Both builders
// loop to this count, which keeps their buckets the same size.
constexpr int VALUES_PER_BUCKET = 200;

JsonMap OurBucket() {
    JsonMap map;
    for (int i = 0; i < VALUES_PER_BUCKET; ++i) {
        // The index makes every key unique, so no Set replaces an earlier member and the bucket
        // ends with all 200.
        const std::string key = fmt::format("upgrade_manager_upgradeItem{}", i);
        switch (i % 5) {
        case 0:
            map.Set(key, i * 37);
            break;
        case 1:
            map.Set(key, static_cast<float>(i) * 0.37f);
            break;
        case 2:
            // The sum needs 64 bits, and it is stored as text: i = 7 gives "1234567890130".
            map.Set(key, fmt::format("{}", int64_t{1234567890123} + i));
            break;
        case 3:
            map.Set(key, fmt::format("cosmetic_item_{}", i));
            break;
        default:
            // The flag goes in as an int, not a bool: i = 4 stores 0 and i = 9 stores 1.
            map.Set(key, i & 1);
            break;
        }
    }
    return map;
}

// The same members for nlohmann; ordered_json keeps insertion order as ours does.
template <typename Json> Json TheirBucket() {
    Json json = Json::object();
    for (int i = 0; i < VALUES_PER_BUCKET; ++i) {
        const std::string key = fmt::format("upgrade_manager_upgradeItem{}", i);
        switch (i % 5) {
        case 0:
            json[key] = i * 37;
            break;
        case 1:
            // Multiplying in float before widening gives the same rounded value as our bucket. The
            // double then prints with more digits, 0.3700000047683716 for i = 1, so encoded sizes
            // can differ between codecs.
            json[key] = static_cast<double>(static_cast<float>(i) * 0.37f);
            break;
        case 2:
            json[key] = fmt::format("{}", int64_t{1234567890123} + i);
            break;
        case 3:
            json[key] = fmt::format("cosmetic_item_{}", i);
            break;
        default:
            json[key] = i & 1;
            break;
        }
    }
    return json;
}

void BM_JsonEncodeBucket_Ours(benchmark::State& state) {
    const JsonMap bucket = OurBucket();
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = JsonSerializer::JsonEncode(bucket, false);
        bytes += text->size();
        benchmark::DoNotOptimize(text);
    }
    // The loop has already summed the bytes of every pass, so there is no multiplying by
    // iterations here.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonEncodeBucket_Ours);

void BM_JsonEncodeBucket_Nlohmann(benchmark::State& state) {
    // This type keeps its keys sorted, so upgradeItem10 is written before upgradeItem2, unlike in
    // our bucket.
    const nlohmann::json bucket = TheirBucket<nlohmann::json>();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = bucket.dump();
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonEncodeBucket_Nlohmann);

void BM_JsonEncodeBucket_NlohmannOrdered(benchmark::State& state) {
    const nlohmann::ordered_json bucket = TheirBucket<nlohmann::ordered_json>();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = bucket.dump();
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonEncodeBucket_NlohmannOrdered);

// Both decoders read the text our encoder writes (it is plain JSON).
void BM_JsonDecodeBucket_Ours(benchmark::State& state) {
    // Encoding happens once, outside the timed loop, and value() throws if it gave no text.
    const std::string text = JsonSerializer::JsonEncode(OurBucket(), false).value();
    for (auto _ : state) {
        std::optional<JsonValue> value = JsonSerializer::JsonDecode(text);
        benchmark::DoNotOptimize(value);
    }
    // Every pass reads the same text, so the total is its size times the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_JsonDecodeBucket_Ours);

void BM_JsonDecodeBucket_Nlohmann(benchmark::State& state) {
    const std::string text = JsonSerializer::JsonEncode(OurBucket(), false).value();
    for (auto _ : state) {
        // No callback, and false turns exceptions off: malformed text would give a discarded value
        // instead of a throw.
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_JsonDecodeBucket_Nlohmann);

void BM_JsonDecodeBucket_NlohmannOrdered(benchmark::State& state) {
    const std::string text = JsonSerializer::JsonEncode(OurBucket(), false).value();
    for (auto _ : state) {
        // An ordered object finds keys by linear search, so each new member is compared with those
        // before it, about 19,900 comparisons for 200 members.
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_JsonDecodeBucket_NlohmannOrdered);

} // namespace
