// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <QSize>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IniFileFixture.h"
#include "platform/inifile/IniProfileStore.h"
#include "tests/common/CaseName.h"

namespace {

struct SParseCase {
    const char* pszName;
    const char* pszContent;  // the whole file
    // nullopt means no usable number, which is not the same as a stored 0.
    std::optional<std::uint32_t> nExpected;
};

// The limit lies between 4294967295 (2^32 - 1), which is read, and 4294967296, which must give
// nullopt and not wrap round to 0. The "huge" row is past 64 bits as well, so a parser that goes
// through a wider type has to notice that overflow too.
const SParseCase PARSE_CASES[] = {
    {"plain", "[Hexsmith]\nRadix=16\n", 16},
    {"largest_32_bit", "[Hexsmith]\nRadix=4294967295\n", 4294967295u},
    {"zero", "[Hexsmith]\nRadix=0\n", 0},
    {"blanks_around", "[Hexsmith]\nRadix=  12  \n", 12},
    {"quoted", "[Hexsmith]\nRadix=\"17\"\n", 17},
    {"bits_33", "[Hexsmith]\nRadix=4294967296\n", std::nullopt},
    {"huge", "[Hexsmith]\nRadix=99999999999999999999\n", std::nullopt},
    {"negative", "[Hexsmith]\nRadix=-1\n", std::nullopt},
    {"word", "[Hexsmith]\nRadix=abc\n", std::nullopt},
    {"hex", "[Hexsmith]\nRadix=0x10\n", std::nullopt},
    {"fraction", "[Hexsmith]\nRadix=3.7\n", std::nullopt},
    {"list", "[Hexsmith]\nRadix=1,2\n", std::nullopt},
    {"empty", "[Hexsmith]\nRadix=\n", std::nullopt},
    {"missing", "[Hexsmith]\nOther=5\n", std::nullopt},
    {"other_section", "[Elsewhere]\nRadix=5", std::nullopt},
};

// The saved text: a section that changes is written again with its keys sorted, plain line
// ends and a blank line before it (as QSettings writes them), everything else byte for byte.
struct SSaveCase {
    const char* pszName;
    // A row with null starts without even the company folder, so the save has to create both.
    const char* pszBefore;  // null: no file
    const char* pszAfter;
};

// Every row is saved with Radix=2 and NumBits=8. In the row with the section given twice, Radix=10
// in the first part becomes 2, the later Radix=3 goes, and Signed=1 stays in the second part.
// Untouched text keeps its oddities, such as the spaces in "b = 2" or the CRLF ends of [B], while
// [Hexsmith] gets plain line ends.
const SSaveCase SAVE_CASES[] = {
    {"no_file", nullptr, "[Hexsmith]\nNumBits=8\nRadix=2\n"},
    {"other_groups_on_both_sides",
     "[A]\nz=1\n; note\n\n[Hexsmith]\nRadix=16\nZoom=\"x, y\"\n\n[B]\nb = 2\n",
     "[A]\nz=1\n; note\n\n[Hexsmith]\nNumBits=8\nRadix=2\nZoom=\"x, y\"\n\n[B]\nb = 2\n"},
    {"section_given_twice_key_twice",
     "[Hexsmith]\nRadix=10\n[X]\nk=v\n[Hexsmith]\nRadix=3\nSigned=1\n",
     "[Hexsmith]\nNumBits=8\nRadix=2\n\n[X]\nk=v\n\n[Hexsmith]\nSigned=1\n"},
    {"comment_inside_no_line_end_at_the_end", "[Other]\nx=1\n[Hexsmith]\n# mine\nRadix=16",
     "[Other]\nx=1\n\n[Hexsmith]\nNumBits=8\nRadix=2\n# mine\n"},
    {"crlf_lines_and_a_byte_order_mark", "\xEF\xBB\xBF[Hexsmith]\r\nSigned=1\r\n\r\n[B]\r\nb=2\r\n",
     "\xEF\xBB\xBF[Hexsmith]\nNumBits=8\nRadix=2\nSigned=1\n\n[B]\r\nb=2\r\n"},
    {"lone_carriage_returns", "x=1\r[Hexsmith]\rSigned=1\r",
     "x=1\r\n\n[Hexsmith]\nNumBits=8\nRadix=2\nSigned=1\n"},
    {"only_other_groups_no_line_end", "[General]\nx=1",
     "[General]\nx=1\n\n[Hexsmith]\nNumBits=8\nRadix=2\n"},
};

}  // namespace

// The body runs once per row, and each run goes through IniFileTest's SetUp and TearDown, so no
// row sees another's file.
class StoredValueParsing : public IniFileTest, public ::testing::WithParamInterface<SParseCase> {};

TEST_P(StoredValueParsing, ReadsOnlyPlainDecimal32BitNumbers) {
    const SParseCase& c = GetParam();
    ASSERT_TRUE(WriteFile(ConfFile(), c.pszContent));
    CIniProfileStore store;
    // Both sides are optionals: a row expecting nullopt fails if the store gives any number, 0
    // included.
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "Radix"), c.nExpected);
}

// GoogleTest needs the names CaseName gives to be unique within the suite and made of letters,
// digits and underscores, so a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Values, StoredValueParsing, ::testing::ValuesIn(PARSE_CASES),
                         CaseName<SParseCase>);

class SaveKeepsTheRestOfTheFile : public IniFileTest,
                                  public ::testing::WithParamInterface<SSaveCase> {};

TEST_P(SaveKeepsTheRestOfTheFile, OnlyTheChangedSectionIsWrittenAgain) {
    const SSaveCase& c = GetParam();
    if (c.pszBefore != nullptr) {
        ASSERT_TRUE(WriteFile(ConfFile(), c.pszBefore));
    }
    CIniProfileStore store;
    // Radix is written before NumBits, yet NumBits stands first in the expected text: the order
    // comes from sorting the keys, not from the order of the calls.
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 2));
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "NumBits", 8));
    EXPECT_TRUE(store.Flush());
    // The whole file is compared, so a changed byte in another section fails the row just as a
    // wrong number does.
    EXPECT_EQ(ReadFile(ConfFile()), c.pszAfter);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveKeepsTheRestOfTheFile, ::testing::ValuesIn(SAVE_CASES),
                         CaseName<SSaveCase>);

TEST_F(IniFileTest, ValuesSurviveAFreshStore) {
    {
        // The inner scope ends this store before the second one is made, so the values read below
        // have to come from the file.
        CIniProfileStore store;
        // There is no file yet; the read must say so with nullopt, not with a default number.
        EXPECT_FALSE(store.ReadInt(COMPANY, APP, "Hexsmith", "NumBits").has_value());
        EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "NumBits", 12));
        EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 4294967295u));
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadFile(ConfFile()), "[Hexsmith]\nNumBits=12\nRadix=4294967295\n");
    CIniProfileStore store;
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "NumBits"), 12u);
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "Radix"), 4294967295u);
    // Keys are case-sensitive: "numbits" doesn't find the stored NumBits.
    EXPECT_FALSE(store.ReadInt(COMPANY, APP, "Hexsmith", "numbits").has_value());
}

// Each side reads the other's files alike: what QSettings wrote (quoted, escaped and listed
// values in other groups included) reads here as there, and after a save here QSettings still
// sees every value it wrote, with the new numbers.
TEST_F(IniFileTest, FilesReadAlikeByQSettings) {
    // With an explicit path QSettings works on the very file the store finds through
    // XDG_CONFIG_HOME.
    const QString strPath = QString::fromStdString(ConfFile().string());
    {
        QSettings written(strPath, QSettings::IniFormat);
        written.setValue("Hexsmith/Radix", 10);
        written.setValue("Hexsmith/NumBits", 4294967295u);
        // The equals sign, semicolon, comma, quotes and line end in this value make QSettings
        // quote and escape it. It sits in the section that is saved again below, so its raw text
        // has to survive that.
        written.setValue("Hexsmith/Note", "a=b; c, \"d\"\n");
        written.setValue("Panel/Bits", QStringList{"1", "2"});
        written.setValue("Panel/Size", QSize(3, 4));
        // A key without a slash goes into the [General] section, and its space is escaped in the
        // file.
        written.setValue("Top level", 7);
        // sync puts the values on disk and brings any failure into status, which is checked before
        // the store reads the file.
        written.sync();
        ASSERT_EQ(written.status(), QSettings::NoError);
    }
    CIniProfileStore store;
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "Radix"), 10u);
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "NumBits"), 4294967295u);
    EXPECT_FALSE(store.ReadInt(COMPANY, APP, "Hexsmith", "Note").has_value());
    // One key is replaced and one is new; NumBits and Note are left alone, to show that a
    // rewritten section keeps its other keys.
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 256));
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Signed", 1));
    EXPECT_TRUE(store.Flush());

    QSettings reread(strPath, QSettings::IniFormat);
    ASSERT_EQ(reread.status(), QSettings::NoError);
    // Values are compared as strings because an INI file keeps no number types.
    EXPECT_EQ(reread.value("Hexsmith/Radix").toString(), QStringLiteral("256"));
    EXPECT_EQ(reread.value("Hexsmith/Signed").toString(), QStringLiteral("1"));
    EXPECT_EQ(reread.value("Hexsmith/NumBits").toString(), QStringLiteral("4294967295"));
    EXPECT_EQ(reread.value("Hexsmith/Note").toString(), QStringLiteral("a=b; c, \"d\"\n"));
    EXPECT_EQ(reread.value("Panel/Bits").toStringList(), (QStringList{"1", "2"}));
    EXPECT_EQ(reread.value("Panel/Size").toSize(), QSize(3, 4));
    EXPECT_EQ(reread.value("Top level").toString(), QStringLiteral("7"));
}

TEST_F(IniFileTest, UnwritableLocationFails) {
    // A file where the company folder should be: nothing can be created there.
    ASSERT_TRUE(WriteFile(Folder("Blocked"), "not a folder"));
    CIniProfileStore store;
    EXPECT_FALSE(store.ReadInt("Blocked", APP, "Hexsmith", "Radix").has_value());
    // The result of the write is not checked here; it is Flush that has to report the failure.
    store.WriteInt("Blocked", APP, "Hexsmith", "Radix", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadFile(Folder("Blocked")), "not a folder");
}

namespace {

// Serves as both user and group id in the setgid, setuid and chown calls.
constexpr uid_t NOBODY = 65534;

struct SUnwritableCase {
    const char* pszName;
    // Set with chmod once the file is written. For a user who is neither owner nor in the group,
    // 0644 allows reading only, while 0666 allows writing too, so the last row can't be refused on
    // its mode.
    mode_t nMode;
    bool bOtherOwner;  // the file belongs to someone other than the saving user
    // Text that has to appear in the store's error line.
    const char* pszReason;
};

// A rename would replace either: the folder is the user's and writable.
const SUnwritableCase UNWRITABLE_CASES[] = {
    {"read_only_for_its_owner", 0444, false, "it is read-only"},
    {"another_users_read_only_file", 0644, true, "it is read-only"},
    {"another_users_file_open_to_all", 0666, true, "it belongs to another user"},
};

struct SFlushResult {
    bool bSaved = false;
    std::string strErrors;  // what the store wrote on standard error
};

// Runs one store's write and flush in a child process, as nobody when the test runs as root
// (root may write any file), with its standard error caught.
std::optional<SFlushResult> FlushAsUser(bool bAsNobody) {
    // nullopt means the child could not be run or ended oddly, which callers tell apart from a
    // save that failed (bSaved false).
    int afd[2] = {-1, -1};
    if (::pipe(afd) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    // The child leaves through _exit on each path, so it never returns into GoogleTest or runs the
    // fixture's TearDown, which would delete the folder under the parent.
    if (pid == 0) {
        ::dup2(afd[1], STDERR_FILENO);
        ::close(afd[0]);
        // The group goes first, since after setuid the process may no longer change it. Exit code
        // 3 is above the 0 and 1 of a finished save, so the parent returns nullopt for it.
        if (bAsNobody && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(3);
        // The store is made after the change of user, so whatever it opens is opened with the
        // lesser rights. The child inherits XDG_CONFIG_HOME and so finds the test's folder.
        CIniProfileStore store;
        store.WriteInt("Qorv", "hexsmith", "Hexsmith", "Radix", 2);
        ::_exit(store.Flush() ? 0 : 1);
    }
    ::close(afd[1]);
    SFlushResult result;
    char achBuffer[512];
    // The read ends when no write end is open, which is why the parent closes its own first. The
    // pipe is emptied before waitpid, or a child with more output than the pipe holds would block
    // for good.
    for (ssize_t n; (n = ::read(afd[0], achBuffer, sizeof achBuffer)) > 0;) {
        result.strErrors.append(achBuffer, static_cast<std::size_t>(n));
    }
    ::close(afd[0]);
    int nStatus = 0;
    // A child ended by a signal, or with a code above 1, says nothing about the save.
    if (::waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) > 1) {
        return std::nullopt;
    }
    result.bSaved = WEXITSTATUS(nStatus) == 0;
    return result;
}

}  // namespace

class UnwritableFileIsKept : public IniFileTest,
                             public ::testing::WithParamInterface<SUnwritableCase> {};

TEST_P(UnwritableFileIsKept, NotSavedAndToldInOneLine) {
    const SUnwritableCase& c = GetParam();
    const bool bRoot = ::geteuid() == 0;
    // Without root the test can only make files of its own, so the rows with another owner can't
    // be set up.
    if (c.bOtherOwner && !bRoot) GTEST_SKIP() << "giving a file away needs root";
    const std::string strOld = "[Hexsmith]\nRadix=10\n";
    ASSERT_TRUE(WriteFile(ConfFile(), strOld));
    // As root the saving user is nobody, and the folder is nobody's; the file is nobody's
    // too unless it is another user's (root's).
    if (bRoot) {
        // SetUp made m_config as root with mkdtemp, which lets only the owner in; nobody has to
        // own it to reach the file at all.
        for (const auto& path : {m_config, Folder()})
            ASSERT_EQ(::chown(path.c_str(), NOBODY, NOBODY), 0);
        if (!c.bOtherOwner) {
            ASSERT_EQ(::chown(ConfFile().c_str(), NOBODY, NOBODY), 0);
        }
    }
    // The mode comes after WriteFile, since 0444 would stop an ordinary user from writing the
    // starting text, and before the stat, so that the two snapshots compare.
    ASSERT_EQ(::chmod(ConfFile().c_str(), c.nMode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(ConfFile().c_str(), &before), 0);

    const std::optional<SFlushResult> result = FlushAsUser(bRoot);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->bSaved);
    // One line end in all the output means one message, not one per attempt or per layer.
    EXPECT_EQ(std::count(result->strErrors.begin(), result->strErrors.end(), '\n'), 1)
        << result->strErrors;
    EXPECT_NE(result->strErrors.find(ConfFile().string()), std::string::npos) << result->strErrors;
    EXPECT_NE(result->strErrors.find("not saved"), std::string::npos) << result->strErrors;
    EXPECT_NE(result->strErrors.find(c.pszReason), std::string::npos) << result->strErrors;
    struct stat after {};
    ASSERT_EQ(::stat(ConfFile().c_str(), &after), 0);
    // The same inode number shows the file was not swapped for a new one by a rename, which equal
    // text alone would not show.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadFile(ConfFile()), strOld);
    // Just the .conf file may be in the folder: neither a lock nor a temporary file stays after
    // the refused save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()),
                            std::filesystem::directory_iterator()),
              1);
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableFileIsKept, ::testing::ValuesIn(UNWRITABLE_CASES),
                         CaseName<SUnwritableCase>);

// Root saves a user's file as that user's, mode and owner kept.
TEST_F(IniFileTest, RootKeepsAUsersFileTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    ASSERT_TRUE(WriteFile(ConfFile(), "[Hexsmith]\nRadix=10\n"));
    ASSERT_EQ(::chown(ConfFile().c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(::chmod(ConfFile().c_str(), 0640), 0);
    // This store runs in the test's own process, as root, and not through FlushAsUser.
    CIniProfileStore store;
    store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 2);
    EXPECT_TRUE(store.Flush());
    struct stat st {};
    ASSERT_EQ(::stat(ConfFile().c_str(), &st), 0);
    // A new file made by root would be root's, so a save that puts a fresh file in place has to
    // hand it back to its owner.
    EXPECT_EQ(st.st_uid, NOBODY);
    // The mask drops the file type bits: 0100640 & 07777 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(ConfFile()), "[Hexsmith]\nRadix=2\n");
}

// A save killed between writing its new file and putting it in place leaves that file; the
// next save leaves none, and the user's own files beside it stay, whatever their names.
TEST_F(IniFileTest, SaveLeavesNoTemporaryFileBehind) {
    const std::string strConf = ConfFile().string();
    ASSERT_TRUE(WriteFile(ConfFile(), "[Hexsmith]\nRadix=10\n"));
    // The text breaks off in the middle of a key, as a half-written file would; none of it may
    // reach the result.
    ASSERT_TRUE(WriteFile(strConf + ".saving", "[Hexsmith]\nRad"));
    // With 0400 an ordinary user can't open the leftover for writing, so a save that just reopens
    // it would fail.
    ASSERT_EQ(::chmod((strConf + ".saving").c_str(), 0400), 0);
    // Names close to the temporary one, to catch a clean-up that goes by prefix or pattern.
    const std::map<std::string, std::string> mine = {
        {"hexsmith.conf.bak", "[Hexsmith]\nRadix=2\n"},
        {"hexsmith.conf~", "old"},
        {"hexsmith.conf.Ab12Cd", "a name like a temporary file's"},
        {"hexsmith.conf.saving.txt", "notes"},
        {"other.conf", "[Other]\n"},
    };
    for (const auto& [strName, strText] : mine) ASSERT_TRUE(WriteFile(Folder() / strName, strText));

    // The first round meets the leftover file, the second a folder the first has saved in. The
    // numbers differ, so the second round has a change to save too.
    for (std::uint32_t nRadix : {16u, 2u}) {
        CIniProfileStore store;
        store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", nRadix);
        EXPECT_TRUE(store.Flush());
        std::map<std::string, std::string> left;
        // Names and contents of the whole folder go into one map, so an extra, a missing and an
        // altered file each fail the same comparison.
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            left[entry.path().filename().string()] = ReadFile(entry.path());
        }
        std::map<std::string, std::string> expected = mine;
        expected["hexsmith.conf"] = "[Hexsmith]\nRadix=" + std::to_string(nRadix) + "\n";
        EXPECT_EQ(left, expected);
    }
}

// A file the user may write, in a folder the user may not: the save fails, the file stays.
TEST_F(IniFileTest, ReadOnlyFolderKeepsTheOldFile) {
    const bool bRoot = ::geteuid() == 0;
    const std::string strOld = "[Hexsmith]\nRadix=10\n";
    ASSERT_TRUE(WriteFile(ConfFile(), strOld));
    // Mode bits don't hold root back, so as root the folder and file go to nobody and the save
    // runs as nobody.
    if (bRoot) {
        for (const auto& path : {m_config, Folder(), ConfFile()}) {
            ASSERT_EQ(::chown(path.c_str(), NOBODY, NOBODY), 0);
        }
    }
    // 0500 lets the owner list and enter the folder but not create, rename or remove anything in
    // it.
    ASSERT_EQ(::chmod(Folder().c_str(), 0500), 0);
    const std::optional<SFlushResult> result = FlushAsUser(bRoot);
    // The mode is put back before the results are checked, so a failing assertion can't leave the
    // folder closed.
    ASSERT_EQ(::chmod(Folder().c_str(), 0700), 0);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->bSaved);
    EXPECT_NE(result->strErrors.find("not saved"), std::string::npos) << result->strErrors;
    EXPECT_EQ(ReadFile(ConfFile()), strOld);
}

// A save killed while it took a dead owner's lock over leaves Qt's lock for that, empty, and
// maybe a chain of them: the next save still goes through at once, and leaves none.
TEST_F(IniFileTest, LeftTakeOverLocksStopNoSave) {
    const std::string strLock = ConfFile().string() + ".lock";
    ASSERT_TRUE(WriteFile(ConfFile(), "[Hexsmith]\nRadix=10\n"));
    // The child exits at once, which gives a process id that was real and now belongs to nobody.
    // It has to be waited for: until then it is a zombie, and its id still counts as in use.
    const pid_t pidGone = ::fork();
    if (pidGone == 0) ::_exit(0);
    ASSERT_GT(pidGone, 0);
    ASSERT_EQ(::waitpid(pidGone, nullptr, 0), pidGone);
    // Zero-filled and one byte short in the call, so the name stays terminated even if it is cut.
    char achHost[256] = {};
    ASSERT_EQ(::gethostname(achHost, sizeof achHost - 1), 0);
    // Process id, application name and host name, one per line, as QLockFile writes them. The host
    // has to be this one, since a process id can be checked only on its own machine.
    ASSERT_TRUE(WriteFile(strLock, std::to_string(pidGone) + "\nhexsmith\n" + achHost + "\n"));
    const std::filesystem::file_time_type then =
        std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5);
    // The second name is a chain whose middle link, .rmlock.rmlock, is absent, so a clean-up that
    // stops at the first gap would miss it.
    for (const std::string& strLeft : {strLock + ".rmlock", strLock + ".rmlock.rmlock.rmlock"}) {
        ASSERT_TRUE(WriteFile(strLeft, ""));
        // Writing sets the time to now, so the files are aged by five seconds afterwards.
        std::filesystem::last_write_time(strLeft, then);
    }
    CIniProfileStore store;
    store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadFile(ConfFile()), "[Hexsmith]\nRadix=2\n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        left.push_back(entry.path().filename().string());
    }
    // The dead owner's lock, both leftovers and any lock of this save have to be gone.
    EXPECT_EQ(left, std::vector<std::string>{"hexsmith.conf"});
}
