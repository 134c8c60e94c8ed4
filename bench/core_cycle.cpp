// One whole consultation on the core: three choices, show, choose a disease,
// erase all. Every heap allocation made inside the timed loop is counted by
// replacing the global operator new; the steady state should make none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "core/consultation.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};

void* allocate(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

void cycle(tarvelo::ConsultationState& state)
{
    state.ChooseSymptom("температура");
    state.ChooseSymptom("головная боль");
    state.ChooseSymptom("боль в горле");
    benchmark::DoNotOptimize(state.ShowDiagnoses());
    state.ChooseDisease(state.results().front());
    benchmark::DoNotOptimize(state.visibleDescription());
    state.EraseAll();
}

void ConsultationCycle(benchmark::State& benchmarkState)
{
    tarvelo::ConsultationState state;
    // The first cycle grows the symptom list's buffer, which is then kept.
    cycle(state);
    long long counted = 0;
    while (benchmarkState.KeepRunning()) {
        const long long before = allocations.load(std::memory_order_relaxed);
        counting.store(true, std::memory_order_relaxed);
        cycle(state);
        counting.store(false, std::memory_order_relaxed);
        counted += allocations.load(std::memory_order_relaxed) - before;
    }
    benchmarkState.counters["allocs_per_cycle"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ConsultationCycle);

// For comparison, and to show that the count sees allocations: a fresh state
// every cycle, whose symptom list must first grow its buffer.
void FreshStateCycle(benchmark::State& benchmarkState)
{
    long long counted = 0;
    while (benchmarkState.KeepRunning()) {
        const long long before = allocations.load(std::memory_order_relaxed);
        counting.store(true, std::memory_order_relaxed);
        {
            tarvelo::ConsultationState state;
            cycle(state);
        }
        counting.store(false, std::memory_order_relaxed);
        counted += allocations.load(std::memory_order_relaxed) - before;
    }
    benchmarkState.counters["allocs_per_cycle"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FreshStateCycle);

}  // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t /*alignment*/) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept
{
    std::free(memory);
}

BENCHMARK_MAIN();
