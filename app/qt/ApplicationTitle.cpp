/*
 * Adapts the title rule to Qt, lower-casing through QString, and takes the program path from
 * argv[0] or the process's own link.
 */
#include "ApplicationTitle.h"

#include "ApplicationTitleRule.h"

#include <QFile>

QString ApplicationTitle(const QString &programFile)
{
    const std::string title =
        ApplicationTitleOf(programFile.toStdString(), [](std::string_view rest) {
            return QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()))
                .toLower()
                .toStdString();
        });
    return QString::fromStdString(title);
}

QString ProgramFile(int argc, char **argv)
{
    if (argc > 0 && argv[0] && argv[0][0] != '\0')
        return QString::fromLocal8Bit(argv[0]);
    // The Linux link to the running executable; an empty result gives an empty title.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}
