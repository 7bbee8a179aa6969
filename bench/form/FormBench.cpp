// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/ui/FormOnlyFrame.h"
#include "ui/CommandTable.h"
#include "ui/KeyMap.h"

namespace {

using CClock = std::chrono::steady_clock;

// The desktop program's objects on the in-memory window layer.
struct SForm {
    SForm() {
        calc.m_nBits = 64;
        calc.m_nRadix = 16;
        platform.CreateFrameWindow(frameSink);
        platform.MainForm()->Paint();
    }
    CCalculator calc;
    CHeadlessPlatform platform;
    CHexsmithView view{calc, platform};
    CFormOnlyFrame frameSink{view};
};

// What the engine alone does for one press of a button: its operation and the rendering.
void EngineStep(CCalculator& calc, const SCommand& command) {
    switch (command.eKind) {
        case ECommandKind::Digit:
            calc.EnterDigit(command.nArg);
            break;
        case ECommandKind::BinaryOp:
            calc.EnterOperation(static_cast<std::uint32_t>(command.nArg));
            break;
        case ECommandKind::Equals:
            calc.Evaluate();
            break;
        case ECommandKind::UnaryOp:
            calc.ApplyUnaryOp(command.eUnaryOp);
            break;
        default:
            return;
    }
    benchmark::DoNotOptimize(calc.RenderDisplay());
}

constexpr int CLICKS_PER_ROUND = 1000;

// Two rounds of CLICKS_PER_ROUND steps each, first fnFirst's, then fnSecond's, in turn so
// that both see the same machine state: time and allocations per step of each, and the
// second's time over the first's. A template, so that the steps are inlined: a call
// through std::function would add to both.
template <class FFirst, class FSecond>
void AlternatingRatio(benchmark::State& state, const char* pszFirst, const FFirst& fnFirst,
                      const char* pszSecond, const FSecond& fnSecond) {
    CClock::duration firstTime{}, secondTime{};
    std::size_t nFirstAllocations = 0, nSecondAllocations = 0;
    std::int64_t nSteps = 0;
    for (auto _ : state) {
        const std::size_t nStart = AllocationCount();
        const auto t0 = CClock::now();
        for (int i = 0; i < CLICKS_PER_ROUND; ++i) fnFirst(i);
        const auto t1 = CClock::now();
        const std::size_t nBetween = AllocationCount();
        for (int i = 0; i < CLICKS_PER_ROUND; ++i) fnSecond(i);
        const auto t2 = CClock::now();
        nFirstAllocations += nBetween - nStart;
        nSecondAllocations += AllocationCount() - nBetween;
        firstTime += t1 - t0;
        secondTime += t2 - t1;
        nSteps += CLICKS_PER_ROUND;
    }
    const auto nCount = static_cast<double>(nSteps);
    const double dFirstNs = std::chrono::duration<double, std::nano>(firstTime).count() / nCount;
    const double dSecondNs = std::chrono::duration<double, std::nano>(secondTime).count() / nCount;
    const std::string strFirst(pszFirst), strSecond(pszSecond);
    state.counters[strFirst + "_ns"] = dFirstNs;
    state.counters[strSecond + "_ns"] = dSecondNs;
    state.counters["ratio"] = dSecondNs / dFirstNs;
    state.counters[strFirst + "_allocs"] = static_cast<double>(nFirstAllocations) / nCount;
    state.counters[strSecond + "_allocs"] = static_cast<double>(nSecondAllocations) / nCount;
}

// One click through the form against the engine work for the same button, timed in
// alternating rounds so that both see the same machine state.
void ClickRatio(benchmark::State& state, std::vector<int> ids) {
    SForm form;
    CCalculator engine;
    std::vector<const SCommand*> commands;
    for (int nId : ids) commands.push_back(FindCommand(nId));
    CHeadlessForm& window = *form.platform.MainForm();
    AlternatingRatio(
        state, "engine",
        [&](int i) {
            EngineStep(engine, *commands[static_cast<std::size_t>(i) % commands.size()]);
        },
        "form", [&](int i) { window.Click(ids[static_cast<std::size_t>(i) % ids.size()]); });
}

// The refresh alone: what UpdateDisplay adds to RenderDisplay is the window layer's share
// (four texts, seventeen enable states, the shift caption, the focus).
void BM_Refresh(benchmark::State& state) {
    SForm form;
    CCalculator engine;
    engine.m_nValue = form.calc.m_nValue = 0x0123456789ABCDEF;
    AlternatingRatio(
        state, "engine", [&](int) { benchmark::DoNotOptimize(engine.RenderDisplay()); }, "form",
        [&](int) { form.view.UpdateDisplay(); });
}

// The refresh with the bit panel shown against the same refresh with it hidden, in
// alternating rounds, with an operation pending so the information line carries its longest
// texts. Argument 0: the number stays (a repaint); 1: a hex digit is typed before each
// refresh (a few cells change); 2: every bit flips each time (NOT, the most cells).
void BM_RefreshBitPanel(benchmark::State& state) {
    SForm hidden;
    SForm shown;
    shown.view.ShowBitPanel(true);
    shown.platform.MainForm()->Paint();
    for (SForm* pForm : {&hidden, &shown}) {
        pForm->calc.m_nPendingOp = OP_ADD;
        pForm->calc.m_nOperand = 0x0123456789ABCDEF;
    }
    const auto nScenario = state.range(0);
    std::array<std::uint64_t, 16> VALUES{};
    for (std::size_t i = 0; i < VALUES.size(); ++i) {
        switch (nScenario) {
            case 0:
                VALUES[i] = 0x0123456789ABCDEF;
                break;
            case 1:
                VALUES[i] = i == 0 ? 0x7 : (VALUES[i - 1] << 4) | (i % 16);
                break;
            default:
                VALUES[i] = i % 2 == 0 ? 0x0123456789ABCDEF : ~std::uint64_t{0x0123456789ABCDEF};
                break;
        }
    }
    const auto refresh = [&VALUES](SForm& form, int i) {
        form.calc.m_nValue = VALUES[static_cast<std::size_t>(i) % VALUES.size()];
        form.view.UpdateDisplay();
    };
    AlternatingRatio(
        state, "hidden", [&](int i) { refresh(hidden, i); }, "shown",
        [&](int i) { refresh(shown, i); });
}

void BM_ClickDigit(benchmark::State& state) {
    ClickRatio(state, {IDC_BTN_1, IDC_BTN_A, IDC_BTN_7, IDC_BTN_F});
}
void BM_ClickAdd(benchmark::State& state) {
    ClickRatio(state, {IDC_BTN_5, IDC_BTN_ADD});
}
void BM_ClickIncrement(benchmark::State& state) {
    ClickRatio(state, {IDC_BTN_INC});
}

// 1 Mi characters of text a user might paste: hex digits of both cases, operators, "=",
// blanks, "x" and characters beyond ASCII. No "/" or "%", so no error box interrupts it.
std::u16string MixedText() {
    constexpr std::u16string_view PATTERN =
        u"0x 1a2B 3c4D+ 5e6F*7 =~89 <AbCd> 12&f0|0f^33- \u00e9\u20ac 4567 89ab = cDeF x 0Ff ";
    std::u16string text;
    text.reserve(std::size_t{1} << 20);
    while (text.size() < (std::size_t{1} << 20))
        text.append(
            PATTERN.substr(0, std::min(PATTERN.size(), (std::size_t{1} << 20) - text.size())));
    return text;
}

void BM_Paste1MiB(benchmark::State& state) {
    const std::u16string text = MixedText();
    std::vector<const SCommand*> keys;  // decoded up front: the engine side does no lookup
    keys.reserve(text.size());
    for (char16_t ch : text) keys.push_back(FindCommand(KeyToCommand(ch)));

    CClock::duration engineTime{}, formTime{};
    std::size_t nEngineAllocations = 0, nFormAllocations = 0;
    std::int64_t nPastes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SForm form;
        CCalculator engine;
        form.platform.HeadlessClipboard().SetText(text);
        state.ResumeTiming();

        const std::size_t nStart = AllocationCount();
        const auto t0 = CClock::now();
        for (const SCommand* pCommand : keys) {
            if (pCommand != nullptr) EngineStep(engine, *pCommand);
        }
        const auto t1 = CClock::now();
        const std::size_t nBefore = AllocationCount();
        nEngineAllocations += nBefore - nStart;
        form.platform.MainFrame()->Command(ID_EDIT_PASTE);
        nFormAllocations += AllocationCount() - nBefore;
        const auto t2 = CClock::now();
        engineTime += t1 - t0;
        formTime += t2 - t1;
        ++nPastes;
        if (form.calc.m_nValue != engine.m_nValue) state.SkipWithError("paste and engine differ");
    }
    const auto nCount = static_cast<double>(nPastes);
    const double dEngineMs = std::chrono::duration<double, std::milli>(engineTime).count() / nCount;
    const double dFormMs = std::chrono::duration<double, std::milli>(formTime).count() / nCount;
    state.counters["engine_ms"] = dEngineMs;
    state.counters["form_ms"] = dFormMs;
    state.counters["ratio"] = dFormMs / dEngineMs;
    // The engine's own allocations (tape entries) happen on both sides; what the form adds
    // is the difference, which must not grow with the text.
    state.counters["engine_allocs"] = static_cast<double>(nEngineAllocations) / nCount;
    state.counters["form_allocs"] = static_cast<double>(nFormAllocations) / nCount;
    state.counters["added_allocs_per_char"] =
        (static_cast<double>(nFormAllocations) - static_cast<double>(nEngineAllocations)) / nCount /
        static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_Refresh);
BENCHMARK(BM_RefreshBitPanel)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_ClickDigit);
BENCHMARK(BM_ClickAdd);
BENCHMARK(BM_ClickIncrement);
BENCHMARK(BM_Paste1MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
