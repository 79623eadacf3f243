#include "core/crc/crc32.h"

#include <benchmark/benchmark.h>

#include <vector>

// CRC-32 over buffers of growing size: the per-byte cost is the time over
// the bytes processed.
static void BM_CRC32(benchmark::State& state)
{
    std::vector<unsigned char> data(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 31 + 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(tavCRC32(data.data(), static_cast<tUINT32>(data.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CRC32)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536);

// A registry name, the usual key.
static void BM_CRC32Name(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tavCRC32("gui/mainmenu/playbutton"));
}
BENCHMARK(BM_CRC32Name);
