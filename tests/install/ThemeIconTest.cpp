// The theme icons are the program's XPM icon enlarged pixel by pixel, and the
// converter that makes every icon of the three programs at build time
// (resources/icon.py) refuses what it cannot convert that way instead of
// writing a blurred or wrong icon.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each _data function supplies the rows for the test function of the same name.
class ThemeIconTest : public QObject
{
    Q_OBJECT

private slots:
    void installedIconRepeatsEachPixel_data();
    void installedIconRepeatsEachPixel();
    void converterRefuses_data();
    void converterRefuses();
};

void ThemeIconTest::installedIconRepeatsEachPixel_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("32") << 32;
    QTest::newRow("64") << 64;
    QTest::newRow("128") << 128;
}

// Both images are converted to ARGB32, so pixels compare as plain values whatever format each file
// stores.
void ThemeIconTest::installedIconRepeatsEachPixel()
{
    QFETCH(int, size);
    const QImage source =
        QImage(QStringLiteral(RILO_SOURCE_ICON)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(source.size(), QSize(32, 32));
    const QString path =
        QStringLiteral(RILO_INSTALL_ROOT "/usr/share/icons/hicolor/%1x%1/apps/rilo_mj.png")
            .arg(size);
    const QImage icon = QImage(path, "PNG").convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));

    // At size 128 the scale is 4, so icon pixel (5, 9) must equal source pixel (1, 2).
    const int scale = size / source.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want = source.pixel(x / scale, y / scale);
            const QRgb got = icon.pixel(x, y);
            // Stops at the first differing pixel and gives both colours as eight hex digits.
            if (got != want)
                QFAIL(qPrintable(
                    QStringLiteral("pixel (%1, %2) is #%3, the icon's pixel there is #%4")
                        .arg(x)
                        .arg(y)
                        .arg(got, 8, 16, QLatin1Char('0'))
                        .arg(want, 8, 16, QLatin1Char('0'))));
        }
    }
}

void ThemeIconTest::converterRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Relative names are in a scratch folder that holds "wide.xpm", a 2x1
    // picture, "named.xpm", whose one colour is a name, and "text.xpm", which
    // is no picture.
    const QString icon = QStringLiteral(RILO_SOURCE_ICON);
    // Each row holds what follows the tool's path: the format, the input, then a size and output
    // for png or only an output for ico.
    QTest::newRow("missing input") << QStringList{"png", "absent.xpm", "32", "out.png"};
    QTest::newRow("input not XPM") << QStringList{"png", "text.xpm", "32", "out.png"};
    QTest::newRow("input not XPM, .ico") << QStringList{"ico", "text.xpm", "out.ico"};
    QTest::newRow("colour by name") << QStringList{"ico", "named.xpm", "out.ico"};
    QTest::newRow("input not square") << QStringList{"png", "wide.xpm", "2", "out.png"};
    QTest::newRow("size not a multiple") << QStringList{"png", icon, "48", "out.png"};
    QTest::newRow("size below the icon's") << QStringList{"png", icon, "16", "out.png"};
    QTest::newRow("size zero") << QStringList{"png", icon, "0", "out.png"};
    QTest::newRow("size not a number") << QStringList{"png", icon, "big", "out.png"};
    QTest::newRow("size without output") << QStringList{"png", icon, "32"};
    // The first pair is valid, so passing requires the whole command line to be checked before
    // anything is written.
    QTest::newRow("a wrong size after a right one")
        << QStringList{"png", icon, "32", "out.png", "48", "big.png"};
    QTest::newRow("unwritable output") << QStringList{"png", icon, "32", "no/such/folder/out.png"};
    QTest::newRow("unknown format") << QStringList{"bmp", icon, "out.bmp"};
}

// Runs the converter on a bad command line in a scratch folder. It must exit normally with a
// nonzero code, give a reason on standard error and leave the folder's files as they were.
void ThemeIconTest::converterRefuses()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const auto write = [&](const char *name, const QByteArray &content) {
        QFile file(scratch.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(
        write("wide.xpm",
              "/* XPM */\nstatic const char *w[] = {\n\"2 1 1 1\",\n\". c #FFFFFF\",\n\"..\"};\n"));
    QVERIFY(
        write("named.xpm",
              "/* XPM */\nstatic const char *n[] = {\n\"1 1 1 1\",\n\". c white\",\n\".\"};\n"));
    QVERIFY(write("text.xpm", "not a picture\n"));
    // The snapshot is taken after the fixtures are written, so only a file the converter leaves
    // behind can change it.
    const QStringList fixtures = QDir(scratch.path()).entryList(QDir::Files, QDir::Name);

    QProcess converter;
    // Relative names in the rows resolve against the scratch folder.
    converter.setWorkingDirectory(scratch.path());
    converter.start(QStringLiteral(RILO_PYTHON),
                    QStringList{QStringLiteral(RILO_ICON_TOOL)} + arguments);
    // A converter that hangs fails the test after 10 seconds instead of blocking it.
    QVERIFY(converter.waitForFinished(10000));
    // A normal exit rules out a crash, so the nonzero code has to be the converter's own refusal.
    QCOMPARE(converter.exitStatus(), QProcess::NormalExit);
    QVERIFY2(converter.exitCode() != 0, "the converter reported success");
    QVERIFY2(!converter.readAllStandardError().trimmed().isEmpty(), "the converter gave no reason");
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files, QDir::Name), fixtures);
}

// Runs the tests under a core application, so no display is needed.
QTEST_GUILESS_MAIN(ThemeIconTest)

#include "ThemeIconTest.moc"
