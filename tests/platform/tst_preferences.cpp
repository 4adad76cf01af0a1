/*
 * Tests a Preferences store that reads and writes INI-style settings files, checking it against
 * QSettings' own INI format in both directions. Each test writes raw bytes, or a file that
 * QSettings wrote, under a TestHome config folder. It then opens Preferences on that file and
 * compares what it reads, what synchronize() reports, and what a later reader finds on disk.
 * init() wipes the home before each test, so no file survives from an earlier one.
 * PreferencesWatcher is checked the same way, through its signal and its watchedFolder().
 */
#include "TestHome.h"
#include "platform/PlainIniFormat.h"
#include "platform/Preferences.h"
#include "platform/PreferencesWatcher.h"

#include <QtTest>

using platform::Preferences;

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void textsReadBackAcrossFormats_data();
    void textsReadBackAcrossFormats();
    void serialisedValuesAreNeverDecoded_data();
    void serialisedValuesAreNeverDecoded();
    void integersAreStrict_data();
    void integersAreStrict();
    void damagedFileStillSaves();
    void numericEscapes_data();
    void numericEscapes();
    void keysReadBackAfterASave_data();
    void keysReadBackAfterASave();
    void unwritableFileFailsTheSave();
    void watcherCreatesNothingAndFollowsTheFolderDown();

private:
    // A file per data row: QSettings trusts what it parsed while a file's size and time stay
    // the same, which two quick rows of equal length can both have.
    QString file() const
    {
        // Each row's data tag hashes to its own number, so rows of one test never share a path and
        // QSettings' per-file cache cannot serve one row's contents to the next.
        return m_home.path("config") + QStringLiteral("/vindemark/Test-%1.conf")
                                           .arg(qHash(QByteArray(QTest::currentDataTag())));
    }
    // Creates the parent folders first and truncates, so the file holds exactly the given bytes
    // and nothing from an earlier write.
    void writeRaw(const QByteArray &contents) const;
    // QSettings keeps what it parsed per file path, so each reader gets a file of its own.
    QByteArray writtenByQt(const QVariantMap &values) const;
    QVariant readByQt(const QString &key) const;
    TestHome m_home;
};

void TestPreferences::init()
{
    m_home.wipe();
}

void TestPreferences::writeRaw(const QByteArray &contents) const
{
    QDir().mkpath(QFileInfo(file()).absolutePath());
    QFile out(file());
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(contents);
}

QByteArray TestPreferences::writtenByQt(const QVariantMap &values) const
{
    // Removing the old file first keeps values of an earlier call from being merged into this one.
    const QString path = m_home.path("config") + "/qt-written.conf";
    QFile::remove(path);
    {
        // The inner scope destroys the QSettings object, which writes its values to disk, before
        // the file is read back below.
        QSettings qt(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            qt.setValue(it.key(), it.value());
    }
    QFile in(path);
    // Returns an empty array if the file cannot be opened.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QVariant TestPreferences::readByQt(const QString &key) const
{
    // The counter lives across all tests, so every call copies to a fresh name; QFile::copy will
    // not overwrite an existing file, and QSettings would otherwise answer from what it cached for
    // a reused path.
    static int copies = 0;
    const QString path = m_home.path("config") + QStringLiteral("/qt-read-%1.conf").arg(++copies);
    QFile::copy(file(), path);
    return QSettings(path, QSettings::IniFormat).value(key);
}

// Rows cover what an INI writer must escape or quote: separators, surrounding spaces, quotes and
// backslashes, control characters, non-ASCII text, a leading @ that QSettings uses to mark
// serialised values, and a date-like string.
void TestPreferences::textsReadBackAcrossFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "1009.5";
    QTest::newRow("empty") << "";
    QTest::newRow("decimal comma") << "990,5";
    QTest::newRow("semicolon and equals") << "a;b=c";
    QTest::newRow("spaces around") << "  12 ";
    QTest::newRow("quotes and backslash") << "say \"hi\" \\ there";
    // The literal is split after \x01 because a hex escape takes every following hex digit, and
    // \x01a would be one character instead of \x01 followed by 'a'.
    QTest::newRow("control characters") << "tab\there\nline\x01"
                                           "a";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Forlì – São Paulo – 東京");
    QTest::newRow("leading at sign") << "@Variant(not really)";
    QTest::newRow("ISO date") << "2026-03-10T09:00:00.000Z";
}

// Files of earlier runs were written by QSettings' own INI format, and a reader of that format
// must still be able to read ours.
void TestPreferences::textsReadBackAcrossFormats()
{
    QFETCH(QString, text);
    // QSettings writes a text, the integer 4 and the boolean false, which Preferences must read
    // back as its own text, integer and boolean.
    writeRaw(writtenByQt({{"text", text}, {"number", 4}, {"flag", false}}));
    {
        Preferences prefs(file());
        QCOMPARE(prefs.text("text"), text);
        QCOMPARE(prefs.integerValue("number"), std::optional<int>(4));
        QCOMPARE(prefs.boolean("flag"), false);
        // One new key and one changed key, so both a fresh entry and a rewritten one go through
        // Preferences' writer.
        prefs.setText("again", text);
        prefs.setInteger("number", 6);
        QVERIFY(prefs.synchronize());
    }
    // The Preferences block has ended before these reads, and each readByQt call parses its own
    // copy of the saved file.
    QCOMPARE(readByQt("again").toString(), text);
    QCOMPARE(readByQt("text").toString(), text);
    QCOMPARE(readByQt("number").toInt(), 6);
    QCOMPARE(readByQt("flag").toBool(), false);
}

// Each value here is one that QSettings stores in its @-prefixed serialised form, as the check on
// the written contents confirms.
void TestPreferences::serialisedValuesAreNeverDecoded_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("short number") << QVariant::fromValue<short>(4);
    QTest::newRow("byte array") << QVariant(QByteArray("4"));
    QTest::newRow("size") << QVariant(QSize(4, 4));
    QTest::newRow("rectangle") << QVariant(QRect(4, 4, 4, 4));
}

void TestPreferences::serialisedValuesAreNeverDecoded()
{
    QFETCH(QVariant, value);
    const QByteArray contents = writtenByQt({{"pressureUnit", value}, {"seaPressure", "1000"}});
    QVERIFY(contents.contains("pressureUnit=@"));
    writeRaw(contents);

    Preferences prefs(file());
    // The serialised entry is treated as absent rather than read as text or number, while the
    // plain key beside it still reads normally.
    QVERIFY(!prefs.contains("pressureUnit"));
    QCOMPARE(prefs.integerValue("pressureUnit"), std::nullopt);
    QCOMPARE(prefs.text("seaPressure"), QStringLiteral("1000"));
}

// A null optional means integerValue must refuse the stored text.
void TestPreferences::integersAreStrict_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<std::optional<int>>("expected");
    QTest::newRow("whole") << QByteArray("4") << std::optional<int>(4);
    QTest::newRow("negative") << QByteArray("-2") << std::optional<int>(-2);
    // 2147483647 is the largest int; one more must be refused instead of wrapping to a negative
    // number.
    QTest::newRow("int max") << QByteArray("2147483647") << std::optional<int>(2147483647);
    QTest::newRow("past int max") << QByteArray("2147483648") << std::optional<int>();
    QTest::newRow("letters") << QByteArray("abc") << std::optional<int>();
    QTest::newRow("fraction") << QByteArray("3.7") << std::optional<int>();
    QTest::newRow("nan") << QByteArray("nan") << std::optional<int>();
    QTest::newRow("empty") << QByteArray("") << std::optional<int>();
}

void TestPreferences::integersAreStrict()
{
    QFETCH(QByteArray, stored);
    QFETCH(std::optional<int>, expected);
    writeRaw("[General]\nvalue=" + stored + "\n");
    // A temporary Preferences is enough, since only reading is checked.
    QCOMPARE(Preferences(file()).integerValue("value"), expected);
}

// Lines that cannot be read are skipped; the save that follows is judged on its own writing.
void TestPreferences::damagedFileStillSaves()
{
    // The bytes hold an unterminated section header, an embedded NUL and bytes that are not valid
    // UTF-8; sizeof minus one drops only the literal's final terminator and keeps the embedded
    // NUL, which a plain char pointer would stop at.
    static const char damaged[] = "[General\nkept=1\n\x00\xff\xfe=\n[broken";
    writeRaw(QByteArray(damaged, sizeof damaged - 1) + "\nunit=3\n");
    Preferences prefs(file());
    prefs.setInteger("unit", 5);
    QVERIFY(prefs.synchronize());
    // A fresh reader must see the new value 5, not the 3 the damaged file held.
    QCOMPARE(Preferences(file()).integerValue("unit"), std::optional<int>(5));
}

void TestPreferences::numericEscapes_data()
{
    QTest::addColumn<QByteArray>("written");
    // A null expected string means the whole value must be refused.
    QTest::addColumn<QString>("expected"); // null: the value is not read
    // \x42 is 66, 'B'; \0101 in the next row is octal 65, 'A'.
    QTest::newRow("hexadecimal") << QByteArray("a\\x42-c") << "aB-c";
    QTest::newRow("octal") << QByteArray("\\0101") << "A";
    QTest::newRow("last code point") << QByteArray("\\x10ffff") << QString::fromUcs4(U"\U0010FFFF");
    // 0x110000 is one past the last code point, 0x10FFFF.
    QTest::newRow("beyond Unicode") << QByteArray("ok\\x110000") << QString();
    QTest::newRow("overflowing digits") << QByteArray("\\x" + QByteArray(40, 'f')) << QString();
    // Octal 4200000 is 4·8^6 + 2·8^5 = 1114112, which is 0x110000, again one past the last code
    // point.
    QTest::newRow("octal beyond Unicode") << QByteArray("\\04200000") << QString();
    QTest::newRow("surrogate half") << QByteArray("\\xd800") << QString();
}

// An escape that names no character is refused with its value, so nothing unreadable is
// ever written back ("??" in place of the text).
void TestPreferences::numericEscapes()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, expected);
    writeRaw("[General]\ntext=" + written + "\n");
    {
        Preferences prefs(file());
        // A refused value must also leave the key absent, not present with a replacement text.
        QCOMPARE(prefs.contains("text"), !expected.isNull());
        QCOMPARE(prefs.text("text"), expected.isNull() ? QString() : expected);
        // Setting another key makes the save rewrite the file, so the refused value's fate on
        // writing is tested too.
        prefs.setInteger("unit", 5);
        QVERIFY(prefs.synchronize());
    }
    QFile saved(file());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // A '?' would be what an unencodable character turns into when written; the file's text is
    // printed if the check fails.
    QVERIFY2(text.contains("unit=5") && !text.contains('?'), text.constData());
    QCOMPARE(Preferences(file()).text("text"), expected.isNull() ? QString() : expected);
}

void TestPreferences::keysReadBackAfterASave_data()
{
    // The key column is the key PlainIniFormat::read must produce, with '/' between group levels.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("key");
    // A backslash inside a key separates group levels and reads as '/'; keys in [General] sit at
    // the top level unless the key itself names General as a group.
    QTest::newRow("plain") << QByteArray("[General]\nseaPressure=v") << "seaPressure";
    QTest::newRow("backslash alone") << QByteArray("[General]\n\\=v") << "/";
    QTest::newRow("leading backslash") << QByteArray("[General]\n\\a=v") << "/a";
    QTest::newRow("trailing backslash") << QByteArray("[General]\na\\=v") << "a/";
    QTest::newRow("group in the key") << QByteArray("[General]\na\\b=v") << "a/b";
    QTest::newRow("two backslashes") << QByteArray("[General]\na\\\\b=v") << "a//b";
    QTest::newRow("group") << QByteArray("[a]\nb\\c=v") << "a/b/c";
    QTest::newRow("group, leading backslash") << QByteArray("[a]\n\\b=v") << "a//b";
    QTest::newRow("group, backslash alone") << QByteArray("[a]\n\\=v") << "a//";
    QTest::newRow("General as a group") << QByteArray("[General]\nGeneral\\x=v") << "General/x";
    // %41 is 'A', %U00E9 is é, %5C a backslash and %25 a percent sign.
    QTest::newRow("percent escapes")
        << QByteArray("[General]\n%41%U00E9%5C%25=v") << QString::fromUtf8("A\xc3\xa9\\%");
    // A percent sign without the hex digits after it stays in the key as written.
    QTest::newRow("percent, no hex digits")
        << QByteArray("[General]\n%+1%U+0041=v") << "%+1%U+0041";
    QTest::newRow("percent at the end") << QByteArray("[General]\n100%=v") << "100%";
    QTest::newRow("spaces and signs") << QByteArray("[General]\na b;c#=v") << "a b;c#";
}

// Whatever key a settings file holds is written back under the same key at the next save,
// whatever else the save changes.
void TestPreferences::keysReadBackAfterASave()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, key);
    // Parses the file directly with PlainIniFormat::read, bypassing Preferences, and yields an
    // empty map if the file cannot be opened.
    const auto stored = [this] {
        QSettings::SettingsMap map;
        QFile in(file());
        if (in.open(QIODevice::ReadOnly))
            platform::PlainIniFormat::read(in, map);
        return map;
    };
    writeRaw(written + "\n");
    // First proves the key parses as expected before any save, so a later mismatch can only come
    // from the writing.
    QCOMPARE(stored(), (QSettings::SettingsMap{{key, "v"}}));
    {
        Preferences prefs(file());
        prefs.setInteger("unit", 5);
        QVERIFY(prefs.synchronize());
    }
    // After the save the original key still maps to "v" beside the new unit entry.
    QCOMPARE(stored(), (QSettings::SettingsMap{{key, "v"}, {"unit", "5"}}));
}

void TestPreferences::unwritableFileFailsTheSave()
{
    // A folder where the file should be: even root cannot write it.
    QDir().mkpath(file());
    // The path is a directory, so opening it as a file for writing fails whatever the user's
    // rights, and synchronize() must report false.
    Preferences prefs(file());
    prefs.setInteger("unit", 5);
    QVERIFY(!prefs.synchronize());
}

void TestPreferences::watcherCreatesNothingAndFollowsTheFolderDown()
{
    const QString config = m_home.path("config");
    QDir().mkpath(config);
    const QString folder = config + QStringLiteral("/vindemark");
    const QString path = folder + QStringLiteral("/group.conf");
    // The watcher is created before its folder exists, so it has to watch a parent and move down
    // later.
    platform::PreferencesWatcher watcher(path);
    QSignalSpy changed(&watcher, &platform::PreferencesWatcher::preferencesDidChange);
    // Nothing is made: the nearest existing folder is watched instead.
    QVERIFY(!QFileInfo::exists(folder));
    // config exists, made just above, and is the nearest existing ancestor of the missing folder.
    QCOMPARE(watcher.watchedFolder(), config);

    // The other process saves for the first time: folder and file appear.
    Preferences group(path);
    group.setInteger(QStringLiteral("pressureUnit"), 4);
    QVERIFY(group.synchronize());
    // QTRY_VERIFY keeps the event loop running until the signal arrives or the macro's timeout
    // passes.
    QTRY_VERIFY(!changed.isEmpty());
    // Once the folder exists the watcher has moved down to it.
    QCOMPARE(watcher.watchedFolder(), folder);

    // Later saves in the folder are announced too.
    changed.clear();
    group.setInteger(QStringLiteral("pressureUnit"), 2);
    QVERIFY(group.synchronize());
    QTRY_VERIFY(!changed.isEmpty());
}

// The tests need no GUI, so a QCoreApplication-based main is enough.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
