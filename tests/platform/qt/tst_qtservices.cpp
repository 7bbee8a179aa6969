// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include "HelpRequest.h"
#include "platform/qt/QtProcessLauncher.h"
#include "platform/qt/QtProfileStore.h"
#include "platform/qt/QtStyle.h"
#include "platform/qt/StartupWarmup.h"
#include "tests/common/TestFiles.h"

Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

class CQtServicesTest : public QObject {
    Q_OBJECT

    // QSettings fixes its folders on first use, so the whole run gets one; each test uses
    // its own application name inside it.
    QTemporaryDir m_config;
    QByteArray m_oldConfigHome;
    int m_nApp = 0;

    QString NextApp() { return QStringLiteral("app%1").arg(++m_nApp); }
    QString ConfFile(const QString& strCompany, const QString& strApp) const {
        return m_config.path() + "/" + strCompany + "/" + strApp + ".conf";
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_config.isValid());
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    void cleanupTestCase() {
        if (m_oldConfigHome.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        }
    }

    // The start-up ids end the environment with their values; every other variable stays, in
    // its order, so taking the ids out later moves nothing a reader looks for.
    void startIdsGoLast() {
        qputenv("DESKTOP_STARTUP_ID", "startup-id_TIME1");
        qputenv("XDG_ACTIVATION_TOKEN", "activation-token");
        qputenv("HEXSMITH_TEST_AFTER_IDS", "after");
        const auto Others = [] {
            QList<QByteArray> others;
            for (char** ppsz = environ; *ppsz != nullptr; ++ppsz) {
                const QByteArray entry(*ppsz);
                if (!entry.startsWith("DESKTOP_STARTUP_ID=") &&
                    !entry.startsWith("XDG_ACTIVATION_TOKEN=")) {
                    others.append(entry);
                }
            }
            return others;
        };
        const QList<QByteArray> before = Others();
        CStartupWarmup::MoveStartIdsLast();
        QCOMPARE(Others(), before);
        qsizetype nCount = 0;
        while (environ[nCount] != nullptr) {
            ++nCount;
        }
        QVERIFY(nCount >= 2);
        QCOMPARE(QByteArray(environ[nCount - 2]),
                 QByteArray("DESKTOP_STARTUP_ID=startup-id_TIME1"));
        QCOMPARE(QByteArray(environ[nCount - 1]),
                 QByteArray("XDG_ACTIVATION_TOKEN=activation-token"));
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("HEXSMITH_TEST_AFTER_IDS");
    }

    // Buttons that differ from their form only in the caption's colour share the face the
    // style drew once; a button with a fill of its own keeps it.
    void buttonFacesFollowTheirOwnFill() {
        CQtStyle::Install();
        QWidget form;
        form.resize(300, 60);
        auto* pPlain = new QPushButton(&form);
        auto* pBlue = new QPushButton(&form);
        auto* pFilled = new QPushButton(&form);
        QPalette blue = form.palette();
        blue.setColor(QPalette::ButtonText, Qt::blue);
        pBlue->setPalette(blue);
        QPalette filled = blue;
        filled.setColor(QPalette::Button, QColor(220, 0, 0));
        pFilled->setPalette(filled);
        int nLeft = 0;
        for (QPushButton* pButton : {pPlain, pBlue, pFilled}) {
            pButton->setGeometry(nLeft, 0, 90, 40);
            nLeft += 100;
        }
        const QImage plain = pPlain->grab().toImage();
        QCOMPARE(pBlue->grab().toImage(), plain);
        const QImage fill = pFilled->grab().toImage();
        const QColor centre = fill.pixelColor(fill.width() / 2, fill.height() / 2);
        QVERIFY2(centre.red() > centre.green() + 100, qPrintable(centre.name()));
        QCOMPARE(pPlain->grab().toImage(), plain);
    }

    void storedValueParsing_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<std::optional<std::uint32_t>>("expected");
        using V = std::optional<std::uint32_t>;
        QTest::newRow("plain") << QByteArray("Radix=16") << V(16);
        QTest::newRow("largest 32-bit") << QByteArray("Radix=4294967295") << V(4294967295u);
        QTest::newRow("zero") << QByteArray("Radix=0") << V(0);
        QTest::newRow("blanks around") << QByteArray("Radix=  12  ") << V(12);
        QTest::newRow("quoted") << QByteArray("Radix=\"17\"") << V(17);
        QTest::newRow("33 bits") << QByteArray("Radix=4294967296") << V();
        QTest::newRow("huge") << QByteArray("Radix=99999999999999999999") << V();
        QTest::newRow("negative") << QByteArray("Radix=-1") << V();
        QTest::newRow("word") << QByteArray("Radix=abc") << V();
        QTest::newRow("hex") << QByteArray("Radix=0x10") << V();
        QTest::newRow("fraction") << QByteArray("Radix=3.7") << V();
        QTest::newRow("list") << QByteArray("Radix=1,2") << V();
        QTest::newRow("empty") << QByteArray("Radix=") << V();
        QTest::newRow("missing") << QByteArray("Other=5") << V();
        QTest::newRow("other section") << QByteArray("[Elsewhere]\nRadix=5") << V();
    }
    void storedValueParsing() {
        QFETCH(QByteArray, line);
        QFETCH(std::optional<std::uint32_t>, expected);
        const QString strApp = NextApp();
        const QByteArray content = line.startsWith('[') ? line : "[Hexsmith]\n" + line + "\n";
        QVERIFY(WriteFile(ConfFile("Qorv", strApp), content));
        CQtProfileStore store;
        QCOMPARE(store.ReadInt("Qorv", strApp.toStdString(), "Hexsmith", "Radix"), expected);
    }

    void valuesSurviveAFreshStore() {
        const std::string strApp = NextApp().toStdString();
        {
            CQtProfileStore store;
            QVERIFY(!store.ReadInt("Qorv", strApp, "Hexsmith", "NumBits").has_value());
            QVERIFY(store.WriteInt("Qorv", strApp, "Hexsmith", "NumBits", 12));
            QVERIFY(store.WriteInt("Qorv", strApp, "Hexsmith", "Radix", 4294967295u));
            QVERIFY(store.Flush());
        }
        const QByteArray content = ReadFile(ConfFile("Qorv", QString::fromStdString(strApp)));
        QVERIFY(content.contains("[Hexsmith]"));
        QVERIFY(content.contains("NumBits=12"));
        CQtProfileStore store;
        QCOMPARE(store.ReadInt("Qorv", strApp, "Hexsmith", "NumBits"),
                 std::optional<std::uint32_t>(12));
        QCOMPARE(store.ReadInt("Qorv", strApp, "Hexsmith", "Radix"),
                 std::optional<std::uint32_t>(4294967295u));
        QVERIFY(!store.ReadInt("Qorv", strApp, "Hexsmith", "numbits").has_value());
    }

    // The saved text: a section that changes is written again with its keys sorted, plain
    // line ends and a blank line before it (as QSettings writes them), everything else byte
    // for byte.
    void saveKeepsTheRestOfTheFile_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("[Hexsmith]\nNumBits=8\nRadix=2\n");
        QTest::newRow("other groups on both sides")
            << QByteArray("[A]\nz=1\n; note\n\n[Hexsmith]\nRadix=16\nZoom=\"x, y\"\n\n[B]\nb = 2\n")
            << QByteArray(
                   "[A]\nz=1\n; note\n\n[Hexsmith]\nNumBits=8\nRadix=2\nZoom=\"x, y\"\n\n[B]\nb = "
                   "2\n");
        QTest::newRow("section given twice, key twice")
            << QByteArray("[Hexsmith]\nRadix=10\n[X]\nk=v\n[Hexsmith]\nRadix=3\nSigned=1\n")
            << QByteArray("[Hexsmith]\nNumBits=8\nRadix=2\n\n[X]\nk=v\n\n[Hexsmith]\nSigned=1\n");
        QTest::newRow("comment inside, no line end at the end")
            << QByteArray("[Other]\nx=1\n[Hexsmith]\n# mine\nRadix=16")
            << QByteArray("[Other]\nx=1\n\n[Hexsmith]\nNumBits=8\nRadix=2\n# mine\n");
        QTest::newRow("CRLF lines and a byte order mark")
            << QByteArray("\xEF\xBB\xBF[Hexsmith]\r\nSigned=1\r\n\r\n[B]\r\nb=2\r\n")
            << QByteArray("\xEF\xBB\xBF[Hexsmith]\nNumBits=8\nRadix=2\nSigned=1\n\n[B]\r\nb=2\r\n");
        QTest::newRow("lone carriage returns")
            << QByteArray("x=1\r[Hexsmith]\rSigned=1\r")
            << QByteArray("x=1\r\n\n[Hexsmith]\nNumBits=8\nRadix=2\nSigned=1\n");
        QTest::newRow("only other groups, no line end")
            << QByteArray("[General]\nx=1")
            << QByteArray("[General]\nx=1\n\n[Hexsmith]\nNumBits=8\nRadix=2\n");
    }
    void saveKeepsTheRestOfTheFile() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString strApp = NextApp();
        if (!before.isEmpty()) QVERIFY(WriteFile(ConfFile("Qorv", strApp), before));
        CQtProfileStore store;
        QVERIFY(store.WriteInt("Qorv", strApp.toStdString(), "Hexsmith", "Radix", 2));
        QVERIFY(store.WriteInt("Qorv", strApp.toStdString(), "Hexsmith", "NumBits", 8));
        QVERIFY(store.Flush());
        QCOMPARE(ReadFile(ConfFile("Qorv", strApp)), after);
    }

    // Each side reads the other's files alike: what QSettings wrote (quoted, escaped and
    // listed values in other groups included) reads here as there, and after a save here
    // QSettings still sees every value it wrote, with the new numbers.
    void filesReadAlikeByQSettings() {
        const QString strApp = NextApp();
        const QString strPath = ConfFile("Qorv", strApp);
        {
            QSettings written(strPath, QSettings::IniFormat);
            written.setValue("Hexsmith/Radix", 10);
            written.setValue("Hexsmith/NumBits", 4294967295u);
            written.setValue("Hexsmith/Note", "a=b; c, \"d\"\n");
            written.setValue("Panel/Bits", QStringList{"1", "2"});
            written.setValue("Panel/Size", QSize(3, 4));
            written.setValue("Top level", 7);
            written.sync();
            QCOMPARE(written.status(), QSettings::NoError);
        }
        CQtProfileStore store;
        const std::string strName = strApp.toStdString();
        QCOMPARE(store.ReadInt("Qorv", strName, "Hexsmith", "Radix"),
                 std::optional<std::uint32_t>(10));
        QCOMPARE(store.ReadInt("Qorv", strName, "Hexsmith", "NumBits"),
                 std::optional<std::uint32_t>(4294967295u));
        QVERIFY(!store.ReadInt("Qorv", strName, "Hexsmith", "Note").has_value());
        QVERIFY(store.WriteInt("Qorv", strName, "Hexsmith", "Radix", 256));
        QVERIFY(store.WriteInt("Qorv", strName, "Hexsmith", "Signed", 1));
        QVERIFY(store.Flush());

        QSettings reread(strPath, QSettings::IniFormat);
        QCOMPARE(reread.status(), QSettings::NoError);
        QCOMPARE(reread.value("Hexsmith/Radix").toString(), QStringLiteral("256"));
        QCOMPARE(reread.value("Hexsmith/Signed").toString(), QStringLiteral("1"));
        QCOMPARE(reread.value("Hexsmith/NumBits").toString(), QStringLiteral("4294967295"));
        QCOMPARE(reread.value("Hexsmith/Note").toString(), QStringLiteral("a=b; c, \"d\"\n"));
        QCOMPARE(reread.value("Panel/Bits").toStringList(), (QStringList{"1", "2"}));
        QCOMPARE(reread.value("Panel/Size").toSize(), QSize(3, 4));
        QCOMPARE(reread.value("Top level").toString(), QStringLiteral("7"));
    }

    void unwritableLocationFails() {
        // A file where the company folder should be: nothing can be created there.
        QVERIFY(WriteFile(m_config.path() + "/Blocked", "not a folder"));
        CQtProfileStore store;
        QVERIFY(!store.ReadInt("Blocked", "hexsmith", "Hexsmith", "Radix").has_value());
        store.WriteInt("Blocked", "hexsmith", "Hexsmith", "Radix", 2);
        QVERIFY(!store.Flush());
        QCOMPARE(ReadFile(m_config.path() + "/Blocked"), QByteArray("not a folder"));
    }

    void readOnlyFolderKeepsTheOldFile() {
        if (::geteuid() == 0) {
            QSKIP("permissions do not apply to root");
        }
        const QString strApp = NextApp();
        const QString strFolder = m_config.path() + "/Locked";
        const QByteArray old("[Hexsmith]\nRadix=10\n");
        QVERIFY(WriteFile(strFolder + "/" + strApp + ".conf", old));
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner);
        {
            CQtProfileStore store;
            store.WriteInt("Locked", strApp.toStdString(), "Hexsmith", "Radix", 2);
            QVERIFY(!store.Flush());
        }
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadFile(strFolder + "/" + strApp + ".conf"), old);
    }

    void launcherPassesOneArgumentWithoutShell() {
        QTemporaryDir dir;
        const QString strViewer = dir.path() + "/viewer";
        QVERIFY(WriteFile(strViewer, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n"));
        QFile::setPermissions(strViewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CQtProcessLauncher launcher;
        launcher.SetProgramOverride(strViewer);
        const char* pszArgument = "file:Hexsmith.htm#Main_Contents; touch injected";
        QVERIFY(launcher.StartProcess("hexsmith-help", pszArgument));
        QTRY_COMPARE(ReadFile(strViewer + ".args"),
                     QByteArray("1\nfile:Hexsmith.htm#Main_Contents; touch injected\n"));
        QVERIFY(!QFile::exists(dir.path() + "/injected"));

        launcher.SetProgramOverride(dir.path() + "/missing-viewer");
        QVERIFY(!launcher.StartProcess("hexsmith-help", "file:Hexsmith.htm#about"));
        launcher.SetProgramOverride(QString());
        QVERIFY(!launcher.StartProcess("hexsmith-no-such-viewer", "file:Hexsmith.htm#about"));
    }

    void helpArgument_data() {
        QTest::addColumn<QString>("strArgument");
        QTest::addColumn<bool>("bValid");
        QTest::addColumn<QString>("strAnchor");
        QTest::newRow("main") << "file:Hexsmith.htm#Main_Contents" << true << "Main_Contents";
        QTest::newRow("memory") << "file:Hexsmith.htm#tools_memory" << true << "tools_memory";
        QTest::newRow("no anchor") << "file:Hexsmith.htm" << true << "";
        QTest::newRow("no scheme") << "Hexsmith.htm#about" << false << "";
        QTest::newRow("other scheme") << "http://example.org/#about" << false << "";
        QTest::newRow("no file") << "file:#about" << false << "";
        QTest::newRow("folder") << "file:../etc/passwd#x" << false << "";
        QTest::newRow("absolute") << "file:/etc/passwd" << false << "";
        QTest::newRow("odd anchor") << "file:Hexsmith.htm#a b" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void helpArgument() {
        QFETCH(QString, strArgument);
        QFETCH(bool, bValid);
        QFETCH(QString, strAnchor);
        const std::optional<SHelpRequest> request = CHelpRequest::Parse(strArgument);
        QCOMPARE(request.has_value(), bValid);
        if (request) {
            QCOMPARE(request->strFile, QStringLiteral("Hexsmith.htm"));
            QCOMPARE(request->strAnchor, strAnchor);
        }
    }

    void helpFileLookupOrder() {
        QTemporaryDir first, second;
        QVERIFY(WriteFile(second.path() + "/Hexsmith.htm", "<html></html>"));
        QCOMPARE(CHelpRequest::Locate("Hexsmith.htm", {first.path(), second.path()}),
                 QFileInfo(second.path() + "/Hexsmith.htm").absoluteFilePath());
        QVERIFY(WriteFile(first.path() + "/Hexsmith.htm", "<html></html>"));
        QCOMPARE(CHelpRequest::Locate("Hexsmith.htm", {first.path(), second.path()}),
                 QFileInfo(first.path() + "/Hexsmith.htm").absoluteFilePath());
        QVERIFY(CHelpRequest::Locate("Missing.htm", {first.path(), second.path()}).isEmpty());
    }
};

QTEST_MAIN(CQtServicesTest)
#include "tst_qtservices.moc"
