// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <string>
#include <vector>

#include "tests/common/CaseName.h"

namespace {

// What one run of the program left behind. RunCli fills the exit status and both streams for every
// run, but the parsed states only when the arguments contain --json, so tests of the readable
// output look at the raw bytes instead.
struct SResult {
    // Stays at -1 for a process that did not end normally, which matches none of the statuses 0, 1
    // and 2 the tests expect.
    int nExit = -1;
    QByteArray out;
    QString strErr;
    std::vector<QJsonObject> states;  // one per JSON line of the output
};

// Starts the program once, hands it the input as its whole standard input, waits for its end and
// gathers what it wrote. The checks in here are EXPECT and not ASSERT because GoogleTest's ASSERT
// macros return without a value and so only fit void functions; after a failed check the result is
// still filled and returned.
SResult RunCli(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(HEXSMITH_CLI_PATH), args);
    // A wait of -1 has no time limit, here and below, so a slow machine cannot fail a test; in
    // exchange a program that never ends holds the test up.
    EXPECT_TRUE(process.waitForStarted(-1));
    process.write(input);
    // The channel closes once the written bytes are through, and the program then sees the end of
    // its input. Without this a script read from standard input would wait for more lines and the
    // wait below would not return.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(-1));
    SResult result;
    // exitCode means something only after a normal exit, so a crash is mapped to -1 instead of
    // being read as a status.
    result.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.strErr = QString::fromUtf8(process.readAllStandardError());
    // The test is for the exact argument, wherever it stands. It also holds when --json was
    // consumed as the value of another option, as in the ValueTakenAsGiven case; the output is
    // empty there, so nothing is parsed.
    if (args.contains(QStringLiteral("--json"))) {
        for (const QByteArray& line : result.out.split('\n')) {
            // Splitting at newlines leaves an empty piece after the last one, and empty output
            // gives one empty piece. Neither is a state.
            if (line.isEmpty()) continue;
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            // A line that failed to parse still adds an empty object, so the number of states
            // remains the number of non-empty lines.
            result.states.push_back(doc.object());
        }
    }
    return result;
}

// A script through standard input, with JSON output.
SResult RunScript(const QByteArray& script, QStringList args = {}) {
    // The options are appended to the caller's own, in the local copy of the list. The lone dash
    // makes the program take its script from standard input, which is where RunCli sends it.
    args << QStringLiteral("--json") << QStringLiteral("--script") << QStringLiteral("-");
    return RunCli(args, script);
}

// For runs that must succeed and print exactly one state. If nothing was printed it returns an
// empty object, because front() on an empty vector is undefined; the caller's lookups then fail as
// ordinary expectations.
QJsonObject OnlyState(const SResult& result) {
    EXPECT_EQ(result.nExit, 0) << result.strErr.toStdString();
    EXPECT_EQ(result.states.size(), 1u);
    return result.states.empty() ? QJsonObject() : result.states.front();
}

// Gives the empty string for a value that is no JSON string, so a test that must tell null from
// empty text asks isNull itself.
std::string Str(const QJsonValue& value) {
    return value.toString().toStdString();
}

// Keeps the order of the array, which matters for the tape, where the index is the line number. A
// value that is no array gives an empty list.
std::vector<std::string> Strings(const QJsonValue& value) {
    std::vector<std::string> list;
    for (const QJsonValue& item : value.toArray()) list.push_back(item.toString().toStdString());
    return list;
}

}  // namespace

// Walks one calculation through the keys of the JSON state: hexadecimal FF is 255, and adding 1
// gives 256, or 0x100. The other tests then check just the keys they are about.
TEST(CliTest, PastedTextIsCalculatedAndPrintedAsJson) {
    const QJsonObject state =
        OnlyState(RunCli({QStringLiteral("--json"), QStringLiteral("FF+1=")}));
    EXPECT_EQ(Str(state[QStringLiteral("value")]), "0x0000000000000100");
    EXPECT_EQ(Str(state[QStringLiteral("operand")]), "0x00000000000000FF");
    EXPECT_EQ(Str(state[QStringLiteral("dec")]), "256");
    EXPECT_EQ(Str(state[QStringLiteral("hex")]), "0x 0000 0000 0000 0100");
    // Two lines of 32 bits, upper half first, parted by a carriage return and a newline. 0x100 is
    // bit 8 alone, hence the single 1 that ends the third group from the right.
    EXPECT_EQ(Str(state[QStringLiteral("bin")]),
              "0000 0000 0000 0000 0000 0000 0000 0000\r\n"
              "0000 0000 0000 0000 0000 0001 0000 0000");
    EXPECT_EQ(Str(state[QStringLiteral("hint")]), "Equals - Evaluate current calculation");
    // Newest line first: the result, then the second operand with its operator, then the first
    // operand, which has two blanks where an operator would stand.
    EXPECT_EQ(Strings(state[QStringLiteral("tape")]),
              (std::vector<std::string>{"0x0000000000000100 =", "0x0000000000000001 +",
                                        "0x00000000000000FF  "}));
    EXPECT_EQ(state[QStringLiteral("radix")].toInt(), 16);
    EXPECT_EQ(state[QStringLiteral("bits")].toInt(), 64);
    EXPECT_EQ(state[QStringLiteral("pendingOp")].toInt(), 0);
    EXPECT_TRUE(state[QStringLiteral("newEntry")].toBool());
    EXPECT_FALSE(state[QStringLiteral("exited")].toBool());
    // No clipboard command was given, yet the text is there: a TEXT argument is put on the
    // clipboard and pasted from it.
    EXPECT_EQ(Str(state[QStringLiteral("clipboard")]), "FF+1=");
    // Pins how many controls the state lists, so a control added to or taken from that object
    // needs a new number here.
    EXPECT_EQ(state[QStringLiteral("enabled")].toObject().size(), 21);
}

// Each expected piece is searched for by itself, so the order of the pieces is not part of the
// test. Labels fill nine columns and continuation lines are indented by the same nine. The two
// binary lines are parted by a plain newline here, unlike in the JSON value.
TEST(CliTest, ReadableOutputShowsTheDisplaysWithTheirLabels) {
    const SResult result = RunCli({QStringLiteral("FF+1=")});
    ASSERT_EQ(result.nExit, 0);
    const std::string strOut = result.out.toStdString();
    for (const char* pszLine :
         {"Binary   0000 0000 0000 0000 0000 0000 0000 0000\n"
          "         0000 0000 0000 0000 0000 0001 0000 0000\n",
          "Decimal  256\n", "Hex      0x 0000 0000 0000 0100\n", "ASCII    .. .. .. ..\n",
          "Hint     Equals - Evaluate current calculation\n",
          "Tape     0x0000000000000100 =\n         0x0000000000000001 +\n"})
        EXPECT_NE(strOut.find(pszLine), std::string::npos) << pszLine;
}

namespace {

// One script run and the parts of its final state that matter to it. Keys left out of the three
// lists are not compared, so a case with an empty list says nothing about that group.
struct SStateCase {
    const char* pszName;
    std::vector<const char*> args;
    const char* pszScript;
    std::vector<std::pair<const char*, const char*>> texts;  // key -> expected text
    std::vector<std::pair<const char*, int>> numbers;        // key -> expected number or bool
    std::vector<std::pair<const char*, bool>> enabled;       // control id -> enabled
};

}  // namespace

class CliStateTest : public ::testing::TestWithParam<SStateCase> {};

// The script must not print by itself: OnlyState accepts one state, and that is the one printed at
// the end of the run.
TEST_P(CliStateTest, EndsInTheExpectedState) {
    const SStateCase& c = GetParam();
    QStringList args;
    for (const char* pszArg : c.args) args << QString::fromUtf8(pszArg);
    const QJsonObject state = OnlyState(RunScript(QByteArray(c.pszScript), args));
    for (const auto& [pszKey, pszText] : c.texts)
        EXPECT_EQ(Str(state[QString::fromUtf8(pszKey)]), pszText) << pszKey;
    for (const auto& [pszKey, nValue] : c.numbers) {
        const QJsonValue value = state[QString::fromUtf8(pszKey)];
        // toInt gives 0 for a JSON boolean, so booleans are converted first. That lets a case
        // write 1 for a flag such as bitPanel in the same list as real numbers such as popcount.
        EXPECT_EQ(value.isBool() ? int(value.toBool()) : value.toInt(), nValue) << pszKey;
    }
    const QJsonObject enabled = state[QStringLiteral("enabled")].toObject();
    for (const auto& [pszId, bEnabled] : c.enabled)
        EXPECT_EQ(enabled[QString::fromUtf8(pszId)].toBool(), bEnabled) << pszId;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, CliStateTest,
    ::testing::Values(
        SStateCase{"WidthTwelveTakenAsStored", {"--width", "12"}, "", {}, {{"bits", 12}}, {}},
        SStateCase{"WidthInHex",
                   {"--width", "0x8"},
                   "type 1FF\n",
                   {{"value", "0x00000000000000FF"}},
                   {{"bits", 8}},
                   {}},
        SStateCase{"RadixThreeBecomesAscii",
                   {"--radix", "3"},
                   "click 1000\n",
                   {},
                   {{"radix", 256}},
                   {{"1000", false}, {"1004", false}, {"1006", false}, {"1005", true}}},
        SStateCase{"SignedEightBit",
                   {"--signed", "--width", "8"},
                   "type FF\n",
                   {{"dec", "-1"}, {"shr", "ASR"}},
                   {{"signed", 1}},
                   {}},
        SStateCase{"Bit7PickedCharacter",
                   {"--bit7"},
                   "pick 65\n",
                   {{"value", "0x00000000000000C1"}},
                   {{"bit7", 1}},
                   {}},
        SStateCase{"PickDisabledInDecimal",
                   {"--radix", "10"},
                   "pick 65\ndropdown\n",
                   {{"value", "0x0000000000000000"},
                    {"hint", "Hexsmith - Hex, Decimal & Binary Calculator"}},
                   {},
                   {{"1007", false}, {"1038", false}}},
        SStateCase{"AsciiRadixTakesCharCodes",
                   {"--radix", "256"},
                   "char 43\n",
                   {{"value", "0x000000000000002B"}},
                   {},
                   {{"1008", false}}},
        SStateCase{"ViewCommandRepaints",
                   {},
                   "type 1234\ncommand 32784\n",
                   {{"value", "0x0000000000000034"}, {"hex", "0x 34"}},
                   {{"bits", 8}},
                   {}},
        SStateCase{"DisplayClickChoosesRadix",
                   {},
                   "click 1004\n",
                   {{"hint", "Decimal Radix"}},
                   {{"radix", 10}},
                   {}},
        SStateCase{
            "CrLfLines", {}, "type 12\r\ntype +\r\n", {{"label", "+"}}, {{"pendingOp", 1}}, {}},
        SStateCase{"CommentOfAnyBytesIsSkipped",
                   {},
                   "# caf\xE9 in Latin-1\n  #\xFF\ntype 7\n",
                   {{"value", "0x0000000000000007"}},
                   {},
                   {}},
        SStateCase{"PanelHiddenAtStartCountsAnyway",
                   {"--width", "8"},
                   "type 5+\n",
                   {{"pending", "0x05 +"}},
                   {{"bitPanel", 0}, {"popcount", 2}, {"clz", 5}, {"ctz", 0}},
                   {}},
        SStateCase{"PanelShownByItsCommand",
                   {},
                   "command 32800\n",
                   {{"pending", ""}},
                   {{"bitPanel", 1}, {"popcount", 0}, {"clz", 64}, {"ctz", 64}},
                   {}},
        SStateCase{"CellTogglesABitAndKeepsTheOperation",
                   {},
                   "type 5+\ncommand 32800\nclick 2001\n",
                   {{"value", "0x0000000000000007"},
                    {"hint", "Toggle bit 1"},
                    {"pending", "0x0000000000000005 +"}},
                   {{"bitPanel", 1}, {"popcount", 3}, {"clz", 61}, {"ctz", 0}, {"pendingOp", 1}},
                   {}},
        SStateCase{"FivePlusToggleBitOneEqualsTwelve",
                   {"--width", "8"},
                   "command 32800\ntype 5+\nclick 2001\ntype =\n",
                   {{"value", "0x000000000000000C"}, {"pending", ""}},
                   {{"popcount", 2}, {"clz", 4}, {"ctz", 2}},
                   {}},
        SStateCase{"HiddenCellDoesNothing",
                   {},
                   "type 5\ncommand 32800\ncommand 32800\nclick 2001\n",
                   {{"value", "0x0000000000000005"}, {"hint", "Enter numbers"}},
                   {{"bitPanel", 0}},
                   {}},
        SStateCase{"CellAboveTheWidthDoesNothing",
                   {"--width", "8"},
                   "command 32800\ntype 5\nclick 2008\nclick 2063\n",
                   {{"value", "0x0000000000000005"}, {"hint", "Enter numbers"}},
                   {{"clz", 5}},
                   {}},
        SStateCase{"CopyAsLiteralInAsciiRadix",
                   {"--radix", "256", "--width", "32"},
                   "type AB\ncommand 32801\n",
                   {{"clipboard", "\"\\000\\000AB\""}},
                   {},
                   {}},
        SStateCase{"CopyAsLiteralSignedDecimal",
                   {"--radix", "10", "--width", "8", "--signed"},
                   "type 255\ncommand 32801\n",
                   {{"clipboard", "-1"}, {"dec", "-1"}},
                   {},
                   {}},
        SStateCase{"CopyPutsTheHexDisplayOnTheClipboard",
                   {},
                   "type FF\ncommand 57634\n",
                   {{"clipboard", "0x 0000 0000 0000 00FF"}},
                   {},
                   {}},
        SStateCase{"PasteOfEmptyClipboardDoesNothing",
                   {},
                   "clipboard-clear\ncommand 57637\n",
                   {{"value", "0x0000000000000000"}},
                   {},
                   {}},
        SStateCase{"ExitEndsTheScript",
                   {},
                   "type 5\ncommand 57665\ntype 6\nbogus\n",
                   {{"value", "0x0000000000000005"}},
                   {{"exited", 1}},
                   {}},
        SStateCase{"MemoryEraseThenRecall",
                   {},
                   "type 3+FF=\nmemory erase 0 recall 1\n",
                   {{"value", "0x0000000000000003"}},
                   {},
                   {}}),
    CaseName<SStateCase>);

// Recall with no line selected shows a message and leaves the dialog open, since the erase behind
// it on the same line still runs. The second memory line clears what is left, so the tape ends
// empty.
TEST(CliTest, MemoryActionsShowTheirMessagesAndChangeTheTape) {
    const QJsonObject state =
        OnlyState(RunScript("type 1+2=\nmemory recall erase 1\nmemory clear\n"));
    const QJsonArray messages = state[QStringLiteral("messages")].toArray();
    // An ASSERT, because the next lines index the first message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(Str(messages[0].toObject()[QStringLiteral("caption")]), "Error: No number selected");
    EXPECT_EQ(Str(messages[0].toObject()[QStringLiteral("text")]),
              "Please select a number to recall.");
    EXPECT_TRUE(state[QStringLiteral("tape")].toArray().isEmpty());
}

// Printing a state uses up the messages and help requests gathered so far. The division by zero
// and command 9 both come before the print, so the first state holds them; the state printed at
// the end, after one more key, must have both lists empty.
TEST(CliTest, MessagesAndHelpAreReportedOnceAtTheNextPrint) {
    const SResult result = RunScript("type 5/0=\ncommand 9\nprint\ntype 1\n");
    ASSERT_EQ(result.nExit, 0);
    ASSERT_EQ(result.states.size(), 2u);
    const QJsonArray messages = result.states[0][QStringLiteral("messages")].toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(Str(messages[0].toObject()[QStringLiteral("caption")]), "Error: Illegal Operation");
    EXPECT_EQ(Strings(result.states[0][QStringLiteral("help")]),
              std::vector<std::string>{"file:Hexsmith.htm#Main_Contents"});
    EXPECT_TRUE(result.states[1][QStringLiteral("messages")].toArray().isEmpty());
    EXPECT_TRUE(result.states[1][QStringLiteral("help")].toArray().isEmpty());
}

// Runs the same entry with the panel hidden and then shown. For 5 at 8 bits, binary 00000101, the
// line must report 2 bits set, 5 leading zeros and no trailing ones.
TEST(CliTest, ReadableOutputShowsTheBitLineWhileThePanelIsShown) {
    const std::string strHidden = RunCli({QStringLiteral("5+")}).out.toStdString();
    EXPECT_EQ(strHidden.find("Bits"), std::string::npos);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("command 32800\n");
    // Closing writes the buffered script out so that the other process can read it. The file
    // itself stays until the object is destroyed at the end of the test.
    file.close();
    const SResult result =
        RunCli({QStringLiteral("--width"), QStringLiteral("8"), QStringLiteral("--script"),
                file.fileName(), QStringLiteral("5+")});
    ASSERT_EQ(result.nExit, 0) << result.strErr.toStdString();
    EXPECT_NE(result.out.toStdString().find("Bits     0x05 +\n"
                                            "         2 set, 5 leading zeros, 0 trailing zeros\n"
                                            "         8-bit, Hex, Unsigned\n"),
              std::string::npos)
        << result.out.toStdString();
}

namespace {

// Pastes made through any mix of TEXT arguments and script lines, with the number of message boxes
// they may cause.
struct SPasteBoxCase {
    const char* pszName;
    std::vector<const char*> texts;  // TEXT arguments, each pasted
    const char* pszScript;
    // Counts pastes that divide by zero, not divisions: a paste with two of them still adds one.
    int nMessages;
    // The decimal display at the end. It shows that the keys behind a failed division in the same
    // paste were still entered.
    const char* pszDec;
};

}  // namespace

class CliPasteBoxTest : public ::testing::TestWithParam<SPasteBoxCase> {};

// A TEXT argument, a type line and a Paste command are one paste each: one division box at
// most. char lines stay single keys, each with its own box.
TEST_P(CliPasteBoxTest, RecordsAtMostOneDivisionMessagePerPaste) {
    const SPasteBoxCase& c = GetParam();
    QStringList args;
    for (const char* pszText : c.texts) args << QString::fromUtf8(pszText);
    const QJsonObject state = OnlyState(RunScript(c.pszScript, args));
    // The scripts contain no print, so the final state holds the messages of the whole run.
    const QJsonArray messages = state[QStringLiteral("messages")].toArray();
    EXPECT_EQ(messages.size(), c.nMessages);
    for (const QJsonValue& message : messages)
        EXPECT_EQ(Str(message.toObject()[QStringLiteral("text")]), "Can't divide by zero!");
    EXPECT_EQ(Str(state[QStringLiteral("dec")]), c.pszDec);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, CliPasteBoxTest,
    ::testing::Values(
        SPasteBoxCase{"TypeLine", {}, "type 1/0=2/0=3+4=\n", 1, "7"},
        SPasteBoxCase{"TwoTypeLines", {}, "type 1/0=\ntype 2/0=\n", 2, "0"},
        SPasteBoxCase{"TextArgument", {"1/0=2%0=5"}, "", 1, "5"},
        SPasteBoxCase{"TwoTextArguments", {"1/0=", "2/0="}, "", 2, "0"},
        SPasteBoxCase{"PasteCommand", {}, "clipboard 1/0=2/0=\ncommand 57637\n", 1, "0"},
        SPasteBoxCase{"CharLines",
                      {},
                      "char 49\nchar 47\nchar 48\nchar 61\nchar 47\nchar 48\nchar 61\n",
                      2,
                      "0"},
        SPasteBoxCase{"NoDivision", {"6*7="}, "type +1=\n", 0, "43"}),
    CaseName<SPasteBoxCase>);

// The state at the end is printed only if a command has run since the last print. Comments and
// blank lines do not count, so the first script gives one state; in the second a key follows the
// print, which gives two.
TEST(CliTest, FinalStateIsNotPrintedTwice) {
    EXPECT_EQ(RunScript("type 1\nprint\n# done\n\n").states.size(), 1u);
    EXPECT_EQ(RunScript("print\ntype 1\n").states.size(), 2u);
}

// Null means the clipboard holds no text, while an empty string is text of length zero, which a
// clipboard line without an argument puts there. An empty script still prints its final state.
TEST(CliTest, ClipboardStartsHoldingNoText) {
    EXPECT_TRUE(OnlyState(RunScript(""))[QStringLiteral("clipboard")].isNull());
    EXPECT_EQ(Str(OnlyState(RunScript("clipboard\n"))[QStringLiteral("clipboard")]), "");
}

// The literal is split before the A because a hexadecimal escape takes in every hexadecimal digit
// that follows, so the A would otherwise become part of the last byte.
TEST(CliTest, TypeSendsTheUtf16UnitsOfTheText) {
    // U+00E9 and U+1F600 (two units) are no keys: in ASCII radix they are left alone, the
    // "A" after them is entered.
    const QJsonObject state =
        OnlyState(RunScript("type \xC3\xA9\xF0\x9F\x98\x80"
                            "A\n",
                            {QStringLiteral("--radix"), QStringLiteral("256")}));
    EXPECT_EQ(Str(state[QStringLiteral("value")]), "0x0000000000000041");
}

TEST(CliTest, ScriptFromAFileAndVeryLongLines) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // One line of 200,000 digits, far more than the 16 that fit 64 bits. Only sevens are typed, so
    // the switch to 8 bits must leave 0x77 whichever of them were kept.
    file.write("type " + QByteArray(200000, '7') + "\ncommand 32784\n");
    file.close();
    const QJsonObject state =
        OnlyState(RunCli({QStringLiteral("--json"), QStringLiteral("--script"), file.fileName()}));
    EXPECT_EQ(Str(state[QStringLiteral("value")]), "0x0000000000000077");
}

namespace {

// One faulty script line, or a few lines of which the last is faulty, and what standard error must
// say about it.
struct SErrorCase {
    const char* pszName;
    const char* pszScript;
    const char* pszLine;    // "line N"
    const char* pszReason;  // part of the message
};

}  // namespace

class CliErrorTest : public ::testing::TestWithParam<SErrorCase> {};

TEST_P(CliErrorTest, ExitsWithStatusTwoNamingTheLineAndRunsNothingMore) {
    const SErrorCase& c = GetParam();
    const SResult result = RunScript(QByteArray("print\n") + c.pszScript + "\ntype 1\nprint\n");
    EXPECT_EQ(result.nExit, 2);
    EXPECT_TRUE(result.strErr.contains(QString::fromUtf8(c.pszLine)))
        << result.strErr.toStdString();
    EXPECT_TRUE(result.strErr.contains(QString::fromUtf8(c.pszReason)))
        << result.strErr.toStdString();
    EXPECT_EQ(result.states.size(), 1u);  // the print before the error only
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliErrorTest,
    ::testing::Values(
        SErrorCase{"UnknownCommand", "frobnicate 3", "line 2", "unknown command \"frobnicate\""},
        SErrorCase{"MalformedNumber", "# note\nclick 10x9", "line 3", "\"10x9\" is not a number"},
        SErrorCase{"MissingNumber", "click", "line 2", "one number"},
        SErrorCase{"ClickOfNoButton", "click 1007", "line 2", "no push button or display"},
        SErrorCase{"ClickOfTheBitInformationLine", "command 32800\nclick 2064", "line 3",
                   "no push button or display"},
        SErrorCase{"CommandOfNoMenuItem", "command 32790", "line 2", "no menu item or shortcut"},
        SErrorCase{"PickTooHigh", "pick 128", "line 2", "outside -1..127"},
        SErrorCase{"PickTooLow", "pick -2", "line 2", "outside -1..127"},
        SErrorCase{"CharTooHigh", "char 65536", "line 2", "outside 0..65535"},
        SErrorCase{"NumberBeyondAnyId", "click 0x100000000", "line 2", "out of range"},
        SErrorCase{"NegativeBeyondAnyIndex", "pick -99999999999", "line 2", "out of range"},
        SErrorCase{"NoSuchMemoryLine", "type 1+\nmemory erase 1", "line 3", "has no line 1"},
        SErrorCase{"MemoryLineBeyondAnyIndex", "memory erase 99999999999", "line 2",
                   "no such line"},
        SErrorCase{"ActionAfterClose", "memory done clear", "line 2", "closed the dialog"},
        SErrorCase{"UnknownMemoryAction", "memory forget", "line 2", "unknown action"},
        SErrorCase{"ArgumentsToPaint", "paint now", "line 2", "takes no arguments"},
        SErrorCase{"InvalidUtf8", "type \xC3\x28", "line 2", "not valid UTF-8"},
        SErrorCase{"OverlongUtf8", "clipboard \xC0\xAF", "line 2", "not valid UTF-8"},
        SErrorCase{"FloatNotANumber", "float 1.5x", "line 2", "Character 4 (x) is not part"},
        SErrorCase{"FloatExponentWithoutDigits", "float 1.5e", "line 2",
                   "float: \"1.5e\": The exponent at character 4 (e) has no digits."},
        SErrorCase{"FloatWithoutText", "float", "line 2", "float TEXT [FORMAT]"},
        SErrorCase{"FloatUnknownFormat", "float 1 binary8", "line 2", "unknown format"},
        SErrorCase{"FloatFormatTheWidthLacks", "float 1 e4m3", "line 2", "has no format \"e4m3\""},
        SErrorCase{"FloatAtAWidthWithoutFormat",
                   "command 32782\ncommand 32781\npaint\n"
                   "# 12 bits come only from a stored width\nfloat 1 binary64 extra",
                   "line 6", "float TEXT [FORMAT]"}),
    CaseName<SErrorCase>);

// The Enter Float dialog's OK, from a script: the width's first format unless named.
TEST(CliTest, FloatSetsTheBitsAndJsonReadsThemInEachFormat) {
    // Three states come from two prints: the third is the final one, as commands follow the second
    // print.
    const SResult result =
        RunScript("float -1.5e-3\nprint\nfloat 1 bfloat16\nprint\ncommand 32784\nfloat inf e5m2\n",
                  {QStringLiteral("--width"), QStringLiteral("16")});
    ASSERT_EQ(result.nExit, 0) << result.strErr.toStdString();
    ASSERT_EQ(result.states.size(), 3u);
    // 0x9625 as binary16 is sign 1, exponent 5 and fraction 0x225: (1 + 549/1024) times 2 to the
    // power 5 - 15, about 0.0015, negative.
    EXPECT_EQ(Str(result.states[0][QStringLiteral("value")]), "0x0000000000009625");
    EXPECT_EQ(Str(result.states[1][QStringLiteral("value")]), "0x0000000000003F80");
    const QJsonArray floats = result.states[1][QStringLiteral("float")].toArray();
    ASSERT_EQ(floats.size(), 2);
    // The bits 0x3F80 were entered as 1 in bfloat16. Read as binary16 they are exponent 15, which
    // is the bias, and fraction 0x380, so 1 + 896/1024 = 1.875.
    const QJsonObject half = floats[0].toObject();
    EXPECT_EQ(Str(half[QStringLiteral("format")]), "binary16");
    EXPECT_EQ(Str(half[QStringLiteral("text")]), "1.875");
    EXPECT_EQ(Str(half[QStringLiteral("class")]), "normal");
    EXPECT_EQ(half[QStringLiteral("sign")].toInt(), 0);
    EXPECT_EQ(half[QStringLiteral("exponent")].toInt(), 15);
    EXPECT_EQ(half[QStringLiteral("fraction")].toInt(), 0x380);
    EXPECT_EQ(Str(floats[1].toObject()[QStringLiteral("format")]), "bfloat16");
    EXPECT_EQ(Str(floats[1].toObject()[QStringLiteral("text")]), "1");
    const QJsonObject last = result.states[2];
    // Infinity in e5m2 is all five exponent bits set and a zero fraction, 0x7C. In e4m3 the same
    // bits are an ordinary number, so the two formats must differ in class.
    EXPECT_EQ(Str(last[QStringLiteral("value")]), "0x000000000000007C");
    const QJsonArray eight = last[QStringLiteral("float")].toArray();
    ASSERT_EQ(eight.size(), 2);
    EXPECT_EQ(Str(eight[0].toObject()[QStringLiteral("class")]), "normal");  // e4m3: 0x7C is 384
    EXPECT_EQ(Str(eight[1].toObject()[QStringLiteral("class")]), "infinity");
}

// At 12 bits the float key is null and not an empty list. Twelve bits are four octal digits,
// grouped in threes from the right, hence 0 001.
TEST(CliTest, FloatIsNullWhereTheWidthHasNoFormat) {
    const SResult result = RunCli({QStringLiteral("--json"), QStringLiteral("--width"),
                                   QStringLiteral("12"), QStringLiteral("1")});
    const QJsonObject state = OnlyState(result);
    EXPECT_TRUE(state[QStringLiteral("float")].isNull());
    EXPECT_EQ(Str(state[QStringLiteral("oct")]), "0 001");
}

// Octal entry from the command line, and its display in the readable output while it is the
// radix; the panel's buttons from a script while the panel is shown.
TEST(CliTest, OctalRadixAndThePanelsButtons) {
    const SResult octal =
        RunCli({QStringLiteral("--radix"), QStringLiteral("8"), QStringLiteral("--width"),
                QStringLiteral("16"), QStringLiteral("17")});
    ASSERT_EQ(octal.nExit, 0);
    EXPECT_NE(octal.out.toStdString().find("Octal    000 017\n"), std::string::npos)
        << octal.out.toStdString();
    // The octal radix by itself brings the Octal line but no Float line.
    EXPECT_EQ(octal.out.toStdString().find("Float"), std::string::npos);

    // The same keys are sent with the panel hidden and shown. Hidden, the click on 2066 does
    // nothing and the digits join to 0x52. Shown, it is a left shift, and 5 shifted by 2 is 20, or
    // 0x14.
    const SResult hidden = RunScript("type 5\nclick 2066\ntype 2=\n");
    EXPECT_EQ(Str(OnlyState(hidden)[QStringLiteral("value")]), "0x0000000000000052");
    const SResult shown = RunScript("command 32800\ntype 5\nclick 2066\ntype 2=\n");
    const QJsonObject state = OnlyState(shown);
    EXPECT_EQ(Str(state[QStringLiteral("value")]), "0x0000000000000014");
    EXPECT_EQ(Strings(state[QStringLiteral("tape")]).at(1), "0x0000000000000002 <<");

    // Goes through RunCli because RunScript would add --json. Octal 17 is 15, and those bits read
    // as binary64 are 15 times the smallest subnormal, about 7.4e-323.
    const SResult readable =
        RunCli({QStringLiteral("--script"), QStringLiteral("-")}, "command 32802\ntype 17\n");
    ASSERT_EQ(readable.nExit, 0);
    const std::string strOut = readable.out.toStdString();
    EXPECT_NE(strOut.find("Octal    0 000 000 000 000 000 000 017\n"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("Float    binary64: 7.4e-323\n         subnormal\n"), std::string::npos)
        << strOut;
}

namespace {

// A whole command line that must be refused. None of them asks for JSON, so the test looks at the
// raw output.
struct SOptionCase {
    const char* pszName;
    std::vector<const char*> args;
};

}  // namespace

class CliOptionErrorTest : public ::testing::TestWithParam<SOptionCase> {};

// Standard output must stay empty: a refused command line prints no partial state, and the reason
// goes to standard error alone.
TEST_P(CliOptionErrorTest, ExitsWithStatusTwoAndPrintsNoState) {
    QStringList args;
    for (const char* pszArg : GetParam().args) args << QString::fromUtf8(pszArg);
    const SResult result = RunCli(args);
    EXPECT_EQ(result.nExit, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_FALSE(result.strErr.isEmpty());
}

// 0x100000000 needs 33 bits. /dev/zero has no end, so the program has to give up reading by
// itself; RunCli waits without a limit and would otherwise never return.
INSTANTIATE_TEST_SUITE_P(
    Options, CliOptionErrorTest,
    ::testing::Values(SOptionCase{"WidthNotANumber", {"--width", "wide"}},
                      SOptionCase{"RadixWiderThan32Bits", {"--radix", "0x100000000"}},
                      SOptionCase{"NegativeWidth", {"--width", "-8"}},
                      SOptionCase{"UnknownOption", {"--colour"}},
                      SOptionCase{"MissingScriptFile", {"--script", "/nonexistent/dir/script"}},
                      SOptionCase{"ScriptIsADirectory", {"--script", "/"}},
                      SOptionCase{"ScriptWithoutEnd", {"--script", "/dev/zero"}}),
    CaseName<SOptionCase>);

// The grammar of the command line: where options may stand, how values attach, and which
// mistake is reported when there are several.
struct SGrammarCase {
    const char* pszName;
    std::vector<const char*> args;
    const char* pszError;  // the first line on standard error; nullptr: runs
    const char* pszKey;    // with pszValue: a value of the JSON state
    const char* pszValue;
};

class CliGrammarTest : public ::testing::TestWithParam<SGrammarCase> {};

// A case takes one of two ways: with an error text it checks the refusal and stops, otherwise it
// compares one value of the single JSON state.
TEST_P(CliGrammarTest, ParsesAsDocumented) {
    const SGrammarCase& c = GetParam();
    QStringList args;
    for (const char* pszArg : c.args) args << QString::fromUtf8(pszArg);
    const SResult result = RunCli(args);
    if (c.pszError != nullptr) {
        EXPECT_EQ(result.nExit, 2);
        EXPECT_TRUE(result.out.isEmpty());
        // Only the first line is compared, so the program may print further lines below it.
        EXPECT_EQ(result.strErr.section(QLatin1Char('\n'), 0, 0).toStdString(),
                  std::string("hexsmith-cli: ") + c.pszError);
        // Must return here: refused cases have null for the key and the value, which the code
        // below would use as strings.
        return;
    }
    const QJsonObject state = OnlyState(result);
    const QJsonValue value = state[QString::fromUtf8(c.pszKey)];
    // Numbers are turned into text so that one field can hold either kind: bits 8 and the display
    // text 255 are both written as strings in the cases.
    EXPECT_EQ(value.isString() ? value.toString().toStdString() : std::to_string(value.toInteger()),
              c.pszValue);
}

// An option that needs a value takes the next argument whatever it looks like, so --width swallows
// --json. A leading dash makes letters, not a number: -8 is the option 8, and -1 is text only
// behind the double dash. In -xhz the h is known, so just x and z are listed. A missing value is
// reported ahead of an unknown option even when the unknown one comes first.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, CliGrammarTest,
    ::testing::Values(
        SGrammarCase{"OptionsAfterText", {"FF", "--json"}, nullptr, "dec", "255"},
        SGrammarCase{"ValueAfterEquals", {"--json", "--width=8", "1"}, nullptr, "bits", "8"},
        SGrammarCase{
            "LastValueWins", {"--json", "--width", "16", "--width", "8"}, nullptr, "bits", "8"},
        SGrammarCase{"DoubleDashEndsOptions", {"--json", "--", "-1"}, nullptr, "clipboard", "-1"},
        SGrammarCase{"LoneDashIsText", {"--json", "-"}, nullptr, "clipboard", "-"},
        SGrammarCase{"ValueTakenAsGiven",
                     {"--width", "--json"},
                     "--width: \"--json\" is not a number of at most 32 bits (decimal or "
                     "0x-hexadecimal)",
                     nullptr,
                     nullptr},
        SGrammarCase{"UnknownOptionsListed",
                     {"--colour", "FF", "--size=2"},
                     "Unknown options: colour, size.",
                     nullptr,
                     nullptr},
        SGrammarCase{"UnknownLettersListed", {"-xhz"}, "Unknown options: x, z.", nullptr, nullptr},
        SGrammarCase{"NegativeNumberIsNoText", {"-8"}, "Unknown option '8'.", nullptr, nullptr},
        SGrammarCase{"SwitchRefusesValue",
                     {"--json=1"},
                     "Unexpected value after '--json'.",
                     nullptr,
                     nullptr},
        SGrammarCase{
            "LetterRefusesValue", {"-hv=1"}, "Unexpected value after '-hv'.", nullptr, nullptr},
        SGrammarCase{"MissingValueBeforeUnknownOption",
                     {"--colour", "--width"},
                     "Missing value after '--width'.",
                     nullptr,
                     nullptr}),
    CaseName<SGrammarCase>);

// On Linux every write to /dev/full fails as if the disk were full, which shows whether the
// program notices lost output. Both output forms are tried.
TEST(CliTest, StateThatCannotBeWrittenIsAFailure) {
    // Systems without the device skip the test instead of failing it.
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
    for (const QStringList& args : {QStringList{QStringLiteral("FF")},
                                    QStringList{QStringLiteral("--json"), QStringLiteral("FF")}}) {
        QProcess process;
        // Has to be set before start. RunCli is not used because it leaves standard output on a
        // pipe that accepts the bytes.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(HEXSMITH_CLI_PATH), args);
        ASSERT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // Status 1 keeps lost output apart from status 2, which the tests above expect for
        // mistakes in options and scripts.
        EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("cannot write"));
    }
}

// The same check for the two options that print a text instead of a state: a failed write must not
// end in status 0 here either.
TEST(CliTest, HelpAndVersionThatCannotBeWrittenAreAFailure) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
    for (const QString& strOption : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(HEXSMITH_CLI_PATH), {strOption});
        ASSERT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << strOption.toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("cannot write"));
    }
}

TEST(CliTest, HelpAndVersion) {
    const SResult help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.nExit, 0);
    EXPECT_TRUE(help.out.contains("--script"));
    // The help must keep naming these commands and JSON keys, so renaming one of them means
    // changing the help text and this list together.
    for (const char* pszText : {"command 32800", "click 2000+N", "command 32801", "bitPanel",
                                "popcount", "clz", "ctz", "pending"})
        EXPECT_TRUE(help.out.contains(pszText)) << pszText;
    const SResult version = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(version.nExit, 0);
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time. The newline makes the comparison cover the whole first line.
    EXPECT_TRUE(version.out.startsWith("hexsmith-cli " HEXSMITH_VERSION "\n"))
        << version.out.constData();
    EXPECT_TRUE(version.out.contains("GNU GPL version 3 or later")) << version.out.constData();
}

// The tests bring their own main so that a QCoreApplication exists for as long as the tests with
// their QProcess objects run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
