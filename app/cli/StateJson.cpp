// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdio>

#include "StateReport.h"

namespace {

QString Text(const std::string& str) {
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

QString Hex64(std::uint64_t n) {
    std::array<char, 24> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "0x%016llX", static_cast<unsigned long long>(n));
    return QString::fromLatin1(buffer.data());
}

QJsonArray Texts(const std::vector<std::string>& lines) {
    QJsonArray array;
    for (const std::string& str : lines) array.append(Text(str));
    return array;
}

}  // namespace

std::string FormatJson(const SCliState& state) {
    QJsonObject obj;
    obj.insert(QStringLiteral("value"), Hex64(state.nValue));
    obj.insert(QStringLiteral("operand"), Hex64(state.nOperand));
    // Numbers in JSON are doubles: exact up to 2^53, and a radix read from settings fits in
    // 32 bits.
    obj.insert(QStringLiteral("radix"), static_cast<double>(state.nRadix));
    obj.insert(QStringLiteral("bits"), static_cast<double>(state.nBits));
    obj.insert(QStringLiteral("signed"), state.bSigned);
    obj.insert(QStringLiteral("bit7"), state.bBit7);
    obj.insert(QStringLiteral("newEntry"), state.bNewEntry);
    obj.insert(QStringLiteral("pendingOp"), static_cast<double>(state.nPendingOp));
    obj.insert(QStringLiteral("label"), Text(state.strLabel));
    obj.insert(QStringLiteral("dec"), Text(state.strDec));
    obj.insert(QStringLiteral("hex"), Text(state.strHex));
    obj.insert(QStringLiteral("bin"), Text(state.strBin));
    obj.insert(QStringLiteral("ascii"), Text(state.strAscii));
    obj.insert(QStringLiteral("shr"), Text(state.strShr));
    obj.insert(QStringLiteral("hint"), Text(state.strHint));
    QJsonObject enabled;
    for (const auto& [nId, bEnabled] : state.enabled)
        enabled.insert(QString::number(nId), bEnabled);
    obj.insert(QStringLiteral("enabled"), enabled);
    obj.insert(QStringLiteral("tape"), Texts(state.tape));
    QJsonArray messages;
    for (const SCliMessage& message : state.messages) {
        QJsonObject entry;
        entry.insert(QStringLiteral("caption"), Text(message.strCaption));
        entry.insert(QStringLiteral("text"), Text(message.strText));
        messages.append(entry);
    }
    obj.insert(QStringLiteral("messages"), messages);
    obj.insert(QStringLiteral("clipboard"),
               state.clipboard ? QJsonValue(Text(*state.clipboard)) : QJsonValue(QJsonValue::Null));
    obj.insert(QStringLiteral("help"), Texts(state.help));
    obj.insert(QStringLiteral("exited"), state.bExited);
    return QJsonDocument(obj).toJson(QJsonDocument::Compact).toStdString();
}
