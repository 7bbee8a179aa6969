// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>

#include "AllocationCounter.h"
#include "engine/Calculator.h"
#include "engine/Width.h"

namespace {

// Values that fill every width, so no text comes out short; cycled so that no single digit
// pattern is all that is measured.
constexpr std::array<std::uint64_t, 8> VALUES = {
    0xFEDCBA9876543210, 0x8000000000000001, 0xFFFFFFFFFFFFFFFF, 0x4142434445464748,
    0xC3A5F00FDEADBEEF, 0x9E3779B97F4A7C15, 0xA5A5A5A5A5A5A5A5, 0xF0E1D2C3B4A59687,
};

// Divides the allocations made since nBefore by the number of iterations: 3000 over 1000 passes
// show as 3. Callers take nBefore after their setup, so the setup is not counted.
void SetAllocationCounter(benchmark::State& state, std::size_t nBefore) {
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - nBefore), benchmark::Counter::kAvgIterations);
}

void BM_RenderDisplay(benchmark::State& state) {
    const auto nBits = static_cast<std::uint32_t>(state.range(0));
    CCalculator calc;
    calc.m_nBits = nBits;
    calc.RenderDisplay();  // the first call may size the texts
    std::size_t i = 0;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        // The mask cycles through the eight values: passes 0 to 7 use each once and pass 8 starts
        // again at the first. It works because the array size is a power of two.
        calc.m_nValue = VALUES[i++ & 7];
        DisplayState display = calc.RenderDisplay();
        benchmark::DoNotOptimize(display);
        // The binary text is held in the calculator, so it is marked as used separately; writing
        // it cannot then be optimized away.
        benchmark::DoNotOptimize(calc.m_strBin.data());
    }
    SetAllocationCounter(state, nBefore);
}

// The same value written in bases 2, 10 and 16 with the standard conversion into stack
// buffers: the floor a refresh is measured against.
void BM_Reference(benchmark::State& state) {
    const auto nBits = static_cast<std::uint32_t>(state.range(0));
    std::size_t i = 0;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        std::uint64_t v = VALUES[i++ & 7] & hexsmith::width::LowMask(nBits);
        // Hides the value from the compiler, which could otherwise work out conversions of a known
        // number in advance.
        benchmark::DoNotOptimize(v);
        // Sized for the longest 64-bit number in each base: 64 binary digits, 20 decimal ones
        // (18446744073709551615) and 16 hexadecimal ones. to_chars adds no terminating null, so no
        // extra byte is needed.
        char bin[64];
        char dec[20];
        char hex[16];
        auto r2 = std::to_chars(bin, bin + sizeof bin, v, 2);
        auto r10 = std::to_chars(dec, dec + sizeof dec, v);
        auto r16 = std::to_chars(hex, hex + sizeof hex, v, 16);
        benchmark::DoNotOptimize(r2);
        benchmark::DoNotOptimize(r10);
        benchmark::DoNotOptimize(r16);
        benchmark::DoNotOptimize(bin);
        benchmark::DoNotOptimize(dec);
        benchmark::DoNotOptimize(hex);
    }
    SetAllocationCounter(state, nBefore);
}

// Both run at the same widths, so each refresh has a reference to be compared with.
BENCHMARK(BM_RenderDisplay)->ArgName("bits")->Arg(8)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_Reference)->ArgName("bits")->Arg(8)->Arg(16)->Arg(32)->Arg(64);

// A calculator in the middle of a session: a full tape, so every logged entry also drops one.
struct SSession {
    SSession() {
        calc.m_nBits = 32;
        for (std::size_t i = 0; i < MAX_TAPE_ENTRIES; ++i) {
            calc.m_nValue = i;
            calc.LogToTape();
        }
    }
    CCalculator calc;
};

void BM_EnterDigit(benchmark::State& state) {
    SSession s;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        // Nothing is reset between passes, so each digit is entered on top of what the previous
        // pass left.
        s.calc.EnterDigit(0xA);
        benchmark::DoNotOptimize(s.calc.m_nValue);
    }
    SetAllocationCounter(state, nBefore);
}
BENCHMARK(BM_EnterDigit);

void BM_Backspace(benchmark::State& state) {
    SSession s;
    s.calc.m_bNewEntry = false;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        // Put back before each call, so every pass starts from the same eight hexadecimal digits
        // and not from what the last one left.
        s.calc.m_nValue = 0x12345678;
        s.calc.Backspace();
        benchmark::DoNotOptimize(s.calc.m_nValue);
    }
    SetAllocationCounter(state, nBefore);
}
BENCHMARK(BM_Backspace);

// "+" after a typed number, then "=" after a typed number: three tape entries in all.
void BM_BinaryOperation(benchmark::State& state) {
    const auto nOp = static_cast<std::uint32_t>(state.range(0));
    SSession s;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        s.calc.m_nValue = 0x1234;
        // The number and its flag are set directly rather than through EnterDigit, which keeps the
        // cost of typing out of the result.
        s.calc.m_bNewEntry = false;
        // The label is "+" whichever operation nOp selects, so its length does not vary between
        // the runs.
        s.calc.EnterOperation(nOp, "+");
        // Not zero, so no operation can meet a zero divisor. For addition the pass works out
        // 0x1234 + 0x56 = 0x128A.
        s.calc.m_nValue = 0x56;
        s.calc.m_bNewEntry = false;
        benchmark::DoNotOptimize(s.calc.Evaluate());
    }
    SetAllocationCounter(state, nBefore);
}
// Runs once for each code from OP_ADD to OP_XOR inclusive, which relies on the codes being
// consecutive.
BENCHMARK(BM_BinaryOperation)
    ->ArgName("op")
    ->DenseRange(static_cast<int>(OP_ADD), static_cast<int>(OP_XOR));

// Applied to a shown result: one tape entry.
void BM_UnaryOperation(benchmark::State& state) {
    const auto op = static_cast<EUnaryOp>(state.range(0));
    SSession s;
    std::size_t i = 0;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        s.calc.m_nValue = VALUES[i++ & 7] | 1;  // never 0, so Log2 always works
        s.calc.ApplyUnaryOp(op);
        benchmark::DoNotOptimize(s.calc.m_nValue);
    }
    // Names the operation in the results, where the argument alone would show only its number.
    state.SetLabel(std::string(UnaryOpLabel(op)));
    SetAllocationCounter(state, nBefore);
}
// The numbers 0 to UOP_COUNT - 1 are cast straight to EUnaryOp, so its values must run from 0
// without gaps.
BENCHMARK(BM_UnaryOperation)->ArgName("op")->DenseRange(0, UOP_COUNT - 1);

void BM_LogToTape(benchmark::State& state) {
    SSession s;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        s.calc.LogToTape();
    }
    SetAllocationCounter(state, nBefore);
}
BENCHMARK(BM_LogToTape);

void BM_RecallTapeEntry(benchmark::State& state) {
    SSession s;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        // Needs a tape long enough to have entry 25; SSession fills it to MAX_TAPE_ENTRIES.
        s.calc.RecallTapeEntry(25);
        benchmark::DoNotOptimize(s.calc.m_nValue);
    }
    SetAllocationCounter(state, nBefore);
}
BENCHMARK(BM_RecallTapeEntry);

void BM_RemoveTapeEntry(benchmark::State& state) {
    SSession s;
    const std::size_t nBefore = AllocationCount();
    for (auto _ : state) {
        s.calc.RemoveTapeEntry(25);
        // Without a new entry the tape would shrink on every pass until there was no entry 25 left
        // to remove. The time reported covers both calls.
        s.calc.LogToTape();
    }
    state.SetLabel("with one LogToTape to keep the tape full");
    SetAllocationCounter(state, nBefore);
}
BENCHMARK(BM_RemoveTapeEntry);

}  // namespace

// Supplies the main function, which reads the benchmark library's own options and runs everything
// registered above.
BENCHMARK_MAIN();
