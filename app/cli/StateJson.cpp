// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "StateReport.h"
#include "engine/Radix.h"
#include "platform/headless/Utf16Text.h"

namespace {

using json = nlohmann::json;

// Any bytes give valid UTF-8: each bad byte becomes U+FFFD.
json Text(const std::string& str) {
    // Needed because dump() by default throws on a string that is not valid UTF-8.
    return Utf16ToUtf8(Utf8ToUtf16Lossy(str));
}

// Written as text because many JSON readers keep numbers as doubles, which are exact only up to
// 2^53. The width is fixed: 255 gives "0x00000000000000FF", 18 characters that fit the buffer with
// their terminator.
json Hex64(std::uint64_t n) {
    std::array<char, 24> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "0x%016llX", static_cast<unsigned long long>(n));
    return buffer.data();
}

json Texts(const std::vector<std::string>& lines) {
    // Starts as an array so that an empty list comes out as [] and not as null.
    json array = json::array();
    for (const std::string& str : lines) array.push_back(Text(str));
    return array;
}

}  // namespace

std::string FormatJson(const SCliState& state) {
    // The keys come out sorted, as the format has always had them.
    json obj = json::object();
    obj["value"] = Hex64(state.nValue);
    obj["operand"] = Hex64(state.nOperand);
    obj["radix"] = state.nRadix;
    obj["bits"] = state.nBits;
    obj["signed"] = state.bSigned;
    obj["bit7"] = state.bBit7;
    obj["newEntry"] = state.bNewEntry;
    obj["pendingOp"] = state.nPendingOp;
    obj["label"] = Text(state.strLabel);
    // Each radix gets its key even if displays is shorter; the text is then empty.
    for (std::size_t i = 0; i < RADICES.size(); ++i)
        obj[std::string(RADICES[i].strKey)] =
            Text(i < state.displays.size() ? state.displays[i] : "");
    obj["shr"] = Text(state.strShr);
    obj["bitPanel"] = state.bBitPanel;
    obj["popcount"] = state.nPopcount;
    obj["clz"] = state.nClz;
    obj["ctz"] = state.nCtz;
    obj["pending"] = Text(state.strPending);
    // Stays null, not an empty array, for a width without float formats.
    json floats = json(nullptr);
    if (!state.floats.empty()) {
        floats = json::array();
        for (const SCliFloat& f : state.floats)
            floats.push_back(json{{"format", f.strFormat},
                                  {"text", f.strText},
                                  {"class", f.strClass},
                                  {"sign", f.bNegative ? 1 : 0},
                                  {"exponent", f.nExponent},
                                  {"fraction", f.nFraction}});
    }
    obj["float"] = std::move(floats);
    obj["hint"] = Text(state.strHint);
    json enabled = json::object();
    // JSON keys are strings, so the ids are written in decimal.
    for (const auto& [nId, bEnabled] : state.enabled) enabled[std::to_string(nId)] = bEnabled;
    obj["enabled"] = std::move(enabled);
    obj["tape"] = Texts(state.tape);
    json messages = json::array();
    for (const SCliMessage& message : state.messages)
        messages.push_back(
            {{"caption", Text(message.strCaption)}, {"text", Text(message.strText)}});
    obj["messages"] = std::move(messages);
    // Null means that there is no text, which differs from an empty text.
    obj["clipboard"] = state.clipboard ? Text(*state.clipboard) : json(nullptr);
    obj["help"] = Texts(state.help);
    obj["exited"] = state.bExited;
    // Without an indent, dump() writes no line breaks and escapes those inside strings, so a state
    // stays on one line.
    return obj.dump();
}
